#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "cli_support.h"
#include "test_support.h"

// The output rule as a script meets it: every command that writes checks the
// names it is given before any work, from the directory it was started in, and
// makes what it writes private.
namespace {

// An office made by the batch commands: the working directory, the data directory
// and the settings home side by side, with demonstration data, a filing run's
// work files, return and reports, and the settings file.
class Office {
 public:
  Office() {
    for (const char* d : {"data", "config", "caller"}) QDir().mkpath(root.filePath(d));
  }
  QString path(const QString& name) const { return root.filePath(name); }
  QString work() const { return path("work"); }
  QString data() const { return path("data"); }
  QStringList dirs() const { return {"--workdir", work(), "--datadir", data()}; }
  CliRun cli(const QStringList& args) const {
    return runCli(dirs() + args, CliStart().settingsIn(path("config")).startIn(path("caller")));
  }
  void fill() const {
    ASSERT_EQ(cli({"seed", "--payers", "3", "--recipients", "3"}).code, 0);
    const CliRun filed = cli({"file", "--random", "48151623", "--all"});
    ASSERT_EQ(filed.code, 0) << filed.err.toStdString();
    const CliRun labels = cli({"labels", "payers", "--all", "--on-file", "--pdf", path("caller/labels.pdf")});
    ASSERT_EQ(labels.code, 0) << labels.err.toStdString();
    ASSERT_TRUE(QFile::exists(path("config/Vemba.ini")));
    ASSERT_TRUE(QFile::exists(work() + "/TERCTTAX.001"));
  }
  // Every entry under the office: its kind and mode, and a regular file's digest.
  QMap<QString, QString> snapshot() const {
    QMap<QString, QString> out;
    QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString p = it.next();
      struct stat st {};
      if (lstat(QFile::encodeName(p).constData(), &st) != 0) continue;
      out[p] = QString::number(st.st_mode, 8) + (S_ISREG(st.st_mode) ? " " + fileHash(p).toHex() : QByteArray());
    }
    return out;
  }
  // The program's own files: every file of the working and data directories but
  // the return and the reports, and the settings file.
  QStringList programFiles() const {
    QStringList files;
    for (const QString& dir : {work(), data()})
      for (const QString& name : QDir(dir).entryList(QDir::Files))
        if (!name.endsWith(".xml") && !name.endsWith(".pdf")) files << dir + "/" + name;
    return files << path("config/Vemba.ini");
  }

  QTemporaryDir root;
};

struct Writer {
  const char* name;
  std::function<QStringList(const Office&, const QString& target)> args;
};

const std::vector<Writer>& fileWriters() {
  static const std::vector<Writer> w = {
      {"slips --pdf", [](const Office&, const QString& t) { return QStringList{"slips", "--all", "--pdf", t}; }},
      {"labels --pdf",
       [](const Office&, const QString& t) { return QStringList{"labels", "payers", "--all", "--on-file", "--pdf", t}; }},
      {"report --pdf", [](const Office&, const QString& t) { return QStringList{"report", "payer-status", "--pdf", t}; }},
      {"report recipients --pdf",
       [](const Office&, const QString& t) { return QStringList{"report", "recipients", "--all", "--pdf", t}; }},
      {"xml", [](const Office& o, const QString& t) {
         return QStringList{"xml", o.work() + "/TERCTTAX.001", t, "--ref", "48151623"};
       }}};
  return w;
}

const std::vector<Writer>& folderWriters() {
  static const std::vector<Writer> w = {
      {"slips --each", [](const Office&, const QString& t) { return QStringList{"slips", "--all", "--each", t}; }},
      {"file --pdf-dir", [](const Office&, const QString& t) {
         return QStringList{"file", "--random", "48151623", "--all", "--pdf-dir", t};
       }}};
  return w;
}

// Names that are no place for an output, made in the office: a folder, a file in a
// missing folder, a FIFO, a device node (as root, a copy of /dev/null's), a file in
// a folder that cannot be written (not as root: root writes there).
QStringList hostileNames(const Office& o, bool forFolders) {
  QStringList names;
  QDir().mkpath(o.path("a-folder"));
  names << (forFolders ? o.data() + "/T4EP120.TPS" : o.path("a-folder")) << o.path("missing/out");
  if (mkfifo(QFile::encodeName(o.path("a-fifo")).constData(), 0600) == 0 || QFile::exists(o.path("a-fifo")))
    names << o.path("a-fifo");
  if (geteuid() == 0) {
    if (mknod(QFile::encodeName(o.path("a-device")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 ||
        QFile::exists(o.path("a-device")))
      names << o.path("a-device");
  } else {
    QDir().mkpath(o.path("locked"));
    chmod(QFile::encodeName(o.path("locked")).constData(), 0500);
    names << o.path(forFolders ? "locked" : "locked/out");
  }
  return names;
}

void expectRefusedBeforeWork(const Office& o, const QStringList& args, const QString& target) {
  const QMap<QString, QString> before = o.snapshot();
  const CliRun r = o.cli(args);
  EXPECT_EQ(r.code, 1) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(target)) << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
  for (const char* never : {"QIODevice", "Press OK", "Returning to previous window", "Unknown error"})
    EXPECT_FALSE(r.err.contains(never)) << r.err.toStdString();
  // Nothing touched: not a byte, a mode or a name of the office, the tags and
  // the print queue included, so the run stopped before its work.
  const QMap<QString, QString> after = o.snapshot();
  QStringList changed;
  for (const QString& p : before.keys() + after.keys())
    if (before.value(p) != after.value(p) && !changed.contains(p)) changed << p;
  EXPECT_TRUE(changed.isEmpty()) << changed.join(", ").toStdString();
}

}  // namespace

TEST(OutputRuleCli, EveryWritingCommandRefusesEachForbiddenNameBeforeAnyWork) {
  Office o;
  ASSERT_NO_FATAL_FAILURE(o.fill());
  const QStringList own = o.programFiles();
  ASSERT_GE(own.size(), 8);
  const QStringList hostile = hostileNames(o, false);
  for (const Writer& w : fileWriters())
    for (const QString& target : own + hostile) {
      SCOPED_TRACE(testing::Message() << w.name << " onto " << target.toStdString());
      expectRefusedBeforeWork(o, w.args(o, target), target);
    }
  const QStringList folders = hostileNames(o, true);
  for (const Writer& w : folderWriters())
    for (const QString& target : folders) {
      SCOPED_TRACE(testing::Message() << w.name << " into " << target.toStdString());
      expectRefusedBeforeWork(o, w.args(o, target), target);
    }
  // The filing run's own names, taken by a folder, a FIFO or (as root) a device
  // node: the return in the data directory and its reports beside it.
  for (const char* own : {"T4E-2012-48151623-001.xml", "RevCanRptInternal.pdf", "RevCanRptTransmittal.pdf"}) {
    const QString name = o.data() + "/" + own;
    const QByteArray kept = fileBytes(name);
    ASSERT_FALSE(kept.isEmpty()) << own;
    const std::vector<std::function<bool()>> makers = {
        [&] { return QDir().mkdir(name); },
        [&] { return mkfifo(QFile::encodeName(name).constData(), 0600) == 0; },
        [&] { return geteuid() == 0 && mknod(QFile::encodeName(name).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0; }};
    for (const auto& make : makers) {
      ASSERT_TRUE(QFile::remove(name) || !QFileInfo::exists(name));
      if (!make()) continue;
      SCOPED_TRACE(testing::Message() << "file onto " << own << " of mode " << std::oct << QFileInfo(name).permissions());
      expectRefusedBeforeWork(o, {"file", "--random", "48151623", "--all"}, name);
      if (!QDir().rmdir(name)) QFile::remove(name);
    }
    ASSERT_TRUE(writeFileBytes(name, kept));
  }
  // The names that are refused are the only ones: a new name in the same places is written.
  const CliRun fine = o.cli({"report", "payer-status", "--pdf", o.path("a-folder/status.pdf")});
  EXPECT_EQ(fine.code, 0) << fine.err.toStdString();

  // Without --datadir the setting names the data directory and is written back,
  // but not by a run refused before its work.
  const QString settings = o.path("config/Vemba.ini");
  const QByteArray noDataPath = "[Labels]\nSkipQty=0\n";
  const CliStart from = CliStart().settingsIn(o.path("config")).startIn(o.path("caller"));
  for (const QStringList& refused : {QStringList{"slips", "--all", "--pdf", o.path("a-folder")},
                                     QStringList{"slips", "--all", "--each", o.path("missing/out")},
                                     QStringList{"report", "payer-status", "--pdf", settings}}) {
    SCOPED_TRACE(refused.join(' ').toStdString());
    ASSERT_TRUE(writeFileBytes(settings, noDataPath));
    EXPECT_EQ(runCli(QStringList{"--workdir", o.work()} + refused, from).code, 1);
    EXPECT_EQ(fileBytes(settings), noDataPath);
  }
  const CliRun remembered =
      runCli({"--workdir", o.work(), "report", "payer-status", "--pdf", o.path("a-folder/again.pdf")}, from);
  EXPECT_EQ(remembered.code, 0) << remembered.err.toStdString();
  EXPECT_TRUE(fileBytes(settings).contains("DataPathSLX12=")) << fileBytes(settings).toStdString();
}

// Every command run from a third directory, neither the working nor the data
// directory, with relative names: every output is found from where it started.
TEST(OutputRuleCli, RelativeNamesAreFromTheDirectoryTheCommandStartsIn) {
  Office o;
  QDir().mkpath(o.path("caller/out"));
  QDir().mkpath(o.path("caller/reports"));
  QDir().mkpath(o.path("caller/copy"));
  const CliStart from = CliStart().settingsIn(o.path("config")).startIn(o.path("caller"));
  const QStringList dirs = {"--workdir", "../work", "--datadir", "../data"};
  struct Step {
    QStringList args;
    QStringList outputs;  // from the caller's directory
  };
  const Step steps[] = {
      {{"seed", "--payers", "2", "--recipients", "2"}, {"../data/T4EP120.TPS", "../work/USERS"}},
      {{"slips", "--all", "--pdf", "out/slips.pdf", "--each", "each"}, {"out/slips.pdf", "each"}},
      {{"labels", "recipients", "--all", "--on-file", "--pdf", "labels.pdf"}, {"labels.pdf"}},
      {{"report", "payer-status", "--pdf", "status.pdf"}, {"status.pdf"}},
      {{"file", "--random", "48151623", "--all", "--pdf-dir", "reports"},
       {"reports/RevCanRptInternal.pdf", "reports/RevCanRptTransmittal.pdf", "../data/T4E-2012-48151623-001.xml"}},
      {{"xml", "../work/TERCTTAX.001", "return.xml", "--ref", "48151623"}, {"return.xml"}},
      {{"copy", "--from", "../data", "--to", "copy", "--all"}, {"copy/T4EP120.TPS", "copy/T4EC120.TPS"}},
      {{"move-office", "copy", "moved"}, {"moved/T4EP120.TPS", "moved/T4EC120.TPS"}},
  };
  QDir().mkpath(o.path("caller/moved"));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.args.join(' ').toStdString());
    const CliRun r = runCli(dirs + s.args, from);
    EXPECT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
    for (const QString& out : s.outputs) EXPECT_TRUE(QFileInfo::exists(o.path("caller/" + out))) << out.toStdString();
  }
  EXPECT_FALSE(QDir(o.path("caller/each")).isEmpty());
  // The outputs were all written where named, none in the working directory.
  EXPECT_TRUE(QDir(o.work()).entryList({"*.pdf", "*.xml"}, QDir::Files).isEmpty());
}

// With the usual umask, every file and folder the program makes is its owner's
// only; a file that is replaced keeps the mode it had.
TEST(OutputRuleCli, WhatTheProgramMakesIsPrivateWhateverTheUmask) {
  Office o;
  QDir().mkpath(o.path("caller/reports"));
  QFile::setPermissions(o.path("caller/reports"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const mode_t previous = umask(022);
  const QString config = o.path("config/fresh");  // a settings home the program makes
  const CliStart from = CliStart().settingsIn(config).startIn(o.path("caller"));
  const QStringList dirs = {"--workdir", o.path("work/new"), "--datadir", o.data()};
  for (const QStringList& args : {QStringList{"seed", "--payers", "2", "--recipients", "2"},
                                  {"file", "--random", "48151623", "--all", "--pdf-dir", "reports"},
                                  {"slips", "--all", "--pdf", "slips.pdf", "--each", "each"},
                                  {"labels", "payers", "--all", "--on-file", "--pdf", "labels.pdf"},
                                  {"report", "payer-status", "--pdf", "status.pdf"},
                                  {"xml", o.path("work/new/TERCTTAX.001"), "return.xml", "--ref", "48151623"}}) {
    const CliRun r = runCli(dirs + args, from);
    EXPECT_EQ(r.code, 0) << args.join(' ').toStdString() << r.err.toStdString();
  }
  umask(previous);
  int files = 0, folders = 0;
  for (const QString& top : {o.data(), o.path("work/new"), config, o.path("caller")}) {
    QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString p = it.next();
      struct stat st {};
      ASSERT_EQ(lstat(QFile::encodeName(p).constData(), &st), 0);
      const bool folder = S_ISDIR(st.st_mode);
      (folder ? folders : files)++;
      EXPECT_EQ(st.st_mode & 07777, folder ? 0700u : 0600u) << p.toStdString();
    }
  }
  for (const QString& made : {o.path("work/new"), config})
    EXPECT_EQ(QFileInfo(made).permissions() & 0x0077, 0) << made.toStdString();  // group and others: nothing
  EXPECT_GE(files, 12);
  EXPECT_GE(folders, 1);  // the folder of the employee copies

  // A file replaced keeps its mode: an office that shares its reports keeps sharing them.
  ASSERT_EQ(chmod(QFile::encodeName(o.path("caller/status.pdf")).constData(), 0640), 0);
  EXPECT_EQ(runCli(dirs + QStringList{"report", "payer-status", "--pdf", "status.pdf"}, from).code, 0);
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(o.path("caller/status.pdf")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A folder the office shares among its operators carries the set-group-ID mark:
// what the program makes there is its group's too, so another operator of the
// group opens the data files and the returns; beside it the rest stays private.
TEST(OutputRuleCli, InAFolderTheOfficeSharesTheGroupGetsAccess) {
  Office o;
  const QString shared = o.path("shared");
  ASSERT_TRUE(QDir().mkpath(shared));
  ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), 02770), 0);
  const mode_t previous = umask(022);
  const CliStart from = CliStart().settingsIn(o.path("config")).startIn(o.path("caller"));
  const QStringList dirs = {"--workdir", o.path("work"), "--datadir", shared};
  for (const QStringList& args : {QStringList{"seed", "--payers", "2", "--recipients", "2"},
                                  {"file", "--random", "48151623", "--all"},
                                  {"slips", "--all", "--each", shared + "/slips"}}) {
    const CliRun r = runCli(dirs + args, from);
    EXPECT_EQ(r.code, 0) << args.join(' ').toStdString() << r.err.toStdString();
  }
  umask(previous);
  auto modeOf = [](const QString& p) {
    struct stat st {};
    return stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
  };
  for (const char* name : {"T4EP120.TPS", "T4EC120.TPS", "T4E-2012-48151623-001.xml", "RevCanRptInternal.pdf"})
    EXPECT_EQ(modeOf(shared + "/" + name), 0660u) << name;
  EXPECT_EQ(modeOf(shared + "/slips"), 02770u);
  const QStringList slips = QDir(shared + "/slips").entryList(QDir::Files);
  ASSERT_FALSE(slips.isEmpty());
  EXPECT_EQ(modeOf(shared + "/slips/" + slips.front()), 0660u);
  // The working directory is the station's own, not shared: private.
  EXPECT_EQ(modeOf(o.path("work")), 0700u);
  EXPECT_EQ(modeOf(o.path("work/TERCTTAX.001")), 0600u);
}
