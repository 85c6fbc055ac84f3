#pragma once
#include <QGroupBox>
#include <QLabel>

#include "maintenance/code_table.h"
#include "selection/ui/selection_window.h"

// TagPayers: the payers the job lists, to tag for a report, filing, copy or label
// run (the tags stay for the run to read) or for slips and recipient labels (every
// recipient of the tagged payers is queued). With pre-tagging, the current payer
// starts tagged. The payers listed are those of the payer file named (empty: the
// data directory's).
namespace t4e::ui {

class TagPayersWindow : public SelectionWindow {
  Q_OBJECT
 public:
  TagPayersWindow(int16_t job, bool preTagCurrent, const QString& payerFile = {});

  static bool canOpen(QWidget* parent = nullptr) { return operatorSelected(parent); }

  const QList<QLabel*>& addressLines() const { return lines_; }
  QGroupBox* numbersGroup() const { return numbers_; }
  QLabel* slipsCount() const { return slips_; }
  QLabel* onFileCount() const { return onFile_; }
  QLabel* notes() const { return notes_; }

 protected:
  QString openingTitle() const override;
  QString allTitle() const override;
  QString taggedTitle() const override;
  QString noMoreTagged() const override;
  Status openFiles() override;
  void afterClearing() override;
  int32_t confirm() override;
  void showHighlighted(const void* record) override;

 private:
  QWidget* makePane();

  QString jobName_;
  bool preTag_;
  QString payerFile_;
  CodeTable codes_;
  bool codesOpen_ = false;
  QList<QLabel*> lines_;
  QGroupBox* numbers_ = nullptr;
  QLabel* slips_ = nullptr;
  QLabel* onFile_ = nullptr;
  QLabel* notes_ = nullptr;
};

}  // namespace t4e::ui
