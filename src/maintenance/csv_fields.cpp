/*
 * Ties CSV columns to recipient fields, with a field's index in csvFields() as the common currency
 * and -1 for a column that is left out. A column name is folded to bare letters and digits, looked
 * up among the known names, and failing that read as a box number. A whole header row goes through
 * the same guess name by name, with each field given out once. The resulting mapping can be turned
 * into a comma-separated list of keys and read back from one.
 */
#include "maintenance/csv_fields.h"

#include <map>

namespace t4e {

namespace {

// Lower case, accents and everything but letters and digits dropped.
QString folded(const QString& text) {
  // Form D splits "é" into "e" and a combining accent, which the loop then drops with spaces and
  // punctuation: "Prénom" becomes "prenom".
  const QString decomposed = text.normalized(QString::NormalizationForm_D).toLower();
  QString out;
  for (QChar c : decomposed)
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
  return out;
}

// The key must be one in csvFields(); an unknown one would store -1 for its names and leave them
// unrecognised.
struct Alias {
  const char* key;
  std::vector<const char*> names;
};
// Names are folded before use, so "numero d employe" here also matches "Numéro d'employé".
const std::vector<Alias>& aliases() {
  static const std::vector<Alias> list = {
      {"surname", {"surname", "last name", "lastname", "family name", "nom", "nom de famille", "nom famille"}},
      {"given", {"given name", "given", "first name", "firstname", "forename", "prenom", "prénom"}},
      {"initial", {"initial", "middle initial", "initiale", "initiales"}},
      {"address1", {"address 1", "address", "address line 1", "street", "adresse", "adresse 1", "adresse ligne 1", "rue"}},
      {"address2", {"address 2", "address line 2", "adresse 2", "adresse ligne 2"}},
      {"city", {"city", "town", "ville", "municipalite"}},
      {"province", {"province", "prov", "state", "province state", "province or state", "province ou etat", "etat"}},
      {"postal", {"postal code", "postcode", "zip", "zip code", "code postal"}},
      {"country", {"country", "country code", "pays", "code du pays", "code pays"}},
      {"sin", {"sin", "social insurance number", "nas", "numero d assurance sociale", "no d assurance sociale"}},
      {"number", {"recipient number", "employee number", "employee id", "employee no", "number", "numero",
                  "numero du beneficiaire", "numero d employe", "matricule", "no d employe"}},
      {"language", {"language", "langue", "language of correspondence", "langue de correspondance"}},
      {"print", {"print slip", "print", "imprimer", "imprimer le feuillet"}},
  };
  return list;
}

}  // namespace

// The position is the index that mappings hold and the order of the exported columns. The export
// looks up each column in the recipient layout and uses the result unchecked, so it must exist
// there. Box keys need two digits, as guessCsvField() builds them that way.
const std::vector<CsvFieldDesc>& csvFields() {
  static const std::vector<CsvFieldDesc> list = {
      {"surname", "Surname", "SURNAME_1", "Nom de famille"},
      {"given", "Given name", "GIVEN_1", "Prénom"},
      {"initial", "Initial", "INITIAL_1", "Initiale"},
      {"address1", "Address 1", "ADDR_01", "Adresse 1"},
      {"address2", "Address 2", "ADDR_02", "Adresse 2"},
      {"city", "City", "CITY", "Ville"},
      {"province", "Province", "PROV", "Province"},
      {"postal", "Postal code", "PCODE", "Code postal"},
      {"country", "Country", "COUNTRY_CODE", "Pays"},
      {"sin", "SIN", "SIN_1", "NAS"},
      {"number", "Recipient number", "USER_ID", "Numéro du bénéficiaire"},
      {"language", "Language", "LANGUAGEISFRENCH", "Langue"},
      {"box07", "Box 07", "T4E_07_REPAYMENTRATE", "Case 07"},
      {"box14", "Box 14", "T4E_14_TOTALBENEFITSPAID", "Case 14"},
      {"box15", "Box 15", "T4E_15_REGULARBENEFITS", "Case 15"},
      {"box17", "Box 17", "T4E_17_EMPLOYMENTBENEFITS", "Case 17"},
      {"box18", "Box 18", "T4E_18_TAXEXEMPTBENEFITS", "Case 18"},
      {"box20", "Box 20", "T4E_20_TUITIONTAXABLE", "Case 20"},
      {"box21", "Box 21", "T4E_21_TUITIONNONTAXABLE", "Case 21"},
      {"box22", "Box 22", "T4E_22_INCOMETAX", "Case 22"},
      {"box23", "Box 23", "T4E_23_INCOMETAXQUE", "Case 23"},
      {"box24", "Box 24", "T4E_24_NONRESIDENTTAX", "Case 24"},
      {"box26", "Box 26", "T4E_26_OVERPAYMENTREPAID", "Case 26"},
      {"box27", "Box 27", "T4E_27_REVERSAL_INCOMETAX", "Case 27"},
      {"box30", "Box 30", "T4E_30_TOTALREPAYMENT", "Case 30"},
      {"box33", "Box 33", "T4E_33_CONSOLIDATEDREVENUE", "Case 33"},
      {"box36", "Box 36", "T4E_36_QUEPARENTAL", "Case 36"},
      {"print", "Print slip", "PRINT_T4E", "Imprimer le feuillet"},
  };
  return list;
}

// Only case is forgiven: "BOX14" is found, "Box 14" is not.
int csvFieldByKey(const QString& key) {
  const auto& fields = csvFields();
  for (size_t i = 0; i < fields.size(); ++i)
    if (key.compare(QLatin1String(fields[i].key), Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

int guessCsvField(const QString& columnName) {
  // Built once, on the first call. emplace() keeps the first entry for a folded name, so an alias
  // wins over a header, French name, key or column added later.
  static const std::map<QString, int> known = [] {
    std::map<QString, int> m;
    for (const Alias& a : aliases())
      for (const char* name : a.names) m.emplace(folded(QString::fromUtf8(name)), csvFieldByKey(QLatin1String(a.key)));
    for (size_t i = 0; i < csvFields().size(); ++i) {
      m.emplace(folded(QString::fromUtf8(csvFields()[i].header)), int(i));
      m.emplace(folded(QString::fromUtf8(csvFields()[i].french)), int(i));
      m.emplace(folded(QString::fromUtf8(csvFields()[i].key)), int(i));
      m.emplace(folded(QString::fromUtf8(csvFields()[i].column)), int(i));
    }
    return m;
  }();
  const QString name = folded(columnName);
  if (const auto it = known.find(name); it != known.end()) return it->second;
  // "Box 14", "Case 14 - Prestations", "T4E box 17": the box number decides.
  for (const char* word : {"box", "case", "t4ebox", "t4ecase"}) {
    if (!name.startsWith(QLatin1String(word))) continue;
    // Only the digits right after the word count: "Case 14 - Prestations" folds to
    // "case14prestations" and yields "14".
    int end = int(qstrlen(word));
    while (end < name.size() && name[end].isDigit()) ++end;
    const QString digits = name.mid(int(qstrlen(word)), end - int(qstrlen(word)));
    if (digits.isEmpty()) continue;
    // Padding to two digits turns "Box 7" into "box07". A number without a field, such as 99,
    // finds no key and gives -1.
    return csvFieldByKey(QStringLiteral("box%1").arg(digits.toInt(), 2, 10, QChar('0')));
  }
  return -1;
}

// The result has one entry per column, in column order, so it can be indexed by column.
std::vector<int> guessCsvMapping(const QStringList& columnNames) {
  std::vector<int> mapping;
  std::vector<bool> taken(csvFields().size(), false);
  for (const QString& name : columnNames) {
    int f = guessCsvField(name);
    // The leftmost column wins: "Box 14" followed by "Case 14" gives 13 and then -1.
    if (f >= 0 && taken[size_t(f)]) f = -1;
    if (f >= 0) taken[size_t(f)] = true;
    mapping.push_back(f);
  }
  return mapping;
}

// Each index must be -1 or valid in csvFields(). For example, 0, -1, 9 becomes "surname,,sin".
QString mappingText(const std::vector<int>& mapping) {
  QStringList keys;
  for (int f : mapping) keys << (f >= 0 ? QString::fromLatin1(csvFields()[size_t(f)].key) : QString());
  return keys.join(',');
}

// On failure *mapping still holds the columns before the unknown key, so use it only when true is
// returned. An empty text gives one left-out column, not an empty mapping.
bool parseMappingText(const QString& text, std::vector<int>* mapping, QString* problem) {
  mapping->clear();
  for (const QString& part : text.split(',')) {
    const QString key = part.trimmed();
    if (key.isEmpty() || key == QLatin1String("-")) {
      mapping->push_back(-1);
      continue;
    }
    const int f = csvFieldByKey(key);
    if (f < 0) {
      *problem = key;
      return false;
    }
    mapping->push_back(f);
  }
  return true;
}

}  // namespace t4e
