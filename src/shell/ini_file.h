#pragma once
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace t4e {

// One settings file in the usual INI text format ("[Section]", "Key=Value").
// Every call reads the file afresh, so a value written by another window, program
// or edition is seen at once. Writing changes the given keys and keeps every other
// section, key and comment as it was: the shared file belongs to other editions
// too. Sections and keys match without regard to case.
//
// A missing or unreadable file is not an error: every key reads as its default.
class IniFile {
 public:
  explicit IniFile(QString path);

  const QString& path() const { return path_; }

  // The stored text, trimmed; `fallback` when the key is absent.
  QString text(const QString& section, const QString& key, const QString& fallback = {}) const;
  // The stored number; `fallback` when the key is absent, 0 when the value is not
  // a whole number.
  int number(const QString& section, const QString& key, int fallback = 0) const;
  bool contains(const QString& section, const QString& key) const;
  // The keys of a section, in the file's order.
  QStringList keys(const QString& section) const;

  // Re-reads the file, sets the key(s) and writes the file back atomically (a
  // crash never leaves half a file). False when the file could not be written, or
  // when it exists but could not be read (writing would lose its other keys).
  bool write(const QString& section, const QString& key, const QString& value);
  bool write(const QString& section, const QString& key, int value);
  bool write(const QString& section, const std::vector<std::pair<QString, QString>>& values);

 private:
  QString path_;
};

}  // namespace t4e
