#pragma once
#include <QByteArray>
#include <QRect>
#include <QString>
#include <vector>

#include "shell/ini_file.h"

// The settings that survive between runs: the shared file "Vemba.ini" (section
// "Global" and "Initialization", shared with the editions of other tax years) and
// the program's own "Slx12.INI" in the working directory (window positions).
namespace t4e {

// $XDG_CONFIG_HOME/Vemba.ini, default ~/.config/Vemba.ini.
QString sharedSettingsPath();
// "Slx12.INI" in the working directory.
QString programSettingsPath();

IniFile sharedSettings();
IniFile programSettings();

// The keys of the shared file this edition reads or writes.
enum class Setting {
  DataPathSLX12,
  DataPathSLX11,
  Quor,
  Language,
  PreviewFormsT4E,
  PreviewRprtsT4E,
  GreenBar,
  DefaultProv,
  DefaultProvPDL,
  DefaultCountry,
  DefaultCountryPDL,
};

enum class SettingType { Text, Flag, Number };

struct SettingInfo {
  Setting id;
  const char* section;
  const char* key;
  SettingType type;
  const char* fallback;  // the value when absent; empty for the two directories (below)
  const char* meaning;
};

// Every setting of the shared file, in the order they are listed to the operator.
const std::vector<SettingInfo>& settingsTable();
const SettingInfo& settingInfo(Setting s);

// The value the program reads: the stored one, else the default. Numbers and flags
// come back as decimal text ("0" for a stored value that is not a number). The
// default of DataPathSLX12 is the working directory (G:StartDir), the default of
// DataPathSLX11 the current data directory (G:DataPath).
QString settingValue(Setting s);
int settingNumber(Setting s);
// The default as told to the operator: "183", "the working directory", ...
QString settingDefaultText(Setting s);
bool settingStored(Setting s);
// Writes one key of the shared file, keeping all the others. False on a write failure.
bool writeSetting(Setting s, const QString& value);
bool writeSetting(Setting s, int value);

// Reads the defaults of province and country, branding, previews and green bar
// into the globals (a DefaultProv never set, "**", becomes "BC"), and starts the
// interface in English whatever language was chosen last.
void loadGlobalSettings();

// Start-up of the globals before any data file is opened: the data directory and
// the data-file paths (from the setting, written back; or `dataDirForRun` for this
// run only, leaving the setting as it was), then loadGlobalSettings().
void startUpGlobals(const QString& dataDirForRun = {});

// Size and position of a window, kept in "Slx12.INI" under a section named after
// the window's procedure ("Main", "BrowsePayers", ...). `rect` is the normal
// (not maximized) geometry; `geometry` may carry the window system's own blob.
struct WindowPlacement {
  QRect rect;
  bool maximized = false;
  QByteArray geometry;
};
// False when nothing usable is stored for that window.
bool readWindowPlacement(const QString& procedure, WindowPlacement* placement);
bool writeWindowPlacement(const QString& procedure, const WindowPlacement& placement);

}  // namespace t4e
