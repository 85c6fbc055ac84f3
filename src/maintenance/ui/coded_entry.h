#pragma once
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <optional>

#include "maintenance/code_table.h"

// The coded entry of addresses: an entry bound to a code-table topic, with a
// small lookup button next to it (tip "Mouse Look Up Button").
//
//   Province: shows the entry's code (2 characters), topic 4, typed text looked
//             up by code, selection list PDL_BrowseByCode.
//   Country:  shows the entry's description (30 of its 35 characters), topic 1,
//             typed text looked up by description, list PDL_BrowseByDesc.
//
// Typing a value the topic holds selects that entry; any other value opens the
// selection list from it, and cancelling the list brings the entry back to what
// it showed: the entry always shows an existing entry of its topic (or nothing,
// when its record points at none). Every change of entry the operator makes
// emits chosen(); the form stores the entry's number (and code) in its record.
namespace t4e::ui {

// The look of an entry marked for correction: a red frame on a light red ground
// with dark text, so that what it holds stays readable (selected text too).
inline constexpr const char* kMarkedFieldStyle =
    "QLineEdit { color: black; background-color: rgb(255, 214, 214); border: 2px solid rgb(204, 0, 0);"
    " selection-color: white; selection-background-color: rgb(0, 0, 160); }";

class CodedEntry : public QWidget {
  Q_OBJECT
 public:
  enum Kind { Province, Country };
  CodedEntry(Kind kind, CodeTable& table, QWidget* parent = nullptr);

  // Shows the entry numbered `autoinc` (nothing when there is none).
  void showNumber(int32_t autoinc);
  void showEntry(const std::optional<Lookup>& entry);
  const std::optional<Lookup>& entry() const { return entry_; }
  int32_t number() const { return entry_ ? entry_->AUTOINC : 0; }
  QString code() const { return entry_ ? entry_->ABBREVIATION.str() : QString(); }

  // Shows `e` and tells the form, as the operator's choice does.
  void select(const Lookup& e);
  // The accept action: resolves what the operator typed (opening the list when
  // the topic does not hold it). True unless the entry is left pointing nowhere.
  bool accept();
  // The lookup button: the selection list on the topic.
  void lookUp();

  // Read-only with the button disabled (a country that follows its province).
  void setLocked(bool locked);
  bool isLocked() const { return edit_->isReadOnly(); }
  // The red mark of a failed completion check; false returns the default colour.
  void setMarked(bool marked);
  bool isMarked() const { return marked_; }

  QLineEdit* edit() const { return edit_; }
  QToolButton* button() const { return button_; }
  Kind kind() const { return kind_; }
  int32_t topic() const;

 signals:
  void chosen(const Lookup& entry);

 private:
  QString display(const Lookup& e) const;
  void openList(const QString& typed);

  Kind kind_;
  CodeTable& table_;
  QLineEdit* edit_;
  QToolButton* button_;
  std::optional<Lookup> entry_;
  bool marked_ = false;
  bool inList_ = false;
};

}  // namespace t4e::ui
