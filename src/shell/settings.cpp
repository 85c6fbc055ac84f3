/*
 * Reads and writes the settings kept between runs and loads them into the globals. Each shared
 * setting is described by a row of settingsTable(), which gives its section, key, type and
 * fallback; the read and write functions look the row up and open the file through
 * sharedSettings(). Directory settings have computed defaults instead of the table's. Window
 * placements bypass the table and use the program's own file, with one section for each window.
 */
#include "shell/settings.h"

#include <QDir>

#include "records/data_directory.h"
#include "shell/globals.h"

namespace t4e {

QString sharedSettingsPath() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is treated like an unset one, so the shared file does not move with
  // the current directory.
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.config";
  return base + "/Vemba.ini";
}

QString programSettingsPath() { return QDir::current().absoluteFilePath("Slx12.INI"); }

IniFile sharedSettings() { return IniFile(sharedSettingsPath()); }
IniFile programSettings() { return IniFile(programSettingsPath()); }

const std::vector<SettingInfo>& settingsTable() {
  using enum Setting;
  using T = SettingType;
  // Fallbacks are kept as text whatever the type; settingNumber() converts them. A new Setting
  // needs a row here, or settingInfo() runs into Q_UNREACHABLE().
  static const std::vector<SettingInfo> table = {
      {DataPathSLX12, "Initialization", "DataPathSLX12", T::Text, "", "the data directory"},
      {DataPathSLX11, "Initialization", "DataPathSLX11", T::Text, "",
       "last year's edition's data directory, read by the import of last year's data"},
      {Quor, "Global", "Quor", T::Flag, "0", "distributor branding"},
      {Language, "Global", "Language", T::Flag, "0",
       "last interface language chosen, 1 = French; not read at start-up"},
      {PreviewFormsT4E, "Global", "PreviewFormsT4E", T::Flag, "1",
       "show forms in the print preview before printing"},
      {PreviewRprtsT4E, "Global", "PreviewRprtsT4E", T::Flag, "1",
       "show reports in the print preview before printing"},
      {GreenBar, "Global", "GreenBar", T::Flag, "1",
       "shade every other line of listing reports"},
      {DefaultProv, "Global", "DefaultProv", T::Text, "**",
       "default province or state code for new payers, recipients and the transmitter; "
       "** = never set, BC is used"},
      {DefaultProvPDL, "Global", "DefaultProvPDL", T::Number, "183",
       "code-table number of that province"},
      {DefaultCountry, "Global", "DefaultCountry", T::Text, "CAN", "default country code"},
      {DefaultCountryPDL, "Global", "DefaultCountryPDL", T::Number, "4",
       "code-table number of that country"},
  };
  return table;
}

const SettingInfo& settingInfo(Setting s) {
  for (const SettingInfo& i : settingsTable())
    if (i.id == s) return i;
  Q_UNREACHABLE();
}

namespace {
bool isDirectory(Setting s) { return s == Setting::DataPathSLX12 || s == Setting::DataPathSLX11; }

// A blank directory setting counts as absent: it would otherwise make the root
// directory the data directory.
QString storedText(const SettingInfo& i, bool* stored) {
  const IniFile ini = sharedSettings();
  *stored = ini.contains(i.section, i.key);
  QString v = ini.text(i.section, i.key);
  // The key may be present with nothing after it; clearing the flag sends settingValue() to its
  // computed default and makes settingStored() answer false. A blank text setting of another kind
  // stays stored as blank.
  if (isDirectory(i.id) && v.isEmpty()) *stored = false;
  return v;
}
}  // namespace

bool settingStored(Setting s) {
  bool stored = false;
  storedText(settingInfo(s), &stored);
  return stored;
}

QString settingValue(Setting s) {
  const SettingInfo& i = settingInfo(s);
  // Flags and numbers go through settingNumber(), so their text is normalized and their default
  // comes from the table.
  if (i.type != SettingType::Text) return QString::number(settingNumber(s));
  bool stored = false;
  const QString v = storedText(i, &stored);
  if (stored) return v;
  // The two directory defaults are taken from the globals at the moment of the call, so the answer
  // changes when those paths do.
  if (s == Setting::DataPathSLX12) return G().startDir;
  if (s == Setting::DataPathSLX11) return G().dataPath;
  return i.fallback;
}

int settingNumber(Setting s) {
  const SettingInfo& i = settingInfo(s);
  // The fallback applies when the key is absent: "183" becomes 183, and one that is no number,
  // such as "**", becomes 0.
  return sharedSettings().number(i.section, i.key, QString(i.fallback).toInt());
}

QString settingDefaultText(Setting s) {
  if (s == Setting::DataPathSLX12) return "the working directory";
  if (s == Setting::DataPathSLX11) return "the current data directory";
  return settingInfo(s).fallback;
}

bool writeSetting(Setting s, const QString& value) {
  const SettingInfo& i = settingInfo(s);
  return sharedSettings().write(i.section, i.key, value);
}

bool writeSetting(Setting s, int value) { return writeSetting(s, QString::number(value)); }

void loadGlobalSettings() {
  // Cut before the comparison with "**" below, so a longer stored value is judged by its first two
  // characters: "ONT" gives "ON".
  QString prov = settingValue(Setting::DefaultProv).left(2);
  const int provPdl = settingNumber(Setting::DefaultProvPDL);
  const QString country = settingValue(Setting::DefaultCountry).left(4);
  const int countryPdl = settingNumber(Setting::DefaultCountryPDL);
  if (prov == "**") prov = "BC";  // never set; the province number keeps its value
  const int quor = settingNumber(Setting::Quor);
  const int previewForms = settingNumber(Setting::PreviewFormsT4E);
  const int previewReports = settingNumber(Setting::PreviewRprtsT4E);
  const int greenBar = settingNumber(Setting::GreenBar);
  // The file has been read by now, so the update only assigns values and does no file access of
  // its own.
  globals().update([&](GlobalValues& g) {
    g.defaultProv = prov;
    g.defaultProvPDL = provPdl;
    g.defaultCountry = country;
    g.defaultCountryPDL = countryPdl;
    g.quorBranding = uint8_t(quor);
    g.previewForms = uint8_t(previewForms);
    g.previewReports = uint8_t(previewReports);
    g.greenBarOnRpt = uint8_t(greenBar);
    // The language number and the code-table name are set as a pair, so that both stand for
    // English.
    g.language = 0;
    g.lookupName = "English.TPS";
  });
}

void startUpGlobals(const QString& dataDirForRun) {
  if (dataDirForRun.isEmpty()) resolveDataDirectory();
  else useDataDirectoryForRun(dataDirForRun);
  loadGlobalSettings();
}

namespace {
// Reading and writing share these key names; changing one makes placements already stored under it
// unreadable.
const char* kX = "X";
const char* kY = "Y";
const char* kWidth = "Width";
const char* kHeight = "Height";
const char* kMaximized = "Maximized";
const char* kGeometry = "Geometry";
}  // namespace

bool readWindowPlacement(const QString& procedure, WindowPlacement* placement) {
  const IniFile ini = programSettings();
  WindowPlacement p;
  p.rect = QRect(ini.number(procedure, kX), ini.number(procedure, kY),
                 ini.number(procedure, kWidth), ini.number(procedure, kHeight));
  p.maximized = ini.number(procedure, kMaximized) != 0;
  // The blob is binary and the file holds text, hence the base64 form, which is plain ASCII.
  p.geometry = QByteArray::fromBase64(ini.text(procedure, kGeometry).toLatin1());
  // A size of zero or less makes the rectangle unusable, but a blob can still place the window.
  // Width 0 and height 600 with a blob give an empty rect and true; without one, false, and
  // *placement is left untouched. X and Y are not tested, so negative positions are accepted.
  if (p.rect.width() <= 0 || p.rect.height() <= 0) {
    if (p.geometry.isEmpty()) return false;
    p.rect = QRect();
  }
  *placement = p;
  return true;
}

bool writeWindowPlacement(const QString& procedure, const WindowPlacement& p) {
  // Collected first and handed over in a single write of the section, rather than one write for
  // each key.
  std::vector<std::pair<QString, QString>> values = {
      {kX, QString::number(p.rect.x())},
      {kY, QString::number(p.rect.y())},
      {kWidth, QString::number(p.rect.width())},
      {kHeight, QString::number(p.rect.height())},
      {kMaximized, p.maximized ? "1" : "0"},
  };
  // An empty blob adds no Geometry entry; readWindowPlacement() then relies on the rectangle
  // alone.
  if (!p.geometry.isEmpty()) values.push_back({kGeometry, QString::fromLatin1(p.geometry.toBase64())});
  return programSettings().write(procedure, values);
}

}  // namespace t4e
