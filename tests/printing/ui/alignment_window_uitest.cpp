// FnAlignment: the values as an operator types or spins them, the three buttons
// and the 9-character result, in both languages.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "printing/ui/alignment_window.h"
#include "shell/language.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

// Drives the window through its widgets and reads the outcome from result9(). Nine characters: 1
// for data or 0 for a test, then four digits each for x and y, which are 3000 plus the change in
// thousandths of an inch.
class AlignmentWindowTest : public QObject {
  Q_OBJECT

  static QStringList labelTexts(const QWidget& w) {
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>()) out << l->text();
    return out;
  }

 private slots:
  // Runs after each test and each data row, a failed one too, so the French texts of one test
  // can't reach the next.
  void cleanup() { applyLanguage(0); }

  void startsAtZeroWithSignedHundredths() {
    AlignmentWindow w;
    w.show();
    QCOMPARE(w.windowTitle(), QString("Alignment - Change in Inches"));
    QCOMPARE(w.xEntry()->text(), QString("+0.00"));
    QCOMPARE(w.xEntry()->minimum(), -1.0);
    QCOMPARE(w.xEntry()->maximum(), 1.0);
    QCOMPARE(w.yEntry()->singleStep(), 0.01);
    // Before a button is pressed the result already reads as a cancel.
    QCOMPARE(w.result9(), QString("Cancel"));
    QCOMPARE(w.testButton()->text(), QString("Print &Xs && 9s"));
    QVERIFY(labelTexts(w).contains("Do not use cumulative values"));
    QVERIFY(labelTexts(w).contains("Left\nRight (+)"));
    QVERIFY(labelTexts(w).contains("Up\nDown (+)"));
  }

  void theButtonsGiveTheResult_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<bool>("test");
    QTest::addColumn<QString>("result");
    QTest::newRow("a test, no change") << "0" << "0" << true << "030003000";
    // x is 3000 + 250 = 3250, y stays 3000, and the leading 1 stands for data.
    QTest::newRow("a quarter inch right, data") << "0.25" << "0" << false << "132503000";
    QTest::newRow("an inch up") << "0" << "-1" << true << "030002000";
    QTest::newRow("typed with a sign") << "+0.10" << "-0.05" << true << "031002950";
    // Typing is refused key by key, not clamped: "1.5" loses its 5 and gives 1.00, so 4000; "-3"
    // loses its 3, and the lone sign falls back to 0, so 3000 where clamping would give 2000.
    QTest::newRow("beyond an inch is not taken") << "1.5" << "-3" << false << "140003000";
  }
  void theButtonsGiveTheResult() {
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(bool, test);
    QFETCH(QString, result);
    AlignmentWindow w;
    w.show();
    for (auto [box, value] : {std::pair{w.xEntry(), x}, std::pair{w.yEntry(), y}}) {
      // The typed text must replace the shown "+0.00", not be added to it.
      box->selectAll();
      QTest::keyClicks(box, value);  // typed, not yet taken: the button takes it
    }
    QTest::mouseClick(test ? w.testButton() : w.dataButton(), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(w.result9(), result);
  }

  void spinningStepsByAHundredth() {
    AlignmentWindow w;
    w.show();
    w.xEntry()->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(w.xEntry(), Qt::Key_Up);
    QTest::keyClick(w.yEntry(), Qt::Key_Down);
    QCOMPARE(w.xEntry()->text(), QString("+0.03"));
    QCOMPARE(w.yEntry()->text(), QString("-0.01"));
    QTest::mouseClick(w.dataButton(), Qt::LeftButton);
    // Three steps up give 3030, one step down from zero gives 2990.
    QCOMPARE(w.result9(), QString("130302990"));
  }

  void cancelAndEscapeGiveCancel() {
    for (bool escape : {false, true}) {
      AlignmentWindow w;
      w.show();
      // A change is entered first, to show that leaving by either way drops it.
      w.xEntry()->setValue(0.5);
      if (escape) QTest::keyClick(&w, Qt::Key_Escape);
      else QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
      QCOMPARE(w.result9(), QString("Cancel"));
      QCOMPARE(w.choice().kind, report::AlignmentChoice::Cancel);
    }
  }

  void frenchTexts() {
    // The language is set before the window is built, and the texts are read without showing it.
    applyLanguage(1);
    AlignmentWindow w;
    QCOMPARE(w.windowTitle(), QString("Alignement - Modification en pouces"));
    QCOMPARE(w.testButton()->text(), QString("Imprimer des &X et des 9"));
    QCOMPARE(w.dataButton()->text(), QString("Imprimer &données"));
    QCOMPARE(w.cancelButton()->text(), QString("&Annuler"));
    QVERIFY(labelTexts(w).contains("Ne pas utiliser des valeurs cumulatives"));
    QVERIFY(labelTexts(w).contains("Gauche\nDroite (+)"));
    QVERIFY(labelTexts(w).contains("En haut\nEn bas (+)"));
  }
};

QTEST_MAIN(AlignmentWindowTest)
#include "alignment_window_uitest.moc"
