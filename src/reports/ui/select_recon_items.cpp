/*
 * Lets the operator choose the box for each money column of the reconciliation. The constructor
 * fills one drop list per column from the code table and selects the saved choice. Each row
 * carries its code's number as item data, and chosen() turns the current rows back into those
 * numbers. Print saves them and closes with result 1, after which the caller reads chosen() from
 * the window, so the lists must stay unchanged until then.
 */
#include "reports/ui/select_recon_items.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "maintenance/code_table.h"
#include "printing/ui/nonblocking_message.h"

namespace t4e::ui {

namespace {
// Item data role that holds a code's number; the blank row has none, which reads back as 0.
constexpr int kNumberRole = Qt::UserRole + 1;
}

SelectReconItems::SelectReconItems(QWidget* parent)
    : ProcedureDialog("SelectReconItems", "ControlReports.htm", parent) {
  setWindowTitle(tr("Financial Data to be Reported"));
  CodeTable table(session_);
  std::vector<Lookup> entries;
  // If the table cannot be opened, the entries stay empty and each list offers just its blank row.
  if (table.open().ok()) entries = table.entries(topic::ReconBoxes, false);
  const reports::ReconColumns saved = reports::loadReconColumns();

  auto* lists = new QVBoxLayout;
  for (int c = 0; c < reports::kReconColumns; ++c) {
    auto* model = new QStandardItemModel(0, 2, this);
    model->setHorizontalHeaderLabels({tr("Description"), tr("Box")});
    model->appendRow({new QStandardItem(QString()), new QStandardItem(QString())});  // an empty column
    // Row 0, the blank one, stays selected when the saved number matches no entry.
    int current = 0;
    for (const Lookup& e : entries) {
      auto* desc = new QStandardItem(e.DESC.str().left(35));
      desc->setData(e.AUTOINC, kNumberRole);
      model->appendRow({desc, new QStandardItem(e.ABBREVIATION.str().left(4))});
      // The row just appended is the last one. The third entry, for example, makes four rows with
      // the blank one, so its index is 3.
      if (e.AUTOINC == saved[c]) current = model->rowCount() - 1;
    }
    auto* box = new QComboBox(this);
    box->setObjectName(QString("column%1").arg(c + 1));
    auto* view = new QTreeView(box);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    // The model goes in before the view's header is set up: the resize modes address sections 0
    // and 1, which exist only once the view has the two-column model.
    box->setModel(model);
    box->setView(view);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    view->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    box->setMinimumContentsLength(35);
    box->setCurrentIndex(current);
    lists_[c] = box;
    lists->addWidget(box);
  }

  auto* note = new QLabel(tr("This report has") + '\n' + tr("a maximum of six") + '\n' +
                              tr("columns of financial data"), this);
  note->setAlignment(Qt::AlignCenter);
  cancel_ = new QPushButton(tr("Cancel"), this);
  print_ = new QPushButton(tr("&Print"), this);
  print_->setDefault(true);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(print_, &QPushButton::clicked, this, &SelectReconItems::printClicked);
  auto* side = new QVBoxLayout;
  side->addWidget(note);
  side->addStretch();
  side->addWidget(print_);
  side->addWidget(cancel_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addLayout(side);
}

reports::ReconColumns SelectReconItems::chosen() const {
  reports::ReconColumns c{};
  for (int i = 0; i < reports::kReconColumns; ++i) {
    const auto* model = static_cast<const QStandardItemModel*>(lists_[i]->model());
    const int row = lists_[i]->currentIndex();
    // With no current row (-1) the column keeps the 0 it was initialised with, the same value the
    // blank row gives.
    if (row >= 0) c[i] = model->item(row, 0)->data(kNumberRole).toInt();
  }
  return c;
}

void SelectReconItems::printClicked() {
  if (reports::saveReconColumns(chosen())) {
    done(1);
    return;
  }
  // The report still runs with the columns shown; they are not kept for next time.
  showNonBlockingMessage(tr("Settings Not Saved"),
                         tr("The chosen columns could not be written to the settings file.|"
                            "The report uses them this time only."),
                         QMessageBox::Warning, this, [guard = QPointer<SelectReconItems>(this)] {
                           // The message does not block, so the window may be gone when it is
                           // answered; the guarded pointer is then null and nothing is closed.
                           if (guard) guard->done(1);
                         });
}

}  // namespace t4e::ui
