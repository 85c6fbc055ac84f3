#pragma once
#include <QString>

struct sqlite3;

namespace t4e {

// Rebuilds every key (index) of a file from its records, in place. A damaged key
// cannot be dropped the usual way (freeing its pages reads them), so its entries
// are taken out of the schema, the keys are made again and the file is compacted,
// which also drops the damaged pages. False with the engine's text in *error when
// the records themselves cannot be read.
bool rebuildKeys(const QString& path, QString* error);

// The comparison of case-insensitive keys, registered on every connection.
void registerKeyCollations(sqlite3* db);

// A text whose plain code-point order is the order of case-insensitive keys: the
// letters without accents or case, a separator below every letter, then the
// letters case-folded. Engines without that comparison sort and match on it.
QString caseFoldedSortKey(const QString& text);

}  // namespace t4e
