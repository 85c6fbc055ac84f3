#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

#include "maintenance/ui/employee_browse.h"
#include "maintenance/ui/payer_browse.h"
#include "maintenance/ui/csv_save.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// Clicks the list's CSV... button, names the file in the save dialog, and reads
// what the message then tells.
QString saveThroughButton(QPushButton* button, const QString& path) {
  whenDialogOpens<QFileDialog>([path](QFileDialog* d) {
    d->selectFile(path);
    QMetaObject::invokeMethod(d, "accept");
  });
  MessageBoxAnswer told(QMessageBox::Ok, 10000);
  QTest::mouseClick(button, Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return told.seen(); }, 10000)) return QStringLiteral("no message");
  return told.text();
}

QByteArray firstLine(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readLine() : QByteArray();
}

}  // namespace

class ListCsvTest : public QObject {
  Q_OBJECT

 private slots:
  // The payer list writes every payer, the recipient list the recipients of its
  // payer, each with its line of field names; a name the output rule refuses
  // writes nothing and says why.
  void theListsWriteWhatTheyShowAsCsv() {
    UiScratch dir;
    seedDemonstration(2, 3);
    {
      BrowsePayers payers;
      payers.show();
      QVERIFY(QTest::qWaitForWindowExposed(&payers));
      const QString file = dir.path() + "payers.csv";
      QVERIFY2(saveThroughButton(payers.csvButton(), file).contains("2 lines were written"), qPrintable(file));
      QVERIFY(firstLine(file).startsWith("AUTOINC,USER_ID,"));
      MessageBoxAnswer refused(QMessageBox::Ok, 10000);
      writeListAsCsv(&payers, G().fileParent, [](QIODevice&, int64_t*) { return Status(); });
      QVERIFY2(refused.text().contains("Nothing was written"), qPrintable(refused.text()));
      QVERIFY2(refused.text().contains("data files"), qPrintable(refused.text()));
    }
    BrowseT4Edata recipients;
    recipients.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recipients));
    const QString file = dir.path() + "recipients.csv";
    QVERIFY(saveThroughButton(recipients.csvButton(), file).contains("3 lines were written"));
    QCOMPARE(firstLine(file).left(30), QByteArray("Payer number,Surname,Given nam"));
  }
};

QTEST_MAIN(ListCsvTest)
#include "list_csv_uitest.moc"
