/*
 * Copies the chosen payers with their recipients from one data directory to another, one payer at
 * a time. Each payer is read and checked against the record layouts, its recipients are gathered
 * in memory, and only a payer without problems goes to storeWholePayer. A payer that cannot be
 * copied is left out with its reason and the loop goes on; an error reading the source payers ends
 * the run.
 */
#include "transfer/payer_copy.h"

#include <QCoreApplication>

#include "records/file_messages.h"
#include "transfer/record_fit.h"
#include "transfer/transfer_dirs.h"
#include "transfer/whole_payer.h"

namespace t4e {


TransferSummary copyPayers(const CopyRequest& request, const Progress& progress) {
  TransferSummary summary;
  const QString from = directoryOf(request.fromDir), to = directoryOf(request.toDir);
  Session session;
  // The target first: it is written. The source, when it is another directory,
  // is attached for reading only.
  RecipientStore target(session, to + kPayerFileName, to + kEmployeeFileName);
  File<Payer> sourcePayers(session, from + kPayerFileName);
  File<Employee> sourceRecipients(session, from + kEmployeeFileName);
  sourcePayers.setReadOnly(true);
  sourceRecipients.setReadOnly(true);
  // The first failure is the one reported: later opens are skipped, and nothing has been copied
  // yet.
  Status s = target.open();
  if (s.ok()) s = sourcePayers.open();
  if (s.ok()) s = sourceRecipients.open();
  if (!s.ok()) {
    summary.fail(s);
    return summary;
  }
  const int64_t total = int64_t(request.payers.size());
  for (int64_t i = 0; i < total; ++i) {
    const int32_t number = request.payers[size_t(i)];
    // A missing or unusable record concerns this payer alone. Both cases are tested before the
    // general failure, which would end the whole run.
    s = sourcePayers.fetchByAutoNumber(number);
    if (s.notFound()) {
      summary.leaveOut(QCoreApplication::translate("t4e::PayerCopy", "Payer number %1").arg(number),
                       QCoreApplication::translate("t4e::PayerCopy", "no longer in the From directory"));
    } else if (s.unusableRecord) {
      summary.leaveOut(QCoreApplication::translate("t4e::PayerCopy", "Payer number %1").arg(number),
                       plainMessageText(s) + QCoreApplication::translate("t4e::PayerCopy", "; its recipients were not copied"));
    } else if (!s.ok()) {
      summary.fail(s);
      // i counts the payers already handled: a failure at the third of five gives "2 of 5 payers".
      summary.stoppedAt = QCoreApplication::translate("t4e::PayerCopy", "%1 of %2 payers").arg(i).arg(total);
      return summary;
    } else {
      Payer payer = sourcePayers.rec;
      const QString label = payerLabel(payer);
      std::vector<Employee> recipients;
      QStringList problems;  // a payer is copied whole or not at all
      if (auto why = recordMisfit(payerLayout(), &payer)) {
        summary.leaveOut(label, *why + QCoreApplication::translate("t4e::PayerCopy", "; its recipients were not copied"));
      } else {
        // Problems are gathered instead of stopping at the first, so the message names every
        // recipient that keeps this payer from being copied.
        s = readRecipientsOf(sourceRecipients, number, [&](const void* r) {
          const Employee& e = *static_cast<const Employee*>(r);
          if (auto why = recordMisfit(employeeLayout(), &e)) problems << recipientLabel(e) + ": " + *why;
          else recipients.push_back(e);
        }, [&](const Status& unusable) { problems << plainMessageText(unusable); });
        if (s.ok() && !problems.isEmpty()) {
          summary.leaveOut(label, problems.join("; ") +
                                      QCoreApplication::translate("t4e::PayerCopy", "; nothing of this payer was copied"));
          continue;
        }
        // Reached with a failed status when the recipients could not be read through; nothing is
        // stored then, and the payer is left out below.
        if (s.ok()) s = storeWholePayer(target, payer, recipients);
        if (s.ok()) {
          ++summary.payersStored;
          summary.recipientsStored += int64_t(recipients.size());
        } else {
          summary.leaveOut(label, plainMessageText(s) + QCoreApplication::translate("t4e::PayerCopy", "; nothing of this payer was copied"));
        }
      }
    }
    // A stop asked for after the last payer is no cancel, since nothing is left to do. Asked for
    // after the second of five, it gives "2 of 5 payers", and the payers stored so far stay
    // counted.
    if (progress && !progress(i + 1, total) && i + 1 < total) {
      summary.cancelled = true;
      summary.stoppedAt = QCoreApplication::translate("t4e::PayerCopy", "%1 of %2 payers").arg(i + 1).arg(total);
      break;
    }
  }
  return summary;
}

}  // namespace t4e
