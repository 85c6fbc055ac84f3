/*
 * Reads the tab-separated sources one after the other into a single list, then sorts it by record
 * number. A file or line that fails is left out and noted in *problem while reading goes on, so a
 * caller learns of gaps from *problem, not from an empty list.
 */
#include "maintenance/code_table_source.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <algorithm>

#include "shell/shared_files.h"

namespace t4e {
namespace {

const char* const kSources[] = {"codetables/countries.tsv", "codetables/codes.tsv"};

void readSource(const QString& path, std::vector<CodeEntry>& out, QString* problem) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (problem) *problem = "cannot read " + path;
    return;
  }
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  in.readLine();  // the heading
  // Starts at 2, after the heading, and counts blank lines too, so a reported number matches the
  // file.
  for (int line = 2; !in.atEnd(); ++line) {
    const QString text = in.readLine();
    if (text.isEmpty()) continue;
    const QStringList cols = text.split('\t');
    // Both stay false unless the line has exactly five columns.
    bool recordOk = false, topicOk = false;
    CodeEntry e;
    if (cols.size() == 5) e = {cols[0].toInt(&recordOk), cols[1].toInt(&topicOk), cols[2], cols[3], cols[4]};
    if (!recordOk || !topicOk || e.record <= 0) {
      if (problem) *problem = path + " line " + QString::number(line) + " does not read";
      continue;
    }
    out.push_back(e);
  }
}

}  // namespace

std::vector<CodeEntry> codeTableSource(QString* problem) {
  std::vector<CodeEntry> entries;
  for (const char* path : kSources) readSource(sharedFile(QString::fromLatin1(path)), entries, problem);
  std::sort(entries.begin(), entries.end(),
            [](const CodeEntry& a, const CodeEntry& b) { return a.record < b.record; });
  return entries;
}

}  // namespace t4e
