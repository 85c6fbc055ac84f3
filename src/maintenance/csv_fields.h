#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The recipient fields a CSV import may set, each with the name it goes by in a
// column list (`--columns`, saved mappings), the header an export writes (which
// the import recognises), and the column names it is recognised by in English and
// French. Boxes 14 and 30 and the print flag may be given, but they are derived
// as on the recipient form; a value that disagrees is noted.
namespace t4e {

struct CsvFieldDesc {
  const char* key;     // "surname", "box17"
  const char* header;  // "Surname", "Box 17"
  const char* column;  // the recipient field: "SURNAME_1"
  const char* french;  // its name in French, for the window's drop list
};

// In the order an export writes them.
const std::vector<CsvFieldDesc>& csvFields();
// The index in csvFields() of a key, or -1.
int csvFieldByKey(const QString& key);
// The field a column name stands for (English or French, any case, accents and
// punctuation aside: "SIN", "NAS", "Nom de famille", "Box 14", "Case 14"), or -1.
int guessCsvField(const QString& columnName);
// Every column's guess; a field guessed for two columns goes to the first only.
std::vector<int> guessCsvMapping(const QStringList& columnNames);

// A mapping as written in a column list: the keys, "" for a column left out.
QString mappingText(const std::vector<int>& mapping);
// Reads a column list; false with the unknown name in *problem.
bool parseMappingText(const QString& text, std::vector<int>* mapping, QString* problem);

}  // namespace t4e
