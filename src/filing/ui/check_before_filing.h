#pragma once
#include <QObject>
#include <QPointer>

#include "filing/return_check.h"

class QWidget;

// Internet > "Check Before Filing": the payers are tagged as for the filing run
// (TagPayers for job 7, the current payer pre-tagged), then the check runs over
// them and the transmitter behind a progress window, and its findings open in a
// window of the frame (check_findings.h). Nothing is written.
namespace t4e::ui {

class CheckFindings;
class ProgressWindow;

class CheckBeforeFiling : public QObject {
  Q_OBJECT
 public:
  // Starts the command; returns at once.
  static void start();

  // Opens the findings in a window of the frame (also the filing run's, when its
  // check found errors).
  static CheckFindings* showFindings(filing::CheckOutcome outcome);

 signals:
  void ended();

 private:
  explicit CheckBeforeFiling(QWidget* frame);
  ~CheckBeforeFiling() override;
  void check();
  void checked();
  void finish();

  QPointer<QWidget> frame_;
  QPointer<ProgressWindow> progress_;
  filing::CheckOutcome outcome_;
  bool finished_ = false;
};

}  // namespace t4e::ui
