#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QHeaderView>
#include <QMessageBox>
#include <QTest>

#include "filing/ui/check_before_filing.h"
#include "filing/ui/check_findings.h"
#include "filing/ui/revcan_file_name.h"
#include "filing/ui/revcan_filing_run.h"
#include "maintenance/payer_store.h"
#include "maintenance/ui/employee_form.h"
#include "maintenance/ui/payer_form.h"
#include "maintenance/ui/update_transmitter.h"
#include "records/storage.h"
#include "selection/ui/tag_payers.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "filing/pdf_text.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// Payer 1 of the demonstration data gets a business number that fails its check
// digit, and its first recipient with a slip a SIN that fails too.
void breakPayerOne() {
  Session s;
  File<Payer> payers(s, payerFileName);
  File<Employee> recipients(s, recipientFileName);
  QVERIFY(payers.open().ok() && recipients.open().ok());
  QVERIFY(payers.fetchByAutoNumber(1).ok());
  payers->BUSNUMPD7A.set(1234567890001);
  QVERIFY(payers.update().ok());
  recipients.setOrder(recipients.layout().keyIndex("EMP:KeyPayer"), {KeyValue(1)});
  while (recipients.next().ok() && recipients->PRINT_T4E == 0) {}
  recipients->SIN_1 = 123456789;
  QVERIFY(recipients.update().ok());
}

TagPayersWindow* payerSelection() {
  TagPayersWindow* w = nullptr;
  [&] { QTRY_VERIFY((w = visible<TagPayersWindow>())); }();
  if (w && !QTest::qWaitForWindowExposed(w)) return nullptr;
  return w;
}

CheckFindings* findingsWindow() {
  CheckFindings* w = nullptr;
  [&] { QTRY_VERIFY((w = visible<CheckFindings>())); }();
  return w;
}

// Internet > Check Before Filing with the payer selection as it comes: its findings.
CheckFindings* checkAsSelected() {
  CheckBeforeFiling::start();
  TagPayersWindow* select = payerSelection();
  if (!select) return nullptr;
  QTest::mouseClick(select->continueButton(), Qt::LeftButton);
  return findingsWindow();
}

// Internet > "Make RevCan T4E file" through its file name window and the payer
// selection as it comes; `ended` turns true when the run ends.
void startFilingRun(bool* ended) {
  RevCanFilingRun::start();
  QObject::connect(RevCanFilingRun::current(), &RevCanFilingRun::ended, [ended] { *ended = true; });
  RevCanFileName* name = nullptr;
  QTRY_VERIFY((name = visible<RevCanFileName>()));
  QTest::mouseClick(name->clickHere(), Qt::LeftButton);
  QTest::mouseClick(name->okButton(), Qt::LeftButton);
  TagPayersWindow* select = payerSelection();
  QVERIFY(select);
  QTest::mouseClick(select->continueButton(), Qt::LeftButton);
}

// The transmitter's e-mail address loses its domain.
void breakTransmitterEmail() {
  Session s;
  File<Transmitter> t(s, kTransmitterFile);
  QVERIFY(t.open().ok() && t.fetchByAutoNumber(1).ok());
  t->TECHEMAIL = "payroll";
  QVERIFY(t.update().ok());
}

// Keeps a picture of the window when T4E_SHOTS names a folder (to look at it).
void keepPicture(QWidget* w, const QString& name) {
  const QString folder = qEnvironmentVariable("T4E_SHOTS");
  if (!folder.isEmpty()) w->grab().save(QDir(folder).filePath(name + ".png"));
}

}  // namespace

class CheckBeforeFilingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { applyLanguage(0); }
  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<CheckFindings*>(w) || qobject_cast<UpdateTransmitter*>(w)) w->close();
    applyLanguage(0);
  }

  void theCommandListsTheFindingsAndEnterOpensTheFieldsForm_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("severity");
    QTest::addColumn<QString>("header");
    QTest::newRow("English") << 0 << "2 errors, 0 warnings" << "Error" << "Severity";
    QTest::newRow("French") << 1 << "2 erreurs, 0 avertissement" << "Erreur" << "Gravité";
  }
  // Internet > Check Before Filing: the payer selection of the filing run, then
  // the findings by payer and recipient; Enter on a row opens the recipient's form
  // with the focus in the SIN, a double click the payer's with the focus in the
  // business number.
  void theCommandListsTheFindingsAndEnterOpensTheFieldsForm() {
    QFETCH(int, language);
    QFETCH(QString, status);
    QFETCH(QString, severity);
    QFETCH(QString, header);
    UiScratch dir;
    seedDemonstration(2, 3);
    breakPayerOne();
    applyLanguage(language);
    CheckBeforeFiling::start();
    TagPayersWindow* select = payerSelection();
    QVERIFY(select);
    QVERIFY(select->isTagged(1));
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);

    CheckFindings* w = findingsWindow();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->status()->currentMessage(), status);
    QCOMPARE(w->list()->topLevelItemCount(), 2);
    QCOMPARE(w->list()->headerItem()->text(0), header);
    QTreeWidgetItem* payerRow = w->list()->topLevelItem(0);
    QTreeWidgetItem* recipientRow = w->list()->topLevelItem(1);
    QCOMPARE(payerRow->text(0), severity);
    QCOMPARE(payerRow->text(3), QString("PYR:BUSNUMPD7A"));
    QVERIFY(payerRow->text(2).isEmpty());
    QCOMPARE(recipientRow->text(3), QString("EMP:SIN_1"));
    QVERIFY(recipientRow->text(4).contains("123-456-789"));
    keepPicture(w, language ? "check_findings_fr" : "check_findings_en");

    // What the form opened showed, taken while it is open (it goes when it closes).
    QString formClass;
    bool focusInField = false, rightField = false, onItsTab = false;
    w->opened = [&](QWidget* f, QWidget* field) {
      formClass = f->metaObject()->className();
      focusInField = f->isVisible() && f->focusWidget() == field;
      if (auto* e = qobject_cast<UpdateEmployee*>(f)) rightField = field == e->sinEdit();
      if (auto* p = qobject_cast<UpdatePayer*>(f)) {
        rightField = field == p->remittanceNumberEdit();
        onItsTab = p->tabs()->currentWidget()->isAncestorOf(field);
      }
      QMetaObject::invokeMethod(f, "reject", Qt::QueuedConnection);
    };
    w->list()->setFocus();
    w->list()->setCurrentItem(recipientRow);
    QTest::keyClick(w->list(), Qt::Key_Return);
    QTRY_VERIFY(!formClass.isEmpty());
    QCOMPARE(formClass, QString("t4e::ui::UpdateEmployee"));
    QVERIFY(rightField);
    QVERIFY(focusInField);

    formClass.clear();
    rightField = focusInField = false;
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const QRect rect = w->list()->visualItemRect(payerRow);
    // A click, then the double click, as a hand makes it.
    QTest::mouseClick(w->list()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(w->list()->viewport(), Qt::LeftButton, {}, rect.center());
    QTRY_VERIFY(!formClass.isEmpty());
    QCOMPARE(formClass, QString("t4e::ui::UpdatePayer"));
    QVERIFY(rightField);
    QVERIFY(focusInField);
    QVERIFY(onItsTab);
  }

  // A finding about the transmitter opens the transmitter's window with the focus
  // in the field.
  void aTransmitterFindingOpensTheTransmitterWindow() {
    UiScratch dir;
    seedDemonstration(2, 3);
    breakTransmitterEmail();
    CheckFindings* w = checkAsSelected();
    QVERIFY(w);
    QCOMPARE(w->list()->topLevelItemCount(), 1);
    QCOMPARE(w->list()->topLevelItem(0)->text(3), QString("TRA:TECHEMAIL"));
    QWidget* form = nullptr;
    QWidget* field = nullptr;
    w->opened = [&](QWidget* f, QWidget* fld) {
      form = f;
      field = fld;
    };
    w->list()->setFocus();
    QTest::keyClick(w->list(), Qt::Key_Return);
    QTRY_VERIFY(form);
    auto* transmitter = qobject_cast<UpdateTransmitter*>(form);
    QVERIFY(transmitter);
    QCOMPARE(field, static_cast<QWidget*>(transmitter->techEmail()));
    QCOMPARE(transmitter->focusWidget(), field);
    transmitter->close();
  }

  // A form opened from the list and saved takes its findings off the list: the
  // recipient's through a check of its payer (the other rows stay as they were),
  // the transmitter's through a check of the whole return.
  void aSavedFormTakesWhatItMendedOffTheList() {
    UiScratch dir;
    seedDemonstration(2, 3);
    breakPayerOne();
    breakTransmitterEmail();
    CheckFindings* w = checkAsSelected();
    QVERIFY(w);
    QCOMPARE(w->status()->currentMessage(), QString("3 errors, 0 warnings"));
    QCOMPARE(w->list()->topLevelItem(2)->text(3), QString("EMP:SIN_1"));

    w->opened = [&](QWidget* f, QWidget*) {
      auto* e = qobject_cast<UpdateEmployee*>(f);
      QVERIFY(e);
      retype(e->sinEdit(), "123456782");
      QTest::mouseClick(e->okButton(), Qt::LeftButton);
    };
    w->openFinding(2);
    QCOMPARE(w->list()->topLevelItemCount(), 2);
    QCOMPARE(w->list()->topLevelItem(0)->text(3), QString("TRA:TECHEMAIL"));
    QCOMPARE(w->list()->topLevelItem(1)->text(3), QString("PYR:BUSNUMPD7A"));
    QCOMPARE(w->status()->currentMessage(), QString("2 errors, 0 warnings"));

    UpdateTransmitter* transmitter = nullptr;
    w->opened = [&](QWidget* f, QWidget*) { transmitter = qobject_cast<UpdateTransmitter*>(f); };
    w->openFinding(0);
    QTRY_VERIFY(transmitter);
    retype(transmitter->techEmail(), "payroll@example.org");
    QTest::mouseClick(transmitter->okButton(), Qt::LeftButton);
    QCOMPARE(w->list()->topLevelItemCount(), 1);
    QCOMPARE(w->list()->topLevelItem(0)->text(3), QString("PYR:BUSNUMPD7A"));
    QCOMPARE(w->status()->currentMessage(), QString("1 error, 0 warnings"));
  }

  // "Save as PDF": the list as a report, read back.
  void saveAsPdfGivesTheListAsAReport() {
    UiScratch dir;
    seedDemonstration(2, 3);
    breakPayerOne();
    CheckFindings* w = checkAsSelected();
    QVERIFY(w);
    QTest::mouseClick(w->pdfButton(), Qt::LeftButton);
    QFileDialog* d = nullptr;
    QTRY_VERIFY((d = visible<QFileDialog>()));
    d->findChild<QLineEdit*>("fileNameEdit")->setText(dir.file("findings.pdf"));
    QMetaObject::invokeMethod(d, "accept");
    QTRY_VERIFY(QFile::exists(dir.file("findings.pdf")));
    if (const QString folder = qEnvironmentVariable("T4E_SHOTS"); !folder.isEmpty())
      QFile::copy(dir.file("findings.pdf"), QDir(folder).filePath("findings.pdf"));
    const QString text = pdfText(dir.file("findings.pdf"));
    QVERIFY2(text.contains("Check Before Filing"), qPrintable(text));
    QVERIFY(text.contains("PYR:BUSNUMPD7A"));
    QVERIFY(text.contains("EMP:SIN_1"));
    QVERIFY(text.contains("2 errors, 0 warnings"));
  }

  // The filing run checks after the selection: with errors it writes nothing,
  // says so and opens the findings.
  void theFilingRunWithErrorsWritesNothingAndOpensTheFindings() {
    UiScratch dir;
    seedDemonstration(2, 3);
    breakPayerOne();
    MessageBoxAnswers boxes({QMessageBox::Ok});
    bool ended = false;
    startFilingRun(&ended);
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY(ended);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().caption, QString("Return Not Made"));
    QVERIFY(boxes.last().text.contains("2 errors, 0 warnings"));
    CheckFindings* w = findingsWindow();
    QVERIFY(w);
    QCOMPARE(w->list()->topLevelItemCount(), 2);
    QCOMPARE(QDir(dir.path()).entryList({"TERCTTAX.*", "RC*T4E", "*.xml"}, QDir::Files), QStringList());
  }

  // Warnings alone ask whether to go on; No is the default and ends the run.
  void warningsAloneAskAndNoIsTheDefault() {
    UiScratch dir;
    seedDemonstration(2, 3);
    {
      Session s;
      File<Employee> recipients(s, recipientFileName);
      QVERIFY(recipients.open().ok());
      recipients.setOrder(recipients.layout().keyIndex("EMP:KeyPayer"), {KeyValue(1)});
      while (recipients.next().ok() && recipients->PRINT_T4E == 0) {}
      recipients->SIN_1 = 0;
      QVERIFY(recipients.update().ok());
    }
    bool ended = false;
    startFilingRun(&ended);
    if (QTest::currentTestFailed()) return;
    QMessageBox* question = nullptr;
    QTRY_VERIFY((question = visible<QMessageBox>()));
    QVERIFY(question->text().contains("0 errors, 1 warning"));
    QCOMPARE(question->defaultButton()->text(), QString("&No"));
    QTest::keyClick(question, Qt::Key_Return);
    QTRY_VERIFY(ended);
    QCOMPARE(QDir(dir.path()).entryList({"TERCTTAX.*", "RC*T4E", "*.xml"}, QDir::Files), QStringList());
  }
};

QTEST_MAIN(CheckBeforeFilingTest)
#include "check_before_filing_uitest.moc"
