// Recipient labels for 100 000 recipients on the three-across stock, straight to a
// PDF file, against a bare PDF writer placing the same texts at the same places
// from the same rows read through bare SQLite. Program and baseline alternate for
// 5 rounds; the median ratio, its spread and the kilobytes per page are printed.
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <cstdio>

#include "bench_alternate.h"
#include "bench_plain_pdf.h"
#include "bench_support.h"
#include "maintenance/payer_store.h"
#include "maintenance/seed_data.h"
#include "printing/label_stock.h"
#include "printing/recipient_labels.h"
#include "printing/report_pdf.h"
#include "records/data_directory.h"
#include "records/records.h"
#include "selection/job_codes.h"
#include "selection/print_queue.h"
#include "selection/tag_store.h"
#include "shell/globals.h"

using namespace t4e;

namespace {

// The same number goes to the globals, the tag store and the USER value bound in labelsBare; if
// they differed, the baseline would select other queue rows than the program prints.
constexpr int32_t kOperator = 1;
constexpr int kPayers = 100, kPerPayer = 1000;

// The working directory matters as well as the data directory: scenario() opens the queue by its
// bare file name, while labelsBare opens it as dir + name.
void enter(const QString& dir) {
  QDir::setCurrent(dir);
  useDataDirectoryForRun(dir);
  globals().update([](GlobalValues& g) { g.user = kOperator; });
}

// Demonstration data with every recipient queued for job 504, made once and kept.
const QString& scenario() {
  // A static local, so the check and any seeding happen on the first call; later calls, also those
  // inside the timed rounds, just return the path.
  static const QString d = [] {
    const QString dir = QDir::tempPath() + "/t4e_bench_labels/";
    QDir().mkpath(dir);
    enter(dir);
    Session s;
    File<PrintOne> queue(s, kPrintOneFile);
    // A queue with any count other than 100 x 1000 = 100 000, such as one left by an interrupted
    // run, has the whole directory emptied and built again.
    if (QFileInfo::exists(dir + kEmployeeFileName) && queue.open().ok() &&
        queue.count() == int64_t(kPayers) * kPerPayer)
      return dir;
    queue.close();
    for (const QString& f : QDir(dir).entryList(QDir::Files)) QFile::remove(dir + f);
    bench::seedDemonstrationData(dir, kPayers, kPerPayer);
    enter(dir);
    File<Payer> payers(s, payerFileName);
    payers.open();
    TagStore store(s, kOperator);
    store.open();
    while (payers.next().ok()) store.SetTag(job::RecipientLabels, payers->AUTOINC);
    confirmPayerSelection(store, job::RecipientLabels);
    return dir;
  }();
  return d;
}

report::LabelPrintRequest request() {
  report::LabelPrintRequest r;
  r.settings.onFile = true;
  r.settings.formType = 2;
  // Form type 2 above must stay the stock that labelsBare takes from labelStock(2), or the two lay
  // out different sheets.
  r.selected = int64_t(kPayers) * kPerPayer;
  return r;
}

int ourPages = 0;

// Returns 0 if printing or the commit fails, which the benchmark's label count then catches. The
// commit is inside the timed work.
int labelsOurs(const QString& dir) {
  Session s;
  report::PdfOutput pdf(dir + "ours.pdf");
  const report::LabelPrintResult made = report::PrintRecipientLabels(s, request(), pdf.canvas());
  if (!made.ok() || !pdf.commit()) return 0;
  ourPages = pdf.pages();
  return made.labels;
}

// A NULL or all-blank column comes back empty, so the line list can drop it. The result is a copy
// and outlives the statement's reset.
QString text(sqlite3_stmt* st, int column) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                           sqlite3_column_bytes(st, column))
      .trimmed();
}

// The baseline: the queue in print order, each recipient by number, the lines
// joined and placed by the same arithmetic, one text per line.
int labelsBare(const QString& dir) {
  sqlite3* queueDb = t4e::bench::openRaw(dir + kPrintOneFile);
  sqlite3* empDb = t4e::bench::openRaw(dir + kEmployeeFileName);
  sqlite3_stmt *queue = nullptr, *emp = nullptr;
  // T4E_NOCASE is not built into SQLite, so the connection must have it registered before this
  // statement is prepared.
  sqlite3_prepare_v2(queueDb,
                     "SELECT RCPTAUTOINC FROM PrintOne WHERE USER = ? AND TAGNUMBER = ? "
                     "ORDER BY PAYERAUTOINC, NAME COLLATE T4E_NOCASE, RCPTAUTOINC",
                     -1, &queue, nullptr);
  sqlite3_prepare_v2(empDb,
                     "SELECT GIVEN_1, INITIAL_1, SURNAME_1, NAME_02, ADDR_01, ADDR_02, CITY, PROV, PCODE "
                     "FROM Employee WHERE AUTOINC = ?",
                     -1, &emp, nullptr);
  sqlite3_bind_int(queue, 1, kOperator);
  sqlite3_bind_int(queue, 2, job::RecipientLabels);

  bench::PlainPdf pdf(dir + "bare.pdf");
  const report::LabelStock& stock = report::labelStock(2);
  int n = 0;
  while (sqlite3_step(queue) == SQLITE_ROW) {
    sqlite3_bind_int64(emp, 1, sqlite3_column_int64(queue, 0));
    // A queued recipient without a row is skipped before n is raised, so it leaves no gap on the
    // sheet.
    if (sqlite3_step(emp) != SQLITE_ROW) {
      sqlite3_reset(emp);
      continue;
    }
    const QString initial = text(emp, 1);
    // The initial brings its own space: "ANN B LEE" with one, "ANN LEE" without.
    QStringList lines{text(emp, 0) + ' ' + (initial.isEmpty() ? QString() : initial + ' ') + text(emp, 2),
                      text(emp, 3), text(emp, 4), text(emp, 5)};
    // Province ZZ puts city and postal code on one line, any other takes two, so a label has at
    // most 5 or 6 lines.
    if (text(emp, 7) == "ZZ") lines << text(emp, 6) + "   " + text(emp, 8);
    else lines << text(emp, 6) + ",  " + text(emp, 7) << text(emp, 8);
    sqlite3_reset(emp);
    lines.removeAll(QString());
    // Row k holds the tops for k lines left after the blanks are dropped, in thousandths of an
    // inch; three lines start at 275, four at 200.
    static const int tops[7][6] = {{50, 200, 350, 500, 650, 800}, {50}, {50, 200}, {275, 425, 575},
                                   {200, 350, 500, 650}, {125, 275, 425, 575, 725}, {50, 200, 350, 500, 650, 800}};
    // Positions fill row by row: with three across, position 4 is the second column of the second
    // row.
    const int onSheet = n % stock.perSheet();
    if (onSheet == 0) {
      if (n > 0) pdf.endPage();
      pdf.beginPage();
    }
    const int x = stock.origin.x() + (onSheet % stock.across) * (stock.labelWidth + stock.gapWidth) + stock.textX;
    const int y = stock.origin.y() + (onSheet / stock.across) * report::kLabelHeight;
    // 0.072 turns thousandths of an inch into points, and 792 minus the result flips y to count
    // from the bottom of an 11-inch page. With y = 0 and a top of 200: 792 - 14.4 - 8.2 = 769.4.
    for (int i = 0; i < int(lines.size()); ++i)
      pdf.text(1, 9, x * 0.072, 792 - (y + tops[lines.size()][i]) * 0.072 - 8.2, lines[i].toLatin1().constData());
    ++n;
  }
  // Closes the last sheet, full or not; an empty queue never opened one.
  if (n > 0) pdf.endPage();
  pdf.finish();
  sqlite3_finalize(queue);
  sqlite3_finalize(emp);
  sqlite3_close(queueDb);
  sqlite3_close(empDb);
  return n;
}

void BM_RecipientLabels100k(benchmark::State& state) {
  // Builds the data before the timed loop, so seeding is not measured.
  enter(scenario());
  bench::Alternation turns;
  int labels = 0, bare = 0;
  for (auto _ : state)
    for (int r = 0; r < 5; ++r)
      turns.round([&] { labels = labelsOurs(scenario()); }, [&] { bare = labelsBare(scenario()); });
  if (labels != kPayers * kPerPayer) state.SkipWithError("the label run did not complete");
  // ourPages stays 0 when no run succeeded, hence the floor of 1.
  const double kb = QFileInfo(scenario() + "ours.pdf").size() / 1024.0 / std::max(1, ourPages);
  state.counters["labels"] = labels;
  state.counters["KB/page"] = kb;
  state.counters["ratio"] = turns.medianRatio();
  turns.print("recipient labels, 100 000");
  std::printf("%-34s %d labels on %d pages, %.2f KB/page (baseline %d labels, %.2f KB/page)\n", "", labels, ourPages, kb,
              bare, QFileInfo(scenario() + "bare.pdf").size() / 1024.0 / std::max(1, ourPages));
}

}  // namespace

// One iteration, because the five rounds run inside it; the time reported for it therefore covers
// program and baseline together.
BENCHMARK(BM_RecipientLabels100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform when constructed; a value
  // already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return t4e::bench::runWithRatios(argc, argv, {});
}
