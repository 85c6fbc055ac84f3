/*
 * Checks the default province held in the globals, derives its number and the default country from
 * the code table, and writes the settings. A refused province returns before a global or a setting
 * is changed.
 */
#include "maintenance/preferences_rules.h"

#include "shell/globals.h"
#include "shell/settings.h"

namespace t4e {

PreferencesClose closePreferences(CodeTable& table) {
  const QString prov = G().defaultProv.trimmed();
  if (prov.isEmpty() || prov == kOutsideCode) return PreferencesClose::ProvinceRefused;
  const std::optional<Lookup> entry = table.byCode(GlobalValues::pdlProvState, prov);
  if (!entry) return PreferencesClose::ProvinceRefused;
  const bool american = table.byCode(topic::States, prov).has_value();
  globals().update([&](GlobalValues& g) {
    g.defaultProvPDL = entry->AUTOINC;
    g.defaultCountry = american ? "USA" : "CAN";
    g.defaultCountryPDL = american ? kLookupUsa : kLookupCanada;
  });
  // Copied after the update, so the derived number and country are what gets written. The chain
  // stops at the first write that fails: later settings are not attempted, and the globals keep
  // their new values.
  const GlobalValues g = G();
  const bool ok = writeSetting(Setting::GreenBar, g.greenBarOnRpt) &&
                  writeSetting(Setting::PreviewFormsT4E, g.previewForms) &&
                  writeSetting(Setting::PreviewRprtsT4E, g.previewReports) &&
                  writeSetting(Setting::DefaultProv, g.defaultProv) &&
                  writeSetting(Setting::DefaultProvPDL, g.defaultProvPDL) &&
                  writeSetting(Setting::DefaultCountry, g.defaultCountry) &&
                  writeSetting(Setting::DefaultCountryPDL, g.defaultCountryPDL);
  return ok ? PreferencesClose::Saved : PreferencesClose::WriteFailed;
}

}  // namespace t4e
