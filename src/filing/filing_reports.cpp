/*
 * Gathers what both reports print besides the summaries into one snapshot, so later changes to the
 * globals do not reach a report under way.
 */
#include "filing/filing_reports.h"

#include "shell/globals.h"
#include "records/data_directory.h"

namespace t4e::filing {

FilingReportContext filingReportContext(Session& session, const QString& shortName) {
  const GlobalValues g = G();
  FilingReportContext c;
  c.shortName = shortName;
  c.dataPath = outputFolder();
  c.taxYear = g.currentTaxYear;
  c.language = g.language;
  c.greenBar = g.greenBarOnRpt != 0;
  c.started = QDateTime::currentDateTime();
  File<Transmitter> transmitters(session, kTransmitterFile);
  // An unreadable transmitter file is not reported; the field just stays empty.
  if (transmitters.open().ok() && transmitters.fetchByAutoNumber(1).ok()) c.transmitter = transmitters.rec;
  return c;
}

}  // namespace t4e::filing
