// RevCanRptInternal: one line per summary filed, in file order, with the totals
// of the run at the end. Letter page, Arial 8 point.
#include "filing/filing_reports.h"
#include "filing/summary_file.h"
#include "filing/xml_file_name.h"
#include "printing/payer_header.h"
#include "printing/report_run.h"
#include "shell/formats.h"

namespace t4e::filing {

namespace {

using namespace report;

constexpr int kLineHeight = 150;

// The amount columns, in the order printed: box, summary field, right edge.
struct AmountColumn {
  Sums field;
  const char* en1;
  const char* en2;
  const char* fr1;
  const char* fr2;
};
constexpr AmountColumn kAmounts[] = {
    {Sums::T4E_14_TOTALBENEFITSPAID, "Total", "Benefits", "Total des", "prestations"},
    {Sums::T4E_15_REGULARBENEFITS, "Regular", "Benefits", "Prestations", "régulières"},
    {Sums::T4E_17_EMPLOYMENTBENEFITS, "Employment", "Benefits", "Prestations", "d'emploi"},
    {Sums::T4E_20_TUITIONTAXABLE, "Tuition", "Taxable", "Frais de scol.", "imposables"},
    {Sums::T4E_21_TUITIONNONTAXABLE, "Tuition", "Non Taxable", "Frais de scol.", "non imposables"},
    {Sums::T4E_22_INCOMETAX, "", "Income Tax", "", "Impôt retenu"},
};
// Columns: identifier, payer, slips, then the six amounts side by side, with a
// gap between each. They hold the widest values the return carries: an
// identifier of 8 characters, a name of 30, a count of 7 digits at full size,
// and a total of 13 digits (99,999,999,999.99) once the font has stepped down as
// far as the rule for a value wider than its place allows (text_fit.h).
constexpr int kIdX = 10, kIdWidth = 600;
constexpr int kPayerX = 680, kPayerWidth = 1880;
constexpr int kSlipsX = 2600, kSlipsWidth = 500;
constexpr int kAmountLeft = 3140, kAmountStep = 810, kAmountGap = 30;
constexpr int kAmountWidth = kAmountStep - kAmountGap;

int amountX(size_t i) { return kAmountLeft + int(i) * kAmountStep; }

QString amountText(int64_t cents) { return formatAmount(cents, 2, {true, true}); }

ReportLayout internalLayout(const FilingReportContext& c) {
  const QString dataType = c.transmitter ? c.transmitter->FEDDATATYPE.str() : QString();
  ReportLayout l;
  l.jobName = "RevCanRptInternal";
  l.title = inLanguage(c, "Internet File Report - T4E", "Transmission de Supports Internet - T4E");
  l.font = {"Arial", 8};
  l.headerAt = {250, 250};
  l.pageHeader = Band(760);
  Band& h = l.pageHeader;
  addStartedAt(h, c.started, c.language);
  h.add(label(2000, 0, inLanguage(c, "Internet File Report - T4E", "Transmission de Supports Internet - T4E"), 4000,
              Align::Center));
  h.add(label(2000, 188, c.shortName, 4000, Align::Center));
  h.add(label(5900, 0, inLanguage(c, "Tax year - ", "Année d'imposition - ") + c.taxYear, 2089, Align::Right));
  h.add(label(5900, 135, inLanguage(c, "Data Type - ", "Données - ") + returnTypeText(dataType, c.language), 2089,
              Align::Right));
  h.add(label(kIdX, 450, inLanguage(c, "", "Code")));
  h.add(label(kIdX, 585, inLanguage(c, "Identifier", "de tri")));
  h.add(label(kPayerX, 585, inLanguage(c, "Payer", "Payeur")));
  h.add(label(kSlipsX, 450, "T4E", kSlipsWidth, Align::Right));
  h.add(label(kSlipsX, 585, inLanguage(c, "Slips", "Feuillets"), kSlipsWidth, Align::Right));
  for (size_t i = 0; i < std::size(kAmounts); ++i) {
    h.add(label(amountX(i), 450, inLanguage(c, kAmounts[i].en1, kAmounts[i].fr1), kAmountWidth, Align::Right));
    h.add(label(amountX(i), 585, inLanguage(c, kAmounts[i].en2, kAmounts[i].fr2), kAmountWidth, Align::Right));
  }
  h.add(hLine(10, 740, 7980));
  l.body = QRect(250, 1050, 8000, 9400);
  l.footerAt = {250, 10500};
  l.pageFooter = Band(219);
  l.pageFooter.add(pageNumberItem("page", 3594, 31, 813, "Page ", 4, Align::Center));
  return l;
}

// A line of values: identifier, payer, slips and the six amounts.
void addValueItems(Band& b, int y) {
  b.add(textItem("id", kIdX, y, kIdWidth));
  b.add(textItem("payer", kPayerX, y, kPayerWidth));
  b.add(textItem("slips", kSlipsX, y, kSlipsWidth, {}, Align::Right));
  for (size_t i = 0; i < std::size(kAmounts); ++i)
    b.add(textItem(QString("amount%1").arg(i), amountX(i), y, kAmountWidth, {}, Align::Right));
}

void setAmounts(Band& b, const int64_t (&cents)[std::size(kAmounts)]) {
  for (size_t i = 0; i < std::size(kAmounts); ++i) b.setText(QString("amount%1").arg(i), amountText(cents[i]));
}

}  // namespace

Status RevCanRptInternal(const QString& summaryFile, const FilingReportContext& c, Canvas& canvas) {
  ReportLayout layout = internalLayout(c);
  Band detail(kLineHeight);
  detail.add(shadedBox("bar", 0, 0, 8000, 146));
  addValueItems(detail, 10);

  ReportRun run(layout, canvas);
  SummaryFileReader reader(summaryFile);
  Status s = reader.open();
  int64_t lines = 0, slips = 0;
  int64_t totals[std::size(kAmounts)] = {};
  SummaryRecord sums;
  while (s.ok() && (s = reader.next(&sums)).ok()) {
    ++lines;
    const int64_t count = sums.number(Sums::NUMBERSLIPS);
    slips += count;
    int64_t cents[std::size(kAmounts)];
    for (size_t i = 0; i < std::size(kAmounts); ++i) {
      cents[i] = sums.number(kAmounts[i].field);
      totals[i] += cents[i];
    }
    detail.setVisible("bar", c.greenBar && lines % 4 == 0);
    detail.setText("id", sums.text(Sums::VEMBAPAYERUSER_ID));
    detail.setText("payer", sums.text(Sums::SLIPNAME_01));
    detail.setText("slips", formatAmount(count, 0));
    setAmounts(detail, cents);
    run.print(detail);
  }

  Band end(320);
  end.add(hLine(0, 52, 8000));
  addValueItems(end, 94);
  end.add(hLine(0, 270, 8000));
  end.setText("id", formatAmount(lines, 0));
  end.item("id").align = Align::Right;
  end.add(label(kIdX + kIdWidth + 30, 94, inLanguage(c, "Summaries", "Sommaires")));
  end.setText("slips", formatAmount(slips, 0));
  setAmounts(end, totals);
  run.print(end);
  run.finish();
  return s.endOfFile() ? Status::success() : s;
}

}  // namespace t4e::filing
