/*
 * Feeds the shared label printer one entry at a time from the operator's print queue. The queue,
 * the recipient file and the code table are opened in that order, and the first failure is
 * returned before anything is printed. The callback then advances the queue, looks up the
 * recipient of each row and fills in a label count and lines, until the queue ends or an error
 * stops it.
 */
#include "printing/recipient_labels.h"

#include "maintenance/code_table.h"
#include "maintenance/payer_store.h"
#include "records/file_walk.h"
#include "selection/job_codes.h"
#include "selection/selection_readers.h"
#include "shell/globals.h"

namespace t4e::report {

QString recipientLabelsJobName() { return QStringLiteral("Mailing Labels - Recipient"); }

LabelPrintResult PrintRecipientLabels(Session& session, const LabelPrintRequest& request, Canvas& canvas,
                                      const Progress& progress) {
  PrintQueue queue(session, G().user, job::RecipientLabels);
  File<Employee> recipients(session, recipientFileName);
  CodeTable codes(session);
  Status opened = queue.open();
  if (opened.ok()) opened = recipients.open();
  if (opened.ok()) opened = codes.open();
  if (!opened.ok()) return {.status = opened};
  CountryNames countries(codes);
  LabelPrintRequest forRecipients = request;
  // Extras are cleared on a copy, so both the run and the count per recipient go without them and
  // the caller's request stays unchanged.
  forRecipients.settings.extras = 0;
  return printLabelEntries(forRecipients, recipientLabelsJobName(), canvas, progress,
                           [&](LabelEntry* entry, Status* error) {
                             while (queue.next()) {
                               // A recipient deleted since it was queued gets no label;
                               // one that cannot be used ends the run.
                               const ReadStep found =
                                   lookupStep(recipients.fetchByAutoNumber(queue.row().RCPTAUTOINC), error);
                               if (found == ReadStep::Error) return false;
                               if (found == ReadStep::End) continue;
                               const Employee& e = recipients.rec;
                               entry->count = recipientLabelCount(e, forRecipients.settings);
                               // A count of zero or less still returns the entry, with its lines
                               // left as they came in.
                               if (entry->count > 0) entry->lines = recipientLabelLines(e, countries(e.PDL_COUNTRY));
                               return true;
                             }
                             *error = queue.error();
                             // False means both the end and a failure; the status just taken from
                             // the queue tells them apart.
                             return false;
                           });
}

}  // namespace t4e::report
