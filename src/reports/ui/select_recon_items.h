#pragma once
#include <QComboBox>
#include <QPushButton>
#include <array>

#include "records/storage.h"
#include "reports/recon_columns.h"
#include "shell/ui/child_window.h"

// SelectReconItems, "Financial Data to be Reported": six drop lists of the T4E
// boxes (code-table topic 27, in description order, with their box numbers), each
// showing the saved choice of its column. "&Print" saves the six choices to
// "Vemba.ini" and closes with result 1; Cancel closes and saves nothing.
namespace t4e::ui {

class SelectReconItems : public ProcedureDialog {
  Q_OBJECT
 public:
  explicit SelectReconItems(QWidget* parent = nullptr);

  // The six choices shown now (0 for an empty list).
  reports::ReconColumns chosen() const;
  QComboBox* list(int column) const { return lists_[column]; }
  QPushButton* printButton() const { return print_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void printClicked();

  Session session_;
  std::array<QComboBox*, reports::kReconColumns> lists_{};
  QPushButton* print_;
  QPushButton* cancel_;
};

}  // namespace t4e::ui
