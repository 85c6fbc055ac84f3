#include <QApplication>
// FnSelectPrinterLabels: what it shows from section "Labels", its stock rules, the
// quantities it insists on, and what "&Continue" and "Cancel" leave in the file.
#include <QMessageBox>
#include <QTest>

#include "printing/label_settings.h"
#include "printing/ui/select_printer_labels.h"
#include "selection/job_codes.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

class SelectPrinterLabelsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { applyLanguage(0); }

  void showsTheStoredChoices() {
    UiScratch dir;
    QVERIFY(sharedSettings().write("Labels", {{"PayerT4E", "1"}, {"PayerQty", "3"}, {"SkipQty", "45"},
                                               {"FormType", "2"}, {"Printer", "Front"}, {"PaperTray", "2"}}));
    SelectPrinterLabels w(job::PayerLabels);
    w.show();
    QCOMPARE(w.windowTitle(), QString("Mailing Labels - Payer"));
    QCOMPARE(w.stockList()->count(), 2);
    QCOMPARE(w.stockList()->itemText(0), QString("Avery 05261 - 4\" x 1\""));
    QCOMPARE(w.stockList()->currentIndex(), 1);
    QVERIFY(w.slipsCheck()->isChecked());
    QVERIFY(!w.onFileCheck()->isChecked());
    QCOMPARE(w.extrasEntry()->value(), 3);
    QVERIFY(w.extrasEntry()->isEnabled());
    QCOMPARE(w.skipEntry()->value(), 15);  // 45 taken modulo the 30 labels of a sheet
    QCOMPARE(w.skipEntry()->maximum(), 29);
    QCOMPARE(w.printerField()->text(), QString("Front"));
    QCOMPARE(w.trayField()->text(), QString("Lower tray"));
    QCOMPARE(w.paperField()->text(), QString("Labels"));
  }

  // Recipients get no extras; another stock leaves the tray to the printer and
  // keeps the skip within its sheet. The window is English, the tray name French.
  void stockRulesForRecipients() {
    UiScratch dir;
    QVERIFY(sharedSettings().write("Labels", {{"RcptAll", "1"}, {"PayerQty", "5"}, {"SkipQty", "25"},
                                               {"FormType", "2"}, {"PaperTray", "4"}}));
    applyLanguage(1);
    SelectPrinterLabels w(job::RecipientLabels);
    w.show();
    QCOMPARE(w.windowTitle(), QString("Mailing Labels - Recipient"));
    QCOMPARE(w.continueButton()->text(), QString("&Continue"));
    QCOMPARE(w.extrasEntry()->value(), 0);
    QVERIFY(!w.extrasEntry()->isEnabled());
    QVERIFY(w.onFileCheck()->isChecked());
    QCOMPARE(w.trayField()->text(), QString("Alimentation manuelle"));
    QTest::keyClick(w.stockList(), Qt::Key_Up);  // an operator picks the first stock
    QCOMPARE(w.stockList()->currentIndex(), 0);
    QCOMPARE(w.trayField()->text(), QString("Choix automatique"));
    QCOMPARE(w.skipEntry()->maximum(), 19);
    QCOMPARE(w.skipEntry()->value(), 19);
    QTest::mouseClick(w.continueButton(), Qt::LeftButton);
    QCOMPARE(w.chosen(), 1);
    const IniFile ini = sharedSettings();
    QCOMPARE(ini.number("Labels", "FormType"), 1);
    QCOMPARE(ini.number("Labels", "PaperTray"), 265);
    QCOMPARE(ini.number("Labels", "RcptAll"), 1);
    QCOMPARE(ini.number("Labels", "RcptT4E"), 0);
    QCOMPARE(ini.number("Labels", "PayerQty"), 5);  // the payer keys stay the payer run's
  }

  void noQuantityIsRequiredInformationMissing() {
    UiScratch dir;
    SelectPrinterLabels w(job::PayerLabels);
    w.show();
    MessageBoxAnswers boxes({QMessageBox::Ok});
    QTest::mouseClick(w.continueButton(), Qt::LeftButton);
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().caption, QString("Required Information Missing"));
    QCOMPARE(boxes.last().text, QString("In order to print forms, you must\nchoose at least one copy to print."));
    QTRY_VERIFY(w.isEnabled());
    QVERIFY(w.isVisible());
    // The keyboard is back on the first choice, not lost with the disabled window.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.onFileCheck()));
    QVERIFY(!sharedSettings().contains("Labels", "FormType"));
    // Extras alone are a quantity.
    w.extrasEntry()->setValue(2);
    w.skipEntry()->setValue(7);
    QTest::mouseClick(w.continueButton(), Qt::LeftButton);
    QCOMPARE(w.chosen(), 1);
    QCOMPARE(w.choices().extras, 2);
    QCOMPARE(sharedSettings().number("Labels", "PayerQty"), 2);
    QCOMPARE(sharedSettings().number("Labels", "SkipQty"), 7);
    QCOMPARE(sharedSettings().number("Labels", "PayerT4E"), 0);
  }

  void cancelSavesNothing() {
    UiScratch dir;
    QVERIFY(sharedSettings().write("Labels", "SkipQty", 4));
    SelectPrinterLabels w(job::PayerLabels);
    w.show();
    w.slipsCheck()->setChecked(true);
    w.skipEntry()->setValue(9);
    QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
    QCOMPARE(w.chosen(), 0);
    QCOMPARE(sharedSettings().number("Labels", "SkipQty"), 4);
    QVERIFY(!sharedSettings().contains("Labels", "PayerT4E"));
  }
};

QTEST_MAIN(SelectPrinterLabelsTest)
#include "select_printer_labels_uitest.moc"
