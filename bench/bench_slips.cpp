// Three-up T4E slips for 10 000 recipients straight to a PDF file, against a
// baseline that draws the same form picture and the same number of texts per page
// with bare QPainter on a PDF writer. Reports the PDF's kilobytes per page and the
// peak memory (the pages stream to the file; none are held).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

#include "bench_support.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "maintenance/seed_data.h"
#include "printing/form_picture.h"
#include "printing/report_pdf.h"
#include "printing/report_recording.h"
#include "printing/slip_forms.h"
#include "records/data_directory.h"
#include "selection/job_codes.h"
#include "selection/print_queue.h"
#include "shell/globals.h"

using namespace t4e;

namespace {

constexpr int32_t kOperator = 1;
constexpr int kPayers = 20;
constexpr int kPerPayer = 500;

// Demonstration data with the job-501 queue of every payer, made once and kept.
QString scenario() {
  const QString d = QDir::tempPath() + "/t4e_bench_slips_20x500/";
  QDir().mkpath(d);
  QDir::setCurrent(d);
  useDataDirectoryForRun(d);
  globals().update([](GlobalValues& g) { g.user = kOperator; });
  Session s;
  File<PrintOne> queue(s, kPrintOneFile);
  if (QFileInfo::exists(d + kEmployeeFileName) && queue.open().ok() && queue.count() > 0) return d;
  queue.close();
  for (const QString& f : QDir(d).entryList(QDir::Files)) QFile::remove(d + f);
  ensureCodeTables();
  bench::seedDemonstrationData(d, kPayers, kPerPayer);
  TagStore tags(s, kOperator);
  tags.open();
  TagStore::Changes all;
  for (int32_t p = 1; p <= kPayers; ++p) all.tag.push_back(p);
  tags.apply(job::Slips, all);
  confirmPayerSelection(tags, job::Slips);
  return d;
}

int64_t queued() {
  Session s;
  File<PrintOne> queue(s, kPrintOneFile);
  queue.open();
  return queue.count();
}

struct Figures {
  int pages = 0;
  int64_t bytes = 0;
  int textsPerPage = 0;
};
Figures& figures() {
  static Figures f;
  return f;
}

void BM_Slips3up_Ours(benchmark::State& state) {
  const QString dir = scenario();
  const int64_t total = queued();
  for (auto _ : state) {
    Session s;
    report::PdfOutput pdf(dir + "slips.pdf");
    const printing::SlipReportResult r = printing::FormT4ESlip3UpPlain(s, pdf.canvas(), kOperator, total, {});
    if (!pdf.commit() || !r.ended()) {
      state.SkipWithError("the slips were not printed");
      return;
    }
    figures().pages = r.pages;
  }
  figures().bytes = QFileInfo(dir + "slips.pdf").size();
  state.counters["recipients"] = double(total);
  state.counters["pages"] = figures().pages;
  state.counters["KB/page"] = figures().bytes / 1024.0 / std::max(1, figures().pages);
}

// The texts one page of our slips draws, counted on the first pages.
int textsPerPage() {
  if (figures().textsPerPage) return figures().textsPerPage;
  Session s;
  report::RecordingCanvas canvas;
  printing::FormT4ESlip3UpPlain(s, canvas, kOperator, queued(), [](int64_t done, int64_t) { return done < 30; });
  int texts = 0;
  for (int p = 0; p < canvas.pageCount(); ++p) texts += int(canvas.texts(p).size());
  figures().textsPerPage = std::max(1, texts / std::max(1, canvas.pageCount()));
  return figures().textsPerPage;
}

void BM_Slips3up_BareQPainter(benchmark::State& state) {
  const QString dir = scenario();
  const int texts = textsPerPage();
  const int pages = figures().pages ? figures().pages : int((queued() + 2) / 3);
  auto picture = report::FormPicture::load(printing::kSlips3upPicture);
  for (auto _ : state) {
    QPdfWriter pdf(dir + "bare.pdf");
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins({0, 0, 0, 0});
    QPainter p(&pdf);
    const double scale = pdf.logicalDpiX() / 1000.0;
    QFont courier("Courier New");
    courier.setPointSizeF(10);
    for (int page = 0; page < pages; ++page) {
      if (page) pdf.newPage();
      picture->draw(p, QRectF(500 * scale, 260 * scale, 7506 * scale, 10485 * scale));
      p.setFont(courier);
      for (int t = 0; t < texts; ++t)
        p.drawText(QPointF((600 + (t % 6) * 1200) * scale, (400 + (t / 6) * 500) * scale),
                   QStringLiteral("%1,%2.%3").arg(page % 1000).arg(t * 7 % 1000, 3, 10, QChar('0')).arg(t % 100, 2, 10, QChar('0')));
    }
    p.end();
  }
  state.counters["pages"] = pages;
  state.counters["texts/page"] = texts;
  state.counters["KB/page"] = QFileInfo(dir + "bare.pdf").size() / 1024.0 / pages;
}

}  // namespace

BENCHMARK(BM_Slips3up_Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Slips3up_BareQPainter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return t4e::bench::runWithRatios(argc, argv, {{"BM_Slips3up_Ours/iterations:3/real_time",
                                                 "BM_Slips3up_BareQPainter/iterations:3/real_time"}});
}
