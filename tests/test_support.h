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
  QString makeDir(const QString& name) const;  // a folder made inside it; ends in "/"

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString previous_;
};

// Gives a table of a data file a check of its own from outside the program (as a
// file from elsewhere may carry one), so that a change the check refuses fails
// with the engine's constraint error. Sessions that have the file open see it at
// their next statement.
void addTableCheck(const QString& path, const QString& table, const QString& check);

// A file's bytes (empty when it cannot be read), and a file made of given bytes
// (false when they could not all be written).
QByteArray fileBytes(const QString& path);
bool writeFileBytes(const QString& path, const QByteArray& bytes);

// A file's SHA-256 digest (empty when it cannot be read): a file left as it was.
QByteArray fileHash(const QString& path);

// The engine's integrity check of an existing data file, with the program's key
// collations: "ok", what it found, or why the file could not be checked. Opening
// the file rolls back what a killed writer left.
QString integrityCheck(const QString& path);

// Overwrites the first page of a table or key of a closed data file with garbage;
// false when the file has no such table or key or cannot be written.
bool damagePage(const QString& path, const char* object);

// Counts a change in a data file's header, as another program's write does, so
// that a connection holding the file open reads its pages again.
bool countAChange(const QString& path);

// Overwrites page `page` (the first is 1) of a closed data file with garbage;
// false when the file cannot be read or written.
bool overwritePage(const QString& path, int page);

// A process of its own that holds a write lock on the file, as a run of another
// process holds the operator's run lock, until it is killed (or a minute passed).
// Its process id once it holds the lock; -1 when it could not take it.
int forkLockHolder(const QString& path);
