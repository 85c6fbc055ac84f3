/*
 * Carries last year's payers, in primary-key order, into this year's pair of files. Each payer and
 * its recipients are copied to memory, checked against last year's layouts, adjusted there and
 * handed to storeWholePayer in one call. One recipient that does not fit keeps the whole payer
 * out. Such a payer is noted in the summary and the loop goes on, whereas a failed open, or a
 * payer read that fails for another reason than an unusable record, ends the run.
 */
#include "transfer/prior_import.h"

#include <QCoreApplication>

#include "maintenance/recipient_rules.h"
#include "records/file_messages.h"
#include "records/file_walk.h"
#include "transfer/record_fit.h"
#include "transfer/transfer_dirs.h"
#include "transfer/whole_payer.h"

namespace t4e {

namespace {
// Works on the year as a number: "2012" gives "2011". A text that is not a number counts as 0 and
// gives "-1".
QString lastYearOf(const QString& thisYear) { return QString::number(thisYear.toInt() - 1); }
}  // namespace

void adjustPriorPayer(Payer& p, const PriorOptions& o, const QString& thisYear) {
  p.NUMBERONFILE = 0;
  p.NUMBERSLIPST4E = 0;
  // The years are compared as texts, which orders them correctly as long as both have four digits.
  if (o.setTaxYear && p.YEAR.str() < thisYear) {
    p.SUMMARYTYPE = "0";
    p.FILINGMETHOD = "3";
    p.DATAORGAMCXL = "1";
    p.YEAR = thisYear;
  }
  // Still true only when setTaxYear is off, since the step above has otherwise set the year to
  // thisYear. With thisYear "2012", a payer of "2009" becomes "2011".
  if (p.YEAR.str() < thisYear) p.YEAR = lastYearOf(thisYear);
  if (o.clearAmounts) p.REMITTANCE_T4.scaled = 0;
}

bool adjustPriorRecipient(Employee& e, const PriorOptions& o, const QString& payerYear, const QString& thisYear) {
  // Taken before the clearing below sets PRINT_T4E to 0; read after it, skipEmpty would drop every
  // cleared recipient.
  const bool hadNoSlip = e.PRINT_T4E == 0;
  if (o.clearAmounts && payerYear < thisYear) {
    for (const SlipBox& b : slipAmountBoxes()) field::setInt(*slipBoxField(QString::fromLatin1(b.number)), &e, 0);
    e.PRINT_T4E = 0;
  }
  return !(o.skipEmpty && hadNoSlip);
}

TransferSummary importPriorYear(const PriorRequest& r, const Progress& progress) {
  TransferSummary summary;
  const QString from = directoryOf(r.fromDir);
  Session session;
  RecipientStore target(session, r.payerFile, r.recipientFile);
  File<Payer> lastPayers(session, payer2011Layout(), from + kPayer2011FileName);
  File<Employee> lastRecipients(session, employee2011Layout(), from + kEmployee2011FileName);
  lastPayers.setReadOnly(true);
  lastRecipients.setReadOnly(true);
  Status s = target.open();
  if (s.ok()) s = lastPayers.open();
  if (s.ok()) s = lastRecipients.open();
  if (!s.ok()) {
    summary.fail(s);
    return summary;
  }
  const int64_t total = lastPayers.count();
  lastPayers.setOrder(payer2011Layout().primaryKey());
  lastPayers.seekFirst();
  for (int64_t done = 0;;) {
    if (readStep(lastPayers, &s) == ReadStep::End) break;
    if (s.unusableRecord) {
      ++done;
      summary.leaveOut(QCoreApplication::translate("t4e::PriorImport", "A payer of last year's file"),
                       plainMessageText(s) + QCoreApplication::translate("t4e::PriorImport", "; its recipients were not imported"));
      continue;
    }
    if (!s.ok()) {
      summary.fail(s);
      summary.stoppedAt = QCoreApplication::translate("t4e::PriorImport", "%1 of %2 payers").arg(done).arg(total);
      return summary;
    }
    ++done;
    Payer payer = lastPayers.rec;
    const QString label = payerLabel(payer);
    if (auto why = recordMisfit(payer2011Layout(), &payer)) {
      summary.leaveOut(label, *why + QCoreApplication::translate("t4e::PriorImport", "; its recipients were not imported"));
    } else {
      // The year as read decides whether amounts are cleared; adjustPriorPayer may raise
      // payer.YEAR further down.
      const QString payerYear = payer.YEAR.str();
      std::vector<Employee> recipients;
      QStringList problems;  // a payer is imported whole or not at all
      int64_t skipped = 0;
      s = readRecipientsOf(lastRecipients, payer.AUTOINC, [&](const void* rec) {
        Employee e = *static_cast<const Employee*>(rec);
        if (auto why = recordMisfit(employee2011Layout(), &e)) problems << recipientLabel(e) + ": " + *why;
        else if (adjustPriorRecipient(e, r.options, payerYear, r.thisYear)) recipients.push_back(e);
        else ++skipped;
      }, [&](const Status& unusable) { problems << plainMessageText(unusable); });
      adjustPriorPayer(payer, r.options, r.thisYear);
      // The store is tried only after a good read without problems, so the last branch reports
      // either a failed read or a failed store. Skipped recipients count only once their payer is
      // stored.
      if (s.ok() && !problems.isEmpty()) {
        summary.leaveOut(label, problems.join("; ") +
                                    QCoreApplication::translate("t4e::PriorImport", "; nothing of this payer was imported"));
      } else if (s.ok() && (s = storeWholePayer(target, payer, recipients)).ok()) {
        summary.skippedByOption += skipped;
        ++summary.payersStored;
        summary.recipientsStored += int64_t(recipients.size());
      } else {
        summary.leaveOut(label, plainMessageText(s) + QCoreApplication::translate("t4e::PriorImport", "; nothing of this payer was imported"));
      }
    }
    // A stop asked for after the last payer is not a cancellation, as nothing was left to do.
    if (progress && !progress(done, total) && done < total) {
      summary.cancelled = true;
      summary.stoppedAt = QCoreApplication::translate("t4e::PriorImport", "%1 of %2 payers").arg(done).arg(total);
      break;
    }
  }
  return summary;
}

}  // namespace t4e
