/*
 * Checks that the conversion of a return work file refuses a field that does not fit its layout
 * and accepts changes to free text. Fixture files are cut into records of fixed length, whose
 * first three bytes select the layout and so the fields that may be broken. Most of the work
 * happens in memory: bytes are changed at a field's offset, converted, and the outcome is compared
 * with the place and value that were changed. The last test takes the path through real files, to
 * check the full message and that no XML file remains.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <random>

#include "filing/filing_support.h"
#include "filing/work_records.h"
#include "filing/xml_return.h"
#include "test_support.h"

using namespace t4e::filing;

namespace {

const QByteArray kRef = "48151623";

// Converts in memory and keeps only the outcome; the XML written to the buffer is dropped. The
// input is copied because QBuffer wants a byte array it may modify.
XmlOutcome convert(const QByteArray& work) {
  QByteArray input = work;
  QBuffer in(&input);
  in.open(QIODevice::ReadOnly);
  QByteArray output;
  QBuffer out(&output);
  out.open(QIODevice::WriteOnly);
  return convertReturn(in, out, kRef);
}

// Whatever is neither "915" nor "190" gets the summary layout, so callers must sort out other
// record types beforehand.
const WorkLayout& layoutOfType(const QByteArray& type) {
  return type == "915" ? rctLayout() : type == "190" ? slipLayout() : sumsLayout();
}

// The result refers into the layout and is valid only as long as that is. An unknown name throws,
// so a misspelt entry in the table below fails the test instead of testing nothing.
const WorkField& fieldNamed(const WorkLayout& layout, const char* name) {
  for (const WorkField& f : layout.fields)
    if (qstrcmp(f.name, name) == 0) return f;
  throw std::runtime_error(std::string("no field ") + name);
}

// What the return wants in its fields that are not free text, and bytes that
// break each: one put at a place of the field (Digits, Letters, Filler), or the
// whole field replaced (Code).
enum class Breaks { Digits, Letters, Filler, Code, BusinessNumber };
// The field name is a bare pointer and must outlive the table. The list of bad bytes is empty for
// BusinessNumber, where the test works out the byte from the place it hits.
struct Constrained {
  const char* field;
  Breaks kind;
  QList<QByteArray> bad;
};

// Built once and then left unchanged, which lets the mutation test keep pointers to its entries.
const std::vector<Constrained>& constrainedFields() {
  const QList<QByteArray> notDigits = {"A", " ", "-", "+", ".", "o", "\xe9"};
  const QList<QByteArray> notLetters = {"1", "-", "a", "*", "\xc9"};
  static const std::vector<Constrained> fields = [&] {
    std::vector<Constrained> v = {
        {"RCT:FEDDATATYPE", Breaks::Code, {"X", "1", "o"}},
        {"RCT:TRANSMITTERALPHA", Breaks::Code, {"MN", "mm", "  "}},
        {"RCT:TRANSMITTERNUMERIC", Breaks::Digits, notDigits},
        {"RCT:FEDTRANSMITTERTYPE", Breaks::Code, {"5", "0", "A"}},
        {"RCT:SUMMARYCOUNT", Breaks::Digits, notDigits},
        {"RCT:PROV", Breaks::Letters, notLetters},
        {"RCT:COUNTRY_CODE", Breaks::Letters, notLetters},
        {"RCT:TECHPHONE", Breaks::Digits, notDigits},
        {"RCT:LANGCODE", Breaks::Code, {"e", "X", " ", "1"}},
        {"RCT:FILLER", Breaks::Filler, {"A", "-", "x"}},
        {"SLIP:PROV", Breaks::Letters, notLetters},
        {"SLIP:COUNTRY_CODE", Breaks::Letters, notLetters},
        {"SLIP:SIN_1", Breaks::Digits, notDigits},
        {"SLIP:REMITTANCENUMBER", Breaks::BusinessNumber, {}},
        {"SLIP:REPORTCODE", Breaks::Code, {"X", "0", "o"}},
        {"SLIP:AMENDMENTCODE", Breaks::Digits, notDigits},
        {"SLIP:FILLER", Breaks::Filler, {"A", "-", "x"}},
        {"SUMS:REMITTANCENUMBER", Breaks::BusinessNumber, {}},
        {"SUMS:SLIPPROV", Breaks::Letters, notLetters},
        {"SUMS:SLIPCOUNTRY_CODE", Breaks::Letters, notLetters},
        {"SUMS:ACCTGPHONE", Breaks::Digits, notDigits},
        {"SUMS:YEAR", Breaks::Digits, notDigits},
        {"SUMS:NUMBERSLIPS", Breaks::Digits, notDigits},
        {"SUMS:REPORTCODE", Breaks::Digits, notDigits},
        {"SUMS:FILLER_01", Breaks::Filler, {"A", "-"}},
    };
    // The joined name is a temporary that is gone after the statement, so it is duplicated. The
    // copies are never freed, since the static table uses them until the program ends.
    for (const char* amount : {"T4E_07_REPAYMENTRATE", "T4E_14_TOTALBENEFITSPAID", "T4E_15_REGULARBENEFITS",
                               "T4E_17_EMPLOYMENTBENEFITS", "T4E_20_TUITIONTAXABLE", "T4E_21_TUITIONNONTAXABLE",
                               "T4E_22_INCOMETAX", "T4E_23_INCOMETAXQUE", "NOTECODE01", "NOTEAMT01", "NOTECODE06",
                               "NOTEAMT06"})
      v.push_back({qstrdup(qPrintable(QString("SLIP:") + amount)), Breaks::Digits, notDigits});
    for (const char* amount : {"T4E_14_TOTALBENEFITSPAID", "T4E_22_INCOMETAX", "T4E_24_NONRESIDENTTAX",
                               "T4E_21_TUITIONNONTAXABLE"})
      v.push_back({qstrdup(qPrintable(QString("SUMS:") + amount)), Breaks::Digits, notDigits});
    return v;
  }();
  return fields;
}

struct WorkFile {
  QString name;
  QByteArray bytes;
  // Whole records only: the division drops an incomplete one at the end.
  int records() const { return int(bytes.size() / kReturnRecordLength); }
  QByteArray type(int r) const { return bytes.mid(qsizetype(r) * kReturnRecordLength, 3); }
};

std::vector<WorkFile> fixtures() {
  std::vector<WorkFile> v;
  for (const char* name : {"no_amounts.ret", "box24_escaping.ret", "two_payers.ret"})
    v.push_back({name, fileBytes(fixture(name))});
  return v;
}

}  // namespace

// The work files the filing run writes, and every change of their free text, pass.
TEST(WorkFieldCheck, SoundWorkFilesAndChangedNamesPass) {
  for (const WorkFile& w : fixtures()) {
    SCOPED_TRACE(w.name.toStdString());
    // A fixture that came back empty would otherwise skip the loop over its records.
    ASSERT_GT(w.records(), 0);
    EXPECT_TRUE(convert(w.bytes).ok()) << convert(w.bytes).text(0).toStdString();
    QByteArray renamed = w.bytes;
    for (int r = 0; r < w.records(); ++r) {
      if (w.type(r) != "190") continue;
      const WorkField& surname = fieldNamed(slipLayout(), "SLIP:SURNAME_1");
      // Four bytes replace four, so the record length and all later offsets stay as they were.
      renamed.replace(qsizetype(r) * kReturnRecordLength + surname.offset, 4, "Qz9-");
    }
    EXPECT_TRUE(convert(renamed).ok()) << convert(renamed).text(0).toStdString();
  }
}

// A few hundred work files, each with one field that no longer fits its layout:
// each is refused, naming the record, the field and what it holds.
TEST(WorkFieldCheck, EveryMutatedFieldIsRefusedNamingRecordFieldAndValue) {
  const std::vector<WorkFile> files = fixtures();
  // The fixed seed makes a failure repeatable with the same standard library; the distribution may
  // give other numbers with another one.
  std::mt19937 random(20121231);
  auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  int tried = 0;
  while (tried < 400) {
    const WorkFile& w = files[size_t(pick(int(files.size())))];
    const int r = pick(w.records());
    const QByteArray type = w.type(r);
    // Records of other types are passed over without counting as a try, as layoutOfType would take
    // them for summaries.
    if (type != "915" && type != "190" && type != "391") continue;
    std::vector<const Constrained*> candidates;
    // The prefix in the field name ties each entry to its layout, so a record is only broken in
    // fields it has.
    for (const Constrained& c : constrainedFields())
      if (QByteArray(c.field).startsWith(type == "915" ? "RCT:" : type == "190" ? "SLIP:" : "SUMS:"))
        candidates.push_back(&c);
    const Constrained& c = *candidates[size_t(pick(int(candidates.size())))];
    const WorkField& f = fieldNamed(layoutOfType(type), c.field);
    // Starts from the bytes already there, so that all kinds but Code change a single byte and
    // leave the rest sound.
    QByteArray value = w.bytes.mid(qsizetype(r) * kReturnRecordLength + f.offset, f.length);
    switch (c.kind) {
      // Padding fills up a short code, but a code longer than the field would not be cut and would
      // shift the records behind it. The table must therefore hold no bad code longer than its
      // field.
      case Breaks::Code: value = c.bad[pick(int(c.bad.size()))].leftJustified(f.length, ' '); break;
      case Breaks::BusinessNumber: {
        const int at = pick(15);
        // Places 9 and 10 hold letters, so they need a wrong letter; the other thirteen want
        // digits, and any letter breaks them. For example, 3 puts a "B" among the leading digits,
        // and 10 an "X" in the second letter's place.
        value[at] = at == 9 || at == 10 ? 'X' : 'B';
        break;
      }
      // Only the first byte of the chosen entry is used, so the bad entries of these kinds must
      // not be empty.
      default: value[pick(f.length)] = c.bad[pick(int(c.bad.size()))][0]; break;
    }
    QByteArray mutated = w.bytes;
    mutated.replace(qsizetype(r) * kReturnRecordLength + f.offset, f.length, value);
    if (mutated == w.bytes) continue;  // the byte put was the one there
    ++tried;
    SCOPED_TRACE(testing::Message() << w.name.toStdString() << " record " << r + 1 << " " << c.field << " \""
                                    << value.toStdString() << "\"");
    const XmlOutcome o = convert(mutated);
    ASSERT_EQ(o.result, XmlOutcome::Damaged);
    EXPECT_EQ(o.damage, XmlOutcome::FieldDoesNotFit);
    // Records are counted from 0 here and from 1 in the outcome.
    EXPECT_EQ(o.record, r + 1);
    EXPECT_EQ(o.field.toStdString(), c.field);
    // The outcome carries the whole field, with its sound bytes too, not just the byte that broke
    // it.
    EXPECT_EQ(o.fieldValue, value);
  }
}

// The message names the work file, the record, the field and what it holds, and
// the converter leaves no XML file.
TEST(WorkFieldCheck, ADamagedSinIsToldAndNoReturnIsWritten) {
  ScratchDir dir;
  QByteArray work = fileBytes(fixture("two_payers.ret"));
  const WorkField& sin = fieldNamed(slipLayout(), "SLIP:SIN_1");
  // An offset of one record length reaches the second record, which the message calls record 2.
  // The new value has nine bytes like the field, and its two wrong bytes, "A" and "-", still give
  // one message.
  work.replace(kReturnRecordLength + sin.offset, sin.length, "64A39-581");
  ASSERT_TRUE(writeFileBytes(dir.file("work"), work));
  const XmlOutcome o = RevCanMakeT4EXML(dir.file("work"), dir.file("r.xml"), kRef);
  EXPECT_EQ(o.text(0).toStdString(),
            ("The return work file " + dir.file("work") +
             " is damaged: record 2, field SLIP:SIN_1, holds \"64A39-581\" where the layout wants 9 digits.\n"
             "No return was written.").toStdString());
  EXPECT_FALSE(QFile::exists(dir.file("r.xml")));
}
