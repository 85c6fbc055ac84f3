#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "printing/report_canvas.h"
#include "records/records.h"
#include "records/status.h"
#include "records/storage.h"

// The two reports of a filing run, read from the summaries of RCSumsT4E:
// RevCanRptInternal, the list of the summaries filed, and RevCanRptTransmittal,
// the T619 transmittal page with the filing instructions. Both produce their
// pages on any canvas (the printer, a PDF file, a recording in tests).
namespace t4e::filing {

struct FilingReportContext {
  QString shortName;                      // G:XMLFILENAMESHORT
  QString dataPath;                       // G:DataPath, with its closing separator
  QString taxYear;                        // G:CurrentTaxYear
  std::optional<Transmitter> transmitter; // record 1, when on file
  int language = 0;                       // G:Language
  bool greenBar = true;                   // G:GREENBARONRPT
  QDateTime started;                      // when the report started
};

// A report text in the report's language.
inline QString inLanguage(const FilingReportContext& c, const char* english, const char* french) {
  return QString::fromUtf8(c.language == 1 ? french : english);
}

// The context from the globals, the transmitter record read through the session,
// and the time now.
FilingReportContext filingReportContext(Session& session, const QString& shortName);

// Each returns the error that ended the reading of the summaries early (message 1
// naming RctSumsT4E), or success; the pages produced so far are on the canvas.
Status RevCanRptInternal(const QString& summaryFile, const FilingReportContext& context,
                         report::Canvas& canvas);
Status RevCanRptTransmittal(const QString& summaryFile, const FilingReportContext& context,
                            report::Canvas& canvas);

}  // namespace t4e::filing
