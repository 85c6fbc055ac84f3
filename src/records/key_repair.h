#pragma once
#include <QString>

struct sqlite3;

namespace t4e {

struct RecordLayout;

// Rebuilds every key (index) of a file from its records. Nothing stored in the
// file is executed: the records are copied, by row, into a new file made from the
// program's own layout, and that file's pages are then written over the old file
// in one change of the engine (a crash leaves the old file or the new one, never a
// mix). A damaged key cannot be dropped the usual way (freeing its pages reads
// them), and is never read here. False with the engine's text in *error when the
// records themselves cannot be read.
bool rebuildKeys(const QString& path, const RecordLayout& layout, QString* error);

// The comparison of case-insensitive keys, registered on every connection.
void registerKeyCollations(sqlite3* db);

// Every connection to a data file, which is outside input: the engine's defensive
// mode, no trust in the file's schema, no triggers or views of the file's own, no
// loadable extensions; and the key comparisons.
void secureConnection(sqlite3* db);

// A text whose plain code-point order is the order of case-insensitive keys: the
// letters without accents or case, a separator below every letter, then the
// letters case-folded. Engines without that comparison sort and match on it.
QString caseFoldedSortKey(const QString& text);

}  // namespace t4e
