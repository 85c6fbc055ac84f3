#pragma once
#include <QString>

#include "filing/make_file.h"
#include "filing/xml_return.h"
#include "records/storage.h"

// The middle of the filing run, once the XML file name is chosen and the payers
// are tagged for job 7: the work files (RevCanMakeFile), then the XML return in the
// data directory (RevCanMakeT4EXML), each only when the step before succeeded. The
// two reports (filing_reports.h) follow only when the return was made.
namespace t4e::filing {

struct ReturnMade {
  MakeFileOutcome work;
  XmlOutcome xml;   // Written when the conversion was not reached
  QString xmlPath;  // G:DataPath + the short name

  bool ok() const { return work.ok() && xml.ok(); }
  // What the operator is told when the return was not made (0 English, 1 French,
  // -1 G:Language).
  QString caption(int language = -1) const;
  QString text(int language = -1) const;
};

// `shortName` is G:XMLFILENAMESHORT; its characters 10 to 17 are the submission
// reference. The progress is told each step's records in turn; false cancels.
ReturnMade makeReturn(Session& session, const QString& shortName, const Progress& progress = {});

}  // namespace t4e::filing
