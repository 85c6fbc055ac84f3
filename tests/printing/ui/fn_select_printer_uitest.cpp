/*
 * Checks the slip printer window against the settings section it reads and writes. Each test sets
 * up a scratch directory, writes the stored values it needs, then builds the window, which takes
 * its printer, tray and copies from them. Continue writes the choices back and closes with result
 * 1, provided a copy is ticked; Cancel closes with result 0 and writes nothing.
 */
#include <QTest>

#include "printing/slip_settings.h"
#include "printing/ui/fn_select_printer.h"
#include "shell/current_printer.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {
// A failed write is recorded as a test failure but returns only from this helper; the calling test
// goes on.
void writeSection(const std::vector<std::pair<QString, QString>>& values) {
  IniFile ini = sharedSettings();
  QVERIFY(ini.write(printing::kSlipSection, values));
}
// The fallback text tells a key that was never written from one stored as "0" or empty.
QString stored(const char* key) { return sharedSettings().text(printing::kSlipSection, key, "(absent)"); }
}  // namespace

class FnSelectPrinterTest : public QObject {
  Q_OBJECT
 private slots:
  // Language and current printer outlive a single window, so both are set again before each test.
  void init() {
    applyLanguage(0);
    setCurrentPrinterName("Front_Desk");
  }

  void withoutSettingsNoCopyPlainPaperAutoSelectAndTheCurrentPrinter() {
    UiScratch dir;
    FnSelectPrinter w;
    w.show();
    QCOMPARE(w.windowTitle(), QString("Printing T4E Slips"));
    QCOMPARE(w.formTypeList()->currentText(), QString("Laser-Plain Paper"));
    QVERIFY(!w.formTypeList()->isEnabled());
    QCOMPARE(w.formTypeList()->count(), 2);
    // The copies run in the order of their keys: 0 Govt, 1 Rcpt, 2 Payer, 3 Office, 4 Extra.
    for (int i = 0; i < 5; ++i) QVERIFY(!w.copyCheck(i)->isChecked());
    QVERIFY(!w.copyCheck(0)->isEnabled());
    for (int i = 1; i < 5; ++i) QVERIFY(w.copyCheck(i)->isEnabled());
    // With no printer stored, the field falls back to the current printer set in init().
    QCOMPARE(w.printerField()->text(), QString("Front_Desk"));
    QCOMPARE(w.trayField()->text(), QString("Auto select"));
    QCOMPARE(w.paperField()->text(), QString("Letter - White"));
  }

  // "Govt" 1 and a form type of 1 in the file: the Government copy shows cleared and
  // disabled, plain paper is what prints, and Continue stores both so.
  void storedGovernmentCopyAndFormTypeAreNotKept() {
    UiScratch dir;
    // Payer and Extra are left out on purpose: they must show cleared here and be written as "0"
    // by Continue.
    writeSection({{"Govt", "1"}, {"Rcpt", "1"}, {"Office", "1"}, {"FormType", "1"}, {"PaperTray", "2"},
                  {"Printer", "Back_Office"}});
    FnSelectPrinter w;
    w.show();
    QVERIFY(!w.copyCheck(0)->isChecked());
    QVERIFY(!w.copyCheck(0)->isEnabled());
    QVERIFY(w.copyCheck(1)->isChecked());
    QVERIFY(!w.copyCheck(2)->isChecked());
    QVERIFY(w.copyCheck(3)->isChecked());
    QCOMPARE(w.formTypeList()->currentText(), QString("Laser-Plain Paper"));
    QCOMPARE(w.printerField()->text(), QString("Back_Office"));
    QCOMPARE(w.trayField()->text(), QString("Lower tray"));
    QTest::mouseClick(w.continueButton(), Qt::LeftButton);
    QCOMPARE(w.result(), 1);
    QVERIFY(!w.isVisible());
    const QStringList keys{"Govt", "Rcpt", "Payer", "Office", "Extra", "FormType", "PaperTray", "Printer"};
    QStringList values;
    for (const QString& k : keys) values << stored(k.toLatin1());
    // Govt goes from 1 to 0 and FormType from 1 to 2, the stored number of plain paper; the tray
    // and the printer come back as they were read.
    QCOMPARE(values, QStringList({"0", "1", "0", "1", "0", "2", "2", "Back_Office"}));
  }

  void aBinNotInTheTableIsUnknownInBothLanguages() {
    UiScratch dir;
    // 300 has no name in the tray table, unlike 2, 4 and 265 used in these tests.
    writeSection({{"PaperTray", "300"}});
    {
      FnSelectPrinter w;
      QCOMPARE(w.trayField()->text(), QString("Unknown"));
      // What the printer dialog hands back replaces printer and bin.
      w.usePrinter("Slips_Laser", 4);
      QCOMPARE(w.printerField()->text(), QString("Slips_Laser"));
      QCOMPARE(w.trayField()->text(), QString("Manual feed"));
    }
    // The first window is gone by now; a new one is built so that it takes its texts in French
    // from the same stored tray.
    applyLanguage(1);
    FnSelectPrinter w;
    QCOMPARE(w.trayField()->text(), QString("INCONNU"));
    // The title is the same in both languages, while the fields and buttons change.
    QCOMPARE(w.windowTitle(), QString("Printing T4E Slips"));
    QCOMPARE(w.paperField()->text(), QString("Blanc-Format lettre"));
    QCOMPARE(w.copyCheck(1)->text(), QString("Bénéficiaire"));
    QCOMPARE(w.copyCheck(4)->text(), QString("Autre"));
    QCOMPARE(w.formTypeList()->currentText(), QString("Papier ordinaire-Laser"));
    QCOMPARE(w.selectPrinterButton()->text(), QString("&Sélectionner une autre"));
    QCOMPARE(w.cancelButton()->text(), QString("&Annuler"));
    w.usePrinter("Slips_Laser", 265);
    QCOMPARE(w.trayField()->text(), QString("Choix automatique"));
  }

  // The line breaks are part of the expected texts, as the message is compared whole.
  void continueWithoutACopyStaysAndCancelSavesNothing_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << 0 << "Required Information Missing"
                             << "In order to print forms, you must\nchoose at least one copy to print.";
    QTest::newRow("French") << 1 << "Renseignements requis manquants"
                            << "Vous devez choisir au moins une\ncopie afin d'imprimer des formulaires.";
  }
  void continueWithoutACopyStaysAndCancelSavesNothing() {
    QFETCH(int, language);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    UiScratch dir;
    applyLanguage(uint8_t(language));
    FnSelectPrinter w;
    w.show();
    // The answer is prepared before the click that raises the message box.
    MessageBoxAnswers boxes({QMessageBox::Ok});
    QTest::mouseClick(w.continueButton(), Qt::LeftButton);
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().caption, caption);
    QCOMPARE(boxes.last().text, text);
    // After the message the window stays open with no result and no key written, so the operator
    // can still tick a copy.
    QVERIFY(w.isVisible());
    QCOMPARE(w.result(), 0);
    QCOMPARE(stored("Rcpt"), QString("(absent)"));

    // With Payer ticked, Continue would have stored "1"; the key still being absent shows that
    // Cancel dropped the tick.
    QTest::mouseClick(w.copyCheck(2), Qt::LeftButton);
    QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), 0);
    QCOMPARE(stored("Payer"), QString("(absent)"));
  }
};

QTEST_MAIN(FnSelectPrinterTest)
#include "fn_select_printer_uitest.moc"
