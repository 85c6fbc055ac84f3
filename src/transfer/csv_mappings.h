#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// Column mappings of CSV imports saved under a name in the shared settings file
// ("Vemba.ini", section "T4E CSV Mappings": the name, then the field keys of the
// columns in order, "" for a column left out), so that the same payroll export
// can be imported again without mapping it anew.
namespace t4e {

inline constexpr const char* kCsvMappingSection = "T4E CSV Mappings";

// A name may hold letters, digits, blanks and - _ . ( ), at most 40 characters.
bool csvMappingNameAccepted(const QString& name);
QStringList csvMappingNames();
// False when there is no mapping of that name (or it names an unknown field).
bool loadCsvMapping(const QString& name, std::vector<int>* mapping);
// False when the name is not accepted or the file could not be written.
bool saveCsvMapping(const QString& name, const std::vector<int>& mapping);

}  // namespace t4e
