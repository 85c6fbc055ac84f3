/*
 * Drives the CSV import window through key presses and clicks, once in English and once in French.
 * Two payers without recipients and a generated payroll file go through detection, column mapping,
 * preview and import, and the stored records are then read back. The steps build on each other:
 * the preview follows the mapping, and the import uses the mapping that was saved, altered and
 * chosen again.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "maintenance/code_table_builder.h"
#include "records/cp1252.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "maintenance/csv_fields.h"
#include "transfer/csv_mappings.h"
#include "transfer/transfer_fixture.h"
#include "transfer/ui/csv_import_window.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;
using namespace transfer_test;

namespace {

QString keyOf(int field) { return field < 0 ? QString("-") : QString::fromLatin1(csvFields()[size_t(field)].key); }

// A payroll export in French, semicolons and decimal commas, written in Windows-1252:
// the third row has a SIN that fails its check, the fourth a negative amount.
QByteArray payrollFile() {
  const QString text = QString::fromUtf8(
      "Matricule;Nom;Prénom;NAS;Province;Case 17;Service\r\n"
      "A1;Côté;Zoé;130 692 544;QC;1 234,50;Paie\r\n"
      "A2;Roy;Luc;;ON;10,00;Paie\r\n"
      "A3;Roe;Ann;123 456 789;BC;5,00;Paie\r\n"
      "A4;Doe;Jim;;BC;-5,00;Paie\r\n");
  // Each accented letter becomes a single byte, such as 0xE9 for é, which is not valid UTF-8
  // before an ASCII letter or a semicolon; the encoding can thus be told from the content.
  return cp1252::encode(text);
}

}  // namespace

class CsvImportWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init and cleanup around each data row, and cleanup also after a failed one, so
  // the global language does not leak from the French row.
  void init() { applyLanguage(0); }
  void cleanup() { applyLanguage(0); }

  // In each language: the file read, its shape found, the columns guessed, the
  // preview marking the values that would be refused, a mapping saved and chosen
  // again, then the import and its summary.
  void mapsPreviewsAndImportsAFile_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("French") << 1;
  }
  void mapsPreviewsAndImportsAFile() {
    QFETCH(int, language);
    UiScratch dir;
    QVERIFY(ensureCodeTables().ok());
    writePayers(G().fileParent, G().fileChild, {{"Alpha", 0}, {"Beta", 0}});
    // Payers are numbered in the order written, so 2 is Beta, which the window has to preselect.
    globals().update([](GlobalValues& g) { g.currentPayer = 2; });
    applyLanguage(language);
    const QString file = dir.path() + "paie.csv";
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(payrollFile());
    }

    CsvImportWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), language ? QString::fromUtf8("Importer des données CSV") : QString("Import CSV Data"));
    QCOMPARE(w.headerBox()->text(), language ? QString::fromUtf8("La première ligne contient le nom des colonnes")
                                             : QString("First line holds the column names"));
    QCOMPARE(w.payerList()->currentData().toInt(), 2);  // the current payer
    QTest::keyClicks(w.fileEntry(), file);
    QTest::keyClick(w.fileEntry(), Qt::Key_Return);

    QCOMPARE(w.separatorList()->currentData().toInt(), int(';'));
    QCOMPARE(w.encodingList()->currentText(), QString("Windows-1252"));
    QCOMPARE(w.mappingTable()->rowCount(), 7);
    QStringList guessed;
    for (int i = 0; i < 7; ++i) guessed << keyOf(w.fieldOf(i));
    QCOMPARE(guessed, QStringList({"number", "surname", "given", "sin", "province", "box17", "-"}));
    QCOMPARE(w.mappingTable()->item(1, 1)->text().left(4), QString::fromUtf8("Côté"));
    auto* surnameList = qobject_cast<QComboBox*>(w.mappingTable()->cellWidget(1, 2));
    QCOMPARE(surnameList->currentText(), language ? QString("Nom de famille") : QString("Surname"));

    QTableWidget* p = w.previewTable();
    QCOMPARE(p->rowCount(), 4);
    QCOMPARE(p->columnCount(), 8);  // line, six fields, the reason
    QCOMPARE(p->item(0, 0)->text(), QString("2"));
    QCOMPARE(p->item(0, 2)->text(), QString::fromUtf8("Côté"));
    QCOMPARE(p->item(0, 6)->text(), QString("1234.50"));  // as it would be stored
    QVERIFY(p->item(0, 7)->text().isEmpty());
    QVERIFY2(p->item(2, 4)->toolTip().contains("fails its check"), qPrintable(p->item(2, 4)->toolTip()));
    QVERIFY(p->item(2, 4)->background().color() != p->item(2, 2)->background().color());
    QVERIFY(p->item(3, 6)->toolTip().contains("negative"));
    QVERIFY(!p->item(3, 7)->text().isEmpty());

    // The amount column left out: the preview follows.
    w.setFieldOf(5, -1);
    // Without box 17 five fields remain, so the reason column moves from index 7 to 6, the cell
    // read next.
    QCOMPARE(p->columnCount(), 7);
    QVERIFY(p->item(3, 6)->text().isEmpty());  // the negative amount is not read any more: no reason
    w.setFieldOf(5, csvFieldByKey("box17"));

    QTest::keyClicks(w.mappingName(), "Paie");
    QTest::mouseClick(w.saveMappingButton(), Qt::LeftButton);
    QCOMPARE(sharedSettings().text(kCsvMappingSection, "Paie"), QString("number,surname,given,sin,province,box17,"));
    // Clearing a column first gives the later check something to restore. setCurrentIndex does not
    // emit activated, which Qt keeps for user choices, so the signal is emitted by hand.
    w.setFieldOf(0, -1);
    w.savedMappings()->setCurrentIndex(w.savedMappings()->findText("Paie"));
    emit w.savedMappings()->activated(w.savedMappings()->currentIndex());
    QCOMPARE(keyOf(w.fieldOf(0)), QString("number"));

    // Must exist before the click, for the summary may hold the click in a nested event loop until
    // this object answers it.
    MessageBoxAnswer summary(QMessageBox::Ok, 20000);
    QTest::mouseClick(w.importButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(summary.seen(), 20000);
    QVERIFY2(summary.text().contains(language ? QString::fromUtf8("lignes refusées : 2") : QString("rows refused: 2")),
             qPrintable(summary.text()));
    const StoredPayer beta = readAll(G().fileParent, G().fileChild).at(2);
    // A3 and A4 were refused, leaving A1 and A2; the empty SIN of A2 is accepted.
    QCOMPARE(int(beta.recipients.size()), 2);
    QCOMPARE(beta.payer.NUMBERONFILE, 2);
    // The amount 1 234,50 is held in hundredths, hence 123450.
    QCOMPARE(beta.recipients[0].T4E_17_EMPLOYMENTBENEFITS.scaled, int64_t(123450));
    QCOMPARE(beta.recipients[0].USER_ID.str(), QString("A1"));
  }
};

QTEST_MAIN(CsvImportWindowTest)
#include "csv_import_window_uitest.moc"
