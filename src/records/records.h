#pragma once
#include <QString>
#include <cstdint>

#include "records/field_types.h"
#include "records/layout.h"

// The files of the data model, one struct each, members named as the fields are
// (PYR:SLIPNAME_01 is Payer::SLIPNAME_01). Each has its descriptor table below.
namespace t4e {

struct Payer {
  int32_t AUTOINC = 0;
  Text<8> USER_ID;
  Text<1> DATAORGAMCXL;
  // group SLIP_NAME
  Text<30> SLIPNAME_01, SLIPNAME_02, SLIPADDR_01, SLIPADDR_02;
  Text<26> SLIPCITY;
  Text<10> SLIPPCODE;
  Text<2> SLIPPROV;
  Text<4> SLIPCOUNTRY_CODE;
  // group SLIP_MISC
  Text<4> YEAR;
  // Whole numbers of 32 bits: a payer may have more than 32 767 recipients.
  // Stored values of files written with 16-bit counters read the same.
  int32_t NUMBERONFILE = 0;
  int32_t NUMBERSLIPST4E = 0;
  Text<255> MEMO;
  // group FED_SUMMARY
  Decimal<13, 0> BUSNUMPD7A;
  Decimal<11, 2> REMITTANCE_T4;
  uint8_t LANGUAGEISFRENCH = 0;
  Text<1> FILINGMETHOD;
  Text<1> SUMMARYTYPE;
  // group SUMMARY_CERTIFICATION
  Text<1> T1013_CONSENT;
  Text<30> FILERNAME_03;
  uint8_t CONTACTDEFAULT = 0;
  Text<22> CONTACTNAME;
  Decimal<11, 0> CONTACTPHONE;
  Decimal<5, 0> CONTACTPHONEEXTN;
  uint8_t CERTIFYDATE = 0;
  uint8_t CERTIFYDEFAULT = 0;
  Text<22> CERTIFYTITLE;
  // group PDLOOKUPVALUES
  int32_t PDL_SLIPPROV = 0;
  int32_t PDL_SLIPCOUNTRY = 0;
};

struct Employee {
  int32_t PAYERAUTOINC = 0;
  int32_t AUTOINC = 0;
  Text<6> USER_ID;
  // group EMPLOYEE_NAME
  Text<30> SURNAME_1;
  Text<20> GIVEN_1;
  Text<1> INITIAL_1;
  Text<45> NAME_01, NAME_02;
  Text<30> ADDR_01, ADDR_02;
  Text<26> CITY;
  Text<2> PROV;
  Text<10> PCODE;
  Text<4> COUNTRY_CODE;
  int32_t SIN_1 = 0;
  // group SLIP_MISC
  uint8_t PRINT_T4E = 0;
  uint8_t LANGUAGEISFRENCH = 0;
  // group T4_SLIPAMOUNTS
  uint8_t T4E_07_REPAYMENTRATE = 0;
  Decimal<9, 2> T4E_14_TOTALBENEFITSPAID;
  Decimal<7, 2> T4E_15_REGULARBENEFITS;
  Decimal<7, 2> T4E_17_EMPLOYMENTBENEFITS;
  Decimal<7, 2> T4E_18_TAXEXEMPTBENEFITS;
  Decimal<7, 2> T4E_20_TUITIONTAXABLE;
  Decimal<7, 2> T4E_21_TUITIONNONTAXABLE;
  Decimal<9, 2> T4E_22_INCOMETAX;
  Decimal<7, 2> T4E_23_INCOMETAXQUE;
  Decimal<7, 2> T4E_24_NONRESIDENTTAX;
  Decimal<9, 2> T4E_26_OVERPAYMENTREPAID;
  Decimal<9, 2> T4E_27_REVERSAL_INCOMETAX;
  Decimal<9, 2> T4E_30_TOTALREPAYMENT;
  Decimal<9, 2> T4E_33_CONSOLIDATEDREVENUE;
  Decimal<9, 2> T4E_36_QUEPARENTAL;
  // group PDL_LOOKUP
  int32_t PDL_PROV = 0;
  int32_t PDL_COUNTRY = 0;
};

struct Transmitter {
  int32_t AUTOINC = 0;
  // group SENDER
  Text<30> NAME01, NAME02, ADDR01, ADDR02;
  Text<28> CITY;
  Text<2> PROV;
  Text<10> POSTCODE;
  Text<1> TECHSEX;
  Text<22> TECHNAME;
  Decimal<11, 0> TECHPHONE;
  Decimal<5, 0> TECHEXTENSION;
  Text<60> TECHEMAIL;
  Decimal<11, 0> TECHFAX;
  Text<22> ACCTGNAME;
  Decimal<11, 0> ACCTGPHONE;
  uint16_t ACCTGEXTENSION = 0;
  Text<1> LANGUAGEISFRENCH;
  // group FEDERAL
  int32_t FEDMMNUMBER = 0;
  Text<1> FEDDATATYPE;
  Text<1> FEDTRANSMITTERTYPE;
  // group QUEBEC
  int32_t QUENPNUMBER = 0;
  Text<10> QUEENTERPRISENUM;
  Decimal<15, 0> QUEIDENTIFIER;
  Text<1> QUEDATATYPE, QUETRANSMITTERTYPE, QUERELEVESOURCE;
  // group SERIALNUMBERS
  int32_t SERIAL_R1_LASER = 0, SERIAL_R3_LASER = 0, SERIAL_R4_LASER = 0, SERIAL_R24_LASER = 0;
  int32_t SERIAL_R1_MFILE = 0, SERIAL_R3_MFILE = 0, SERIAL_R4_MFILE = 0, SERIAL_R24_MFILE = 0;
  // group PDLOOKUPVALUES
  int32_t PDL_PROV = 0, PDL_COUNTRY = 0;
};

struct User {
  int32_t AUTOINC = 0;
  Text<35> USERNAME;
  // group DEFAULTS
  uint8_t TAXOFFICE = 0;
  Text<14> TAXOFFICENAME;
  Text<14> CONTACTSURNAME;
  Text<8> CONTACTGIVENNAME;
  Decimal<11, 0> CONTACTPHONE;
  Text<22> CERTIFYTITLE;
  Text<80> PATHLASTUSED;
  // group CONSENTFORM
  Text<35> FIRMNAME1, FIRMNAME2, FIRMNAME3, FIRMNAME4, FIRMNAME5;
  Decimal<11, 0> FIRMPHONE;
};

struct Lookup {
  int32_t AUTOINC = 0;
  int32_t TOPIC = 0;
  Text<4> ABBREVIATION;
  Text<35> DESC;
};

struct TagFile {
  int32_t USR = 0;
  int16_t TBL = 0;
  int32_t PTR = 0;
  Text<10> VAL;
  // group VEMBAADDITIONS
  int32_t PAYERAUTOINC = 0;
  Text<47> SUMNAME;
};

struct TagFilePos {
  int32_t USR = 0;
  int16_t TBL = 0;
  Text<256> POS;
  Text<10> VAL;
};

struct TagSet {
  int16_t TBL = 0;
  int32_t USR = 0;
  Text<50> SOURCE;
  int32_t DATE = 0;
  int32_t COUNT = 0;
  Text<250> DESCRIPTION;
};

struct PrintOne {
  int32_t AUTOINC = 0;
  int32_t USER = 0;
  int16_t TAGNUMBER = 0;
  int32_t PAYERAUTOINC = 0;
  Text<45> NAME;
  int32_t RCPTAUTOINC = 0;
};

// What an import stored of one input file for one payer: the file is known by its
// size and digest, and the last line it handled is kept with each change that
// stores its recipients, so a run cut short can go on after that line.
struct ImportMark {
  int32_t AUTOINC = 0;
  int32_t PAYERAUTOINC = 0;
  Text<8> KIND;            // "special", "csv"
  Text<64> DIGEST;         // SHA-256 of the whole file, in hexadecimal
  Decimal<15, 0> FILESIZE; // bytes
  int32_t LASTLINE = 0;    // every line up to this one was stored or refused
  uint8_t COMPLETE = 0;    // the run reached the end of the file
  Text<19> STOREDAT;       // when the last change was stored, "2012-03-01T14:05:00"
  Text<200> FILENAME;      // as it was named, for the messages only
};

// Descriptor tables.
const RecordLayout& payerLayout();
const RecordLayout& employeeLayout();
const RecordLayout& transmitterLayout();
const RecordLayout& usersLayout();
const RecordLayout& lookupLayout();
const RecordLayout& tagFileLayout();
const RecordLayout& tagFilePosLayout();
const RecordLayout& tagSetLayout();
const RecordLayout& printOneLayout();
const RecordLayout& importMarkLayout();
// Alias views on the same physical files, and last year's files.
const RecordLayout& payer2Layout();
const RecordLayout& recipient2Layout();
const RecordLayout& payer2011Layout();
const RecordLayout& employee2011Layout();

// The struct each layout describes, for the typed file wrapper.
template <class R> const RecordLayout& layoutOf();
template <> inline const RecordLayout& layoutOf<Payer>() { return payerLayout(); }
template <> inline const RecordLayout& layoutOf<Employee>() { return employeeLayout(); }
template <> inline const RecordLayout& layoutOf<Transmitter>() { return transmitterLayout(); }
template <> inline const RecordLayout& layoutOf<User>() { return usersLayout(); }
template <> inline const RecordLayout& layoutOf<Lookup>() { return lookupLayout(); }
template <> inline const RecordLayout& layoutOf<TagFile>() { return tagFileLayout(); }
template <> inline const RecordLayout& layoutOf<TagFilePos>() { return tagFilePosLayout(); }
template <> inline const RecordLayout& layoutOf<TagSet>() { return tagSetLayout(); }
template <> inline const RecordLayout& layoutOf<PrintOne>() { return printOneLayout(); }
template <> inline const RecordLayout& layoutOf<ImportMark>() { return importMarkLayout(); }

// Physical names of the files of the working directory.
inline constexpr const char* kTransmitterFile = "Transmtr.TPS";
inline constexpr const char* kUsersFile = "USERS";
inline constexpr const char* kTagFile = "TAGFILE_";
inline constexpr const char* kTagFilePosFile = "TAGFILEP";
inline constexpr const char* kTagSetFile = "TAGSET_";
inline constexpr const char* kPrintOneFile = "PrintOne45";
inline constexpr const char* kEnglishLookup = "English.TPS";
inline constexpr const char* kFrenchLookup = "French.TPS";
inline constexpr const char* kPayerFileName = "T4EP120.TPS";
inline constexpr const char* kEmployeeFileName = "T4EC120.TPS";
// Beside the payer file: the import marks of its payers.
inline constexpr const char* kImportMarkFileName = "T4EI120.TPS";
// The import marks of the payers of a payer file (a folder's or a server's).
QString importMarkFileName(const QString& payerFile);
inline constexpr const char* kPayer2011FileName = "T4EP110.TPS";
inline constexpr const char* kEmployee2011FileName = "T4EC110.TPS";

// The tax year of this edition (G:CurrentTaxYear); never changes at run time.
inline constexpr const char* kCurrentTaxYear = "2012";

// Code-table record numbers the defaults refer to.
inline constexpr int32_t kLookupCanada = 4;
inline constexpr int32_t kLookupUsa = 1;
inline constexpr int32_t kLookupBritishColumbia = 183;

}  // namespace t4e
