/*
 * Keeps named column mappings as entries of one settings section, with the name as key and the
 * mapping as text. Loading and saving pass the same name check first.
 */
#include "transfer/csv_mappings.h"

#include "shell/settings.h"
#include "maintenance/csv_fields.h"

namespace t4e {

bool csvMappingNameAccepted(const QString& name) {
  // Outer blanks are refused, not trimmed, so the name stored is exactly the one given.
  if (name.trimmed().isEmpty() || name.size() > 40 || name != name.trimmed()) return false;
  for (QChar c : name)
    if (!c.isLetterOrNumber() && !QStringLiteral(" -_.()").contains(c)) return false;
  return true;
}

QStringList csvMappingNames() { return sharedSettings().keys(QLatin1String(kCsvMappingSection)); }

bool loadCsvMapping(const QString& name, std::vector<int>* mapping) {
  const IniFile ini = sharedSettings();
  if (!csvMappingNameAccepted(name) || !ini.contains(QLatin1String(kCsvMappingSection), name)) return false;
  QString unknown;
  // The unknown field's key is dropped here: the caller learns only that the mapping failed.
  return parseMappingText(ini.text(QLatin1String(kCsvMappingSection), name), mapping, &unknown);
}

bool saveCsvMapping(const QString& name, const std::vector<int>& mapping) {
  if (!csvMappingNameAccepted(name)) return false;
  return sharedSettings().write(QLatin1String(kCsvMappingSection), name, mappingText(mapping));
}

}  // namespace t4e
