#pragma once
#include "maintenance/code_table.h"

// What "Close" of the Preferences dialog does with the globals the dialog edits.
namespace t4e {

enum class PreferencesClose {
  Saved,            // settings written; the dialog closes
  ProvinceRefused,  // "ZZ", blank or unknown: the province entry is marked, nothing saved
  WriteFailed,      // the settings file could not be written
};

// The default province must be a real code of topic 4: its number becomes
// G:DefaultProvPDL; a code of the US states gives the country USA (1), any other
// CAN (4). Then GreenBar, PreviewFormsT4E, PreviewRprtsT4E, DefaultProv,
// DefaultProvPDL, DefaultCountry and DefaultCountryPDL are written, in that order.
PreferencesClose closePreferences(CodeTable& table);

}  // namespace t4e
