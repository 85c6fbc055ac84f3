#pragma once
// Payers and recipients in real files for the selection window tests, and small
// helpers to drive the windows as an operator does.
#include <QTest>
#include <QTableView>

#include "maintenance/payer_store.h"
#include "records/records.h"
#include "records/storage.h"
#include "selection/ui/selection_window.h"
#include "shell/globals.h"
#include "ui_support.h"

namespace t4e::testing {

inline constexpr int32_t kOperator = 4;

struct Files {
  Session session;
  File<Payer> payers{session, payerFileName};
  File<Employee> recipients{session, recipientFileName};
  File<TagFile> tags{session, kTagFile};
  Files() {
    payers.open();
    recipients.open();
    tags.open();
  }
  int32_t payer(const QString& name, int16_t slips = 1, const QString& id = {}) {
    payers.prime();
    payers->SLIPNAME_01 = name;
    payers->USER_ID = id;
    payers->NUMBERSLIPST4E = slips;
    payers->DATAORGAMCXL = "1";
    payers.insert();
    return payers->AUTOINC;
  }
  int32_t recipient(int32_t payer, const QString& name, bool slip = true, const QString& id = {}) {
    recipients.prime();
    recipients->PAYERAUTOINC = payer;
    recipients->NAME_01 = name;
    recipients->USER_ID = id;
    recipients->PRINT_T4E = slip ? 1 : 0;
    recipients.insert();
    return recipients->AUTOINC;
  }
  void tag(int32_t user, int16_t job, int32_t record) {
    tags.clear();
    tags->USR = user;
    tags->TBL = job;
    tags->PTR = record;
    tags.insert();
  }
  int64_t tagCount(int32_t user, int16_t job) {
    tags.setOrder(0, {KeyValue(user), KeyValue(job)});
    return tags.count(true);
  }
};

inline void selectOperatorAndPayer(int32_t payer) {
  globals().update([payer](GlobalValues& g) {
    g.user = kOperator;
    g.currentPayer = payer;
  });
}

// The names of the rows the list shows, top to bottom, from a column of text.
inline QStringList shownTexts(ui::SelectionWindow& w, int column = 1) {
  QStringList out;
  QAbstractItemModel* m = w.list()->view()->model();
  for (int i = 0; i < w.list()->rowsShown(); ++i) out << m->index(i, column).data().toString();
  return out;
}

// Rows of the list that show the check mark.
inline QStringList taggedTexts(ui::SelectionWindow& w, int column = 1) {
  QStringList out;
  QAbstractItemModel* m = w.list()->view()->model();
  for (int i = 0; i < w.list()->rowsShown(); ++i)
    if (w.isTagged(w.numberAt(i))) out << m->index(i, column).data().toString();
  return out;
}

inline void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// A click in a cell of the list's row.
inline void clickCell(ui::SelectionWindow& w, int row, int column) {
  QTableView* v = w.list()->view();
  const QRect r = v->visualRect(v->model()->index(row, column));
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
}

inline void showAndWait(QWidget& w) {
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QTest::qWait(20);  // the first page is filled once laid out
}

}  // namespace t4e::testing
