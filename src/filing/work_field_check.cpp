/*
 * Tests a work record field by field against a table of rules and reports the first field that
 * does not fit. checkWorkRecord picks the layout by the first three bytes, cuts each field out by
 * offset and length and passes it to fits. fieldRuleText puts the same rule into words through
 * expected. Both look in the one table of rules(), so the test and its wording go by the same
 * entry. A field without an entry there is free text and passes.
 */
#include "filing/work_field_check.h"

#include <QHash>

#include "filing/work_records.h"
#include "records/file_messages.h"

namespace t4e::filing {
namespace {

// A new kind needs a case in both fits() and expected(); one that falls out of their switches is
// refused with an empty wording.
enum class Kind {
  Text,            // any text (the record as a whole is checked for text)
  Digits,          // digits over the whole width
  Filler,          // blanks or digits, never read
  Letters,         // capital letters over the whole width, or blank
  BusinessNumber,  // 9 digits, "RP", 4 digits
  Codes,           // one of the listed codes
};

// codes matters for Kind::Codes alone. Each code must have the full width of its field, since the
// whole field is compared: a blank one-byte field is the code " ".
struct Rule {
  Kind kind = Kind::Text;
  QList<QByteArray> codes;
};

// Blanks and signs fail: "000012" passes, "    12" and "-00012" do not.
bool digits(QByteArrayView v) {
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

bool fits(const Rule& r, QByteArrayView v) {
  switch (r.kind) {
    case Kind::Text: return true;
    case Kind::Digits: return digits(v);
    // Blanks and digits may be mixed in any order.
    case Kind::Filler:
      for (char c : v)
        if (c != ' ' && (c < '0' || c > '9')) return false;
      return true;
    // Both flags cover the whole field, so a mixture fails: "ON" and "  " pass, but "O " is
    // neither all letters nor all blank.
    case Kind::Letters: {
      bool blank = true, letters = true;
      for (char c : v) {
        blank = blank && c == ' ';
        letters = letters && c >= 'A' && c <= 'Z';
      }
      return blank || letters;
    }
    case Kind::BusinessNumber:
      // The size comes first because first() and sliced() need the bytes to be there.
      // "123456789RP0001" splits into 9 digits, RP at offset 9 and 4 digits from offset 11.
      return v.size() == 15 && digits(v.first(9)) && v.sliced(9, 2) == "RP" && digits(v.sliced(11));
    case Kind::Codes: return r.codes.contains(v.toByteArray());
  }
  return false;
}

// The width appears only in the wordings for digits and letters; the other kinds fix their own
// length or list their codes.
QString expected(const Rule& r, int width, bool fr) {
  auto pick = [fr](const char* en, const char* french) { return QString::fromUtf8(fr ? french : en); };
  switch (r.kind) {
    case Kind::Text: return {};
    case Kind::Digits: return pick("%1 digits", "%1 chiffres").arg(width);
    case Kind::Filler: return pick("blanks or digits", "des blancs ou des chiffres");
    case Kind::Letters: return pick("%1 capital letters or blanks", "%1 lettres majuscules ou des blancs").arg(width);
    case Kind::BusinessNumber: return pick("9 digits, RP and 4 digits", "9 chiffres, RP et 4 chiffres");
    case Kind::Codes: {
      QStringList codes;
      for (const QByteArray& c : r.codes) codes << QString::fromLatin1(c);
      return pick("one of %1", "un de %1").arg(codes.join(", "));
    }
  }
  return {};
}

// The rules of the fields that are not free text, by field name.
const QHash<QString, Rule>& rules() {
  // Built on the first call and only read after that, so iterators into it stay valid.
  static const QHash<QString, Rule> table = [] {
    QHash<QString, Rule> t;
    // The name must match the layout's name exactly. A misspelt one is never looked up, and its
    // field would pass as free text.
    auto set = [&](const char* name, Kind k, QList<QByteArray> codes = {}) { t.insert(name, Rule{k, codes}); };
    set("RCT:FEDDATATYPE", Kind::Codes, {"O", "A"});
    set("RCT:TRANSMITTERALPHA", Kind::Codes, {"MM"});
    set("RCT:TRANSMITTERNUMERIC", Kind::Digits);
    // Blank when the transmitter's type was never chosen: the pre-filing check's
    // business, not damage.
    set("RCT:FEDTRANSMITTERTYPE", Kind::Codes, {"1", "2", "3", "4", " "});
    set("RCT:SUMMARYCOUNT", Kind::Digits);
    set("RCT:PROV", Kind::Letters);
    set("RCT:COUNTRY_CODE", Kind::Letters);
    set("RCT:TECHPHONE", Kind::Digits);
    set("RCT:LANGCODE", Kind::Codes, {"E", "F"});
    set("RCT:FILLER", Kind::Filler);

    set("SLIP:PROV", Kind::Letters);
    set("SLIP:COUNTRY_CODE", Kind::Letters);
    set("SLIP:SIN_1", Kind::Digits);
    set("SLIP:REMITTANCENUMBER", Kind::BusinessNumber);
    set("SLIP:REPORTCODE", Kind::Codes, {"O", "A", "C", " "});
    set("SLIP:AMENDMENTCODE", Kind::Digits);
    for (const char* f : {"T4E_07_REPAYMENTRATE", "T4E_14_TOTALBENEFITSPAID", "T4E_15_REGULARBENEFITS",
                          "T4E_17_EMPLOYMENTBENEFITS", "T4E_22_INCOMETAX", "T4E_23_INCOMETAXQUE",
                          "T4E_20_TUITIONTAXABLE", "T4E_21_TUITIONNONTAXABLE"})
      set(qPrintable(QString("SLIP:") + f), Kind::Digits);
    // The number is padded to two places, giving NOTECODE01 to NOTECODE06 as in the slip layout.
    for (int i = 1; i <= 6; ++i) {
      set(qPrintable(QString("SLIP:NOTECODE%1").arg(i, 2, 10, QChar('0'))), Kind::Digits);
      set(qPrintable(QString("SLIP:NOTEAMT%1").arg(i, 2, 10, QChar('0'))), Kind::Digits);
    }
    for (const char* f : {"SLIP:FILLER_01", "SLIP:FILLER_02", "SLIP:FILLER"}) set(f, Kind::Filler);

    set("SUMS:REMITTANCENUMBER", Kind::BusinessNumber);
    set("SUMS:SLIPPROV", Kind::Letters);
    set("SUMS:SLIPCOUNTRY_CODE", Kind::Letters);
    set("SUMS:ACCTGPHONE", Kind::Digits);
    set("SUMS:YEAR", Kind::Digits);
    set("SUMS:NUMBERSLIPS", Kind::Digits);
    set("SUMS:REPORTCODE", Kind::Digits);
    for (const char* f : {"T4E_14_TOTALBENEFITSPAID", "T4E_15_REGULARBENEFITS", "T4E_17_EMPLOYMENTBENEFITS",
                          "T4E_20_TUITIONTAXABLE", "T4E_22_INCOMETAX", "T4E_23_INCOMETAXQUE",
                          "T4E_24_NONRESIDENTTAX", "T4E_21_TUITIONNONTAXABLE"})
      set(qPrintable(QString("SUMS:") + f), Kind::Digits);
    for (const char* f : {"SUMS:FILLER_01", "SUMS:FILLER_02", "SUMS:FILLER_03", "SUMS:FILLER"}) set(f, Kind::Filler);
    return t;
  }();
  return table;
}

}  // namespace

// Empty for an unknown field as well as for free text. The width comes from the caller, because
// the rules do not hold it.
QString fieldRuleText(const QString& field, int width, int language) {
  const auto rule = rules().constFind(field);
  return rule == rules().constEnd() ? QString() : expected(*rule, width, isFrench(language));
}

FieldDamage checkWorkRecord(QByteArrayView record) {
  // Cut to what is there, so a record under three bytes matches no type instead of being read past
  // its end.
  const QByteArrayView type = record.first(std::min<qsizetype>(3, record.size()));
  const WorkLayout* layout = type == "915" ? &rctLayout() : type == "190" ? &slipLayout() : type == "391" ? &sumsLayout() : nullptr;
  if (!layout) return {};
  for (const WorkField& f : layout->fields) {
    // Offsets only grow, so the first field that does not fit ends the loop. A summary of 432
    // bytes stops at SUMS:VEMBAFILLER, which starts at offset 432.
    if (f.offset + f.length > record.size()) break;  // beyond the return record (the summary's own tail)
    const auto rule = rules().constFind(QString::fromLatin1(f.name));
    if (rule == rules().constEnd()) continue;
    const QByteArrayView value = record.sliced(f.offset, f.length);
    if (fits(*rule, value)) continue;
    // The bytes are copied because record is only a view, and the result may outlive the buffer
    // behind it.
    return {QString::fromLatin1(f.name), value.toByteArray()};
  }
  return {};
}

}  // namespace t4e::filing
