#pragma once
#include <QDoubleSpinBox>
#include <QPushButton>

#include "printing/alignment.h"
#include "shell/ui/child_window.h"

// FnAlignment, "Alignment - Change in Inches": one change of the print's place on
// the label sheet, in signed inches with two decimals (-1.00 to 1.00 in steps of
// 0.01), both values 0 each time it opens. Its result is the 9-character text of
// alignment.h: "Cancel", or "0" (test print) / "1" (print the data) and the two
// changes.
namespace t4e::ui {

class AlignmentWindow : public ProcedureDialog {
  Q_OBJECT
 public:
  explicit AlignmentWindow(QWidget* parent = nullptr);

  // "Cancel" until a print button was pressed.
  const QString& result9() const { return result_; }
  report::AlignmentChoice choice() const { return report::readAlignmentResult(result_); }

  QDoubleSpinBox* xEntry() const { return x_; }
  QDoubleSpinBox* yEntry() const { return y_; }
  QPushButton* testButton() const { return test_; }
  QPushButton* dataButton() const { return data_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void choose(report::AlignmentChoice::Kind kind);

  QDoubleSpinBox* x_;
  QDoubleSpinBox* y_;
  QPushButton* test_;
  QPushButton* data_;
  QPushButton* cancel_;
  QString result_ = QString::fromLatin1(report::kAlignmentCancel);
};

}  // namespace t4e::ui
