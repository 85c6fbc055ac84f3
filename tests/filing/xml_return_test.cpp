#include <gtest/gtest.h>

#include <QBuffer>

#include "filing/filing_support.h"
#include "filing/return_records.h"
#include "filing/xml_return.h"
#include "test_support.h"

using namespace t4e::filing;

namespace {

const QByteArray kRef = "48151623";

// A device that accepts `room` bytes and then fails, like a disk that fills up.
class FillingDevice : public QIODevice {
 public:
  explicit FillingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 len) override {
    if (len > room_) {
      setErrorString("No space left on device");
      return -1;
    }
    room_ -= len;
    return len;
  }
 private:
  qint64 room_;
};

struct NoCodes : CodeLookup {
  std::optional<QString> abbreviation(int32_t) const override { return std::nullopt; }
};

}  // namespace

// Hand-made work files and the documents derived from the layouts by hand:
// no amounts, a zero business number, a recipient number of zeros, repayment
// rates 0 and 30, a transmitter without second name line and e-mail (no_amounts);
// box 24 alone, "&", "<", ">", quotes and a typed entity, accented letters kept
// as Windows-1252 bytes (box24_escaping); two payers with every amount group, a
// repeated other-information box and a record of an unknown type (two_payers).
TEST(XmlReturn, ConvertsWorkFilesToTheDocumentByteForByte) {
  ScratchDir dir;
  for (const char* name : {"no_amounts", "box24_escaping", "two_payers"}) {
    SCOPED_TRACE(name);
    const QString out = dir.file(QString(name) + ".xml");
    const XmlOutcome o = RevCanMakeT4EXML(fixture(QString(name) + ".ret"), out, kRef);
    ASSERT_TRUE(o.ok()) << o.text(0).toStdString();
    const QByteArray got = fileBytes(out);
    const QByteArray want = fileBytes(fixture(QString(name) + ".xml"));
    ASSERT_FALSE(want.isEmpty());
    if (got != want) {
      const QList<QByteArray> g = got.split('\n'), w = want.split('\n');
      for (qsizetype i = 0; i < std::min(g.size(), w.size()); ++i)
        ASSERT_EQ(g[i].toStdString(), w[i].toStdString()) << "line " << i + 1;
      ASSERT_EQ(g.size(), w.size());
    }
    EXPECT_EQ(xmllintErrors(out), "");
  }
  // Only the finished documents are left: no temporary file beside them.
  EXPECT_EQ(filesIn(dir.path()),
            QStringList({"box24_escaping.xml", "no_amounts.xml", "two_payers.xml"}));
}

TEST(XmlReturn, OnlyTransmitterRecordGivesTheT619BlockAlone) {
  ScratchDir dir;
  QByteArray work = fileBytes(fixture("no_amounts.ret")).left(kReturnRecordLength);
  ASSERT_TRUE(writeFileBytes(dir.file("TERCTTAX.001"), work));
  ASSERT_TRUE(RevCanMakeT4EXML(dir.file("TERCTTAX.001"), dir.file("r.xml"), kRef).ok());
  const QByteArray xml = fileBytes(dir.file("r.xml"));
  EXPECT_TRUE(xml.endsWith("   </T619>\r\n</Submission>\r\n"));
  EXPECT_FALSE(xml.contains("<Return>"));
  EXPECT_EQ(xmllintErrors(dir.file("r.xml")), "");
}

// The work file's 250-character line of the old format is not applied: an e-mail
// address whose escaping makes a longer line is written whole, so the document
// stays well-formed.
TEST(XmlReturn, LongEscapedLinesAreWrittenWhole) {
  ScratchDir dir;
  TransmitterRecord t = buildTransmitterRecord(nullptr, NoCodes());
  t.setText(Rct::TECHEMAIL, QString(60, '\''));
  ASSERT_TRUE(writeFileBytes(dir.file("w"), t.bytes()));
  ASSERT_TRUE(RevCanMakeT4EXML(dir.file("w"), dir.file("r.xml"), kRef).ok());
  const QByteArray xml = fileBytes(dir.file("r.xml"));
  const QByteArray line = "         <cntc_email_area>" + QByteArray(60 * 6, 'x').replace("xxxxxx", "&apos;") +
                          "</cntc_email_area>\r\n";
  EXPECT_TRUE(xml.contains(line));
  EXPECT_EQ(xmllintErrors(dir.file("r.xml")), "");
}

TEST(XmlReturn, CancelledOrDamagedConversionLeavesNoFileUnderTheName) {
  ScratchDir dir;
  const QByteArray good = fileBytes(fixture("two_payers.ret"));
  const QByteArray transmitter = good.left(kReturnRecordLength);
  const QByteArray slip = good.mid(kReturnRecordLength, kReturnRecordLength);
  const QByteArray summary = good.mid(3 * kReturnRecordLength, kReturnRecordLength);
  struct Case {
    const char* what;
    QByteArray work;
    XmlOutcome::Result result;
    XmlOutcome::Damage damage;
  };
  const Case cases[] = {
      {"cut short", good.left(good.size() - 10), XmlOutcome::Damaged, XmlOutcome::NotWholeRecords},
      {"empty", {}, XmlOutcome::Damaged, XmlOutcome::NoTransmitterFirst},
      {"slip first", slip + transmitter + summary, XmlOutcome::Damaged, XmlOutcome::NoTransmitterFirst},
      {"two transmitters", transmitter + slip + summary + transmitter, XmlOutcome::Damaged,
       XmlOutcome::SecondTransmitter},
      {"summary alone", transmitter + summary, XmlOutcome::Damaged, XmlOutcome::SummaryWithoutSlips},
      {"slips without summary", transmitter + slip + summary + slip, XmlOutcome::Damaged,
       XmlOutcome::SlipsWithoutSummary},
      // A NUL in a count would have reached the document, which no reader accepts.
      {"a control character", transmitter + QByteArray(slip).replace(40, 1, QByteArray(1, '\0')) + summary,
       XmlOutcome::Damaged, XmlOutcome::NotText},
      {"a byte without a character", transmitter + QByteArray(slip).replace(40, 1, "\x81") + summary,
       XmlOutcome::Damaged, XmlOutcome::NotText},
  };
  const QString xml = dir.file("T4E-2012-48151623-001.xml");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeFileBytes(dir.file("TERCTTAX.001"), c.work));
    ASSERT_TRUE(writeFileBytes(xml, "an earlier return"));  // deleted first, never kept
    const XmlOutcome o = RevCanMakeT4EXML(dir.file("TERCTTAX.001"), xml, kRef);
    EXPECT_EQ(o.result, c.result);
    EXPECT_EQ(o.damage, c.damage);
    EXPECT_TRUE(o.text(0).endsWith("No return was written."));
    EXPECT_TRUE(o.text(1).endsWith(QString::fromUtf8("Aucune déclaration n'a été écrite.")));
    EXPECT_EQ(filesIn(dir.path()), QStringList({"TERCTTAX.001"}));
  }

  // Cancel from the progress callback, after the first record.
  ASSERT_TRUE(writeFileBytes(dir.file("TERCTTAX.001"), good));
  int64_t seenTotal = 0;
  const XmlOutcome o = RevCanMakeT4EXML(dir.file("TERCTTAX.001"), xml, kRef,
                                        [&](int64_t, int64_t total) { seenTotal = total; return false; });
  EXPECT_EQ(o.result, XmlOutcome::Cancelled);
  EXPECT_EQ(seenTotal, 7);
  EXPECT_EQ(o.text(0), "The conversion was cancelled.\nNo return was written.");
  EXPECT_EQ(filesIn(dir.path()), QStringList({"TERCTTAX.001"}));

  // A missing work file.
  const XmlOutcome missing = RevCanMakeT4EXML(dir.file("TERCTTAX.009"), xml, kRef);
  EXPECT_EQ(missing.result, XmlOutcome::CannotRead);
  EXPECT_TRUE(missing.text(0).contains("TERCTTAX.009"));
}

TEST(XmlReturn, AFailedWriteStopsWithTheFileLayersMessage) {
  ScratchDir dir;
  QFile work(fixture("two_payers.ret"));
  ASSERT_TRUE(work.open(QIODevice::ReadOnly));
  FillingDevice full(100);
  const XmlOutcome o = convertReturn(work, full, kRef);
  EXPECT_EQ(o.result, XmlOutcome::WriteFailed);
  EXPECT_EQ(o.status.message, t4e::msg::RecordInsertError);
  EXPECT_EQ(o.text(0),
            "An error was experienced during the creation of a record.\nFile: OutputXML\n"
            "Error: No space left on device.\nNo return was written.");

  // A directory that is not there: the name is refused before anything is read.
  const XmlOutcome denied = RevCanMakeT4EXML(fixture("two_payers.ret"), dir.file("gone/r.xml"), kRef);
  EXPECT_EQ(denied.result, XmlOutcome::Refused);
  EXPECT_EQ(denied.text(0).toStdString(),
            ("The XML file " + dir.file("gone/r.xml") + " cannot be written: its folder " + dir.file("gone") +
             " does not exist.\nNo return was written.").toStdString());
  EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}

TEST(XmlReturn, ReportsProgressOverTheRecords) {
  QFile work(fixture("two_payers.ret"));
  ASSERT_TRUE(work.open(QIODevice::ReadOnly));
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  std::vector<int64_t> done;
  ASSERT_TRUE(convertReturn(work, out, kRef, [&](int64_t d, int64_t t) {
    EXPECT_EQ(t, 7);
    done.push_back(d);
    return true;
  }).ok());
  EXPECT_EQ(done, std::vector<int64_t>({7}));
  EXPECT_EQ(out.data(), fileBytes(fixture("two_payers.xml")));
}
