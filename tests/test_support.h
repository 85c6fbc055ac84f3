#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A fresh working directory for one test: the process's current directory moves
// into it and comes back, and the globals start from their initial values.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  QString path() const;              // ends in "/"
  QString file(const QString& name) const;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString previous_;
};

// Gives a table of a data file a check of its own from outside the program (as a
// file from elsewhere may carry one), so that a change the check refuses fails
// with the engine's constraint error. Sessions that have the file open see it at
// their next statement.
void addTableCheck(const QString& path, const QString& table, const QString& check);

// A file's bytes (empty when it cannot be read), and a file made of given bytes.
QByteArray fileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);

// Overwrites the first page of a table or key of a closed data file with garbage.
void damagePage(const QString& path, const char* object);
