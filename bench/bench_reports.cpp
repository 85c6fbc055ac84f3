// The recipient list and the audit over 100 000 recipients of 100 payers, straight
// to a PDF file, against a baseline in the same process that reads the same rows
// with a bare SQLite scan and writes the same texts at the same places with a bare
// PDF writer. Program and baseline alternate for 5 rounds; the median ratio and
// its spread, the kilobytes per page and the peak memory are printed.
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "bench_alternate.h"
#include "bench_plain_pdf.h"
#include "bench_support.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "maintenance/seed_data.h"
#include "printing/listing_reports.h"
#include "printing/report_pdf.h"
#include "records/data_directory.h"
#include "records/records.h"
#include "reports/control_reports.h"
#include "selection/job_codes.h"
#include "selection/print_queue.h"
#include "selection/tag_store.h"
#include "shell/formats.h"
#include "shell/globals.h"

using namespace t4e;

namespace {

// The tags are stored under this user number, and both sides look them up by it, so all of them
// have to use the same one.
constexpr int32_t kOperator = 1;
constexpr int kPayers = 100, kPerPayer = 1000;

// The data and the job-2 and job-3 tags of every payer, made once and kept.
const QString& scenario() {
  // Checking and making the data happens once per process. The lines after the lambda run on each
  // call and set the directories and the user again.
  static const QString d = [] {
    const QString dir = QDir::tempPath() + "/t4e_bench_reports_100x1000/";
    QDir().mkpath(dir);
    QDir::setCurrent(dir);
    useDataDirectoryForRun(dir);
    globals().update([](GlobalValues& g) { g.user = kOperator; });
    ensureCodeTables();
    Session s;
    File<Employee> recipients(s, recipientFileName);
    File<TagFile> tags(s, kTagFile);
    // The kept data counts as complete with 100 x 1000 = 100 000 recipients and 200 tags, one for
    // each payer under each of the two jobs. Anything else is thrown away and made anew.
    if (recipients.open().ok() && recipients.count() == int64_t(kPayers) * kPerPayer && tags.open().ok() &&
        tags.count() == 2 * kPayers)
      return dir;
    // Both files are closed before the removal below, and the same session is used again for the
    // new ones.
    recipients.close();
    tags.close();
    for (const QString& f : QDir(dir).entryList({"*.TPS", "TAGFILE_", "USERS"}, QDir::Files)) QFile::remove(dir + f);
    // Repeated because the removal above can take tables that the first call had made.
    ensureCodeTables();
    bench::seedDemonstrationData(dir, kPayers, kPerPayer);
    File<Payer> payers(s, payerFileName);
    payers.open();
    payers.setOrder(payers.layout().primaryKey());
    TagStore store(s, kOperator);
    store.open();
    TagStore::Changes all;
    while (payers.next().ok()) all.tag.push_back(payers->AUTOINC);
    for (int16_t job : {job::RecipientList, job::AuditReport}) {
      // The same list of payers is tagged for both jobs, so the list and the audit cover the same
      // payers.
      store.apply(job, all);
      CompletePayerTags(store, job);
    }
    return dir;
  }();
  QDir::setCurrent(d);
  useDataDirectoryForRun(d);
  globals().update([](GlobalValues& g) { g.user = kOperator; });
  return d;
}

report::ReportContext context() {
  report::ReportContext c = report::ReportContext::fromGlobals();
  c.user = kOperator;
  c.selectMode = 1;
  return c;
}

constexpr int kRounds = 5;

int ourReport(const QString& dir, bool audit) {
  report::PdfOutput pdf(dir + (audit ? "audit.pdf" : "recipients.pdf"));
  Session s;
  const report::ReportEnding e = audit ? reports::RptAuditT4E(s, context(), pdf.canvas())
                                       : report::RptEmployeeList(s, context(), pdf.canvas());
  // The file is committed only when the report completed. Either failure returns 0 pages, which
  // BM_Report turns into an error.
  return e.complete() && pdf.commit() ? e.pages : 0;
}

QString text(sqlite3_stmt* st, int column) {
  // A NULL column has no text and a length of 0, and so becomes an empty string.
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column));
}

// The same rows in the same order, the same texts at the same places, one page
// every 28 recipients (list) or 60 (audit), a header of six texts per page.
int bareReport(const QString& dir, bool audit) {
  {
    sqlite3* tagDb = bench::openRaw(dir + kTagFile);
    sqlite3* payerDb = bench::openRaw(dir + kPayerFileName);
    sqlite3* empDb = bench::openRaw(dir + kEmployeeFileName);
    sqlite3_stmt *tags = nullptr, *payer = nullptr, *emps = nullptr;
    sqlite3_prepare_v2(tagDb, "SELECT PAYERAUTOINC FROM TagFile WHERE USR = ? AND TBL = ? ORDER BY SUMNAME, PAYERAUTOINC",
                       -1, &tags, nullptr);
    sqlite3_prepare_v2(payerDb, "SELECT USER_ID, SLIPNAME_01, YEAR FROM Payer WHERE AUTOINC = ?", -1, &payer, nullptr);
    sqlite3_prepare_v2(empDb,
                       "SELECT USER_ID, NAME_01, ADDR_01, CITY, PROV, SIN_1, ADDR_02, PCODE, T4E_14_TOTALBENEFITSPAID, "
                       "T4E_15_REGULARBENEFITS, T4E_17_EMPLOYMENTBENEFITS, T4E_20_TUITIONTAXABLE, T4E_22_INCOMETAX, "
                       "T4E_26_OVERPAYMENTREPAID, PRINT_T4E FROM Employee WHERE PAYERAUTOINC = ? "
                       "ORDER BY PAYERAUTOINC, NAME_01, AUTOINC",
                       -1, &emps, nullptr);
    sqlite3_bind_int(tags, 1, kOperator);
    sqlite3_bind_int(tags, 2, audit ? job::AuditReport : job::RecipientList);
    bench::PlainPdf pdf(dir + "bare.pdf");
    // Positions are in thousandths of an inch from the top left; 0.072 turns them into points and
    // the subtraction turns y upwards. At 260, 250 the text is placed at x 18.72 and y 792 - 25.92
    // = 766.08.
    auto at = [&](int x, int y, const QString& t) { pdf.text(1, 8, x * 0.072, 792 - (y + 110) * 0.072, t.toLatin1().constData()); };
    const int perPage = audit ? 60 : 28;
    int onPage = 0, page = 1;
    bool first = true;
    while (sqlite3_step(tags) == SQLITE_ROW) {
      sqlite3_bind_int64(payer, 1, sqlite3_column_int64(tags, 0));
      sqlite3_step(payer);
      const QString heading = text(payer, 0) + " - " + text(payer, 1);
      sqlite3_bind_int64(emps, 1, sqlite3_column_int64(tags, 0));
      // Pretending the page is full makes each payer's first printed recipient start a new page.
      // In the list, 1000 recipients at 28 a page give 36 pages, the last with 20. A payer with
      // nothing to print gets no page.
      onPage = perPage;
      while (sqlite3_step(emps) == SQLITE_ROW) {
        // This comes before the page check, so a recipient without a slip neither uses a line nor
        // starts a page.
        if (audit && sqlite3_column_int(emps, 14) == 0) continue;
        if (onPage == perPage) {
          // There is no open page to end before the very first one.
          if (!first) pdf.endPage();
          pdf.beginPage();
          first = false;
          onPage = 0;
          at(260, 250, "Date:");
          at(667, 250, "5 Feb 2013");
          at(2250, 250, heading);
          at(2250, 438, audit ? "T4E Audit Report - Details" : "Employee List");
          at(6150, 250, "Tax year - " + text(payer, 2));
          // The page number runs on through all payers and is padded to four places.
          at(3854, 10531, "Page " + QString::number(page++).rightJustified(4));
        }
        // The last list row has onPage 27 and y = 1052 + 27 x 333 = 10043. Its second line, 136
        // lower, still ends above the page number at 10531.
        const int y = 1052 + onPage * (audit ? 146 : 333);
        at(260, y, text(emps, 0));
        at(906, y, text(emps, 1).left(30));
        if (audit) {
          // Columns 8 to 13 of the query are the six amounts, printed from x 3240 to 7440.
          // Reordering the SELECT would shift them, and also the slip flag in column 14.
          for (int c = 0; c < 6; ++c) at(3240 + c * 840, y, formatAmount(sqlite3_column_int64(emps, 8 + c), 2));
        } else {
          at(3208, y, text(emps, 2));
          at(5406, y, text(emps, 3));
          at(7510, y, text(emps, 4));
          at(906, y + 136, formatSin(sqlite3_column_int64(emps, 5)));
          at(3208, y + 136, text(emps, 6));
          at(5406, y + 136, "Canada");
          at(7510, y + 136, text(emps, 7));
        }
        ++onPage;
      }
      // Both statements have to be reset before the next payer's number can be bound to them.
      sqlite3_reset(emps);
      sqlite3_reset(payer);
    }
    if (!first) pdf.endPage();
    pdf.finish();
    for (sqlite3_stmt* st : {tags, payer, emps}) sqlite3_finalize(st);
    for (sqlite3* db : {tagDb, payerDb, empDb}) sqlite3_close(db);
    return pdf.pages();
  }
}

void BM_Report(benchmark::State& state, bool audit) {
  const QString dir = scenario();
  bench::Alternation turns;
  int pages = 0, basePages = 0;
  // The rounds are run inside a single benchmark iteration. The page counts are overwritten in
  // each round, so those of the last one are reported.
  for (auto _ : state)
    for (int r = 0; r < kRounds; ++r)
      turns.round([&] { pages = ourReport(dir, audit); }, [&] { basePages = bareReport(dir, audit); });
  if (pages == 0) state.SkipWithError("the report did not complete");
  // The divisor is at least 1, so a failed report with 0 pages does not divide by zero.
  const double kb = QFileInfo(dir + (audit ? "audit.pdf" : "recipients.pdf")).size() / 1024.0 / std::max(1, pages);
  state.counters["pages"] = pages;
  state.counters["KB/page"] = kb;
  state.counters["ratio"] = turns.medianRatio();
  turns.print(audit ? "audit, 100 000 recipients" : "recipient list, 100 000 recipients");
  std::printf("%-34s %.3f ms CPU/page, %.2f KB/page (baseline %.2f KB/page, %d pages)\n", "",
              turns.oursCpu() * 1000 / std::max(1, pages), kb,
              QFileInfo(dir + "bare.pdf").size() / 1024.0 / std::max(1, basePages), basePages);
}

}  // namespace

// One iteration is fixed because BM_Report already repeats the work kRounds times.
BENCHMARK_CAPTURE(BM_Report, RecipientList, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Report, Audit, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
  // Lets the program run without a display, but leaves a platform chosen in the environment alone.
  // It has to be set before the application object is created.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return t4e::bench::runWithRatios(argc, argv, {});
}
