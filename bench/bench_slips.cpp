// T4E slips for 10 000 recipients straight to a PDF file, three-up (the Payer
// copy) and two-up (the Employee copy with its notes), against a baseline that
// does the same work in the plainest way: the same rows read with the SQLite C
// API in queue order, the same texts formatted with snprintf, placed at the same
// places on a prepared page (the form as one object) by a bare PDF writer.
// Program and baseline alternate for 5 rounds; the median ratio, its spread, the
// CPU per page, the kilobytes per page and the peak memory are printed.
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
#include "printing/report_pdf.h"
#include "printing/slip_forms.h"
#include "records/data_directory.h"
#include "selection/job_codes.h"
#include "selection/print_queue.h"
#include "shell/globals.h"
#include "shell/shared_files.h"

using namespace t4e;

namespace {

// The tags, the confirmed selection, the program's printing and the baseline's query all run under
// this one user number, so both sides work on the same queue.
constexpr int32_t kOperator = 1;
// The directory name in scenario() spells out 20x500. When these counts change, that name has to
// change with them, or the data kept from an earlier run is reused at its old size.
constexpr int kPayers = 20;
constexpr int kPerPayer = 500;
constexpr int kRounds = 5;

// Demonstration data with the job-501 queue of every payer, made once and kept.
QString scenario() {
  const QString d = QDir::tempPath() + "/t4e_bench_slips_20x500/";
  QDir().mkpath(d);
  QDir::setCurrent(d);
  useDataDirectoryForRun(d);
  globals().update([](GlobalValues& g) { g.user = kOperator; });
  Session s;
  File<PrintOne> queue(s, kPrintOneFile);
  // Filling the queue comes last when the data is made, so a queue with rows means that an earlier
  // run got to the end. A missing Employee file or an empty queue has everything made afresh.
  if (QFileInfo::exists(d + kEmployeeFileName) && queue.open().ok() && queue.count() > 0) return d;
  queue.close();
  for (const QString& f : QDir(d).entryList(QDir::Files)) QFile::remove(d + f);
  ensureCodeTables();
  bench::seedDemonstrationData(d, kPayers, kPerPayer);
  TagStore tags(s, kOperator);
  tags.open();
  TagStore::Changes all;
  // The payers seeded into the emptied directory are expected to be numbered from 1, so the
  // numbers themselves serve as tags.
  for (int32_t p = 1; p <= kPayers; ++p) all.tag.push_back(p);
  tags.apply(job::Slips, all);
  confirmPayerSelection(tags, job::Slips);
  return d;
}

// Counts the whole queue file, whatever the user or job. This equals the number of recipients to
// print as long as scenario() alone fills the file.
int64_t queued() {
  Session s;
  File<PrintOne> queue(s, kPrintOneFile);
  queue.open();
  return queue.count();
}

// Gives 0 when the PDF cannot be committed or the report did not end. BM_Slips turns that into an
// error, since a finished run has at least one page.
int slipsOurs(printing::SlipForm form, const QString& path) {
  Session s;
  report::PdfOutput pdf(path);
  const printing::SlipReportResult r = printing::printSlips(form, s, pdf.canvas(), kOperator, queued(), {});
  return pdf.commit() && r.ended() ? r.pages : 0;
}

// ---- the baseline ----

void amountText(char* out, int64_t cents, bool blankAtZero) {
  if (cents == 0 && blankAtZero) {
    out[0] = 0;
    return;
  }
  char digits[32];
  const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(cents / 100));
  int o = 0;
  for (int i = 0; i < n; ++i) {
    // A comma goes before a digit when the number of digits still to write is a multiple of 3. For
    // 1234567 cents the digits are "12345", the comma comes at i = 2, and the result is
    // "12,345.67". Amounts must not be negative, as a minus sign would be counted as a digit.
    if (i > 0 && (n - i) % 3 == 0) out[o++] = ',';
    out[o++] = digits[i];
  }
  std::snprintf(out + o, 8, ".%02d", int(cents % 100));
}

// The pointer belongs to the statement and holds until its next step or reset, so a row has to be
// drawn before its statement moves on. The column must not be NULL.
const char* col(sqlite3_stmt* st, int i) { return reinterpret_cast<const char*>(sqlite3_column_text(st, i)); }

// Lines of an address: blank ones closed up.
int addressLines(char lines[6][64], const char* n1, const char* n2, const char* a1, const char* a2, const char* city,
                 const char* prov, const char* pcode) {
  // The comma makes this line count as filled even when city and province are both blank.
  char cityLine[64];
  std::snprintf(cityLine, sizeof cityLine, "%s,  %s", city, prov);
  const char* all[6] = {n1, n2, a1, a2, cityLine, pcode};
  int n = 0;
  for (const char* l : all)
    if (*l) std::snprintf(lines[n++], 64, "%s", l);
  // Emptying the rest lets callers test every entry without the count. With the second name and
  // second address blank, four lines are filled and entries 4 and 5 are empty.
  for (int i = n; i < 6; ++i) lines[i][0] = 0;
  return n;
}

// Positions are kept in mils from the top left of the page and turned into PDF points at 0.072 per
// mil. The fixed parts of a page are forms registered once in the constructor; slip() adds just
// the texts over them.
struct PlainSlips {
  bench::PlainPdf pdf;
  int slipsForm = 0, notesEnglish = 0, notesFrench = 0;
  double bandHeight;
  int perPage;
  printing::SlipForm form;

  PlainSlips(printing::SlipForm f, const QString& path, const QByteArray& slips, const QByteArray& english,
             const QByteArray& french)
      : pdf(path), form(f) {
    if (f == printing::SlipForm::ThreeUp) {
      slipsForm = pdf.addForm(slips, 7506 * 0.072, 10485 * 0.072);
      // The tops of the three slips fall at 260, 3791 and 7322 mils.
      bandHeight = 3531;
      perPage = 3;
    } else {
      slipsForm = pdf.addForm(slips, 7900 * 0.072, 6973 * 0.072);
      notesEnglish = pdf.addForm(english, 7501 * 0.072, 3413 * 0.072);
      notesFrench = pdf.addForm(french, 7904 * 0.072, 3160 * 0.072);
      bandHeight = 3740;
      perPage = 2;
    }
  }
  // PDF counts upwards from the foot of the page, which is 792 points high: 0 mils gives 792 and
  // 11000 mils gives 0.
  static double y(double mils) { return 792 - mils * 0.072; }
  // Ends the text at the right edge of a field of `chars` characters, each 6 points wide, so the
  // font must be fixed-pitch and the text plain ASCII. The + 36 rounds the width to a whole mil:
  // 12 characters give 1000. From x = 1900 the edge is at 2900 mils, or 208.8 points, and
  // "12,345.67" starts 54 points before it.
  void right(double xMils, int chars, double yMils, const char* s) {
    pdf.text(2, 10, (xMils + (chars * 6000 + 36) / 72) * 0.072 - 6.0 * double(std::strlen(s)), y(yMils) - 8.3, s);
  }
  void left(double xMils, double yMils, const char* s) { pdf.text(2, 10, xMils * 0.072, y(yMils) - 8.3, s); }

  // Both statements must stand on a row. Columns are read by position, so this method and the
  // SELECT lists in slipsBaseline() have to change together.
  void slip(int slot, sqlite3_stmt* e, sqlite3_stmt* p) {
    const double top = 260 + slot * bandHeight;
    char buf[64];
    pdf.text(1, 10, 620 * 0.072, y(top + 530) - 9, col(p, 0));
    std::snprintf(buf, sizeof buf, "%d", sqlite3_column_int(e, 7));
    right(1310, 2, top + 530, buf);
    const int boxX[8] = {1900, 3200, 4400, 5600, 6800, 600, 1900};
    const int boxY[8] = {530, 530, 530, 530, 530, 1030, 1030};
    for (int b = 0; b < 7; ++b) {
      // The first box shows a zero as "0.00"; the other boxes stay blank at zero.
      amountText(buf, sqlite3_column_int64(e, 8 + b), b != 0);
      if (*buf) right(boxX[b], 12, top + boxY[b], buf);
    }
    const int sin = sqlite3_column_int(e, 15);
    // The number is stored as an integer without its leading zeros, which the padding restores:
    // 46454286 becomes 046-454-286.
    std::snprintf(buf, sizeof buf, "%03d-%03d-%03d", sin / 1000000, sin / 1000 % 1000, sin % 1000);
    right(3450, 11, top + 1030, buf);
    const int codes[7] = {18, 24, 26, 27, 30, 33, 36};
    const int codeX[6] = {4790, 4780, 4770, 6500, 6500, 6500}, amountX[6] = {5200, 5200, 5200, 6900, 6900, 6900},
              pairY[6] = {1120, 1287, 1447, 1120, 1287, 1447};
    // Amounts of zero or less use no pair, so the later ones close up. The left column fills
    // first: if only codes 24 and 33 have amounts, they take its first two places. A seventh
    // amount finds no place and is left out.
    int pair = 0;
    for (int i = 0; i < 7 && pair < 6; ++i) {
      const int64_t cents = sqlite3_column_int64(e, 16 + i);
      if (cents <= 0) continue;
      std::snprintf(buf, sizeof buf, "%d", codes[i]);
      right(codeX[pair], 2, top + pairY[pair], buf);
      amountText(buf, cents, true);
      right(amountX[pair], 10, top + pairY[pair], buf);
      ++pair;
    }
    char lines[6][64];
    addressLines(lines, col(e, 0), col(e, 1), col(e, 2), col(e, 3), col(e, 4), col(e, 5), col(e, 6));
    const int lineY[6] = {2010, 2160, 2310, 2460, 2610, 2760};
    for (int i = 0; i < 6; ++i)
      if (*lines[i]) left(750, top + lineY[i], lines[i]);
    addressLines(lines, col(p, 1), col(p, 2), col(p, 3), col(p, 4), col(p, 5), col(p, 6), col(p, 7));
    // The payer's block has five lines at most, one fewer than the recipient's.
    for (int i = 0; i < 5; ++i)
      if (*lines[i]) left(4850, top + lineY[i], lines[i]);
  }
};

int slipsBaseline(printing::SlipForm form, const QString& dir, const QString& path, const QByteArray& slipsForm,
                  const QByteArray& english, const QByteArray& french) {
  sqlite3* queueDb = bench::openRaw(dir + kPrintOneFile);
  sqlite3* empDb = bench::openRaw(dir + "T4EC120.TPS");
  sqlite3* payDb = bench::openRaw(dir + "T4EP120.TPS");
  sqlite3_stmt *queue = nullptr, *emp = nullptr, *pay = nullptr;
  // Payer comes first in the order so that its recipients arrive together, which the page breaks
  // below depend on. T4E_NOCASE is not built into SQLite; the connection gets it from openRaw().
  sqlite3_prepare_v2(queueDb,
                     "SELECT RCPTAUTOINC, PAYERAUTOINC FROM PrintOne WHERE USER = ? AND TAGNUMBER = ? "
                     "ORDER BY PAYERAUTOINC, NAME COLLATE T4E_NOCASE, RCPTAUTOINC",
                     -1, &queue, nullptr);
  sqlite3_prepare_v2(empDb,
                     "SELECT NAME_01, NAME_02, ADDR_01, ADDR_02, CITY, PROV, PCODE, T4E_07_REPAYMENTRATE, "
                     "T4E_14_TOTALBENEFITSPAID, T4E_15_REGULARBENEFITS, T4E_17_EMPLOYMENTBENEFITS, "
                     "T4E_20_TUITIONTAXABLE, T4E_21_TUITIONNONTAXABLE, T4E_22_INCOMETAX, T4E_23_INCOMETAXQUE, SIN_1, "
                     "T4E_18_TAXEXEMPTBENEFITS, T4E_24_NONRESIDENTTAX, T4E_26_OVERPAYMENTREPAID, "
                     "T4E_27_REVERSAL_INCOMETAX, T4E_30_TOTALREPAYMENT, T4E_33_CONSOLIDATEDREVENUE, "
                     "T4E_36_QUEPARENTAL, LANGUAGEISFRENCH FROM Employee WHERE AUTOINC = ?",
                     -1, &emp, nullptr);
  sqlite3_prepare_v2(payDb,
                     "SELECT YEAR, SLIPNAME_01, SLIPNAME_02, SLIPADDR_01, SLIPADDR_02, SLIPCITY, SLIPPROV, SLIPPCODE "
                     "FROM Payer WHERE AUTOINC = ?",
                     -1, &pay, nullptr);
  sqlite3_bind_int(queue, 1, kOperator);
  sqlite3_bind_int(queue, 2, job::Slips);
  PlainSlips out(form, path, slipsForm, english, french);
  const bool threeUp = form == printing::SlipForm::ThreeUp;
  int onPage = 0;
  int64_t payer = -1;
  bool pageOpen = false;
  while (sqlite3_step(queue) == SQLITE_ROW) {
    sqlite3_bind_int64(emp, 1, sqlite3_column_int64(queue, 0));
    // A queue row whose recipient is gone is passed over before the payer or the page is touched.
    if (sqlite3_step(emp) != SQLITE_ROW) {
      sqlite3_reset(emp);
      continue;
    }
    // The payer is read once per group and its statement is left on the row, so its texts stay
    // readable for each slip. It is reset just before the new number is bound, as SQLite refuses
    // to bind to a statement that is still on a row.
    if (sqlite3_column_int64(queue, 1) != payer) {
      payer = sqlite3_column_int64(queue, 1);
      sqlite3_reset(pay);
      sqlite3_bind_int64(pay, 1, payer);
      sqlite3_step(pay);
      // A three-up page never mixes payers. A payer with 500 recipients takes 166 full pages and
      // one with two slips.
      if (threeUp && pageOpen) {
        out.pdf.endPage();
        pageOpen = false;
      }
    }
    if (!pageOpen) {
      out.pdf.beginPage();
      // A form is placed by its lower edge: three-up, 792 - (260 + 10485) * 0.072 gives 18.36
      // points from the foot of the page.
      out.pdf.form(out.slipsForm, threeUp ? 36 : 21.6, 792 - (260 + (threeUp ? 10485 : 6973)) * 0.072);
      onPage = 0;
      pageOpen = true;
    }
    if (threeUp) {
      out.slip(onPage++, emp, pay);
      if (onPage == 3) {
        out.pdf.endPage();
        pageOpen = false;
      }
    } else {
      // Two-up, both slips are for the same recipient, so a page is opened and closed within one
      // pass of the loop.
      out.slip(0, emp, pay);
      out.slip(1, emp, pay);
      const bool french = sqlite3_column_int(emp, 23) != 0;
      out.pdf.form(french ? out.notesFrench : out.notesEnglish, 36, 792 - (7329 + (french ? 3160 : 3413)) * 0.072);
      out.pdf.endPage();
      pageOpen = false;
    }
    // The reset waits until the slip is drawn, because the texts point into this row.
    sqlite3_reset(emp);
  }
  if (pageOpen) out.pdf.endPage();
  out.pdf.finish();
  // Statements are finalized first, since sqlite3_close() does not close a connection that still
  // has some.
  sqlite3_finalize(queue);
  sqlite3_finalize(emp);
  sqlite3_finalize(pay);
  sqlite3_close(queueDb);
  sqlite3_close(empDb);
  sqlite3_close(payDb);
  return out.pdf.pages();
}

void BM_Slips(benchmark::State& state, printing::SlipForm form) {
  const QString dir = scenario();
  const bool threeUp = form == printing::SlipForm::ThreeUp;
  // The prepared pages of the baseline, made before the rounds.
  const QByteArray slips = threeUp ? bench::plainFormContent(sharedFile("forms/T4ESlip14.svg"), 7506 * 0.072, 10485 * 0.072)
                                   : bench::plainFormContent(sharedFile("forms/T4ESlip23.svg"), 7900 * 0.072, 6973 * 0.072);
  const QByteArray english = bench::plainFormContent(sharedFile("forms/T4ESlip2E.svg"), 7501 * 0.072, 3413 * 0.072);
  const QByteArray french = bench::plainFormContent(sharedFile("forms/T4ESlip2F.svg"), 7904 * 0.072, 3160 * 0.072);
  bench::Alternated turns;
  int pages = 0, basePages = 0;
  // The framework sees a single iteration; the rounds and their timing are inside alternate(). The
  // page counts kept are those of the last round.
  for (auto _ : state)
    turns = bench::alternate(
        threeUp ? "slips three-up, 10 000 recipients" : "slips two-up, 10 000 recipients", kRounds,
        {{"slips (program)", {}, [&] { pages = slipsOurs(form, dir + "ours.pdf"); }},
         {"bare read and page", {}, [&] { basePages = slipsBaseline(form, dir, dir + "bare.pdf", slips, english, french); }}});
  if (pages == 0) state.SkipWithError("the slips were not printed");
  const double kb = QFileInfo(dir + "ours.pdf").size() / 1024.0 / std::max(1, pages);
  state.counters["pages"] = pages;
  state.counters["baseline pages"] = basePages;
  state.counters["KB/page"] = kb;
  state.counters["ratio"] = turns.medianRatio();
  state.counters["cpu ms/page"] = turns.oursCpu() * 1000 / std::max(1, pages);
  std::printf("%-34s %.3f ms CPU/page, %.2f KB/page (baseline %.2f KB/page), %d pages\n", "", turns.oursCpu() * 1000 / std::max(1, pages), kb,
              QFileInfo(dir + "bare.pdf").size() / 1024.0 / std::max(1, basePages), pages);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Slips, ThreeUp, printing::SlipForm::ThreeUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Slips, TwoUp, printing::SlipForm::TwoUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
  // Set before the application object is made, because Qt picks its platform plugin then. The run
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return t4e::bench::runWithRatios(argc, argv, {});
}
