#pragma once
#include <QHBoxLayout>
#include <QObject>
#include <QPushButton>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>

#include "records/status.h"
#include <vector>

// The form facilities every record form of the program is built on.
//
// A form lists its entries in window order, each bound to a field of the form's
// record buffer (form_entries.h makes the usual ones):
//
//   FormFields fields(this, "UpdateOperator", &users.rec);
//   fields.add(textEntry(nameEdit, &users.rec, &User::USERNAME, 22));
//   ...
//   fields.showAll();                 // the record into the entries
//
// Accepting. An entry's accept action takes the operator's value into the record
// and runs the entry's checks. It runs when the operator changes the entry and
// leaves it (a line edit), or ticks, picks or clicks it (check boxes, lists,
// radios); an action that refuses the value has told the operator why, and the
// focus goes back to its entry.
//
// The OK pass. On OK the form calls acceptAll() before its completion checks:
// every entry is accepted once more in window order; the first refusal ends the
// pass with the focus on that entry, and the form stays open unsaved.
//
// The history key. Ctrl with the quotation-mark key (the key of ' and "), or
// Ctrl+H, copies into the focused entry the value its field had in the last
// record saved through a form of the same procedure in this run. The form calls
// rememberSaved() after each successful save. A change goes through
// storeChange(): when it meets a record changed by another station ("Record Was
// Not Updated"), the operator's values are remembered and the stored version is
// shown, so the key brings the operator's values back one entry at a time.
namespace t4e::ui {

// One entry of a form.
struct FormEntry {
  QWidget* widget = nullptr;
  // Shows the field as `record` holds it: the form's record, or the remembered
  // one for the history key.
  std::function<void(const void* record)> show;
  // Takes the widget's value into the form's record; false when it refuses.
  std::function<bool()> accept;
  // Whether the history key works on this entry.
  bool history = true;
};

// A copy of a record, as the history keeps it.
using RecordSnapshot = std::shared_ptr<const void>;

class FormFields : public QObject {
  Q_OBJECT
 public:
  template <class R>
  FormFields(QWidget* form, const QString& procedure, R* record)
      : FormFields(form, procedure, record, [](const void* r) -> RecordSnapshot {
          return std::make_shared<const R>(*static_cast<const R*>(r));
        }) {}

  // Adds the next entry in window order. Line edits, buttons (check boxes,
  // radios), drop lists and text areas are accepted on their own; any other
  // widget calls acceptEntry() itself.
  void add(FormEntry entry);

  void showAll();
  // Shows one entry again (after a rule changed its field).
  void show(QWidget* widget);
  // The OK pass.
  bool acceptAll();
  // Runs one entry's accept action; on a refusal the focus goes back to it.
  bool acceptEntry(QWidget* widget);

  // Whether an entry holds typing not yet accepted into the record.
  bool edited() const;

  RecordSnapshot snapshot() const;
  void remember(const RecordSnapshot& values);
  void rememberSaved() { remember(snapshot()); }
  // Runs the update of the form's record; on message 8 keeps the operator's
  // values for the history key and shows the stored version. Returns its status.
  Status storeChange(const std::function<Status()>& update);
  // The history of a procedure in this run (nullptr when nothing was saved).
  static RecordSnapshot history(const QString& procedure);
  static void forgetHistory();  // every procedure's (tests)

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Copier = std::function<RecordSnapshot(const void*)>;
  FormFields(QWidget* form, const QString& procedure, const void* record, Copier copier);
  const FormEntry* entryOf(QObject* o) const;
  void recall(const FormEntry& e);
  void hookAccept(const FormEntry& e);
  void refused(QWidget* w, bool later);

  QPointer<QWidget> form_;
  QString procedure_;
  const void* record_;
  Copier copier_;
  std::vector<FormEntry> entries_;
  // The entry whose value was refused, with its message, when it was left; the OK
  // pass that follows a click on OK does not show that message a second time.
  QPointer<QWidget> refusedOnLeaving_;
};

// Leaving a form with unsaved changes: the file layer's question "Changes will
// be lost!"; true when the operator chooses to leave them.
bool askDiscardChanges(QWidget* parent);

// The row of a form's buttons, at the right: OK first.
QHBoxLayout* formButtonRow(std::initializer_list<QPushButton*> buttons);

// A form opened to view a record: every entry, button and list inside `within`
// is disabled, except those in `keep` (the form's OK and Cancel).
void makeViewOnly(QWidget* within, std::initializer_list<QWidget*> keep = {});

// True for the key presses of the history key.
bool isHistoryKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace t4e::ui
