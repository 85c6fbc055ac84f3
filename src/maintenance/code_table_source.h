#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// The committed source of the code tables, resources/codetables/*.tsv (compiled
// in under :/codetables/): one line per entry with its record number, topic, code
// and both descriptions. Both language files are built from it.
namespace t4e {

struct CodeEntry {
  int32_t record = 0;
  int32_t topic = 0;
  QString code;
  QString english;
  QString french;
};

// Every entry of the sources, in record-number order. A line that does not read
// (wrong column count, a number that is not one) is reported in *problem.
std::vector<CodeEntry> codeTableSource(QString* problem = nullptr);

}  // namespace t4e
