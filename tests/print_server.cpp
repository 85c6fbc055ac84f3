/*
 * Starts a cupsd under a temporary folder and reads back what it was sent to print. The
 * constructor checks for root, the tools and the lp user, writes both configuration files, starts
 * the daemon and polls until it answers; a failure on the way goes through fail(), whose text
 * makes running() false. Queues are then added with lpadmin, while jobs are read straight from the
 * control files in the spool. As these files outlast the process, jobs and their texts can still
 * be read after stop().
 */
#include "print_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <cups/cups.h>
#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace t4e::test {

namespace {

// PreserveJobHistory and PreserveJobFiles keep the control and document files that jobs() reads
// after a job has ended, and MaxJobs 0 sets no limit beyond which old jobs are dropped. The socket
// is the only Listen line, so no network port is opened.
QString cupsdConf(const QString& dir) {
  return QStringLiteral(
             "Listen %1/cups.sock\n"
             "LogLevel warn\n"
             "WebInterface No\n"
             "Browsing No\n"
             "PreserveJobHistory Yes\n"
             "PreserveJobFiles Yes\n"
             "MaxJobs 0\n"
             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
             "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n")
      .arg(dir);
}

// FileDevice Yes lets addQueue() give a queue a file: address. User and Group must match the owner
// that the constructor gives the folders.
QString cupsFilesConf(const QString& dir) {
  return QStringLiteral(
             "FileDevice Yes\n"
             "User lp\n"
             "Group lp\n"
             "ServerRoot %1\n"
             "RequestRoot %1/spool\n"
             "CacheDir %1/cache\n"
             "StateDir %1/state\n"
             "TempDir %1/tmp\n"
             "ErrorLog %1/log/error_log\n"
             "AccessLog %1/log/access_log\n"
             "PageLog %1/log/page_log\n")
      .arg(dir);
}

// The attributes of a job as the server keeps them in its control file (IPP
// encoding: tag, name length, name, value length, value; a name of length 0 adds a
// value to the attribute before).
PrintedJob readControlFile(const QString& path) {
  PrintedJob job;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return job;
  const QByteArray b = f.readAll();
  auto u16 = [&](int at) { return (uchar(b[at]) << 8) | uchar(b[at + 1]); };
  auto i32 = [&](int at) {
    return int((uint(uchar(b[at])) << 24) | (uint(uchar(b[at + 1])) << 16) | (uint(uchar(b[at + 2])) << 8) |
               uint(uchar(b[at + 3])));
  };
  // An IPP message has eight bytes before its attributes: version (2), operation or status (2) and
  // request number (4). Lengths are checked against the end of the data before use, so a file cut
  // short gives the attributes read so far; without a job-state the state stays 0, which
  // waitForJobs() counts as not ended.
  int at = 8;
  QByteArray name;
  while (at < b.size()) {
    const uchar tag = uchar(b[at++]);
    if (tag == 0x03) break;
    if (tag < 0x10) continue;  // the start of a group
    if (at + 2 > b.size()) break;
    const int nameLength = u16(at);
    at += 2;
    if (at + nameLength + 2 > b.size()) break;
    if (nameLength > 0) name = b.mid(at, nameLength);
    at += nameLength;
    const int valueLength = u16(at);
    at += 2;
    if (at + valueLength > b.size()) break;
    const QByteArray value = b.mid(at, valueLength);
    // Further values of an attribute come with an empty name and are passed over: of several
    // values the first is kept.
    if (nameLength > 0) {
      if (name == "job-name") job.name = QString::fromUtf8(value);
      else if (name == "copies" && valueLength == 4) job.copies = i32(at);
      else if (name == "media-source") job.mediaSource = QString::fromUtf8(value);
      else if (name == "media") job.media = QString::fromUtf8(value);
      else if (name == "job-state" && valueLength == 4) job.state = i32(at);
      else if (name == "job-printer-uri") job.queue = QString::fromUtf8(value).section('/', -1);
    }
    at += valueLength;
  }
  return job;
}

QString pdfToText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

bool isPostScript(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(2) == "%!";
}

// A PDF of the file: itself, or its PostScript through ps2pdf into `scratch`.
QString asPdf(const QString& path, const QString& scratch) {
  if (!isPostScript(path)) return path;
  QProcess p;
  p.start("ps2pdf", {path, scratch});
  p.waitForFinished(60000);
  return scratch;
}

}  // namespace

PrintServer::PrintServer() {
  // Remembered before any check can return early, because the destructor restores the variable in
  // every case. qgetenv() gives an empty value both for unset and for empty, hence the separate
  // flag.
  previousServer_ = qgetenv("CUPS_SERVER");
  hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
  if (geteuid() != 0) {
    fail("the print server needs root to start (it drops to the lp user itself)");
    return;
  }
  const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
  if (cupsd.isEmpty() || QStandardPaths::findExecutable("lpadmin").isEmpty()) {
    fail("CUPS is not installed (scripts/install-deps.sh installs it)");
    return;
  }
  const passwd* lp = getpwnam("lp");
  if (!lp) {
    fail("there is no lp user for the print server");
    return;
  }
  dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/t4e-cups-XXXXXX");
  if (!dir_->isValid()) {
    fail("no temporary folder for the print server");
    return;
  }
  const QString dir = dir_->path();
  // QTemporaryDir makes its folder for the owner alone; the lp user has to pass through it to
  // reach the spool.
  QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                 QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  for (const char* sub : {"spool", "cache", "state", "tmp", "log", "out"}) {
    const QString path = dir + '/' + sub;
    QDir().mkpath(path);
    if (chown(path.toLocal8Bit().constData(), lp->pw_uid, lp->pw_gid) != 0) {
      fail("the print server's folders could not be given to the lp user");
      return;
    }
  }
  QFile::setPermissions(dir + "/out", QFileDevice::Permissions(0x7777));
  for (auto [name, text] : {std::pair{"cupsd.conf", cupsdConf(dir)}, std::pair{"cups-files.conf", cupsFilesConf(dir)}}) {
    QFile f(dir + '/' + name);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) {
      fail("the print server's configuration could not be written");
      return;
    }
  }
  // cupsd finds its filters, backends and drivers under the system's folders.
  for (const char* sub : {"ppd", "ssl"}) QDir().mkpath(dir + '/' + sub);
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setStandardOutputFile(dir + "/log/cupsd.out");
  // Runs in the child between fork and exec, and the setting outlives the exec. Linux ties it to
  // the thread that forked, so the thread that makes the fixture has to live as long as the server
  // is needed.
  process_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // -f keeps cupsd in the foreground: if it forked away, process_ would hold a finished parent and
  // stop() could not reach the server.
  process_->start(cupsd, {"-f", "-c", dir + "/cupsd.conf", "-s", dir + "/cups-files.conf"});
  if (!process_->waitForStarted(10000)) {
    fail("cupsd did not start: " + process_->errorString());
    return;
  }
  qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
  // The client library keeps the server it first looked up: a program that asked
  // for printers before this server started is pointed at it too.
  cupsSetServer(socketPath().toLocal8Bit().constData());
  QElapsedTimer clock;
  clock.start();
  // The socket file alone is not enough: lpstat must also exit with 0. A cupsd that has ended
  // stops the wait at once; otherwise 15 seconds are allowed, checked between tries.
  while (!QFileInfo::exists(socketPath()) || !runTool("lpstat", {"-r"})) {
    if (process_->state() != QProcess::Running || clock.elapsed() > 15000) {
      QFile log(dir + "/log/error_log");
      log.open(QIODevice::ReadOnly);
      fail("the print server did not come up: " + QString::fromUtf8(log.readAll()).right(400));
      return;
    }
    QThread::msleep(50);
  }
}

PrintServer::~PrintServer() {
  stop();
  if (hadServer_) qputenv("CUPS_SERVER", previousServer_);
  else qunsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);  // back to what the environment says
}

// Returns false so that callers can end with it. Nothing clears the reason, so one failed
// addQueue() leaves running() false from then on.
bool PrintServer::fail(const QString& reason) {
  reason_ = reason;
  return false;
}

QString PrintServer::socketPath() const { return dir_ ? dir_->path() + "/cups.sock" : QString(); }

QString PrintServer::outputFile(const QString& queue) const { return dir_->path() + "/out/" + queue + ".ps"; }

// False when the tool cannot start, takes over 30 seconds, crashes or exits with anything but 0;
// *output is set only when it finished.
bool PrintServer::runTool(const QString& program, const QStringList& args, QString* output) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  const QString out = QString::fromLocal8Bit(p.readAll());
  if (output) *output = out;
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PrintServer::addQueue(const QString& name, const QString& defaultPaper) {
  if (!running()) return false;
  QString out;
  // After -p, -E enables the queue and lets it accept jobs; before it, the same option would ask
  // for encryption.
  QStringList args{"-p", name, "-E", "-v", "file://" + outputFile(name), "-m", "drv:///sample.drv/generic.ppd"};
  if (!defaultPaper.isEmpty()) args << "-o" << "PageSize=" + defaultPaper;
  if (!runTool("lpadmin", args, &out))
    return fail("lpadmin could not add the queue " + name + ": " + out);
  if (queues_++ == 0 && !runTool("lpadmin", {"-d", name}, &out))
    return fail("lpadmin could not make " + name + " the default: " + out);
  return true;
}

bool PrintServer::refuseJobs(const QString& queue) { return runTool("cupsreject", {queue}); }

void PrintServer::stop() {
  if (!process_ || process_->state() == QProcess::NotRunning) return;
  process_->terminate();
  if (!process_->waitForFinished(10000)) {
    process_->kill();
    process_->waitForFinished(5000);
  }
}

std::vector<PrintedJob> PrintServer::jobs() const {
  std::vector<PrintedJob> all;
  if (!dir_) return all;
  const QString spool = dir_->path() + "/spool";
  // Five digits with leading zeros make the order by name the order by number: job 7 is c00007,
  // its first document d00007-001.
  const QStringList controls = QDir(spool).entryList({"c?????"}, QDir::Files, QDir::Name);
  for (const QString& control : controls) {
    PrintedJob job = readControlFile(spool + '/' + control);
    job.id = control.mid(1).toInt();
    job.document = spool + QStringLiteral("/d%1-001").arg(job.id, 5, 10, QChar('0'));
    all.push_back(job);
  }
  return all;
}

std::vector<PrintedJob> PrintServer::waitForJobs(int count, int timeoutMs) const {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    std::vector<PrintedJob> all = jobs();
    int ended = 0;
    for (const PrintedJob& j : all) ended += j.state >= 7;
    if (ended >= count || clock.elapsed() > timeoutMs) return all;
    QThread::msleep(100);
  }
}

QString PrintServer::documentText(const PrintedJob& job) {
  return pdfToText(asPdf(job.document, job.document + ".pdf"));
}

// pdftotext ends each page with a form feed, so three pages count 3; a document that cannot be
// converted counts 0.
int PrintServer::documentPages(const PrintedJob& job) { return documentText(job).count('\f'); }

QString PrintServer::documentPageSize(const PrintedJob& job) {
  QProcess p;
  p.start("pdfinfo", {asPdf(job.document, job.document + ".pdf")});
  p.waitForFinished(60000);
  const QString info = QString::fromUtf8(p.readAllStandardOutput());
  const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
  if (!m.hasMatch()) return {};
  // 595.28 x 841.89 becomes "595x842".
  return QString("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
}

QString PrintServer::outputText(const QString& queue) const {
  return pdfToText(asPdf(outputFile(queue), dir_->path() + "/out/" + queue + ".pdf"));
}

}  // namespace t4e::test
