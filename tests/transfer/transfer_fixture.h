#pragma once
// Small data directories for the transfer tests: payers with their recipients
// written through the storage layer, read back whole, and the bytes of files.
#include <QDir>
#include <QFile>
#include <QString>
#include <map>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "maintenance/recipient_store.h"
#include "records/records.h"
#include "records/storage.h"
#include "test_support.h"

// Texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace transfer_test {

using namespace t4e;

struct SourcePayer {
  QString name;
  int recipients = 0;
  QString year = "2012";
  int slipsEvery = 1;  // every n-th recipient has an amount (a slip); 0: none
};

inline Payer payerNamed(const QString& name, const QString& year) {
  Payer p;
  p.SLIPNAME_01 = name;
  p.SLIPCITY = "Victoria";
  p.SLIPPROV = "BC";
  p.YEAR = year;
  p.DATAORGAMCXL = "2";
  p.FILINGMETHOD = "1";
  p.SUMMARYTYPE = "1";
  p.REMITTANCE_T4.scaled = 123456;
  p.MEMO = "Notes for " + name;
  return p;
}

inline Employee recipientNamed(const QString& name, bool slip) {
  Employee e;
  e.SURNAME_1 = name;
  e.NAME_01 = name;
  e.CITY = "Victoria";
  e.PROV = "BC";
  e.COUNTRY_CODE = "CAN";
  e.SIN_1 = 46454286;
  e.T4E_07_REPAYMENTRATE = 30;
  if (slip) {
    e.T4E_17_EMPLOYMENTBENEFITS.scaled = 50000;
    e.T4E_14_TOTALBENEFITSPAID.scaled = 50000;
    e.T4E_22_INCOMETAX.scaled = 7500;
    e.PRINT_T4E = 1;
  }
  return e;
}

// Writes the payers (in the order given) with their recipients into the files named.
inline void writePayers(const QString& payerFile, const QString& recipientFile, const std::vector<SourcePayer>& sources,
                        const RecordLayout& payerLayout = t4e::payerLayout(),
                        const RecordLayout& recipientLayout = t4e::employeeLayout()) {
  Session s;
  File<Payer> payers(s, payerLayout, payerFile);
  File<Employee> recipients(s, recipientLayout, recipientFile);
  if (!payers.open().ok() || !recipients.open().ok()) throw std::runtime_error("cannot open the files");
  for (const SourcePayer& one : sources) {
    Transaction t(s);
    payers.rec = payerNamed(one.name, one.year);
    int slips = 0;
    for (int i = 0; i < one.recipients; ++i) slips += one.slipsEvery > 0 && i % one.slipsEvery == 0;
    payers->NUMBERONFILE = int16_t(one.recipients);
    payers->NUMBERSLIPST4E = int16_t(slips);
    if (!payers.insert().ok()) throw std::runtime_error("payer not stored");
    for (int i = 0; i < one.recipients; ++i) {
      recipients.rec = recipientNamed(QString("%1 recipient %2").arg(one.name).arg(i, 3, 10, QChar('0')),
                                      one.slipsEvery > 0 && i % one.slipsEvery == 0);
      recipients->PAYERAUTOINC = payers->AUTOINC;
      if (!recipients.insert().ok()) throw std::runtime_error("recipient not stored");
    }
    if (!t.commit().ok()) throw std::runtime_error("change not stored");
  }
}

struct StoredPayer {
  Payer payer;
  std::vector<Employee> recipients;  // entry order
};

// Every payer of the files, by number, with its recipients.
inline std::map<int32_t, StoredPayer> readAll(const QString& payerFile, const QString& recipientFile) {
  Session s;
  File<Payer> payers(s, payerFile);
  File<Employee> recipients(s, recipientFile);
  payers.setReadOnly(true);
  recipients.setReadOnly(true);
  std::map<int32_t, StoredPayer> all;
  if (!payers.open().ok() || !recipients.open().ok()) return all;
  while (payers.next().ok()) all[payers->AUTOINC].payer = payers.rec;
  recipients.setOrder(employeeLayout().keyIndex("EMP:KeyPayer"));
  while (recipients.next().ok()) all[recipients->PAYERAUTOINC].recipients.push_back(recipients.rec);
  return all;
}

// The bytes of every file in a directory, by name: a directory left exactly as it was.
inline std::map<QString, QByteArray> directoryBytes(const QString& dir) {
  std::map<QString, QByteArray> bytes;
  for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) bytes[name] = fileHash(dir + "/" + name);
  return bytes;
}

}  // namespace transfer_test
