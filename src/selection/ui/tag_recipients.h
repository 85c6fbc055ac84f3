#pragma once
#include <QGroupBox>
#include <QHash>
#include <QLabel>

#include "selection/ui/selection_window.h"

// TagRecipients: the recipients of the current payer that the job lists (job 501
// those that get a slip, 504 all of them), to tag for a slip or label run.
// Continue builds the job's print queue and hands back the number of its rows.
namespace t4e::ui {

class TagRecipientsWindow : public SelectionWindow {
  Q_OBJECT
 public:
  explicit TagRecipientsWindow(int16_t job);

  // The check before the window opens: an operator and a current payer, each
  // refused with its message.
  static bool canOpen(QWidget* parent = nullptr);

  QGroupBox* factsGroup() const { return facts_; }
  const QList<QLabel*>& factLines() const { return lines_; }
  QLabel* boxCaption(const QString& box) const { return captions_.value(box); }
  QLabel* boxValue(const QString& box) const { return values_.value(box); }

 protected:
  QString openingTitle() const override;
  QString allTitle() const override;
  QString taggedTitle() const override;
  QString noMoreTagged() const override;
  Status openFiles() override { return {}; }
  int32_t confirm() override;
  void showHighlighted(const void* record) override;

 private:
  QWidget* makePane();

  QString jobName_;
  QGroupBox* facts_ = nullptr;
  QList<QLabel*> lines_;
  QHash<QString, QLabel*> captions_;
  QHash<QString, QLabel*> values_;
};

}  // namespace t4e::ui
