#pragma once
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "maintenance/totals_run.h"
#include "shell/ui/child_window.h"

// ShowTotalsT4E: recounts a payer's recipients in timer-driven batches while the
// figures grow on screen, then stores the two counts in the payer and waits for
// Close. Close after a failed write tries the write again; Cancel leaves without
// writing anything.
namespace t4e::ui {

class ShowTotalsT4E : public ProcedureDialog {
  Q_OBJECT
 public:
  // payer: the payer of the recipient list that runs the view.
  ShowTotalsT4E(Session& session, int32_t payer, QWidget* parent = nullptr);

  QLabel* onFileValue() const { return onFile_; }
  QLabel* slipsValue() const { return slips_; }
  QLabel* boxTotal(const QString& box) const { return boxes_.value(box); }
  QLabel* percentText() const { return percent_; }
  QProgressBar* progressBar() const { return bar_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* closeButton() const { return close_; }
  bool finished() const { return run_.finished(); }
  bool stored() const { return stored_; }
  const PayerTotals& totals() const { return run_.totals(); }

 private:
  void tick();
  void showFigures();
  void finish();
  void closePressed();

  TotalsRun run_;
  QTimer timer_;
  bool stored_ = false;
  QLabel* onFile_;
  QLabel* slips_;
  QMap<QString, QLabel*> boxes_;
  QProgressBar* bar_;
  QLabel* percent_;
  QPushButton* cancel_;
  QPushButton* close_;
};

}  // namespace t4e::ui
