/*
 * Each queue row becomes a printed T4E slip: its numbers fetch a payer and a recipient, these are
 * prepared as slip content, and the content fills one band that is built once and printed again
 * for every slip. Because the band and the page layout are reused, whatever one slip changes in
 * them must be set again for the next. A report is opened first, then given its rows, then
 * finished. An error met while adding stays in the result and makes later rows do nothing; the
 * queue loop then abandons the canvas before it finishes the report.
 */
#include "printing/slip_forms.h"

#include <QRegularExpression>
#include <array>
#include <optional>

#include "maintenance/payer_store.h"
#include "printing/country_names.h"
#include "printing/report_run.h"
#include "records/file_walk.h"
#include "records/records.h"
#include "selection/job_codes.h"
#include "selection/selection_readers.h"
#include "shell/formats.h"

namespace t4e::printing {

using namespace report;

namespace {

const FontSpec kSlipFont{"Courier New", 10};
const FontSpec kYearFont{"Arial", 10};
const FontSpec kSmallFirstLine{"Courier New", 9};

// A character position of the band's font (Courier New 10 point: 6 points wide).
constexpr int positions(int n) { return (n * 6000 + 36) / 72; }

// Thousandths of an inch, with the first band at 260: two bands of 3740 end at 7740 and three of
// 3531 at 10853, inside the 11000 of a letter page. The height is also the step from one slip to
// the next, so it has to match the spacing of the slips in the form picture.
constexpr int kBand2up = 3740;
constexpr int kBand3up = 3531;
constexpr int kBandsTop = 260;
// Widths of the address lines: the recipient's and the payer's areas of the form.
constexpr int kRecipientWidth = 3800;
constexpr int kPayerWidth = 3100;

struct Pair {
  int codeX, amountX, y;
};
// Down the left column, then down the right: the fourth pair prints at the top right, its code at
// 6500 and its amount at 6900.
constexpr Pair kOtherPairs[6] = {{4790, 5200, 1120}, {4780, 5200, 1287}, {4770, 5200, 1447},
                                 {6500, 6900, 1120}, {6500, 6900, 1287}, {6500, 6900, 1447}};
constexpr int kRecipientY[6] = {2010, 2160, 2310, 2460, 2610, 2760};
constexpr int kPayerY[5] = {2010, 2160, 2310, 2460, 2610};

// A number of the slip, right-aligned in `chars` positions; `room`: the width its
// box on the form leaves it when it does not fit (0: its positions only).
Item number(const QString& name, int x, int y, int chars, int room = 0) {
  // Twelve positions are (72000 + 36) / 72 = 1000, one inch. With room 0 an amount that is too
  // wide can only step its font down, while box07, whose 2 positions are 167 wide, may spread to
  // 650.
  return textItem(name, x, y, positions(chars), {}, Align::Right).asNumber(room);
}

// Box 07's box on the form, and the room an other-information amount has to the
// code beside it.
constexpr int kBox07Room = 650;
constexpr int kOtherAmountRoom = 1050;

QString amount(int64_t cents, bool blankAtZero) { return formatAmount(cents, 2, {true, blankAtZero}); }

// The box an item of the slip band prints, as the form names it.
QString boxOfItem(const QString& item, const SlipContent& slip) {
  // Words an item's name for the error message: "other3amount" gives index 2 and so the box code
  // of the third pair, and "box14" gives "box 14". The size check covers a pair the slip does not
  // have; its item name is then used as it is.
  static const QRegularExpression other("^other(\\d)(box|amount)$");
  if (const QRegularExpressionMatch m = other.match(item); m.hasMatch()) {
    const size_t i = size_t(m.captured(1).toInt() - 1);
    if (m.captured(2) == "box") return QString("the code of other information %1").arg(i + 1);
    return i < slip.other.size() ? QString("box %1").arg(slip.other[i].box) : item;
  }
  if (item.startsWith("box")) return "box " + item.mid(3);
  return item;
}

}  // namespace

// fillSlipBand() and boxOfItem() rely on the item names given here, so a name changed here must
// change there too.
Band slipBand(SlipForm form) {
  Band b(form == SlipForm::TwoUp ? kBand2up : kBand3up);
  b.setFont(kSlipFont);
  b.add(textItem("year", 600, 530, 430, {}, Align::Center).withFont(kYearFont));
  b.add(number("box07", 1310, 530, 2, kBox07Room));
  b.add(number("box14", 1900, 530, 12));
  b.add(number("box15", 3200, 530, 12));
  b.add(number("box17", 4400, 530, 12));
  b.add(number("box20", 5600, 530, 12));
  b.add(number("box21", 6800, 530, 12));
  b.add(number("box22", 600, 1030, 12));
  b.add(number("box23", 1900, 1030, 12));
  b.add(textItem("sin", 3450, 1030, positions(11), {}, Align::Right));
  for (int i = 0; i < 6; ++i) {
    const Pair& p = kOtherPairs[i];
    b.add(number(QString("other%1box").arg(i + 1), p.codeX, p.y, 2));
    b.add(number(QString("other%1amount").arg(i + 1), p.amountX, p.y, 10, kOtherAmountRoom));
  }
  for (int i = 0; i < 6; ++i) b.add(textItem(QString("recipient%1").arg(i + 1), 750, kRecipientY[i], kRecipientWidth));
  for (int i = 0; i < 5; ++i) b.add(textItem(QString("payer%1").arg(i + 1), 4850, kPayerY[i], kPayerWidth));
  return b;
}

void fillSlipBand(Band& b, const SlipContent& s) {
  b.setText("year", s.year);
  b.setText("box07", QString::number(s.box07));
  // Box 14 prints even when it is zero; the other amounts are left blank then.
  b.setText("box14", amount(s.box14, false));
  b.setText("box15", amount(s.box15, true));
  b.setText("box17", amount(s.box17, true));
  b.setText("box20", amount(s.box20, true));
  b.setText("box21", amount(s.box21, true));
  b.setText("box22", amount(s.box22, true));
  b.setText("box23", amount(s.box23, true));
  b.setText("sin", formatSin(s.sin));
  // The numbered items' names, made once: a slip is filled thousands of times.
  static const auto names = [] {
    // Row i holds the names numbered i + 1, in the columns the loops below use: 0 code, 1 amount,
    // 2 recipient line, 3 payer line.
    std::array<std::array<QString, 4>, 6> n;
    for (int i = 0; i < 6; ++i)
      n[i] = {QString("other%1box").arg(i + 1), QString("other%1amount").arg(i + 1), QString("recipient%1").arg(i + 1),
              QString("payer%1").arg(i + 1)};
    return n;
  }();
  // All six pairs are written every time, since the band still holds the texts of the slip before:
  // a slip with two pairs after one with five must blank the third to the fifth.
  for (int i = 0; i < 6; ++i) {
    const bool filled = i < int(s.other.size());
    b.setText(names[i][0], filled ? QString::number(s.other[i].box) : QString());
    b.setText(names[i][1], filled ? amount(s.other[i].cents, true) : QString());
  }
  for (int i = 0; i < 6; ++i) b.setText(names[i][2], s.recipient[i]);
  // Set both ways, or the 9 point font of one recipient would carry over to the next.
  b.item(names[0][2]).font = s.smallFirstLine ? kSmallFirstLine : kSlipFont;
  for (int i = 0; i < 5; ++i) b.setText(names[i][3], s.payer[i]);
}

ReportLayout slipLayout(SlipForm form) {
  ReportLayout layout;
  layout.font = kSlipFont;
  if (form == SlipForm::TwoUp) {
    layout.jobName = "FormT4ESlip2upPlain";
    layout.formLayer.add(pictureItem("slips", 300, 260, 7900, 6973, kSlips2upPicture));
    // Both notes pictures share one place on the page; add() makes just one of them visible for
    // each recipient.
    layout.formLayer.add(pictureItem("notesEnglish", 500, 7329, 7501, 3413, kNotesEnglishPicture));
    layout.formLayer.add(pictureItem("notesFrench", 500, 7329, 7904, 3160, kNotesFrenchPicture));
    layout.body = QRect(0, kBandsTop, kPageWidth, 2 * kBand2up);
  } else {
    layout.jobName = "FormT4ESlip3UpPlain";
    layout.formLayer.add(pictureItem("slips", 500, 260, 7506, 10485, kSlips3upPicture));
    layout.body = QRect(0, kBandsTop, kPageWidth, 3 * kBand3up);
  }
  return layout;
}

// The state kept between rows. Members are initialised in the order they are declared, so the
// layout must stay above the run that is built from it.
class SlipReport::Impl {
 public:
  Impl(SlipForm form, Session& session, Canvas& canvas)
      : form(form), recipients(session, recipientFileName), payers(session, payerFileName), countries(session),
        layout(slipLayout(form)), band(slipBand(form)), run(layout, canvas) {}

  SlipForm form;
  File<Employee> recipients;
  File<Payer> payers;
  CountryNames countries;
  ReportLayout layout;
  Band band;
  ReportRun run;
  // Bands on the current three-up page, empty ones included; 3 means full, and the next slip sets
  // it back to 0.
  int onPage = 0;
  // -1 until a slip has printed, so the first payer never causes a page to be filled up.
  int32_t previousPayer = -1;
  // A copy of the payer last read, so that following rows of the same payer need no new lookup.
  std::optional<Payer> payer;
};

SlipReport::SlipReport(SlipForm form, Session& session, Canvas& canvas)
    : impl_(std::make_unique<Impl>(form, session, canvas)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
SlipReport::~SlipReport() = default;

// Stops at the first file that does not open. The status is returned but not kept for readError(),
// so the caller must check it before add().
Status SlipReport::open() {
  Status s = impl_->recipients.open();
  if (s.ok()) s = impl_->payers.open();
  return s;
}

void SlipReport::add(const PrintOne& row) {
  Impl& d = *impl_;
  // The row points to its recipient by number: a name changed since the row was
  // queued still finds it. A recipient or payer no longer on file prints nothing.
  // A record that is there but cannot be used ends the report with its message.
  if (!result_.error.ok()) return;
  if (!d.payer || d.payer->AUTOINC != row.PAYERAUTOINC) {
    // Emptied before the lookup, so that a missing or unreadable payer cannot leave the previous
    // one in use. A missing payer is not remembered: each of its rows looks again and is counted.
    d.payer.reset();
    const ReadStep payer = lookupStep(d.payers.fetchByAutoNumber(row.PAYERAUTOINC), &result_.error);
    if (payer == ReadStep::Error) return;
    if (payer == ReadStep::Row) d.payer = d.payers.rec;
  }
  if (!d.payer) {
    ++result_.missingPayers;
    return;
  }
  const ReadStep found = lookupStep(d.recipients.fetchByAutoNumber(row.RCPTAUTOINC), &result_.error);
  if (found == ReadStep::Error) return;
  // A recipient still on file but now under another payer counts as missing too; its slip would
  // otherwise carry the wrong payer.
  if (found == ReadStep::End || d.recipients.rec.PAYERAUTOINC != row.PAYERAUTOINC) {
    ++result_.missingRecipients;
    return;
  }
  const Employee& recipient = d.recipients.rec;
  const SlipContent slip = prepareSlip(recipient, *d.payer, d.countries(recipient.PDL_COUNTRY).trimmed(),
                                       d.countries(d.payer->PDL_SLIPCOUNTRY).trimmed());
  if (d.form == SlipForm::TwoUp) {
    d.layout.formLayer.setVisible("notesEnglish", !slip.french);
    d.layout.formLayer.setVisible("notesFrench", slip.french);
    fillSlipBand(d.band, slip);
    d.run.print(d.band);
    d.run.print(d.band);
  } else {
    // A payer with four slips leaves onPage at 1 on its second page; the next payer's first slip
    // then prints two invisible bands, which brings it to 3, and the test below starts again at 0.
    // On a page already full the loop prints nothing.
    if (d.previousPayer >= 0 && d.previousPayer != d.payer->AUTOINC && d.onPage > 0) {
      // Every payer's slips start on a new page: the rest of this one stays empty.
      d.band.setAllVisible(false);
      for (; d.onPage < 3; ++d.onPage) d.run.print(d.band);
      d.band.setAllVisible(true);
    }
    if (d.onPage == 3) d.onPage = 0;
    fillSlipBand(d.band, slip);
    d.run.print(d.band);
    ++d.onPage;
  }
  // Asked after printing, when the run has met the numbers. The slip is not counted, and the error
  // makes every later add() return at once.
  if (!d.run.unfitItem().isEmpty()) {
    const QString whose = QString("the recipient %1 (number %2) of the payer %3 (number %4)")
                              .arg(recipient.NAME_01.str().trimmed()).arg(recipient.AUTOINC)
                              .arg(d.payer->SLIPNAME_01.str().trimmed()).arg(d.payer->AUTOINC);
    result_.error = unfitNumberStatus(whose, boxOfItem(d.run.unfitItem(), slip), d.run.unfitText());
    return;
  }
  d.previousPayer = d.payer->AUTOINC;
  ++result_.slips;
}

SlipReportResult SlipReport::finish() {
  result_.pages = impl_->run.pageNumber();
  // A failed completion is reported only when at least one slip was printed.
  if (!impl_->run.finish() && result_.slips > 0)
    result_.outputProblem = writerText("The output could not be completed.", "La sortie n'a pu être terminée.");
  return result_;
}

SlipReportResult printSlips(SlipForm form, Session& session, Canvas& canvas, int32_t user, int64_t queued,
                            const Progress& progress) {
  PrintQueue queue(session, user, job::Slips);
  SlipReport report(form, session, canvas);
  SlipReportResult result;
  if (result.error = report.open(); !result.error.ok()) return result;
  if (result.error = queue.open(); !result.error.ok()) return result;
  bool cancelled = false;
  int64_t done = 0;
  // The error is tested first, so no further row is taken after one. Progress gets the rows
  // already done: for three rows 0, 1 and 2, then 3 after the loop. The row at which it answers
  // false is not printed.
  while (report.readError().ok() && queue.next()) {
    if (progress && !progress(done, queued)) {
      cancelled = true;
      break;
    }
    ++done;
    report.add(queue.row());
  }
  // The answer to this last call is not used: the loop is over and nothing is left to cancel.
  if (progress && !cancelled) progress(done, queued);
  const Status error = !queue.error().ok() ? queue.error() : report.readError();
  // A report that does not end normally prints none of its pages.
  if (cancelled || !error.ok()) canvas.abandon();
  // This replaces the whole local result, so the cancelled end and a queue error can only be set
  // after it.
  result = report.finish();
  if (cancelled) result.end = SlipReportResult::Cancelled;
  if (!error.ok()) result.error = error;
  return result;
}

SlipReportResult FormT4ESlip2upPlain(Session& session, Canvas& canvas, int32_t user, int64_t queued,
                                     const Progress& progress) {
  return printSlips(SlipForm::TwoUp, session, canvas, user, queued, progress);
}

SlipReportResult FormT4ESlip3UpPlain(Session& session, Canvas& canvas, int32_t user, int64_t queued,
                                     const Progress& progress) {
  return printSlips(SlipForm::ThreeUp, session, canvas, user, queued, progress);
}

QString skippedRowsText(const SlipReportResult& r) {
  // A row is in one count only, since add() leaves at a missing payer before it looks for the
  // recipient. With 2 recipients and 1 payer missing, the text says 3 and joins both reasons.
  if (r.skipped() == 0) return {};
  QStringList why;
  if (r.missingRecipients)
    why << writerText("%1 whose recipient is no longer on file", "%1 dont le bénéficiaire n'existe plus")
               .arg(r.missingRecipients);
  if (r.missingPayers)
    why << writerText("%1 whose payer is no longer on file", "%1 dont le payeur n'existe plus").arg(r.missingPayers);
  return writerText("%1 of the selected recipients printed no slip: %2.",
                    "%1 des bénéficiaires choisis n'ont pas eu de feuillet : %2.")
      .arg(r.skipped())
      .arg(why.join(writerText(" and ", " et ")));
}

}  // namespace t4e::printing
