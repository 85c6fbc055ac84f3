#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <optional>
#include <utility>

#include "records/storage.h"
#include "shell/ui/child_window.h"

// RevCanFileName, "Internet File Name": the first window of the filing run. It
// shows the return type of the transmitter record and the constant parts of the
// return, and builds the XML file's name from the tax year, a random number drawn
// by "Click here" and the submission number. OK stays, with the offending entry in
// yellow, until a random number was drawn and the submission number is 1 or more.
namespace t4e::ui {

// The submission number, 0 to 255, shown with leading zeros ("007").
class SubmissionEntry : public QSpinBox {
  Q_OBJECT
 public:
  explicit SubmissionEntry(QWidget* parent = nullptr);

 protected:
  QString textFromValue(int value) const override;
};

class RevCanFileName : public ProcedureDialog {
  Q_OBJECT
 public:
  // Reads the transmitter record (TRA:AUTOINC = 1) through `session`.
  explicit RevCanFileName(Session& session, QWidget* parent = nullptr);

  // After OK: the random number and the submission number; nothing after Cancel.
  std::optional<std::pair<int32_t, int>> chosen() const;
  int32_t randomNumber() const { return random_; }
  QString shortName() const { return fileName_->text(); }
  // Whether OK marked the entry (the random number or the submission number).
  static bool highlighted(const QWidget* entry);

  QLabel* returnType() const { return returnType_; }
  QLabel* taxYear() const { return taxYear_; }
  QPushButton* clickHere() const { return clickHere_; }
  QLineEdit* randomEntry() const { return randomEntry_; }
  SubmissionEntry* submissionEntry() const { return submission_; }
  QLineEdit* fileNameEntry() const { return fileName_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void drawRandomNumber();
  void buildName();
  void okPressed();
  void highlight(QWidget* entry, bool on);

  int32_t random_;
  QLabel* returnType_;
  QLabel* taxYear_;
  QPushButton* clickHere_;
  QLineEdit* randomEntry_;
  SubmissionEntry* submission_;
  QLineEdit* fileName_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace t4e::ui
