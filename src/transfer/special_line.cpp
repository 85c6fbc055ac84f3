/*
 * Cuts one line into its fixed columns and builds a recipient from them, or gives up with a reason
 * at the first thing that cannot be stored. The line is first checked for characters and padded to
 * its full width, so that the columns can be cut without further length checks. The fields are
 * then filled from left to right, except that the postal code waits until the country is known.
 * Lesser trouble, such as a text that was cut or a SIN that fails its check, becomes a note and
 * the line goes through.
 */
#include "transfer/special_line.h"

#include "maintenance/amount_limits.h"
#include "maintenance/code_table.h"
#include "maintenance/identifiers.h"
#include "maintenance/recipient_rules.h"
#include "records/cp1252.h"
#include "shell/formats.h"
#include "transfer/record_fit.h"

namespace t4e {

namespace {

struct Column {
  int first;  // 1-based, as the file's layout counts
  int width;
};
constexpr Column kName{1, 30}, kAddress{31, 38}, kCity{69, 20}, kProvince{89, 6}, kPostalCode{95, 12},
    kSin{107, 15}, kBox17{122, 15}, kBox22{137, 15};

// Columns count from 1 and mid() from 0: kAddress{31, 38} takes positions 30 to 67.
QString columnOf(const QString& line, Column c) { return line.mid(c.first - 1, c.width); }
// Leading blanks stay, unlike with trimmed().
QString rightTrimmed(QString s) {
  while (s.endsWith(' ')) s.chop(1);
  return s;
}

SpecialLine refuse(const QString& reason) {
  SpecialLine r;
  r.refused = true;
  r.reason = reason;
  return r;
}

// A text cut to its field, with a note when something was cut.
QString fitted(const QString& text, int width, const char* what, QStringList& notes) {
  const QString t = rightTrimmed(text);
  if (t.size() <= width) return t;
  notes << QStringLiteral("%1 cut to %2 characters (was \"%3\")").arg(QLatin1String(what)).arg(width).arg(t);
  // The cut itself can end on a blank, hence the second trim.
  return rightTrimmed(t.left(width));
}

// Blanks, grouping commas, one point, a leading minus and digits: the amount picture.
bool looksLikeAmount(const QString& text) {
  // Blanks are removed first, so "- 1 234.50" is tested as "-1234.50" and passes. An empty column
  // passes too; its value is left to readAmount.
  const QString t = QString(text).remove(' ');
  int points = 0;
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == '-' && i == 0) continue;
    if (c == '.') {
      if (++points > 1) return false;
      continue;
    }
    // Commas are accepted before the point only: "1,234.50" passes, "1.234,50" does not. Their
    // spacing is not checked.
    if (c == ',' && points == 0) continue;
    // isDigit() also accepts the digits of other scripts; the bound at '9' leaves only 0 to 9.
    if (!c.isDigit() || c.unicode() > '9') return false;
  }
  return true;
}

// Returns why the amount is refused, or nothing once it is in `into`, which stays untouched on a
// refusal. A minus sign passes the picture test so that a negative amount gets its own reason
// here.
std::optional<QString> readBox(const QString& text, const char* box, int digits, DecimalBase& into) {
  const QString shown = text.trimmed();
  if (!looksLikeAmount(text))
    return QStringLiteral("box %1 holds \"%2\", which is not an amount").arg(QLatin1String(box), shown);
  const AmountEntry a = readAmount(text, digits, 2, QStringLiteral("Box %1").arg(QLatin1String(box)));
  if (!a.ok)
    return QStringLiteral("box %1 holds \"%2\", which does not fit: the box holds at most %3, with two decimals")
        .arg(QLatin1String(box), shown, largestAmountText(digits, 2));
  if (a.scaled < 0)
    return QStringLiteral("box %1 holds \"%2\", a negative amount, which no T4E box may hold").arg(QLatin1String(box), shown);
  into.scaled = a.scaled;
  return std::nullopt;
}

// The steps build on each other: "LB" becomes "NF" and then "NL". With the last two swapped it
// would stop at "NF".
QString provinceConverted(QString p) {
  if (p == QLatin1String("PQ")) p = QStringLiteral("QC");
  if (p == QLatin1String("LB")) p = QStringLiteral("NF");
  if (p == QLatin1String("NF")) p = QStringLiteral("NL");
  return p;
}

}  // namespace

SpecialLine readSpecialLine(const QString& raw, int32_t payer, const CodeFinder& find) {
  QString line = raw;
  // On a line shorter than the full width, a carriage return left at the end would be refused
  // below as a control character.
  if (line.endsWith('\r')) line.chop(1);
  if (line.size() > kSpecialLineWidth) {
    if (!line.mid(kSpecialLineWidth).trimmed().isEmpty())
      return refuse(QStringLiteral("the line is longer than %1 characters (%2)").arg(kSpecialLineWidth).arg(line.size()));
    line.truncate(kSpecialLineWidth);
  }
  // Runs before the padding, over what was really in the line; the reported column counts from 1.
  // A tab is refused like any other control character.
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (c.unicode() > 0x1f && c.unicode() < 0x7f) continue;  // printable ASCII: the usual case
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
      return refuse(QStringLiteral("column %1 holds a control character").arg(i + 1));
    if (!cp1252::contains(c))
      return refuse(QStringLiteral("column %1 holds the character %2, which is not in the Windows-1252 repertoire")
                        .arg(i + 1)
                        .arg(QString(c)));
  }
  line = line.leftJustified(kSpecialLineWidth, ' ');

  // A refusal further down returns a fresh SpecialLine, so the notes gathered here until then are
  // dropped with the half-filled recipient.
  SpecialLine r;
  Employee& e = r.recipient;
  e.PAYERAUTOINC = payer;
  // These four values stand as they are when the province is blank or not in the code table.
  e.PROV = "BC";
  e.COUNTRY_CODE = "CAN";
  e.PDL_PROV = kLookupBritishColumbia;
  e.PDL_COUNTRY = kLookupCanada;

  // Name: the surname before the first comma, the given names after it (one
  // blank after the comma is the separator, not part of the name).
  const QString name = columnOf(line, kName);
  // The first comma divides the name: "DOE, JANE, ANN" gives the surname "DOE" and the given names
  // "JANE, ANN".
  const qsizetype comma = name.indexOf(',');
  if (comma < 0) {
    e.SURNAME_1 = name.trimmed();
    if (!name.trimmed().isEmpty()) r.notes << QStringLiteral("the name has no comma: all of it taken as the surname");
  } else {
    e.SURNAME_1 = name.left(comma).trimmed();
    e.GIVEN_1 = fitted(name.mid(comma + 1).trimmed(), 20, "the given name", r.notes);
  }
  if (e.SURNAME_1.isBlank()) return refuse(QStringLiteral("the name column holds no surname"));

  e.ADDR_01 = fitted(columnOf(line, kAddress), 30, "the address", r.notes);
  e.CITY = rightTrimmed(columnOf(line, kCity));
  // Only the first two letters count, after the blanks in front are gone: " Ont" gives "ON".
  const QString typedProvince = columnOf(line, kProvince).trimmed().left(2).toUpper();
  QString postal = fitted(columnOf(line, kPostalCode).trimmed().toUpper(), 10, "the postal code", r.notes);

  // SIN: nine digits, with or without separators (blanks or hyphens) anywhere.
  const QString sinText = columnOf(line, kSin).trimmed();
  QString digits;
  for (QChar c : sinText) {
    if (c.isDigit() && c.unicode() <= '9') digits += c;
    else if (c != ' ' && c != '-') return refuse(QStringLiteral("the SIN column holds \"%1\", which is not a number").arg(sinText));
  }
  // "123-456-789" arrives here as 123456789; nine digits are at most 999999999, which fits an
  // int32_t. A column without digits leaves the SIN unset and adds no note.
  if (digits.size() == 9) {
    const int32_t sin = digits.toInt();
    if (sinOrBnPasses(sin)) e.SIN_1 = sin;
    else r.notes << QStringLiteral("the SIN %1 fails its check: stored as 0").arg(formatSin(sin));
  } else if (!digits.isEmpty()) {
    r.notes << QStringLiteral("the SIN \"%1\" is not nine digits: stored as 0").arg(sinText);
  }

  if (auto why = readBox(columnOf(line, kBox17), "17", 7, e.T4E_17_EMPLOYMENTBENEFITS)) return refuse(*why);
  if (auto why = readBox(columnOf(line, kBox22), "22", 9, e.T4E_22_INCOMETAX)) return refuse(*why);

  // Province and country: the conversions, then the code table; a state gives the
  // United States as the forms do, a code the table lacks gives British Columbia.
  const QString province = provinceConverted(typedProvince);
  // Two look-ups decide: the first gives the record number, the second tells whether the code is a
  // province. A code found by the first alone makes the country USA, apart from kOutsideCode,
  // which keeps Canada.
  if (const auto number = find(GlobalValues::pdlProvState, province)) {
    e.PROV = province;
    e.PDL_PROV = *number;
    if (find(topic::Provinces, province)) e.COUNTRY_CODE = "CAN";
    else if (province != QLatin1String(kOutsideCode)) e.COUNTRY_CODE = "USA";
    else r.notes << QStringLiteral("the province ZZ (outside Canada and the United States) comes without a country: Canada kept");
  } else {
    r.notes << (province.isEmpty() ? QStringLiteral("no province: British Columbia used")
                                   : QStringLiteral("the province \"%1\" is not in the code table: British Columbia used").arg(province));
  }
  // PDL_COUNTRY has to match COUNTRY_CODE, which may have just changed to USA. When the table
  // lacks the country, both go back to Canada together.
  if (const auto number = find(GlobalValues::pdlCountry, e.COUNTRY_CODE.str())) {
    e.PDL_COUNTRY = *number;
  } else {
    e.COUNTRY_CODE = "CAN";
    e.PDL_COUNTRY = kLookupCanada;
  }
  // Canadian postal codes get their blank in the fourth place; a ZIP code stays.
  if (e.COUNTRY_CODE.str() == QLatin1String("CAN") && postal.size() >= 4 && postal[3] != ' ')
    postal = postal.left(3) + ' ' + postal.mid(3, 6);
  // "A1B2C3" is now "A1B 2C3". Three characters, the blank and at most six more stay within the
  // ten allowed for the postal code.
  e.PCODE = postal;

  if (e.GIVEN_1.isBlank()) {
    e.NAME_01 = e.SURNAME_1.str();
  } else {
    composeFullName(e);
    if (e.SURNAME_1.str().size() + 2 + e.GIVEN_1.str().size() > 45)
      r.notes << QStringLiteral("the full name was cut to 45 characters");
  }
  deriveBoxes(e);  // box 14 = box 17 here, which always fits
  e.PRINT_T4E = slipFlag(e);
  // Comes last so that the composed name, the derived boxes and the slip flag are checked along
  // with the fields taken from the line.
  if (auto why = recordMisfit(employeeLayout(), &e)) return refuse(*why);
  return r;
}

}  // namespace t4e
