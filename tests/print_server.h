#pragma once
#include <QString>
#include <QTemporaryDir>
#include <QProcess>
#include <memory>
#include <vector>

// A CUPS print server of the test's own: configuration, spool, logs and socket in
// a temporary folder, the server running as this program's child (it stops when the
// fixture goes, and also when the test program dies: the child is told to end with
// its parent). CUPS_SERVER points this process, and the programs it starts, at the
// socket, so the toolkit's printers are this server's queues.
//
// A queue made by addQueue() prints through the server's filters into a file of its
// own; every job's document and attributes stay in the spool, so a test reads back
// what arrived: the job's name, copies, paper source, pages and texts.
//
// When the server cannot run here (not root, CUPS not installed), running() is false
// and skipReason() says why; the tests that need it skip with that reason.
namespace t4e::test {

struct PrintedJob {
  int id = 0;
  QString queue;
  QString name;         // job-name
  int copies = 1;
  QString mediaSource;  // the paper source asked for, empty when none
  QString media;        // the paper asked for ("na_letter_8.5x11in", "Letter"...), empty when none
  int state = 0;        // IPP job-state: 9 completed, 7 cancelled, 8 aborted
  QString document;     // the document as it arrived (the spool's copy)
};

class PrintServer {
 public:
  PrintServer();
  ~PrintServer();
  PrintServer(const PrintServer&) = delete;
  PrintServer& operator=(const PrintServer&) = delete;

  bool running() const { return process_ && process_->state() == QProcess::Running && reason_.isEmpty(); }
  const QString& skipReason() const { return reason_; }
  QString socketPath() const;

  // A queue whose output lands in outputFile(name); the first one made is the
  // server's default printer. A paper ("A4") makes it the queue's default paper.
  // False (with the reason in skipReason()) on failure.
  bool addQueue(const QString& name, const QString& defaultPaper = {});
  QString outputFile(const QString& queue) const;
  // The queue refuses new jobs (cupsreject).
  bool refuseJobs(const QString& queue);
  // Stops the server (a server that is down); the folder stays until the fixture goes.
  void stop();

  // The jobs the server has taken, oldest first.
  std::vector<PrintedJob> jobs() const;
  // Waits until `count` jobs have taken a final state (completed, cancelled or
  // aborted); returns them all. Fewer when the time runs out.
  std::vector<PrintedJob> waitForJobs(int count, int timeoutMs = 30000) const;

  // The text of a job's document, pages ending in "\f" (pdftotext -layout).
  static QString documentText(const PrintedJob& job);
  static int documentPages(const PrintedJob& job);
  // The size of the document's first page in points, as "612x792" (pdfinfo).
  static QString documentPageSize(const PrintedJob& job);
  // The text of what the queue last printed (its PostScript output through ps2pdf),
  // pages ending in "\f". The filters' fonts may lose their letters' names: compare
  // pages, or texts of the job's document.
  QString outputText(const QString& queue) const;

 private:
  bool fail(const QString& reason);
  bool runTool(const QString& program, const QStringList& args, QString* output = nullptr);
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<QProcess> process_;
  QString reason_;
  QByteArray previousServer_;
  bool hadServer_ = false;
  int queues_ = 0;
};

}  // namespace t4e::test
