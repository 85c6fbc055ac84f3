/*
 * Turns a return work file into the XML document and words the outcome for the operator.
 * RevCanMakeT4EXML checks the file names and opens both files; convertReturn then reads one record
 * at a time, checks it and hands it to writeT619, writeSlip or writeSummary. These send their
 * elements through Lines, which buffers the text and remembers a failed write. The same three
 * writers, run on a Lines without a device, tell which mandatory elements would be empty, so a
 * change to them alters both the document and that answer.
 */
#include "filing/xml_return.h"

#include <QFile>
#include <sys/stat.h>
#include <initializer_list>
#include <string>

#include "filing/work_field_check.h"
#include "filing/work_records.h"
#include "records/cp1252.h"
#include "records/file_messages.h"
#include "shell/output_rule.h"
#include "shell/save_file.h"

namespace t4e::filing {

namespace {

constexpr int kProgressEvery = 256;  // records between two progress reports
constexpr int kFlushAt = 1 << 16;    // bytes kept before they are written
constexpr char kBlanks[] = "                ";  // the deepest indentation, 15

// "&" first, so the entities put in are not escaped again: one pass that puts
// each entity in place of its character gives exactly that.
const char* entityOf(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '"': return "&quot;";
    case '>': return "&gt;";
    case '\'': return "&apos;";
    default: return nullptr;
  }
}

// Copies the value in runs: when a character needs an entity, the run before it goes out first,
// then the entity. For "A&B", i = 1 appends "A" and the entity and sets run to 2; the append after
// the loop adds "B".
void appendEscaped(std::string& out, QByteArrayView value) {
  qsizetype run = 0;  // start of the characters not yet copied
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (const char* entity = entityOf(value[i])) {
      out.append(value.data() + run, size_t(i - run));
      out.append(entity);
      run = i + 1;
    }
  }
  out.append(value.data() + run, size_t(value.size() - run));
}

QByteArrayView withoutTrailingBlanks(QByteArrayView s) {
  qsizetype end = s.size();
  while (end > 0 && s.at(end - 1) == ' ') --end;
  return s.first(end);
}

// An optional value counts as blank when it is empty, all blanks, or "0" over the
// whole width of its field.
bool blankOptional(QByteArrayView field) {
  // Both flags start true, so an empty field counts as blank. "000" and "   " are blank too, but
  // "0 " mixes the two and is kept.
  bool allBlank = true, allZero = true;
  for (char c : field) {
    allBlank = allBlank && c == ' ';
    allZero = allZero && c == '0';
  }
  return allBlank || allZero;
}

// 000001000 -> "10.00", 000000050 -> "0.50": at least one digit before the point.
QByteArrayView plainAmount(int64_t cents, char (&text)[24]) {
  // The digits go in from the end of the buffer backwards: 123456 puts 6, 5, the point, then 4, 3,
  // 2, 1, which reads "1234.56". A 64-bit number has at most 20 digits, so with the point 21 of
  // the 24 characters are enough.
  char* end = text + sizeof(text);
  char* p = end;
  // The amount must not be negative, as it would become a huge number here; Lines::amount passes
  // on only amounts above zero.
  uint64_t m = uint64_t(cents);
  *--p = char('0' + m % 10);
  m /= 10;
  *--p = char('0' + m % 10);
  m /= 10;
  *--p = '.';
  do {
    *--p = char('0' + m % 10);
    m /= 10;
  } while (m > 0);
  // The view points into the caller's array and is valid only as long as that array is.
  return QByteArrayView(p, end - p);
}

// The lines of the document, each in one of four shapes: raw text, open tag,
// close tag, element. Writes are buffered and every one is checked; after a
// failure nothing more is written and failed() tells. Without a device, nothing
// is written at all: the lines only note the mandatory elements that would be
// empty (what the return check reports).
class Lines {
 public:
  // The extra 4096 bytes make room for the line that crosses kFlushAt, so that it need not make
  // the buffer grow.
  explicit Lines(QIODevice& out) : out_(&out) { buffer_.reserve(kFlushAt + 4096); }
  explicit Lines(std::vector<const char*>* emptyMandatory) : empty_(emptyMandatory) {}

  void raw(QByteArrayView text) {
    if (!out_) return;
    const QByteArrayView t = withoutTrailingBlanks(text);
    buffer_.append(t.data(), size_t(t.size()));
    endLine();
  }
  void open(const char* tag, int level) {
    if (!out_) return;
    indent(level);
    buffer_ += '<';
    buffer_ += tag;
    buffer_ += '>';
    endLine();
  }
  void close(const char* tag, int level) {
    if (!out_) return;
    indent(level);
    buffer_ += "</";
    buffer_ += tag;
    buffer_ += '>';
    endLine();
  }
  // Trailing blanks of the value are dropped, leading blanks stay.
  void mandatory(const char* tag, int level, QByteArrayView value) {
    // The blanks go before the test, so a field of nothing but blanks counts as empty. With a
    // device such an element is still written, with nothing between its tags.
    const QByteArrayView v = withoutTrailingBlanks(value);
    if (!out_) {
      // Only the pointer is kept. The tags passed in are string literals, so the list stays valid
      // after this object is gone.
      if (v.isEmpty() && empty_) empty_->push_back(tag);
      return;
    }
    indent(level);
    buffer_ += '<';
    buffer_ += tag;
    buffer_ += '>';
    appendEscaped(buffer_, v);
    buffer_ += "</";
    buffer_ += tag;
    buffer_ += '>';
    endLine();
  }
  void optional(const char* tag, int level, QByteArrayView field) {
    // The device is tested first because mandatory() would otherwise note an optional tag as a
    // missing one.
    if (out_ && !blankOptional(field)) mandatory(tag, level, field);
  }
  void amount(const char* tag, int level, int64_t cents) {
    // The array has to live until mandatory() has copied the digits into the buffer. An amount of
    // zero or less leaves no element.
    char text[24];
    if (out_ && cents > 0) mandatory(tag, level, plainAmount(cents, text));
  }
  bool writing() const { return out_ != nullptr; }

  // Has to be called once more at the end of a document: endLine writes only when 65536 bytes have
  // gathered, and no destructor writes the rest.
  bool flush() {
    if (!out_) return true;
    // A write that takes fewer bytes than it was given counts as failed. failed_ is not reset, so
    // later text is dropped and the output cannot go on after a gap.
    if (!failed_ && !buffer_.empty() && out_->write(buffer_.data(), qint64(buffer_.size())) != qint64(buffer_.size()))
      failed_ = true;
    // Cleared after a failure too, so the buffer does not keep growing while the current record is
    // finished.
    buffer_.clear();
    return !failed_;
  }
  bool failed() const { return failed_; }

 private:
  // The level must not exceed the length of kBlanks, because append copies that many characters
  // without looking for the end of the string.
  void indent(int level) { buffer_.append(kBlanks, size_t(level)); }
  void endLine() {
    buffer_ += "\r\n";
    if (buffer_.size() >= size_t(kFlushAt)) flush();
  }
  QIODevice* out_ = nullptr;
  std::vector<const char*>* empty_ = nullptr;
  std::string buffer_;
  bool failed_ = false;
};

struct Amount {
  const char* tag;
  int64_t cents;
};

// A group of amounts, written only when one of them is above zero.
void amountGroup(Lines& out, const char* group, int level, std::initializer_list<Amount> amounts) {
  // Amounts are not mandatory, so without a device there is nothing to note.
  if (!out.writing()) return;
  bool any = false;
  // All amounts are looked at before the open tag, which avoids an empty group. Amounts of 0, 2500
  // and 0 give the group with one element, "25.00".
  for (const Amount& a : amounts) any = any || a.cents > 0;
  if (!any) return;
  out.open(group, level);
  for (const Amount& a : amounts) out.amount(a.tag, level + 3, a.cents);
  out.close(group, level);
}

// Area code, then "###-####", from a 10-digit telephone field.
QByteArrayView areaCode(QByteArrayView phone) { return phone.first(3); }
QByteArray phoneNumber(QByteArrayView phone) {
  // "1234567890" gives "456-7890", next to the area code "123". Both functions need the full ten
  // characters, since sliced() and first() require their range to lie inside the view.
  return phone.sliced(3, 3).toByteArray() + '-' + phone.sliced(6, 4).toByteArray();
}

// The six optional lines of an address group, the same in the three blocks.
void writeAddress(Lines& out, const char* group, int level, QByteArrayView line1, QByteArrayView line2,
                  QByteArrayView city, QByteArrayView prov, QByteArrayView country,
                  QByteArrayView postalCode) {
  // The group's own tags are written even when all six lines are blank.
  out.open(group, level);
  out.optional("addr_l1_txt", level + 3, line1);
  out.optional("addr_l2_txt", level + 3, line2);
  out.optional("cty_nm", level + 3, city);
  out.optional("prov_cd", level + 3, prov);
  out.optional("cntry_cd", level + 3, country);
  out.optional("pstl_cd", level + 3, postalCode);
  out.close(group, level);
}

// The start tag of Submission runs over two raw lines, and its closing bracket stands at the end
// of the second. It stays open until convertReturn writes the end tag after the last record.
void writeHeader(Lines& out) {
  out.raw(R"(<?xml version="1.0" encoding="Windows-1252"?>)");
  out.raw(R"(<Submission xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")");
  out.raw(R"(xsi:noNamespaceSchemaLocation="layout-topologie.xsd">)");
}

void writeT619(Lines& out, const TransmitterRecord& r, const QByteArray& refId) {
  out.open("T619", 3);
  out.mandatory("sbmt_ref_id", 6, refId);
  out.mandatory("rpt_tcd", 6, r.view(Rct::FEDDATATYPE));
  // The two parts are joined in a temporary that lasts until mandatory() returns, long enough for
  // the view taken of it.
  out.mandatory("trnmtr_nbr", 6, r.field(Rct::TRANSMITTERALPHA) + r.field(Rct::TRANSMITTERNUMERIC));
  out.mandatory("trnmtr_tcd", 6, r.view(Rct::FEDTRANSMITTERTYPE));
  out.mandatory("summ_cnt", 6, r.view(Rct::SUMMARYCOUNT));
  out.mandatory("lang_cd", 6, r.view(Rct::LANGCODE));
  out.open("TRNMTR_NM", 6);
  out.mandatory("l1_nm", 9, r.view(Rct::NAME01));
  out.optional("l2_nm", 9, r.view(Rct::NAME02));
  out.close("TRNMTR_NM", 6);
  writeAddress(out, "TRNMTR_ADDR", 6, r.view(Rct::ADDR01), r.view(Rct::ADDR02), r.view(Rct::CITY),
               r.view(Rct::PROV), r.view(Rct::COUNTRY_CODE), r.view(Rct::POSTCODE));
  out.open("CNTC", 6);
  out.mandatory("cntc_nm", 9, r.view(Rct::TECHNAME));
  out.mandatory("cntc_area_cd", 9, areaCode(r.view(Rct::TECHPHONE)));
  out.mandatory("cntc_phn_nbr", 9, phoneNumber(r.view(Rct::TECHPHONE)));
  out.optional("cntc_email_area", 9, r.view(Rct::TECHEMAIL));
  out.close("CNTC", 6);
  out.close("T619", 3);
}

// The amount of the last of the six other-information pairs that has the box.
int64_t otherInformationAmount(const SlipRecord& r, int box) {
  // A later pair replaces an earlier one and is not added to it: box 18 with 500 in the first pair
  // and 700 in the third gives 700. A box that no pair has gives 0, which Lines::amount leaves
  // out. The step of 2 relies on code and amount fields alternating in the Slip enumeration.
  int64_t cents = 0;
  for (int i = 0; i < 6; ++i)
    if (r.number(Slip(int(Slip::NOTECODE01) + 2 * i)) == box) cents = r.number(Slip(int(Slip::NOTEAMT01) + 2 * i));
  return cents;
}

void writeSlip(Lines& out, const SlipRecord& r) {
  out.open("T4ESlip", 9);
  out.open("RCPNT_NM", 12);
  out.mandatory("snm", 15, r.view(Slip::SURNAME_1));
  out.optional("gvn_nm", 15, r.view(Slip::GIVEN_1));
  out.optional("init", 15, r.view(Slip::INITIAL_1));
  out.close("RCPNT_NM", 12);
  writeAddress(out, "RCPNT_ADDR", 12, r.view(Slip::ADDR_01), r.view(Slip::ADDR_02), r.view(Slip::CITY),
               r.view(Slip::PROV), r.view(Slip::COUNTRY_CODE), r.view(Slip::PCODE));
  out.mandatory("sin", 12, r.view(Slip::SIN_1));
  out.optional("rcpnt_nbr", 12, r.view(Slip::USER_ID));
  out.mandatory("bn", 12, r.view(Slip::REMITTANCENUMBER));
  out.mandatory("rpt_tcd", 12, r.view(Slip::REPORTCODE));
  out.optional("rpay_rt", 12, r.view(Slip::T4E_07_REPAYMENTRATE));
  out.optional("amd_rcd", 12, r.view(Slip::AMENDMENTCODE));
  amountGroup(out, "T4E_AMT", 12,
              {{"ben_pay_amt", r.number(Slip::T4E_14_TOTALBENEFITSPAID)},
               {"regu_oth_ben_amt", r.number(Slip::T4E_15_REGULARBENEFITS)},
               {"empt_supt_amt", r.number(Slip::T4E_17_EMPLOYMENTBENEFITS)},
               {"tx_tuit_amt", r.number(Slip::T4E_20_TUITIONTAXABLE)},
               {"non_tx_tuit_amt", r.number(Slip::T4E_21_TUITIONNONTAXABLE)},
               {"itx_ddct_amt", r.number(Slip::T4E_22_INCOMETAX)},
               {"qc_itx_ddct_amt", r.number(Slip::T4E_23_INCOMETAXQUE)}});
  // The group opens for any stored amount above zero, whatever its box.
  if (!out.writing()) return out.close("T4ESlip", 9);
  bool anyStored = false;
  for (int i = 0; i < 6; ++i) anyStored = anyStored || r.number(Slip(int(Slip::NOTEAMT01) + 2 * i)) > 0;
  if (anyStored) {
    out.open("OTH_INFO", 12);
    // This table fixes the order of the elements, whichever pair of the record holds a box. A box
    // that is not listed gets no element.
    const struct { const char* tag; int box; } others[] = {
        {"tx_xmpt_ben_amt", 18}, {"nr_tx_ddct_amt", 24}, {"opay_rpay_amt", 26},
        {"rev_itx_ddct_amt", 27}, {"rpay_amt", 30},      {"pay_con_rev_amt", 33},
        {"qmpb_amt", 35},         {"ppip_ben_pay_amt", 36}};
    for (const auto& o : others) out.amount(o.tag, 15, otherInformationAmount(r, o.box));
    out.close("OTH_INFO", 12);
  }
  out.close("T4ESlip", 9);
}

// The report type is passed in because it comes from the transmitter record: every summary of a
// document carries the code that stands in its T619 block.
void writeSummary(Lines& out, const SummaryRecord& r, const QByteArray& reportTypeCode) {
  out.open("T4ESummary", 9);
  out.open("PAYR_NM", 12);
  out.mandatory("l1_nm", 15, r.view(Sums::SLIPNAME_01));
  out.optional("l2_nm", 15, r.view(Sums::SLIPNAME_02));
  out.optional("l3_nm", 15, r.view(Sums::FILERNAME_03));
  out.close("PAYR_NM", 12);
  writeAddress(out, "PAYR_ADDR", 12, r.view(Sums::SLIPADDR_01), r.view(Sums::SLIPADDR_02),
               r.view(Sums::SLIPCITY), r.view(Sums::SLIPPROV), r.view(Sums::SLIPCOUNTRY_CODE),
               r.view(Sums::SLIPPCODE));
  out.open("CNTC", 12);
  out.mandatory("cntc_nm", 15, r.view(Sums::ACCTGNAME));
  out.mandatory("cntc_area_cd", 15, areaCode(r.view(Sums::ACCTGPHONE)));
  out.mandatory("cntc_phn_nbr", 15, phoneNumber(r.view(Sums::ACCTGPHONE)));
  out.close("CNTC", 12);
  out.mandatory("tx_yr", 12, r.view(Sums::YEAR));
  out.mandatory("slp_cnt", 12, r.view(Sums::NUMBERSLIPS));
  out.mandatory("bn", 12, r.view(Sums::REMITTANCENUMBER));
  out.mandatory("rpt_tcd", 12, reportTypeCode);
  // The list order is the order in the document. Here the tax boxes 22 and 23 come before the
  // tuition boxes 20 and 21, unlike on the slip.
  amountGroup(out, "T4E_TAMT", 12,
              {{"tot_ben_amt", r.number(Sums::T4E_14_TOTALBENEFITSPAID)},
               {"tot_regu_oth_amt", r.number(Sums::T4E_15_REGULARBENEFITS)},
               {"tot_empt_supt_amt", r.number(Sums::T4E_17_EMPLOYMENTBENEFITS)},
               {"tot_itx_amt", r.number(Sums::T4E_22_INCOMETAX)},
               {"tot_qc_itx_amt", r.number(Sums::T4E_23_INCOMETAXQUE)},
               {"tot_tx_tuit_amt", r.number(Sums::T4E_20_TUITIONTAXABLE)},
               {"non_tx_tuit_tamt", r.number(Sums::T4E_21_TUITIONNONTAXABLE)},
               {"tot_nr_tx_ddct_amt", r.number(Sums::T4E_24_NONRESIDENTTAX)}});
  out.close("T4ESummary", 9);
}

// Work records are text: a control character XML does not allow, or a byte
// without a Windows-1252 character, would reach the document and make it one no
// reader accepts.
bool isText(QByteArrayView record) {
  for (char c : record) {
    // A plain char may be signed. Without this cast an accented letter such as 0xE9 could be
    // negative and pass for a control character.
    const auto b = static_cast<unsigned char>(c);
    const bool allowedControl = b == '\t' || b == '\n' || b == '\r';
    if ((b < 0x20 && !allowedControl) || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
      return false;
  }
  return true;
}

XmlOutcome damaged(XmlOutcome::Damage d, int64_t record) {
  XmlOutcome o;
  o.result = XmlOutcome::Damaged;
  o.damage = d;
  o.record = record;
  return o;
}

// The same file under two names (a link, "./W" and "W"): one device and inode.
bool sameFile(const QString& a, const QString& b) {
  struct stat sa {}, sb {};
  // stat follows links, so a link and its target compare equal. When either name cannot be looked
  // up, such as an XML file that does not exist yet, the two count as different.
  if (stat(QFile::encodeName(a).constData(), &sa) != 0 || stat(QFile::encodeName(b).constData(), &sb) != 0)
    return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

XmlOutcome writeFailed(const QString& label, const QString& errorText) {
  XmlOutcome o;
  o.result = XmlOutcome::WriteFailed;
  o.status.message = msg::RecordInsertError;
  o.status.file = label;
  o.status.errorText = errorText;
  return o;
}

}  // namespace

// Reads the work device from its current position, holding one record at a time. Text may already
// have reached xml when a later record is refused, so the caller has to throw the output away
// unless the outcome is ok.
XmlOutcome convertReturn(QIODevice& work, QIODevice& xml, const QByteArray& refId, const Progress& progress) {
  const int64_t size = work.size();
  // The division rounds down, so the number reported is that of the incomplete record: 1000 bytes
  // are two records of 432 and 136 bytes over, which gives 3.
  if (size % kReturnRecordLength != 0) return damaged(XmlOutcome::NotWholeRecords, size / kReturnRecordLength + 1);
  const int64_t total = size / kReturnRecordLength;
  Lines out(xml);
  QByteArray reportTypeCode;
  bool returnOpen = false;
  for (int64_t n = 1; n <= total; ++n) {
    const QByteArray record = work.read(kReturnRecordLength);
    // The size was taken before the loop, so a short read means a read error or a file that has
    // become shorter since.
    if (record.size() != kReturnRecordLength) {
      XmlOutcome o;
      o.result = XmlOutcome::CannotRead;
      o.errorText = work.errorString();
      return o;
    }
    // These checks come before any output for the record, so a refused record adds nothing to the
    // document.
    if (!isText(record)) return damaged(XmlOutcome::NotText, n);
    if (const FieldDamage bad = checkWorkRecord(record); !bad.ok()) {
      XmlOutcome o = damaged(XmlOutcome::FieldDoesNotFit, n);
      o.field = bad.field;
      o.fieldValue = bad.value;
      return o;
    }
    const QByteArrayView type = QByteArrayView(record).first(3);
    // True when exactly one of the two holds. Record 1 of type "190" is a missing transmitter,
    // record 5 of type "915" a second one; record 1 of type "915" passes.
    if ((n == 1) != (type == "915"))
      return damaged(n == 1 ? XmlOutcome::NoTransmitterFirst : XmlOutcome::SecondTransmitter, n);
    if (type == "915") {
      const TransmitterRecord r(record);
      writeHeader(out);
      writeT619(out, r, refId);
      // Kept beyond this record, because the summaries that need it come later.
      reportTypeCode = r.field(Rct::FEDDATATYPE);
      returnOpen = false;
    } else if (type == "190") {
      // The first slip after the transmitter or after a summary opens a new block. The sequence
      // 915, 190, 190, 391, 190, 391 gives two Return elements, the first with two slips and the
      // second with one.
      if (!returnOpen) {
        out.open("Return", 3);
        out.open("T4E", 6);
        returnOpen = true;
      }
      writeSlip(out, SlipRecord(record));
    } else if (type == "391") {
      // With no block open there is nothing for the summary to close, and writing it would leave
      // end tags without start tags.
      if (!returnOpen) return damaged(XmlOutcome::SummaryWithoutSlips, n);
      writeSummary(out, SummaryRecord(record), reportTypeCode);
      out.close("T4E", 6);
      out.close("Return", 3);
      returnOpen = false;
    }
    // The buffer can be written out in the middle of a record, so a failure is asked for after
    // each one. Trouble with the last buffered part shows only at the final flush.
    if (out.failed()) return writeFailed("OutputXML", xml.errorString());
    // 600 records are reported at 256, 512 and 600. An empty function is tested before the call,
    // since calling it would throw. A false answer at the last record still cancels.
    if ((n % kProgressEvery == 0 || n == total) && progress && !progress(n, total)) {
      XmlOutcome o;
      o.result = XmlOutcome::Cancelled;
      return o;
    }
  }
  // An empty file passes the length test with zero records and does not enter the loop, so it is
  // caught here.
  if (total == 0) return damaged(XmlOutcome::NoTransmitterFirst, 1);
  if (returnOpen) return damaged(XmlOutcome::SlipsWithoutSummary, total);
  // Reached only when each Return has been closed, so this tag completes the document. The flush
  // after it writes what is still in the buffer.
  out.raw("</Submission>");
  if (!out.flush()) return writeFailed("OutputXML", xml.errorString());
  return {};
}

std::vector<const char*> emptyMandatoryElements(const TransmitterRecord& record, const QByteArray& submissionRefId) {
  std::vector<const char*> empty;
  // A pointer to the list selects the constructor without a device, which makes writeT619 collect
  // tags instead of writing.
  Lines lines(&empty);
  writeT619(lines, record, submissionRefId);
  return empty;
}

std::vector<const char*> emptyMandatoryElements(const SlipRecord& record) {
  std::vector<const char*> empty;
  Lines lines(&empty);
  writeSlip(lines, record);
  return empty;
}

// Pass the transmitter's report type code, as convertReturn does; otherwise rpt_tcd is judged by a
// value the document would not carry.
std::vector<const char*> emptyMandatoryElements(const SummaryRecord& record, const QByteArray& reportTypeCode) {
  std::vector<const char*> empty;
  Lines lines(&empty);
  writeSummary(lines, record, reportTypeCode);
  return empty;
}

XmlOutcome RevCanMakeT4EXML(const QString& workPath, const QString& xmlPath, const QByteArray& refId,
                            const Progress& progress) {
  // Has to stand before the removal below: with two names for one file, deleting the XML file
  // could delete the work file.
  if (sameFile(workPath, xmlPath)) {
    XmlOutcome o;
    o.result = XmlOutcome::SameFile;
    o.path = xmlPath;
    // errorText carries the work file's name here, which text() puts in as the second file of its
    // message.
    o.errorText = workPath;
    return o;
  }
  if (const OutputCheck rule = checkOutputFile(xmlPath, {workPath}); !rule.ok()) {
    XmlOutcome o;
    o.result = XmlOutcome::Refused;
    o.path = rule.path;
    o.errorText = rule.reason;
    return o;
  }
  // This happens before the work file is opened, so after a later failure no earlier document
  // stands under this name, and the old one is not brought back.
  if (QFile::exists(xmlPath) && !QFile::remove(xmlPath)) {
    XmlOutcome o = writeFailed("OutputXML", QFile(xmlPath).errorString());
    // writeFailed fills in the message for a failed write; a failed deletion needs its own.
    o.status.message = msg::DeleteError;
    o.path = xmlPath;
    return o;
  }
  QFile work(workPath);
  if (!work.open(QIODevice::ReadOnly)) {
    XmlOutcome o;
    o.result = XmlOutcome::CannotRead;
    o.path = workPath;
    o.errorText = work.errorString();
    return o;
  }
  SaveFile xml(xmlPath);
  if (!xml.openForWriting()) {
    XmlOutcome o = writeFailed(xmlPath, xml.problem());
    o.path = xmlPath;
    return o;
  }
  XmlOutcome o = convertReturn(work, xml, refId, progress);
  // The commit is tried only after a complete conversion. Its failure replaces the outcome, so the
  // next line discards the output as it does for a failed conversion.
  if (o.ok() && !xml.commit()) o = writeFailed(xmlPath, xml.problem());
  if (!o.ok()) xml.discard();
  // Damage and read errors concern the work file, the other outcomes the XML file. text() shows
  // this path.
  o.path = o.result == XmlOutcome::Damaged || o.result == XmlOutcome::CannotRead ? workPath : xmlPath;
  return o;
}

QString XmlOutcome::text(int language) const {
  const bool fr = isFrench(language);
  auto pick = [fr](const char* en, const char* french) { return QString::fromUtf8(fr ? french : en); };
  QString what;
  switch (result) {
    // Returns before the closing sentence, which would be untrue after a success.
    case Written: return {};
    case Cancelled: what = pick("The conversion was cancelled.", "La conversion a été annulée."); break;
    case CannotRead:
      // One arg() call fills both places at once, so a "%2" inside the file name is not taken for
      // a place to fill.
      what = pick("The return work file %1 could not be read: %2.",
                  "Le fichier de travail %1 n'a pu être lu : %2.").arg(path, errorText);
      break;
    case WriteFailed: what = messageLines(fileMessage(status, fr ? 1 : 0).text); break;
    case Refused:
      what = pick("The XML file %1 cannot be written: %2.", "Le fichier XML %1 ne peut être écrit : %2.")
                 .arg(path, errorText);
      break;
    case SameFile:
      what = pick("The XML file %1 is the return work file %2 itself; give the XML return another name.",
                  "Le fichier XML %1 est le fichier de travail %2 lui-même; donnez un autre nom à la "
                  "déclaration XML.")
                 .arg(path, errorText);
      break;
    case Damaged: {
      QString why;
      switch (damage) {
        case NotWholeRecords:
          why = pick("its length is not a whole number of 432-character records",
                     "sa longueur n'est pas un nombre entier d'enregistrements de 432 caractères");
          break;
        case NoTransmitterFirst:
          why = pick("it does not begin with the transmitter record",
                     "il ne commence pas par l'enregistrement du transmetteur");
          break;
        case SecondTransmitter:
          why = pick("record %1 is a second transmitter record",
                     "l'enregistrement %1 est un deuxième enregistrement de transmetteur").arg(record);
          break;
        case SummaryWithoutSlips:
          why = pick("summary record %1 has no slip before it",
                     "l'enregistrement sommaire %1 n'est précédé d'aucun feuillet").arg(record);
          break;
        case SlipsWithoutSummary:
          why = pick("it ends with slips that have no summary",
                     "il se termine par des feuillets sans sommaire");
          break;
        case FieldDoesNotFit: {
          // The stored bytes are Windows-1252 and are decoded for display. Trailing blanks are cut
          // from this copy only; the field's full width still goes to fieldRuleText below.
          QString value = cp1252::decode(fieldValue);
          while (value.endsWith(' ')) value.chop(1);
          // The record number fills %1 first, then one call fills the other three together. The
          // damaged value may contain percent signs, so nothing may be filled in after it.
          why = pick("record %1, field %2, holds \"%3\" where the layout wants %4",
                     "l'enregistrement %1, champ %2, contient « %3 » où la disposition demande %4")
                    .arg(record).arg(field, value, fieldRuleText(field, int(fieldValue.size()), language));
          break;
        }
        case NotText:
          why = pick("record %1 holds a character that is not text",
                     "l'enregistrement %1 contient un caractère qui n'est pas du texte").arg(record);
          break;
      }
      what = pick("The return work file %1 is damaged: %2.",
                  "Le fichier de travail %1 est endommagé : %2.").arg(path, why);
      break;
    }
  }
  return what + '\n' + pick("No return was written.", "Aucune déclaration n'a été écrite.");
}

}  // namespace t4e::filing
