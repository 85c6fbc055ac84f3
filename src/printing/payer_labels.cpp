/*
 * Feeds the shared label pass with the tagged payers. The tag file, the payer file and the code
 * table are opened in turn, and the first failure is returned before anything is drawn. After that
 * printLabelEntries pulls entries through the lambda, which works on the local files by reference.
 */
#include "printing/payer_labels.h"

#include "maintenance/code_table.h"
#include "maintenance/payer_store.h"
#include "records/file_walk.h"
#include "selection/job_codes.h"
#include "selection/selection_readers.h"
#include "shell/globals.h"

namespace t4e::report {

QString payerLabelsJobName() { return QStringLiteral("Mailing Labels - Payer"); }

LabelPrintResult PrintPayerLabels(Session& session, const LabelPrintRequest& request, Canvas& canvas,
                                  const Progress& progress) {
  TaggedPayers tags(session, G().user, job::PayerLabels);
  File<Payer> payers(session, payerFileName);
  CodeTable codes(session);
  Status opened = tags.open();
  if (opened.ok()) opened = payers.open();
  if (opened.ok()) opened = codes.open();
  if (!opened.ok()) return {.status = opened};
  CountryNames countries(codes);
  return printLabelEntries(request, payerLabelsJobName(), canvas, progress, [&](LabelEntry* entry, Status* error) {
    // Keeps going past deleted payers until one is found, so false means the tags have ended or
    // reading failed; *error tells which.
    while (tags.next()) {
      // A payer deleted since it was tagged gets no label; one that cannot be
      // used ends the run.
      const ReadStep found = lookupStep(payers.fetchByAutoNumber(tags.row().PTR), error);
      if (found == ReadStep::Error) return false;
      if (found == ReadStep::End) continue;
      const Payer& p = payers.rec;
      entry->lines = payerLabelLines(p, countries(p.PDL_SLIPCOUNTRY));
      // A count of 0 is still handed on as an entry.
      entry->count = payerLabelCount(p, request.settings);
      return true;
    }
    *error = tags.error();
    return false;
  });
}

}  // namespace t4e::report
