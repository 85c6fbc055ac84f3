/*
 * Prints the findings of the check as a table, one band per finding, with a closing line that
 * gives the count or says that nothing was found. The layout supplies the headings and page
 * number, while each band's height follows from its wrapped message.
 */
#include "filing/findings_report.h"

#include "printing/payer_header.h"
#include "printing/report_layout.h"
#include "printing/report_run.h"
#include "shell/formats.h"

namespace t4e::filing {

namespace {

using namespace report;

// The columns leave gaps of 40 to 50 units. The last one ends at 4100 + 3890 = 7990, just inside
// the body width of 8000, so widening one means moving those after it.
constexpr int kLineHeight = 140;
constexpr int kSeverityX = 10, kSeverityWidth = 650;
constexpr int kPayerX = 700, kPayerWidth = 750;
constexpr int kRecipientX = 1500, kRecipientWidth = 650;
constexpr int kFieldX = 2200, kFieldWidth = 1850;
constexpr int kMessageX = 4100, kMessageWidth = 3890;
// About as many characters of Arial 8 point as the message column holds.
constexpr int kMessageChars = 68;

// Only 1 selects French; -1 is not resolved here and would give English.
QString pick(int language, const char* english, const char* french) {
  return QString::fromUtf8(language == 1 ? french : english);
}

// The message cut into lines at blanks, none longer than the column holds when a
// word allows it.
QStringList wrapped(const QString& text) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
    // The 1 counts the joining blank: a line of 60 characters takes a word of 7 (68 in all) but
    // not one of 8. A word longer than the limit is not cut and gets a line to itself.
    if (!line.isEmpty() && line.size() + 1 + word.size() > kMessageChars) {
      lines << line;
      line.clear();
    }
    line += (line.isEmpty() ? "" : " ") + word;
  }
  // Empty text still yields one empty line, so a finding's band never loses its message row.
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines;
}

ReportLayout findingsLayout(const CheckOutcome& o, int language, const QDateTime& started) {
  ReportLayout l;
  l.jobName = "RptCheckFindings";
  l.title = pick(language, "Check Before Filing", "Vérifier avant de produire");
  l.font = {"Arial", 8};
  l.headerAt = {250, 250};
  l.pageHeader = Band(620);
  Band& h = l.pageHeader;
  addStartedAt(h, started, language);
  h.add(label(2000, 0, l.title, 4000, Align::Center).withFont({"Arial", 10, true}));
  h.add(label(5900, 0, o.countText(language), 2089, Align::Right));
  h.add(label(kSeverityX, 440, pick(language, "Severity", "Gravité")));
  h.add(label(kPayerX, 440, pick(language, "Payer", "Payeur")));
  h.add(label(kRecipientX, 440, pick(language, "Recipient", "Bénéficiaire")));
  h.add(label(kFieldX, 440, pick(language, "Field", "Champ")));
  h.add(label(kMessageX, 440, pick(language, "Message", "Message")));
  h.add(hLine(10, 600, 7980));
  // The body runs from 900 to 10400, between the header's end at 870 and the footer at 10500; a
  // change to one height must keep these apart.
  l.body = QRect(250, 900, 8000, 9500);
  l.footerAt = {250, 10500};
  l.pageFooter = Band(219);
  l.pageFooter.add(pageNumberItem("page", 3594, 31, 813, "Page ", 4, Align::Center));
  return l;
}

}  // namespace

QString severityText(Severity severity, int language) {
  return severity == Severity::Error ? pick(language, "Error", "Erreur") : pick(language, "Warning", "Avertissement");
}

bool RptCheckFindings(const CheckOutcome& o, int language, const QDateTime& started, Canvas& canvas) {
  ReportLayout layout = findingsLayout(o, language, started);
  ReportRun run(layout, canvas);
  for (const Finding& f : o.findings) {
    const QStringList lines = wrapped(f.message(language));
    // Three message lines give 3 * 140 + 40 = 460 units, the last 40 separating this finding from
    // the next.
    Band b(kLineHeight * int(lines.size()) + 40);
    b.add(textItem("severity", kSeverityX, 0, kSeverityWidth, severityText(f.severity(), language)));
    // A finding without a payer belongs to the transmitter. One without a recipient leaves that
    // column blank.
    b.add(textItem("payer", kPayerX, 0, kPayerWidth, f.payer ? f.payerId : pick(language, "Transmitter", "Transmetteur")));
    b.add(textItem("recipient", kRecipientX, 0, kRecipientWidth, f.recipient ? f.recipientNumber : QString()));
    b.add(textItem("field", kFieldX, 0, kFieldWidth, f.field));
    for (int i = 0; i < lines.size(); ++i)
      b.add(textItem(QString("message%1").arg(i), kMessageX, i * kLineHeight, kMessageWidth, lines[i]));
    run.print(b);
  }
  // Printed even when there are no findings, so the report is never an empty table.
  Band end(300);
  end.add(hLine(0, 52, 8000));
  end.add(label(10, 94, o.findings.empty() ? pick(language, "No finding: the return may be made.",
                                                  "Aucune constatation : la déclaration peut être faite.")
                                           : o.countText(language)));
  run.print(end);
  return run.finish();
}

}  // namespace t4e::filing
