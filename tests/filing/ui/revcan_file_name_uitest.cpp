/*
 * Drives the file name window with real mouse clicks and typed keys, and checks the name it builds
 * from a random number and a submission number. Each test makes a scratch directory first, then
 * stores a transmitter where it needs one, and only then builds the window, whose texts are read
 * straight after construction. The tests follow the window from its start values through a refused
 * OK to an accepted pair, a cancel, and the French captions.
 */
#include <QGroupBox>
#include <QTest>

#include "filing/ui/revcan_file_name.h"
#include "records/records.h"
#include "shell/language.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

void typeSubmission(RevCanFileName& w, const QString& digits) { typeOver(w.submissionEntry(), digits); }

// Titles come in the order findChildren gives them, so a caller that compares the whole list also
// pins the order of the group boxes.
QStringList groupTitles(const QWidget& w) {
  QStringList titles;
  for (const QGroupBox* g : w.findChildren<QGroupBox*>()) titles << g->title();
  return titles;
}

}  // namespace

class RevCanFileNameTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function, so the language 1 that a French case leaves behind does not
  // reach the next test.
  void init() { applyLanguage(0); }

  void opensWithTheTransmittersReturnTypeAndTheStartValues() {
    struct Case {
      const char* dataType;  // nullptr: no transmitter record
      int language;
      const char* shown;
    };
    // No record and the type "7" both show "Original", so an absent or unlisted type falls back to
    // the same text as "1". In language 1 that text stays "Original".
    const Case cases[] = {
        {nullptr, 0, "Original"}, {"1", 0, "Original"}, {"2", 0, "Amended"},   {"3", 0, "Cancelled"},
        {"7", 0, "Original"},     {"1", 1, "Original"}, {"2", 1, "Modifié"},   {"3", 1, "Annulé"},
    };
    for (const Case& c : cases) {
      UiScratch dir;
      // The record and the language have to be in place before the window is built below, because
      // nothing here asks it to refresh.
      if (c.dataType) storeTransmitter(c.dataType);
      applyLanguage(uint8_t(c.language));
      Session s;
      RevCanFileName w(s);
      QCOMPARE(w.returnType()->text(), QString::fromUtf8(c.shown));
      QCOMPARE(w.taxYear()->text(), QString("2012"));
      QCOMPARE(w.randomEntry()->text(), QString("1234 5678"));
      QCOMPARE(w.submissionEntry()->text(), QString("001"));
      QCOMPARE(w.shortName(), QString("T4E-2012-12345678-001.xml"));
      QVERIFY(w.randomEntry()->isReadOnly());
      QVERIFY(w.fileNameEntry()->isReadOnly());
    }
  }

  void okAtOnceMarksTheRandomNumberAndStays() {
    UiScratch dir;
    storeTransmitter("1");
    Session s;
    RevCanFileName w(s);
    showActive(w);
    QTest::mouseClick(w.okButton(), Qt::LeftButton);
    QVERIFY(w.isVisible());
    QVERIFY(!w.chosen());
    QVERIFY(RevCanFileName::highlighted(w.randomEntry()));
    QVERIFY(!RevCanFileName::highlighted(w.submissionEntry()));
    QCOMPARE(w.randomEntry()->palette().color(QPalette::Base), QColor(Qt::yellow));
    // The random number is what is marked, yet the focus goes to the submission number: the random
    // entry is read-only. The focus change may need the event loop, hence the retrying compare.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.submissionEntry()));
  }

  // "Click here" draws an 8-digit number into the name; the submission number is
  // written with leading zeros; a submission number of 0 is marked; a valid pair closes.
  void clickHereAndTheSubmissionNumberBuildTheName() {
    UiScratch dir;
    storeTransmitter("1");
    Session s;
    RevCanFileName w(s);
    showActive(w);
    QTest::mouseClick(w.clickHere(), Qt::LeftButton);
    const int32_t n = w.randomNumber();
    // The start value 12345678 also has eight digits but does not count as drawn, so a draw must
    // differ from it.
    QVERIFY(n >= 10000000 && n <= 99999999 && n != 12345678);
    const QString digits = QString::number(n);
    QCOMPARE(w.randomEntry()->text(), digits.left(4) + ' ' + digits.mid(4));
    // "T4E-2012-" takes places 0 to 8, so the eight digits of the random number start at place 9.
    QCOMPARE(w.shortName().mid(9, 8), digits);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.submissionEntry()));

    const QList<QPair<QString, QString>> typed = {{"7", "-007.xml"}, {"123", "-123.xml"}, {"12", "-012.xml"}};
    for (const auto& [keys, ending] : typed) {
      typeSubmission(w, keys);
      QCOMPARE(w.shortName(), "T4E-2012-" + digits + ending);
    }
    typeSubmission(w, "300");  // beyond 255: not taken
    QVERIFY(w.submissionEntry()->value() <= 255);

    typeSubmission(w, "0");
    QTest::mouseClick(w.okButton(), Qt::LeftButton);
    QVERIFY(w.isVisible());
    // With a number drawn, only the submission number is at fault, so the mark must be on that
    // entry alone.
    QVERIFY(RevCanFileName::highlighted(w.submissionEntry()));
    QVERIFY(!RevCanFileName::highlighted(w.randomEntry()));

    typeSubmission(w, "12");
    QTest::mouseClick(w.okButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    // The choice is the pair of random number and submission number, the latter as the plain
    // number 12; the padding to "012" belongs to the file name.
    QCOMPARE(w.chosen(), std::make_optional(std::make_pair(n, 12)));
    QCOMPARE(w.shortName(), "T4E-2012-" + digits + "-012.xml");
  }

  void cancelEndsWithoutAName() {
    UiScratch dir;
    Session s;
    RevCanFileName w(s);
    showActive(w);
    QTest::mouseClick(w.clickHere(), Qt::LeftButton);
    QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.chosen());
  }

  void theFrenchWindowKeepsTheCaptionsThatReadTheSame() {
    UiScratch dir;
    applyLanguage(1);
    Session s;
    RevCanFileName w(s);
    QCOMPARE(w.windowTitle(), QString("Nom du fichier de supports internet"));
    QCOMPARE(w.clickHere()->text(), QString("Cliquer ici"));
    QCOMPARE(w.cancelButton()->text(), QString("&Annuler"));
    QCOMPARE(w.okButton()->text(), QString("OK"));
    QCOMPARE(groupTitles(w), QStringList({"Data type", "Constant", "Variable", "XML"}));
    QStringList labels;
    for (const QLabel* l : w.findChildren<QLabel*>()) labels << l->text();
    for (const char* text : {"Transmitter record", "Genre de déclaration", "Année d'imposition",
                             "Numéro au hasard", "Numéro de submission", "Nom du fichier"})
      QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    QCOMPARE(w.helpTopic(), QString("XML_Federal.htm"));
  }
};

QTEST_MAIN(RevCanFileNameTest)
#include "revcan_file_name_uitest.moc"
