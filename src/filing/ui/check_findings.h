#pragma once
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <functional>

#include "filing/return_check.h"
#include "shell/ui/child_window.h"

// The findings of the check before filing, in a window of the frame: severity,
// payer, recipient, field and message, by payer and recipient as the check gives
// them. Enter or a double click opens the form of the payer, the recipient or
// the transmitter with the focus in the field; "&Print" and "Save as &PDF" give
// the list as a report; the window's status counts the errors and warnings.
// Once a form opened from the list is saved, its payer is checked again (the
// whole return when it is the transmitter's) and the list shows what is left.
namespace t4e::ui {

class CheckFindings : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit CheckFindings(filing::CheckOutcome outcome, QWidget* parent = nullptr);

  const filing::CheckOutcome& outcome() const { return outcome_; }
  QTreeWidget* list() const { return list_; }
  QStatusBar* status() const { return status_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* pdfButton() const { return pdf_; }

  // Opens the form of the finding at `row` with the focus in its field: the
  // payer's and the recipient's forms modal to this window (the form is handed to
  // `opened` before it is shown, for the tests), the transmitter's in the frame.
  void openFinding(int row);
  // Told of each form the list opens, once it is shown with the focus placed.
  std::function<void(QWidget* form, QWidget* field)> opened;

 private:
  void fillList();
  // Checks this payer again (all of them when 0) and puts its findings where the
  // old ones were; the transmitter's findings come from the new check too.
  void checkAgain(int32_t payer);
  void printFindings();
  void saveFindings();

  filing::CheckOutcome outcome_;
  QTreeWidget* list_;
  QStatusBar* status_;
  QPushButton *print_, *pdf_, *close_;
};

}  // namespace t4e::ui
