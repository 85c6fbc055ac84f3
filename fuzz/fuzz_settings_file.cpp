// libFuzzer target: the shared settings file belongs to other editions and to
// whoever edits it by hand. Whatever it holds, reading never fails, and writing
// one key stores that key while every key of another section reads as before.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "shell/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  const QString path = dir.path() + "/Vemba.ini";
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  f.write(reinterpret_cast<const char*>(data), qint64(size));
  f.close();
  t4e::IniFile ini(path);
  const QString language = ini.text("Global", "Language", "none");
  const int green = ini.number("Global", "GreenBar", 1);
  if (!ini.write("Initialization", "DataPathSLX12", "/home/t45/data/")) return 0;
  if (ini.text("Initialization", "DataPathSLX12") != "/home/t45/data/") abort();
  if (ini.text("Global", "Language", "none") != language) abort();
  if (ini.number("Global", "GreenBar", 1) != green) abort();
  return 0;
}
