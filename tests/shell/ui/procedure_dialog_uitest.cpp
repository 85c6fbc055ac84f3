/*
 * Opens a form over one of two windows and checks that only its owner is blocked while it waits.
 * exec() holds the test function in a nested event loop, so a timer queued beforehand types into
 * the windows from inside that loop. It stores results in locals, which are checked once exec()
 * returns.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "shell/ui/child_window.h"
#include "test_support.h"

using namespace t4e::ui;

namespace {
// A window with one entry, as the lists are.
struct EntryWindow : ProcedureWindow {
  QLineEdit* entry;
  explicit EntryWindow(const QString& name) : ProcedureWindow(name, "Overview.htm") {
    entry = new QLineEdit(this);
    (new QVBoxLayout(this))->addWidget(entry);
  }
};
}  // namespace

class ProcedureDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // A form waited for in one window blocks that window only.
  void aWaitedDialogBlocksOnlyTheWindowThatOpenedIt() {
    ScratchDir dir;
    EntryWindow a("WindowA"), b("WindowB");
    a.show();
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    // Declared after its parent a, so it is destroyed first and a never deletes a stack object.
    ProcedureDialog form("Form", "Overview.htm", &a);
    auto* field = new QLineEdit(&form);
    (new QVBoxLayout(&form))->addWidget(field);

    // Each flag starts at its failing value, so a check passes only if the callback changed it.
    bool otherWindowTyped = false, ownerTyped = true, ownerStayed = false, formTyped = false;
    bool programModal = true;
    QTimer::singleShot(50, [&] {
      programModal = QApplication::activeModalWidget() != nullptr;
      QTest::keyClicks(b.entry, "abc");
      otherWindowTyped = b.entry->text() == "abc";
      QTest::keyClicks(a.entry, "xyz");
      ownerTyped = !a.entry->text().isEmpty();
      a.close();
      ownerStayed = a.isVisible();
      QTest::keyClicks(field, "ok");
      formTyped = field->text() == "ok";
      // Ends the exec() below, which would otherwise keep waiting.
      form.accept();
    });
    QCOMPARE(form.exec(), int(QDialog::Accepted));
    QVERIFY(!programModal);  // the frame and the other windows take input
    QVERIFY(otherWindowTyped);
    QVERIFY(!ownerTyped);
    QVERIFY(ownerStayed);
    QVERIFY(formTyped);
    QVERIFY(ProcedureDialog::waiting().isEmpty());
    // The exact match also shows that none of "xyz" arrived late.
    QTest::keyClicks(a.entry, "again");  // free once the form is done
    QCOMPARE(a.entry->text(), QString("again"));
  }
};

QTEST_MAIN(ProcedureDialogTest)
#include "procedure_dialog_uitest.moc"
