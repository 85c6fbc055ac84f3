/*
 * Makes the work files and converts them into the XML return, stopping at the first part that
 * fails. The result keeps both outcomes, and its caption and text are taken from the part that
 * failed.
 */
#include "filing/filing_run.h"

#include "filing/work_files.h"
#include "filing/xml_file_name.h"
#include "records/file_messages.h"
#include "shell/globals.h"
#include "shell/output_rule.h"
#include "records/data_directory.h"

namespace t4e::filing {

ReturnMade makeReturn(Session& session, const QString& shortName, const Progress& progress) {
  ReturnMade r;
  r.xmlPath = xmlFileNameFull(outputFolder(), shortName);
  // The return's name is checked before the work files are made: a name refused
  // is told at once, and nothing is written.
  if (const OutputCheck rule = checkOutputFile(r.xmlPath); !rule.ok()) {
    r.xml.result = XmlOutcome::Refused;
    r.xml.path = rule.path;
    r.xml.errorText = rule.reason;
    return r;
  }
  r.work = RevCanMakeFile(session, progress);
  // The conversion reads the work file just made, so it must not run after a failure or a cancel.
  if (!r.work.ok()) return r;
  r.xml = RevCanMakeT4EXML(kReturnWorkFile, r.xmlPath, submissionRefId(shortName), progress);
  return r;
}

QString ReturnMade::caption(int language) const {
  // The work files are asked first: when they failed, xml still holds its initial value, which
  // reads as success.
  if (!work.ok()) return work.caption(language);
  if (xml.result == XmlOutcome::WriteFailed) return fileMessage(xml.status, isFrench(language) ? 1 : 0).caption;
  return isFrench(language) ? QString::fromUtf8("Déclaration non faite") : QString("Return Not Made");
}

QString ReturnMade::text(int language) const {
  if (!work.ok()) return work.text(language);
  return xml.ok() ? QString() : xml.text(language);
}

}  // namespace t4e::filing
