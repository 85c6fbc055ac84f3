#include "shell/ini_file.h"

// Only the 8-bit form of the parser is used: the file is stored and handed over
// as UTF-8 bytes, so no wide-character conversion is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>

#include <sys/stat.h>

#include "records/file_modes.h"
#include "shell/output_rule.h"

namespace t4e {
namespace {

// Writes of this process are one at a time, so two windows that change different
// keys of the same file at once both keep their change.
QMutex& writeLock() {
  static QMutex m;
  return m;
}

void configure(CSimpleIniA& ini) {
  ini.SetUnicode(true);
  ini.SetMultiKey(false);
  ini.SetSpaces(false);  // "Key=Value", as the other editions write it
}

enum class Load { Loaded, Missing, Unreadable };

Load load(const QString& path, CSimpleIniA& ini) {
  configure(ini);
  QFile f(path);
  if (!f.exists()) return Load::Missing;
  if (!f.open(QIODevice::ReadOnly)) return Load::Unreadable;
  const QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError) return Load::Unreadable;
  if (ini.LoadData(data.constData(), size_t(data.size())) < 0) return Load::Unreadable;
  return Load::Loaded;
}

const char* value(const CSimpleIniA& ini, const QString& section, const QString& key) {
  return ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::text(const QString& section, const QString& key, const QString& fallback) const {
  CSimpleIniA ini;
  load(path_, ini);
  const char* v = value(ini, section, key);
  return v ? QString::fromUtf8(v).trimmed() : fallback;
}

int IniFile::number(const QString& section, const QString& key, int fallback) const {
  CSimpleIniA ini;
  load(path_, ini);
  const char* v = value(ini, section, key);
  if (!v) return fallback;
  bool ok = false;
  const int n = QString::fromUtf8(v).trimmed().toInt(&ok);
  return ok ? n : 0;
}

QStringList IniFile::keys(const QString& section) const {
  CSimpleIniA ini;
  load(path_, ini);
  CSimpleIniA::TNamesDepend names;
  ini.GetAllKeys(section.toUtf8().constData(), names);
  names.sort(CSimpleIniA::Entry::LoadOrder());
  QStringList out;
  for (const auto& n : names) out << QString::fromUtf8(n.pItem);
  return out;
}

bool IniFile::contains(const QString& section, const QString& key) const {
  CSimpleIniA ini;
  load(path_, ini);
  return value(ini, section, key) != nullptr;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) {
  return write(section, {{key, value}});
}

bool IniFile::write(const QString& section, const QString& key, int value) {
  return write(section, key, QString::number(value));
}

bool IniFile::write(const QString& section,
                    const std::vector<std::pair<QString, QString>>& values) {
  QMutexLocker guard(&writeLock());
  CSimpleIniA ini;
  if (load(path_, ini) == Load::Unreadable) return false;
  const QByteArray sec = section.toUtf8();
  for (const auto& [key, v] : values) {
    if (ini.SetValue(sec.constData(), key.toUtf8().constData(), v.toUtf8().constData()) < 0)
      return false;
  }
  std::string data;
  if (ini.Save(data) < 0) return false;

  const QFileInfo info(path_);
  if (QString why; !makePrivateFolder(info.absolutePath(), &why)) return false;
  if (!checkOwnFile(path_).ok()) return false;  // a folder or a device is never replaced
  const bool replacing = info.exists();
  QSaveFile out(path_);  // a temporary file, renamed over the old one on commit
  if (!out.open(QIODevice::WriteOnly)) return false;
  // A settings file made here is its owner's only (its group's too in a shared
  // folder); one replaced keeps its mode.
  if (!replacing) ::fchmod(out.handle(), newFileMode(info.absolutePath()));
  if (out.write(data.data(), qint64(data.size())) != qint64(data.size()))
    return false;  // the temporary file is dropped, the old file stays
  return out.commit();
}

}  // namespace t4e
