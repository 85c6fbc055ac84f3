/*
 * Keeps an edit box and a code-table entry in step. Text the operator leaves in the box goes
 * through accept(), which matches it to the entry already shown, finds another in the topic, or
 * opens the selection list. The box is rewritten from entry_, the last entry resolved, so a
 * cancelled list restores the old text. Only select() emits chosen(); showNumber() and showEntry()
 * fill the box silently.
 */
#include "maintenance/ui/coded_entry.h"

#include <QHBoxLayout>
#include <QStyle>

#include "maintenance/ui/browse_lookup.h"
#include "maintenance/ui/form_entries.h"
#include "shell/globals.h"

namespace t4e::ui {

CodedEntry::CodedEntry(Kind kind, CodeTable& table, QWidget* parent)
    : QWidget(parent), kind_(kind), table_(table) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  edit_ = new QLineEdit(this);
  edit_->setMaxLength(kind == Province ? 2 : 30);
  edit_->setValidator(new Windows1252Validator(edit_));
  button_ = new QToolButton(this);
  button_->setText(QStringLiteral("..."));
  button_->setToolTip(tr("Mouse Look Up Button"));
  button_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(edit_, kind == Province ? 0 : 1);
  layout->addWidget(button_);
  if (kind == Province) {
    edit_->setFixedWidth(edit_->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    layout->addStretch(1);
  }
  setFocusProxy(edit_);
  if (kind == Province) {
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& t) {
      if (t != t.toUpper()) {
        // setText() moves the cursor to the end and clears the modified flag. Both are put back:
        // the cursor so that typing goes on in place, the flag because editingFinished would
        // otherwise skip the new text.
        const int pos = edit_->cursorPosition();
        edit_->setText(t.toUpper());
        edit_->setCursorPosition(pos);
        edit_->setModified(true);
      }
    });
  }
  connect(edit_, &QLineEdit::editingFinished, this, [this] {
    // inList_ blocks the editingFinished that comes when the selection list takes the focus.
    // Skipping unmodified text means that Enter followed by leaving the box resolves it once.
    if (!edit_->isModified() || edit_->isReadOnly() || inList_) return;
    edit_->setModified(false);
    accept();
  });
  connect(button_, &QToolButton::clicked, this, &CodedEntry::lookUp);
}

int32_t CodedEntry::topic() const {
  return kind_ == Province ? GlobalValues::pdlProvState : GlobalValues::pdlCountry;
}

QString CodedEntry::display(const Lookup& e) const {
  return kind_ == Province ? e.ABBREVIATION.str().left(2) : e.DESC.str().left(30);
}

void CodedEntry::showNumber(int32_t autoinc) { showEntry(table_.byNumber(autoinc)); }

void CodedEntry::showEntry(const std::optional<Lookup>& entry) {
  entry_ = entry;
  edit_->setText(entry ? display(*entry) : QString());
  edit_->setModified(false);
}

void CodedEntry::select(const Lookup& e) {
  showEntry(e);
  emit chosen(e);
}

bool CodedEntry::accept() {
  if (isLocked()) return true;
  const QString typed = edit_->text().trimmed();
  edit_->setModified(false);
  // The box can show less than is stored: a 35-character description shows 30, and a lookup by
  // those 30 might miss it. Text equal to what the entry shows, in any case, therefore keeps the
  // entry and emits nothing.
  if (entry_ && typed.compare(display(*entry_), Qt::CaseInsensitive) == 0) {
    edit_->setText(display(*entry_));
    return true;
  }
  const std::optional<Lookup> found =
      kind_ == Province ? table_.byCode(topic(), typed) : table_.byDesc(topic(), typed);
  if (found) select(*found);
  else openList(typed);
  // Still true after a cancelled list if an earlier entry remains.
  return entry_.has_value();
}

void CodedEntry::lookUp() {
  if (isLocked()) return;
  openList(QString());
}

void CodedEntry::openList(const QString& typed) {
  inList_ = true;
  const auto mode = kind_ == Province ? LookupBrowse::ByCode : LookupBrowse::ByDesc;
  const std::optional<Lookup> picked = LookupBrowse::choose(mode, table_.session(), topic(), this, number(), typed);
  inList_ = false;
  if (picked) select(*picked);
  else showEntry(entry_);  // Esc: the entry as it was
  edit_->setFocus(Qt::OtherFocusReason);
}

void CodedEntry::setLocked(bool locked) {
  edit_->setReadOnly(locked);
  button_->setEnabled(!locked);
  // A locked box leaves the Tab order but can still be clicked to copy its text.
  edit_->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
}

void CodedEntry::setMarked(bool marked) {
  marked_ = marked;
  edit_->setStyleSheet(marked ? QString(kMarkedFieldStyle) : QString());
}

}  // namespace t4e::ui
