/*
 * Ties the widgets of a form to the fields of one record. Signals and an event filter run an
 * entry's accept action when the operator leaves or clicks it, and a refusal brings the focus
 * back. Before a save, acceptAll goes through the entries again. Record snapshots are kept by
 * procedure name in a store shared across forms, from which a key press recalls a single field.
 */
#include "maintenance/ui/form_fields.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "shell/ui/status_report.h"

namespace t4e::ui {
namespace {

constexpr int kDiscardQuestion = 10;  // "Changes will be lost!"

// Guards historyStore; take it before touching the map, as the history functions below do.
QMutex& historyLock() {
  static QMutex m;
  return m;
}
QMap<QString, RecordSnapshot>& historyStore() {
  static QMap<QString, RecordSnapshot> store;
  return store;
}

// Children are included because they may receive the keys in a composite entry. Those created
// after this call are not watched.
void installOnTree(QWidget* w, QObject* filter) {
  w->installEventFilter(filter);
  for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(filter);
}

}  // namespace

bool askDiscardChanges(QWidget* parent) {
  Status ask;
  ask.message = kDiscardQuestion;
  return reportStatus(ask, parent);
}

QHBoxLayout* formButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}

// Buttons are disabled too, so those that close the form belong in keep. A tab widget itself stays
// enabled.
void makeViewOnly(QWidget* within, std::initializer_list<QWidget*> keep) {
  for (QWidget* w : within->findChildren<QWidget*>()) {
    if (std::find(keep.begin(), keep.end(), w) != keep.end()) continue;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
        qobject_cast<QComboBox*>(w))
      w->setEnabled(false);
  }
}

// Shift may be held as well: where apostrophe and quote share a key, Ctrl+Shift with it arrives as
// Key_QuoteDbl.
bool isHistoryKey(int key, Qt::KeyboardModifiers modifiers) {
  if (!(modifiers & Qt::ControlModifier)) return false;
  return key == Qt::Key_Apostrophe || key == Qt::Key_QuoteDbl || key == Qt::Key_H;
}

// Just the record's address is kept, so the record must outlive this object and stay in place.
FormFields::FormFields(QWidget* form, const QString& procedure, const void* record, Copier copier)
    : QObject(form), form_(form), procedure_(procedure), record_(record), copier_(std::move(copier)) {}

void FormFields::add(FormEntry entry) {
  entries_.push_back(std::move(entry));
  const FormEntry& e = entries_.back();
  installOnTree(e.widget, this);
  hookAccept(e);
}

void FormFields::hookAccept(const FormEntry& e) {
  QWidget* w = e.widget;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // Accepted when changed and left: a message shown by the action takes the
    // focus away, which must not accept the entry a second time.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
      // setText clears the modified flag, so an entry that was merely shown is not accepted on
      // leaving.
      if (!edit->isModified() || edit->isReadOnly()) return;
      edit->setModified(false);
      if (const FormEntry* fe = entryOf(edit); fe && !fe->accept()) {
        // Clicking OK can be what caused the leaving; this keeps acceptAll from repeating the
        // check and its message.
        refusedOnLeaving_ = edit;
        refused(edit, true);
      }
    });
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
      if (refusedOnLeaving_ == edit) refusedOnLeaving_ = nullptr;
    });
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    // clicked, like activated below, reports the operator's action and not setChecked, so showing
    // a record accepts nothing.
    connect(button, &QAbstractButton::clicked, this, [this, button] { acceptEntry(button); });
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    connect(combo, &QComboBox::activated, this, [this, combo] { acceptEntry(combo); });
  } else if (qobject_cast<QPlainTextEdit*>(w)) {
    // accepted on leaving, when changed: see eventFilter()
  } else {
    // A group of radios: any of its radios accepts the group. Other widgets
    // (a coded entry) accept themselves.
    for (QRadioButton* b : w->findChildren<QRadioButton*>())
      connect(b, &QAbstractButton::clicked, this, [this, w] { acceptEntry(w); });
  }
}

void FormFields::showAll() {
  for (const FormEntry& e : entries_) e.show(record_);
}

void FormFields::show(QWidget* widget) {
  if (const FormEntry* e = entryOf(widget)) e->show(record_);
}

// On false the entries before the refused one are already stored and later ones are untouched.
// Disabled entries are skipped and their fields keep their values.
bool FormFields::acceptAll() {
  for (const FormEntry& e : entries_) {
    if (!e.widget->isEnabled()) continue;
    if (e.widget == refusedOnLeaving_) {
      // Refused a moment ago with its message, and not changed since.
      refused(e.widget, false);
      return false;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(e.widget)) edit->setModified(false);
    if (!e.accept()) {
      refused(e.widget, false);
      return false;
    }
  }
  return true;
}

bool FormFields::acceptEntry(QWidget* widget) {
  const FormEntry* e = entryOf(widget);
  if (!e || e->accept()) return true;
  refused(widget, true);
  return false;
}

void FormFields::refused(QWidget* w, bool later) {
  QPointer<QWidget> target(w);
  auto focus = [target] {
    if (!target) return;
    target->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target.data())) edit->selectAll();
  };
  // Leaving an entry moves the focus after the action ran: put it back afterwards.
  if (later) QTimer::singleShot(0, target, focus);
  else focus();
}

// Covers text not yet accepted. Boxes, lists and radios are stored on the click, so callers must
// compare records too.
bool FormFields::edited() const {
  for (const FormEntry& e : entries_) {
    if (auto* edit = qobject_cast<QLineEdit*>(e.widget); edit && edit->isModified()) return true;
    if (auto* text = qobject_cast<QPlainTextEdit*>(e.widget); text && text->document()->isModified())
      return true;
  }
  return false;
}

RecordSnapshot FormFields::snapshot() const { return copier_(record_); }

Status FormFields::storeChange(const std::function<Status()>& update) {
  // Copied first because update may overwrite the record, and showAll then replaces what the
  // operator typed.
  const RecordSnapshot mine = snapshot();
  const Status s = update();
  if (s.message == msg::ChangedByOther) {
    remember(mine);
    showAll();
  }
  return s;
}

void FormFields::remember(const RecordSnapshot& values) {
  QMutexLocker lock(&historyLock());
  historyStore()[procedure_] = values;
}

RecordSnapshot FormFields::history(const QString& procedure) {
  QMutexLocker lock(&historyLock());
  return historyStore().value(procedure);
}

void FormFields::forgetHistory() {
  QMutexLocker lock(&historyLock());
  historyStore().clear();
}

// Climbs through the parents, so a radio inside a group leads to the group's entry.
const FormEntry* FormFields::entryOf(QObject* o) const {
  for (; o; o = o->parent())
    for (const FormEntry& e : entries_)
      if (e.widget == o) return &e;
  return nullptr;
}

void FormFields::recall(const FormEntry& e) {
  const RecordSnapshot values = history(procedure_);
  if (!values || !e.history) return;
  // Changes the widget, not the record. Text is then flagged as modified, or leaving it would skip
  // the accept; other kinds are accepted at once.
  e.show(values.get());
  // The recalled value is the operator's input: it is accepted like typing.
  if (auto* edit = qobject_cast<QLineEdit*>(e.widget)) edit->setModified(true);
  else if (auto* text = qobject_cast<QPlainTextEdit*>(e.widget)) text->document()->setModified(true);
  else acceptEntry(e.widget);
}

bool FormFields::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::ShortcutOverride || t == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (isHistoryKey(key->key(), key->modifiers())) {
      const FormEntry* e = entryOf(watched);
      if (!e) return false;
      // Qt delivers the accepted key again as a KeyPress, and the recall happens just there, once.
      if (t == QEvent::ShortcutOverride) {
        event->accept();  // the key is the form's, not a menu shortcut's
        return true;
      }
      recall(*e);
      return true;
    }
  } else if (t == QEvent::FocusOut) {
    // QPlainTextEdit has no editingFinished signal, so leaving it is noticed here.
    if (auto* text = qobject_cast<QPlainTextEdit*>(watched);
        text && text->document()->isModified() && entryOf(text) && entryOf(text)->widget == text) {
      text->document()->setModified(false);
      if (!entryOf(text)->accept()) refused(text, true);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace t4e::ui
