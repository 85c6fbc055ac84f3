#include "maintenance/code_table_builder.h"

#include <QFile>
#include <QFileInfo>

#include "maintenance/code_table_source.h"
#include "records/leftover_files.h"
#include "records/records.h"
#include "records/storage.h"

namespace t4e {
namespace {

// The Lookup layout that creates its file: only the builder makes code tables.
const RecordLayout& buildLayout() {
  static const RecordLayout l = lookupLayout().view("Lookup", "LOO", true);
  return l;
}

Status build(const QString& name, bool french, const std::vector<CodeEntry>& entries) {
  // Built under a name of this process alone and moved into place only where no
  // table is: two first starts at once each build one, and the first in place stays.
  const QString partial = partialFileName(name);
  removeDatabaseFile(partial);
  Status s;
  {
    Session session;
    File<Lookup> file(session, buildLayout(), partial);
    s = file.open();
    if (!s.ok()) return s;
    Transaction t(session);
    s = t.status();
    for (const CodeEntry& e : entries) {
      if (!s.ok()) break;
      file.clear();
      file->AUTOINC = e.record;
      file->TOPIC = e.topic;
      file->ABBREVIATION = e.code;
      file->DESC = french ? e.french : e.english;
      s = file.insert();
    }
    if (s.ok()) s = t.commit();
  }
  QString why;
  if (s.ok() && !moveIntoPlace(partial, name, &why) && !QFileInfo::exists(name)) {
    s.message = msg::CreationError;
    s.file = name;
    s.errorText = "the finished table could not be put in place: " + why;
  }
  removeDatabaseFile(partial);
  return s;
}

}  // namespace

Status ensureCodeTables() {
  const bool needEnglish = !QFileInfo::exists(kEnglishLookup);
  const bool needFrench = !QFileInfo::exists(kFrenchLookup);
  if (!needEnglish && !needFrench) return {};
  QString problem;
  const std::vector<CodeEntry> entries = codeTableSource(&problem);
  if (!problem.isEmpty() || entries.empty()) {
    Status s;
    s.message = msg::CreationError;
    s.file = needEnglish ? kEnglishLookup : kFrenchLookup;
    s.errorText = problem.isEmpty() ? QStringLiteral("no code-table source") : problem;
    return s;
  }
  Status s;
  if (needEnglish) s = build(kEnglishLookup, false, entries);
  if (s.ok() && needFrench) s = build(kFrenchLookup, true, entries);
  return s;
}

}  // namespace t4e
