/*
 * Builds one recipient from the texts of a CSV row and decides whether it can be stored.
 * makeCsvRecipient() copies a base record, reads the mapped columns into it, settles province and
 * country, then derives boxes, name and print flag. Problems with single columns are collected, so
 * that one pass reports them together, while the later steps run only as long as there is none.
 * CodeLookups is meant to be shared between rows, as it remembers what the code table answered.
 */
#include "transfer/csv_row.h"

#include "maintenance/amount_limits.h"
#include "maintenance/identifiers.h"
#include "maintenance/recipient_rules.h"
#include "records/cp1252.h"
#include "shell/formats.h"
#include "shell/globals.h"
#include "maintenance/csv_fields.h"
#include "transfer/record_fit.h"

namespace t4e {

std::optional<Lookup> CodeLookups::byCode(int32_t topic, const QString& code) {
  // A code that is not found is remembered as well, so a wrong code repeated on thousands of rows
  // costs one search of the table.
  auto [it, added] = codes_.try_emplace({topic, code});
  if (added) it->second = table_.byCode(topic, code);
  return it->second;
}

const CountryDerivation& CodeLookups::countryOf(const QString& province) {
  auto it = countries_.find(province);
  if (it == countries_.end()) it = countries_.emplace(province, deriveCountry(table_, province)).first;
  return it->second;
}

// Has three outcomes: "123 456 789" or "123-456-789" gives the number, a text without digits gives
// 0 for no SIN, and anything else, such as five digits, gives nothing. The check digit is not
// tested here.
std::optional<int32_t> csvSin(const QString& text) {
  QString digits;
  for (QChar c : text) {
    // isDigit() is also true for the digits of other scripts; the bound keeps to 0 to 9.
    if (c.isDigit() && c.unicode() <= '9') digits += c;
    else if (c != ' ' && c != '-') return std::nullopt;
  }
  if (digits.isEmpty()) return 0;
  if (digits.size() != 9) return std::nullopt;
  return digits.toInt();
}

namespace {

std::optional<uint8_t> yesNo(const QString& text) {
  const QString t = text.trimmed().toLower();
  // An empty cell means no, as distinct from an unknown word, which gives nothing and lets the
  // caller refuse the row.
  if (t.isEmpty() || t == "0" || t == "no" || t == "n" || t == "non" || t == "false" || t == "faux") return 0;
  if (t == "1" || t == "yes" || t == "y" || t == "oui" || t == "o" || t == "true" || t == "vrai") return 1;
  return std::nullopt;
}

std::optional<uint8_t> languageOf(const QString& text) {
  const QString t = text.trimmed().toLower();
  // An empty cell means English. The single letter "a" stands with "anglais", so it is not an
  // error either.
  if (t.isEmpty() || t == "e" || t == "en" || t == "eng" || t == "english" || t == "anglais" || t == "a" || t == "0") return 0;
  if (t == "f" || t == "fr" || t == "fra" || t == "fre" || t == "french" || t == QString::fromUtf8("français") ||
      t == "francais" || t == "1")
    return 1;
  return std::nullopt;
}

// Why a text cannot go into a field as it is, or nothing.
std::optional<QString> textMisfit(const QString& text, int width) {
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return QStringLiteral("holds a control character or a line break");
    if (!cp1252::contains(c))
      return QStringLiteral("holds the character %1, which is not in the Windows-1252 repertoire").arg(QString(c));
  }
  if (text.size() > width)
    return QStringLiteral("holds %1 characters; the field holds at most %2").arg(text.size()).arg(width);
  return std::nullopt;
}

// An amount as payroll files write it: "1,234.56", "1234.56", and the French
// "1 234,56" (a comma followed by one or two digits at the end is the decimal
// comma; grouping commas are followed by three).
QString amountText(const QString& text) {
  QString t = text;
  // French files group digits with a plain, a no-break or a narrow no-break space; all three go.
  t.remove(' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
  const qsizetype comma = t.lastIndexOf(',');
  // "1 234,56" is "1234,56" by now, with two digits after the comma, so it becomes "1234.56".
  // "1,234" has three and keeps its comma as grouping, and "1,234.56" is left alone because it has
  // a point.
  if (!t.contains('.') && comma >= 0 && t.size() - comma - 1 >= 1 && t.size() - comma - 1 <= 2) t[comma] = '.';
  return t;
}

// The record field of each CSV field, found once.
const std::vector<const FieldDesc*>& recordFields() {
  static const std::vector<const FieldDesc*> list = [] {
    std::vector<const FieldDesc*> out;
    const RecordLayout& l = employeeLayout();
    // Built in the order of csvFields(), so one mapping index serves for both lists. The pointers
    // go into the employee layout, which must therefore stay in place as long as the program runs.
    for (const CsvFieldDesc& d : csvFields()) out.push_back(&l.fields[size_t(l.fieldIndex(QLatin1String(d.column)))]);
    return out;
  }();
  return list;
}

}  // namespace

CsvRow makeCsvRecipient(const QStringList& values, const std::vector<int>& mapping, const QStringList& names,
                        const Employee& base, CodeLookups& codes, int language) {
  CsvRow row;
  Employee& e = row.recipient;
  // What no column sets stays as in the base record: the defaults for a new recipient, the stored
  // values for an update.
  e = base;
  const RecordLayout& layout = employeeLayout();
  const auto& fields = csvFields();
  auto nameOf = [&](int column) {
    return column < names.size() && !names[column].trimmed().isEmpty()
               ? QStringLiteral("column %1 (%2)").arg(column + 1).arg(names[column].trimmed())
               : QStringLiteral("column %1").arg(column + 1);
  };
  auto problem = [&](int column, const QString& reason) { row.problems.push_back({column, nameOf(column) + ' ' + reason}); };
  int provinceColumn = -1, countryColumn = -1, box14Column = -1, box30Column = -1, printColumn = -1;
  QString countryGiven;
  std::optional<uint8_t> printGiven;
  int64_t box14Given = 0, box30Given = 0;

  // Ends at the shorter of mapping and row, so the columns missing from a short row leave their
  // fields as in the base. A mapped cell that is present but empty is still read, and can blank a
  // field.
  for (int column = 0; column < int(mapping.size()) && column < values.size(); ++column) {
    const int f = mapping[size_t(column)];
    if (f < 0) continue;
    const CsvFieldDesc& d = fields[size_t(f)];
    const FieldDesc& field = *recordFields()[size_t(f)];
    const QString text = values[column].trimmed();
    const QString key = QLatin1String(d.key);
    if (key == "sin") {
      const auto sin = csvSin(text);
      if (!sin) problem(column, QStringLiteral("holds \"%1\", which is not a SIN of nine digits").arg(text));
      else if (!sinOrBnPasses(*sin)) problem(column, QStringLiteral("holds the SIN %1, which fails its check").arg(formatSin(*sin)));
      else e.SIN_1 = *sin;
    } else if (key == "language") {
      if (const auto l = languageOf(text)) e.LANGUAGEISFRENCH = *l;
      else problem(column, QStringLiteral("holds \"%1\", which is not a language (E or F)").arg(text));
    } else if (key == "print") {
      printColumn = column;
      // The print flag is only noted here. The value stored follows from the boxes, and the one
      // given is compared with it at the end.
      printGiven = yesNo(text);
      if (!printGiven) problem(column, QStringLiteral("holds \"%1\", which is not 1 or 0").arg(text));
    } else if (key == "box07") {
      bool ok = false;
      // An empty cell is a rate of 0. The range is checked before the cast, because 256 would
      // otherwise turn into 0 in eight bits.
      const int rate = text.isEmpty() ? 0 : text.toInt(&ok);
      if (!text.isEmpty() && (!ok || !repaymentRateAccepted(rate)))
        problem(column, QStringLiteral("holds \"%1\"; the repayment rate is a whole percentage from 0 to 100").arg(text));
      else e.T4E_07_REPAYMENTRATE = uint8_t(rate);
    } else if (field.type == FieldType::Decimal) {
      const AmountEntry a = readAmount(amountText(text), field.width, field.places, QString::fromLatin1(d.header));
      if (!a.ok) {
        problem(column, QStringLiteral("holds \"%1\", which is not an amount the box holds (at most %2, with two decimals)")
                            .arg(text, largestAmountText(field.width, field.places)));
      } else if (a.scaled < 0) {
        problem(column, QStringLiteral("holds \"%1\", a negative amount, which no T4E box may hold").arg(text));
      } else {
        field::setInt(field, &e, a.scaled);
        // The totals given are remembered apart from the record, since deriveBoxes() may replace
        // them and the notes need both figures.
        if (key == "box14") box14Column = column, box14Given = a.scaled;
        if (key == "box30") box30Column = column, box30Given = a.scaled;
      }
    } else {
      // Texts are taken as written (a leading blank too); trailing blanks are no
      // part of a fixed text. Codes are read without blanks.
      QString value = values[column];
      while (value.endsWith(' ')) value.chop(1);
      // Codes are compared with the code table, so outer blanks go and letters become capitals: "
      // on " is looked up as "ON".
      if (key == "province" || key == "country" || key == "postal") value = text;
      if (key == "province" || key == "country" || key == "postal") value = value.toUpper();
      // Checked before the field is set. A text that fails leaves the base value in the record and
      // its column unnoted.
      if (const auto why = textMisfit(value, field.width)) {
        problem(column, *why);
        continue;
      }
      if (key == "province") provinceColumn = column;
      if (key == "country") countryColumn = column, countryGiven = value;
      // The country is held back, since the province decides it unless the address is elsewhere.
      if (key != "country") field::setText(field, &e, value);
    }
  }

  // Province and country: the code table, then the country the form gives the
  // province (Canada for a province, the United States for a state, the one given
  // for an address elsewhere).
  const QString province = e.PROV.str();
  // Runs for a province from the base record too, so an update that maps no province column still
  // has it checked. With neither column nor province there is nothing to look up.
  if (provinceColumn >= 0 || !province.isEmpty()) {
    if (const auto p = codes.byCode(GlobalValues::pdlProvState, province)) {
      e.PDL_PROV = p->AUTOINC;
      const CountryDerivation& derived = codes.countryOf(province);
      if (derived.country) {
        // A country that contradicts the province is a problem, not silently corrected; an empty
        // one is simply filled in from the province.
        if (countryColumn >= 0 && !countryGiven.isEmpty() && countryGiven != derived.country->ABBREVIATION.str())
          problem(countryColumn, QStringLiteral("holds %1, but the province %2 is in %3").arg(countryGiven, province, derived.country->ABBREVIATION.str()));
        e.COUNTRY_CODE = derived.country->ABBREVIATION.str();
        e.PDL_COUNTRY = derived.country->AUTOINC;
      }
    } else {
      problem(provinceColumn >= 0 ? provinceColumn : 0, QStringLiteral("holds \"%1\", which is not a province or state code of the code table").arg(province));
    }
  }
  // For an address elsewhere the province gives no country, so the one in the row is looked up.
  // Setting code and list number together keeps the two in step.
  if (countryColumn >= 0 && !countryGiven.isEmpty() && e.PROV.str() == QLatin1String(kOutsideCode)) {
    if (const auto c = codes.byCode(GlobalValues::pdlCountry, countryGiven)) {
      e.COUNTRY_CODE = countryGiven;
      e.PDL_COUNTRY = c->AUTOINC;
    } else {
      problem(countryColumn, QStringLiteral("holds \"%1\", which is not a country code of the code table").arg(countryGiven));
    }
  }
  // Canadian postal codes get their blank in the fourth place.
  const QString postal = e.PCODE.str();
  // K1A0B1 becomes K1A 0B1. This waits until the country is settled, because six characters
  // without a blank may be a valid code of another country.
  if (e.COUNTRY_CODE.str() == QLatin1String("CAN") && postal.size() == 6 && !postal.contains(' '))
    e.PCODE = postal.left(3) + ' ' + postal.mid(3);

  // Reported only when nothing else is wrong: a surname refused for its characters would otherwise
  // be called missing as well. Column -1 means the row as a whole.
  if (e.SURNAME_1.isBlank() && row.problems.empty()) row.problems.push_back({-1, QStringLiteral("the row gives no surname")});
  if (row.problems.empty()) {
    // deriveBoxes() works on the record itself and names a box when its sum does not fit. The
    // problem is put on the column that gave that total, or on -1 when no column did.
    if (const auto box = deriveBoxes(e))
      row.problems.push_back({*box == QLatin1String("14") ? box14Column : box30Column,
                              QStringLiteral("box %1 would be the sum of its boxes, which is more than it holds").arg(*box)});
  }
  if (row.problems.empty()) {
    // Needs the country code and list number settled above, so it must not move before the
    // province and country steps.
    const RecipientVerdict v = completeRecipient(e, e.COUNTRY_CODE.str(), e.PDL_COUNTRY, language);
    if (!v.address.ok) row.problems.push_back({provinceColumn, QString(v.address.text).replace('|', ' ')});
    else if (v.tooManyLimited)
      row.problems.push_back({-1, QStringLiteral("more than six of boxes 18, 24, 26, 27, 30, 33 and 36 hold an amount")});
  }
  if (row.problems.empty()) {
    // Name and print flag come from the completed record, so they follow the checks.
    composeFullName(e);
    e.PRINT_T4E = slipFlag(e);
    // A total that differs is no reason to refuse: with 100.00 given and boxes adding up to
    // 120.00, the row is stored with 120.00 and a note says so.
    if (box14Column >= 0 && box14Given != e.T4E_14_TOTALBENEFITSPAID.scaled)
      row.notes << QStringLiteral("box 14 is the sum of boxes 15, 17, 18, 33 and 36: stored as %1, not %2")
                       .arg(formatAmount(e.T4E_14_TOTALBENEFITSPAID.scaled), formatAmount(box14Given));
    if (box30Column >= 0 && box30Given != e.T4E_30_TOTALREPAYMENT.scaled)
      row.notes << QStringLiteral("box 30 is the sum of boxes 26 and 27: stored as %1, not %2")
                       .arg(formatAmount(e.T4E_30_TOTALREPAYMENT.scaled), formatAmount(box30Given));
    if (printColumn >= 0 && printGiven && *printGiven != e.PRINT_T4E)
      row.notes << QStringLiteral("the print flag follows the boxes: stored as %1").arg(e.PRINT_T4E);
    // The last check looks at the finished record, including what the steps above derived, and can
    // still refuse the row.
    if (const auto why = recordMisfit(layout, &e)) row.problems.push_back({-1, *why});
  }
  // A refused row keeps its partly filled recipient, so callers must look at refused before using
  // it. The reasons are joined into one text for the log, while problems keeps them by column for
  // the preview.
  if (!row.problems.empty()) {
    row.refused = true;
    QStringList reasons;
    for (const CsvCellProblem& p : row.problems) reasons << p.reason;
    row.reason = reasons.join(QStringLiteral("; "));
  }
  return row;
}

}  // namespace t4e
