/*
 * Shows the findings of a check as rows and leads from each row to the form where it can be
 * corrected. Row numbers are indexes into outcome_.findings, so the list and that vector must
 * change together, which fillList sees to. Opening a row picks the transmitter, payer or recipient
 * form from the ids in the finding, and a field name is mapped to a widget of that form. After a
 * save, checkAgain replaces outcome_ and refills the list; printing and PDF output render whatever
 * outcome_ holds then.
 */
#include "filing/ui/check_findings.h"

#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "filing/findings_report.h"
#include "maintenance/recipient_store.h"
#include "maintenance/ui/employee_form.h"
#include "maintenance/ui/payer_form.h"
#include "maintenance/ui/update_transmitter.h"
#include "printing/report_recording.h"
#include "printing/ui/report_output.h"
#include "records/file_messages.h"
#include "shell/globals.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/status_report.h"

namespace t4e::ui {

namespace {

// 1 stands for French and 0 for the other language, as the text functions and the report take it.
int language() { return isFrench(-1) ? 1 : 0; }

// The widget of a form that shows a field.
QWidget* checkedOrFirst(QButtonGroup* group) {
  // With no button checked the first one stands in, so an unanswered choice can still get the
  // focus. A null or empty group gives null, which focusField ignores.
  if (!group) return nullptr;
  if (QAbstractButton* b = group->checkedButton()) return b;
  return group->buttons().isEmpty() ? nullptr : group->buttons().front();
}

// Field names are matched exactly; one not listed here falls back to the first name line, so a new
// finding field needs its own line to land on the right entry.
QWidget* payerField(UpdatePayer& f, const QString& field) {
  if (field == "PYR:SLIPNAME_01") return f.nameEdit(1);
  if (field == "PYR:CONTACTNAME") return f.contactNameEdit();
  if (field == "PYR:CONTACTPHONE") return f.contactPhoneEdit();
  if (field == "PYR:BUSNUMPD7A") return f.remittanceNumberEdit();
  if (field == "PYR:YEAR") return checkedOrFirst(f.yearRadios());
  if (field == "PYR:DATAORGAMCXL") return checkedOrFirst(f.dataTypeRadios());
  if (field == "PYR:SLIPPROV") return f.provinceEntry();
  if (field == "PYR:SLIPCOUNTRY_CODE") return f.countryEntry();
  if (field == "PYR:SLIPPCODE") return f.postalCodeEdit();
  if (field == "PYR:NUMBERSLIPST4E") return f.slipsCount();
  return f.nameEdit(1);
}

QWidget* recipientField(UpdateEmployee& f, const QString& field) {
  if (field == "EMP:SURNAME_1") return f.surnameEdit();
  if (field == "EMP:SIN_1") return f.sinEdit();
  if (field == "EMP:PROV") return f.provinceEntry();
  if (field == "EMP:COUNTRY_CODE") return f.countryEntry();
  if (field == "EMP:PCODE") return f.postalCodeEdit();
  // The prefix is 8 characters long and the next two name the box: "EMP:T4E_18" asks for box "18".
  // If the form has no such box, the surname is used.
  if (field.startsWith("EMP:T4E_")) {
    if (QWidget* box = f.boxEdit(field.mid(8, 2))) return box;
  }
  return f.surnameEdit();
}

QWidget* transmitterField(UpdateTransmitter& f, const QString& field) {
  if (field == "TRA:TECHNAME") return f.techName();
  if (field == "TRA:TECHPHONE") return f.techPhone();
  if (field == "TRA:TECHEMAIL") return f.techEmail();
  if (field == "TRA:FEDMMNUMBER") return f.fedNumber();
  if (field == "TRA:FEDDATATYPE") return f.fedDataType();
  if (field == "TRA:FEDTRANSMITTERTYPE") return f.fedTransmitterType();
  return f.name1();
}

// Brings the tab page holding the widget forward, then gives it the focus (the
// window's first focus when it is not shown yet).
void focusField(QWidget* field) {
  if (!field) return;
  // Climbs from the field to its window and switches each stacked widget on the way to the page
  // holding the field, so nested stacks work too. The focus is set last, when the page is the
  // current one.
  for (QWidget* w = field; w && w->parentWidget(); w = w->parentWidget()) {
    if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) stack->setCurrentWidget(w);
  }
  field->setFocus(Qt::OtherFocusReason);
}

}  // namespace

CheckFindings::CheckFindings(filing::CheckOutcome outcome, QWidget* parent)
    : ProcedureWindow("CheckBeforeFiling", "CheckBeforeFiling.htm", parent), outcome_(std::move(outcome)) {
  setWindowTitle(tr("Check Before Filing"));
  list_ = new QTreeWidget(this);
  list_->setObjectName("findings");
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setHeaderLabels({tr("Severity"), tr("Payer"), tr("Recipient"), tr("Field"), tr("Message")});
  list_->header()->setStretchLastSection(true);
  // Enter and a double click both activate the row.
  connect(list_, &QTreeWidget::activated, this, [this](const QModelIndex& index) { openFinding(index.row()); });

  print_ = new QPushButton(tr("&Print"), this);
  pdf_ = new QPushButton(tr("Save as &PDF"), this);
  close_ = new QPushButton(tr("&Close"), this);
  connect(print_, &QPushButton::clicked, this, &CheckFindings::printFindings);
  connect(pdf_, &QPushButton::clicked, this, &CheckFindings::saveFindings);
  connect(close_, &QPushButton::clicked, this, &CheckFindings::closeWindow);
  status_ = new QStatusBar(this);
  status_->setSizeGripEnabled(false);
  // fillList writes to both list_ and status_, so it must come after both are created.
  fillList();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(print_);
  buttons->addWidget(pdf_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  layout->addWidget(status_);
  resize(900, 400);
  list_->setFocus();
}

void CheckFindings::fillList() {
  // Read before clear, which drops the current row. On the first fill it is -1, which the clamp
  // below turns into row 0.
  const int row = list_->currentIndex().row();
  list_->clear();
  const int lang = language();
  // Items are added in the order of the findings and the list is not sorted; openFinding depends
  // on this to find the entry by its row.
  for (const filing::Finding& f : outcome_.findings) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, filing::severityText(f.severity(), lang));
    item->setText(1, f.payer ? f.payerId + "  " + f.payerName : tr("Transmitter"));
    item->setText(2, f.recipient ? f.recipientNumber + "  " + f.recipientName : QString());
    item->setText(3, f.field);
    item->setText(4, f.message(lang));
    item->setToolTip(4, f.message(lang));
  }
  for (int c = 0; c < 4; ++c) list_->resizeColumnToContents(c);
  // Keeps the selection near its old place: if row 5 was current and 4 findings remain, clamp(5,
  // 0, 3) selects row 3.
  if (const int n = list_->topLevelItemCount(); n > 0) list_->setCurrentItem(list_->topLevelItem(std::clamp(row, 0, n - 1)));
  status_->showMessage(outcome_.findings.empty() ? tr("No finding: the return may be made.")
                                                 : outcome_.countText(lang));
}

void CheckFindings::checkAgain(int32_t payer) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Runs on the window thread and returns only when done, hence the wait cursor. Payer 0 means
  // every payer of the earlier check.
  filing::CheckOutcome fresh = filing::checkReturn(session(), payer ? std::vector<int32_t>{payer} : outcome_.payers);
  QApplication::restoreOverrideCursor();
  // On an incomplete check the old findings and the list stay as they were.
  if (!fresh.complete()) {
    reportStatus(fresh.status, this);
    return;
  }
  if (payer) {
    // The fresh check holds the transmitter's findings and this payer's; the other
    // payers keep theirs, in the order they were checked.
    std::vector<filing::Finding> merged;
    auto append = [&merged](const filing::CheckOutcome& from, int32_t p) {
      for (const filing::Finding& f : from.findings)
        if (f.payer == p) merged.push_back(f);
    };
    append(fresh, 0);
    // With payers 3, 5 and 9 and payer 5 checked again, the result is the new transmitter
    // findings, the old ones of 3, the new ones of 5 and the old ones of 9.
    for (int32_t p : outcome_.payers) append(p == payer ? fresh : outcome_, p);
    fresh.findings = std::move(merged);
    // The new check was given one payer only; the full list is put back so that a later check of
    // the whole return still covers them all.
    fresh.payers = outcome_.payers;
    fresh.count();
  }
  outcome_ = std::move(fresh);
  fillList();
}

void CheckFindings::openFinding(int row) {
  if (row < 0 || row >= int(outcome_.findings.size())) return;
  // A copy, because checkAgain replaces outcome_ and a reference into its findings would then
  // dangle.
  const filing::Finding f = outcome_.findings[size_t(row)];
  if (f.payer == 0) {
    auto* form = new UpdateTransmitter;
    // This form is not modal, so the new check hangs on its saved signal instead of a dialog
    // result. With this window as the context, the connection ends when the window is destroyed.
    connect(form, &UpdateTransmitter::saved, this, [this] { checkAgain(0); });
    QWidget* field = transmitterField(*form, f.field);
    focusField(field);
    if (MainFrame* frame = MainFrame::instance()) frame->open(form);
    else form->show();
    // Runs once control is back in the event loop, after the form was opened, and places the focus
    // again before telling opened.
    QTimer::singleShot(0, form, [this, form, field] {
      focusField(field);
      if (opened) opened(form, field);
    });
    return;
  }
  if (f.recipient == 0) {
    UpdatePayer form(session(), UpdatePayer::Change, f.payer, this);
    if (!form.openStatus().ok()) {
      reportStatus(form.openStatus(), this);
      return;
    }
    QWidget* field = payerField(form, f.field);
    focusField(field);  // before it shows: the form's first focus then goes there
    // The zero timer fires inside the event loop that exec starts, so opened is told while the
    // dialog is running. The form is the timer's context, so the captured reference is not used
    // after the form is gone.
    QTimer::singleShot(0, &form, [this, &form, field] {
      if (opened) opened(&form, field);
    });
    if (form.exec() == QDialog::Accepted) checkAgain(f.payer);
    return;
  }
  // Declared before the form that uses it, so it is destroyed after the form. It must also be open
  // before the form is built.
  RecipientStore store(session());
  if (const Status s = store.open(); !s.ok()) {
    reportStatus(s, this);
    return;
  }
  UpdateEmployee form(store, UpdateEmployee::Change, f.recipient, f.payer, this);
  if (!form.openStatus().ok()) {
    reportStatus(form.openStatus(), this);
    return;
  }
  QWidget* field = recipientField(form, f.field);
  focusField(field);
  QTimer::singleShot(0, &form, [this, &form, field] {
    if (opened) opened(&form, field);
  });
  if (form.exec() == QDialog::Accepted) checkAgain(f.payer);
}

void CheckFindings::printFindings() {
  // The pages are recorded in full first; the shared pointer lets the output hold on to them after
  // this function returns.
  auto pages = std::make_shared<report::RecordingCanvas>();
  filing::RptCheckFindings(outcome_, language(), QDateTime::currentDateTime(), *pages);
  printReport(pages, {}, this, [](const OutputOutcome&) {});
}

void CheckFindings::saveFindings() {
  auto pages = std::make_shared<report::RecordingCanvas>();
  filing::RptCheckFindings(outcome_, language(), QDateTime::currentDateTime(), *pages);
  saveReportAsPdf(pages, this, [](const OutputOutcome&) {});
}

}  // namespace t4e::ui
