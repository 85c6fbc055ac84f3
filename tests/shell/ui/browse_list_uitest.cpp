/*
 * Drives a BrowseList over a real keyed file and compares the rows it shows with sorted name lists
 * kept in memory. initTestCase() writes the records once, in a single transaction, and init() then
 * gives each test a new list on the same open file, ordered by name within payer 1. Because the
 * file outlives the single test, a test that adds or deletes a record makes the same change in its
 * name list. Rows are read back as Employee records through rowAt() and current().
 */
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "records/records.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "shell/ui/browse_list.h"
#include "test_support.h"

using namespace t4e;

namespace {
// The zero padding makes text order equal number order within a letter: 27 gives "B 0027", since
// 27 % 26 is 1.
QString nameOf(int i) { return QString("%1 %2").arg(QChar('A' + i % 26)).arg(i, 4, 10, QChar('0')); }
QString shownName(const void* r) { return static_cast<const Employee*>(r)->NAME_01.str(); }
}  // namespace

class BrowseListTest : public QObject {
  Q_OBJECT
  std::unique_ptr<ScratchDir> dir;
  // Members are destroyed from last to first, so the list goes before the file it reads, the file
  // before its session, and the session before the directory.
  std::unique_ptr<Session> session;
  std::unique_ptr<File<Employee>> file;
  std::unique_ptr<BrowseList> list;
  int byName = 0;
  QStringList sorted;
  QStringList longList;  // payer 3's, long enough to be marked for the scroll bar

 private slots:
  void initTestCase() {
    dir = std::make_unique<ScratchDir>();
    session = std::make_unique<Session>();
    file = std::make_unique<File<Employee>>(*session, G().fileChild);
    QVERIFY(file->open().ok());
    Transaction t(*session);
    // 7 and 2000 share no factor, so each number comes up once but out of order: 0, 7, 14, and at
    // i = 286 the product 2002 wraps to 2. The order shown must therefore come from the key, not
    // from insertion.
    for (int i = 0; i < 2000; ++i) {
      file->prime();
      file->rec.PAYERAUTOINC = 1;
      file->rec.NAME_01 = nameOf((i * 7) % 2000);
      QVERIFY(file->insert().ok());
      sorted << nameOf((i * 7) % 2000);
    }
    // A record outside payer 1's range, which shows up if the list runs past the end of that
    // range.
    file->prime();
    file->rec.PAYERAUTOINC = 2;
    file->rec.NAME_01 = "Other payer";
    QVERIFY(file->insert().ok());
    for (int i = 0; i < 6000; ++i) {
      file->prime();
      file->rec.PAYERAUTOINC = 3;
      file->rec.NAME_01 = nameOf((i * 11) % 6000);
      QVERIFY(file->insert().ok());
      longList << nameOf((i * 11) % 6000);
    }
    QVERIFY(t.commit().ok());
    sorted.sort();
    longList.sort();
    byName = employeeLayout().keyIndex("EMP:KeyName");
  }

  void init() {
    list = std::make_unique<BrowseList>();
    list->resize(400, 300);
    list->setFile(file.get());
    list->setColumns({{"Name", 30, [](const void* r, int role) {
                         return role == Qt::DisplayRole ? QVariant(shownName(r)) : QVariant();
                       }}});
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    // The fixed first key value 1 limits the list to payer 1's records.
    list->setOrder(byName, {KeyValue(1)});
  }

  void opensOnTheFirstPageOfTheRange() {
    // Later steps use rows 2 and 3, so a page needs at least four rows.
    QVERIFY(list->rowsShown() > 3);
    QCOMPARE(shownName(list->current()), sorted.front());
    QCOMPARE(shownName(list->rowAt(list->rowsShown() - 1)), sorted[list->rowsShown() - 1]);
  }

  // The order is set while the list is still hidden. Its size equals that of the list from init(),
  // so both must end with the same number of rows.
  void orderSetBeforeTheListIsShownFillsThePageOnceShown() {
    BrowseList hidden;
    hidden.resize(400, 300);
    hidden.setFile(file.get());
    hidden.setColumns({{"Name", 30, [](const void* r, int role) {
                          return role == Qt::DisplayRole ? QVariant(shownName(r)) : QVariant();
                        }}});
    hidden.setOrder(byName, {KeyValue(1)});
    hidden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hidden));
    QTRY_COMPARE(hidden.rowsShown(), list->rowsShown());
  }

  void pagesAndEndsMoveByKey() {
    const int n = list->rowsShown();
    QTest::keyClick(list->view(), Qt::Key_PageDown);
    // Rows 0 to n - 1 were on the first page, so the next one starts at sorted[n].
    QCOMPARE(shownName(list->rowAt(0)), sorted[n]);
    QTest::keyClick(list->view(), Qt::Key_PageUp);
    QCOMPARE(shownName(list->rowAt(0)), sorted[0]);
    QTest::keyClick(list->view(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(shownName(list->current()), sorted.back());  // not the other payer's
    QCOMPARE(list->rowsShown(), n);
    QTest::keyClick(list->view(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(shownName(list->current()), sorted.front());
  }

  void lineDownAtTheBottomScrollsByOne() {
    const int n = list->rowsShown();
    // With the highlight on the bottom row, Down brings in record n and drops record 0, while the
    // highlight stays on row n - 1.
    list->setCurrentIndex(n - 1);
    QTest::keyClick(list->view(), Qt::Key_Down);
    QCOMPARE(shownName(list->current()), sorted[n]);
    QCOMPARE(shownName(list->rowAt(0)), sorted[1]);
    QCOMPARE(list->currentIndex(), n - 1);
  }

  void typedLetterLocatesByTheNameKey() {
    // The recipients' name key minds case: a capital finds the capital...
    QTest::keyClick(list->view(), 'M');
    QVERIFY(shownName(list->current()).startsWith('M'));
    // indexOf() with a pattern gives the first match, here "M 0012", the lowest number whose
    // remainder by 26 is 12.
    QCOMPARE(shownName(list->current()), sorted[sorted.indexOf(QRegularExpression("^M.*"))]);
    // ... and a small letter is what it finds, not its capital: every name here
    // starts with a capital, so "m" lies beyond them all.
    QTest::keyClick(list->view(), 'm');
    QCOMPARE(shownName(list->current()), sorted.back());
    QTest::keyClick(list->view(), 'M');
    QTest::keyClick(list->view(), '}');  // beyond every name: the last page
    QCOMPARE(shownName(list->current()), sorted.back());
  }

  void filterLeavesRowsOut() {
    list->setFilter([](const void* r) { return static_cast<const Employee*>(r)->AUTOINC % 2 == 0; });
    list->goTop();
    for (int i = 0; i < list->rowsShown(); ++i)
      QVERIFY(static_cast<const Employee*>(list->rowAt(i))->AUTOINC % 2 == 0);
  }

  void reloadAfterADeleteStaysInPlace() {
    // Paging down first puts records above the page, so a reload that jumped back to the top would
    // be noticed.
    QTest::keyClick(list->view(), Qt::Key_PageDown);
    list->setCurrentIndex(2);
    const QString next = shownName(list->rowAt(3));
    const QString first = shownName(list->rowAt(0));
    // remove() works on the file's record, not on the list's row, so the highlighted record is
    // fetched by its number first.
    QVERIFY(file->fetchByAutoNumber(static_cast<const Employee*>(list->current())->AUTOINC).ok());
    QVERIFY(file->remove().ok());
    list->reload();
    QCOMPARE(shownName(list->current()), next);
    QCOMPARE(shownName(list->rowAt(0)), first);
    // The deleted name stood two places after the first of the page. It leaves sorted too, to keep
    // it equal to the shared file.
    sorted.removeAt(sorted.indexOf(first) + 2);
  }

  // A jump of the scroll bar in a long list shows the records that follow each
  // other from near the place asked for, the thumb stays where the list is, and
  // the highlighted row is the record the window acts on; after a record is
  // added it still does.
  void aJumpOfTheScrollBarShowsAWholePageNearThePlace() {
    list->setOrder(byName, {KeyValue(3)});
    // The table view has scroll bars of its own; looking only at direct children finds the list's
    // bar instead.
    auto* bar = list->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(bar);
    QTRY_COMPARE(bar->maximum(), 1000);
    auto jump = [&](int value) {
      // Press, move and release, as in a drag of the thumb.
      bar->setSliderDown(true);
      bar->setSliderPosition(value);
      bar->setSliderDown(false);
    };
    for (const int value : {500, 137, 998, 3}) {
      jump(value);
      const int first = longList.indexOf(shownName(list->rowAt(0)));
      // The bar runs to 1000, so 500 of 6000 names asks for index 3000. The tolerance is 6000 /
      // 1024 + 1, that is 6 records either way.
      QVERIFY2(std::abs(first - int(int64_t(longList.size()) * value / 1000)) <= longList.size() / 1024 + 1,
               qPrintable(QString("%1 at %2").arg(value).arg(first)));
      for (int i = 1; i < list->rowsShown(); ++i) QCOMPARE(shownName(list->rowAt(i)), longList[first + i]);
      QVERIFY(std::abs(bar->value() - value) <= 1);
      // Fetching by the row's number proves that the name shown belongs to the record an action
      // would reach.
      QVERIFY(file->fetchByAutoNumber(static_cast<const Employee*>(list->current())->AUTOINC).ok());
      QCOMPARE(file->rec.NAME_01.str(), shownName(list->current()));
    }
    file->prime();
    file->rec.PAYERAUTOINC = 3;
    // This sorts after "A 0000" and before "A 0026", hence index 1 in longList.
    file->rec.NAME_01 = "A 0000a";
    QVERIFY(file->insert().ok());
    list->reload();
    longList.insert(1, "A 0000a");
    QTRY_COMPARE(bar->maximum(), 1000);
    jump(250);
    const int first = longList.indexOf(shownName(list->rowAt(0)));
    QVERIFY(std::abs(first - longList.size() / 4) <= longList.size() / 1024 + 2);
    for (int i = 1; i < list->rowsShown(); ++i) QCOMPARE(shownName(list->rowAt(i)), longList[first + i]);
  }
};

QTEST_MAIN(BrowseListTest)
#include "browse_list_uitest.moc"
