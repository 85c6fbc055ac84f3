/*
 * Runs a modal list over the code-table entries of one topic and hands back a copy of the entry
 * picked. The static choose() builds the dialog, stops if the table did not open, places the
 * highlight and runs it; the member choose() stores the highlighted record and accepts. Both
 * orders are a key limited to the topic, so a change of tab re-keys the list and then finds the
 * same entry again by its number.
 */
#include "maintenance/ui/browse_lookup.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/ui/dialog_units.h"
#include "shell/ui/status_report.h"

namespace t4e::ui {
namespace {

const Lookup& entryOf(const void* r) { return *static_cast<const Lookup*>(r); }

// Text is given for the display role alone; another role, such as alignment, gets no value from
// here.
BrowseColumn textColumn(const QString& title, int width, QString (*text)(const Lookup&)) {
  return {title, width, [text](const void* r, int role) {
            return role == Qt::DisplayRole ? QVariant(text(entryOf(r))) : QVariant();
          }};
}

QString codeOf(const Lookup& e) { return e.ABBREVIATION.str(); }
QString descOf(const Lookup& e) { return e.DESC.str(); }

}  // namespace

LookupBrowse::LookupBrowse(Mode mode, Session& session, int32_t topic, QWidget* parent)
    : ProcedureDialog(mode == ByCode ? "PDL_BrowseByCode" : "PDL_BrowseByDesc", "BrowseLookupCode.htm",
                      parent),
      topic_(topic),
      file_(session, &lookupFileName) {
  setWindowTitle(tr("Browse Lookup File"));
  openStatus_ = file_.open();
  auto* layout = new QVBoxLayout(this);
  if (mode == ByCode) {
    tabs_ = new QTabBar(this);
    tabs_->addTab(tr("Abbreviation", "tab"));
    tabs_->addTab(tr("Description", "tab"));
    layout->addWidget(tabs_);
  }
  list_ = new BrowseList(this);
  if (mode == ByCode)
    list_->setColumns({textColumn(tr("Abbreviation"), 12, codeOf), textColumn(tr("Description"), 35, descOf)});
  else
    list_->setColumns({textColumn(tr("Description"), 35, descOf)});
  layout->addWidget(list_);

  // The buttons exist, as the list's design has them, but stay hidden.
  auto* buttons = new QHBoxLayout;
  select_ = new QPushButton(tr("&Select"), this);
  close_ = new QPushButton(tr("Close"), this);
  // Auto-default is off so that neither button becomes the dialog's default for Enter; the list's
  // activated signal does the choosing.
  select_->setAutoDefault(false);
  close_->setAutoDefault(false);
  select_->hide();
  close_->hide();
  buttons->addWidget(select_);
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  connect(select_, &QPushButton::clicked, this, [this] { choose(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &BrowseList::activated, this, [this] { choose(); });
  resize(dialogUnits(this, mode == ByCode ? 220 : 180, 200));
  // Without an open file the list gets neither file nor order, so callers must look at
  // openStatus() before running the dialog.
  if (!openStatus_.ok()) return;
  list_->setFile(&file_);
  setOrderByCode(mode == ByCode);
  if (tabs_)
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
      // The number is read before the order changes, because the current record belongs to the old
      // order; highlight() then finds it in the new one. With no current record it is 0, and
      // highlight() returns at once.
      const Lookup* current = static_cast<const Lookup*>(list_->current());
      const int32_t number = current ? current->AUTOINC : 0;
      setOrderByCode(index == 0);
      highlight(number);
      list_->setFocus();
    });
  list_->setFocus();
}

void LookupBrowse::setOrderByCode(bool byCode) {
  list_->setOrder(byCode ? lookupKeyByCode() : lookupKeyByDesc(), {KeyValue(topic_)});
}

void LookupBrowse::highlight(int32_t autoinc) {
  if (autoinc == 0 || !openStatus_.ok() || !file_.fetchByAutoNumber(autoinc).ok()) return;
  // The fetch goes by number alone, so it can find an entry of another topic; that one is not in
  // this list and is passed over.
  if (file_->TOPIC != topic_) return;
  list_->showRecord(file_.snapshot(), file_.rowId());
}

void LookupBrowse::highlightFrom(const QString& text) {
  if (openStatus_.ok()) list_->locate(text.trimmed());
}

void LookupBrowse::choose() {
  // With nothing highlighted the dialog stays open.
  if (const void* r = list_->current()) {
    chosen_ = entryOf(r);
    accept();
  }
}

std::optional<Lookup> LookupBrowse::choose(Mode mode, Session& session, int32_t topic, QWidget* parent,
                                           int32_t current, const QString& typed) {
  LookupBrowse list(mode, session, topic, parent);
  if (!list.openStatus().ok()) {
    reportStatus(list.openStatus(), parent);
    return std::nullopt;
  }
  // Typed text wins over the current number: "ON" with current 12 starts the list from ON, while
  // blanks alone fall back to entry 12.
  if (!typed.trimmed().isEmpty()) list.highlightFrom(typed);
  else list.highlight(current);
  if (list.exec() != QDialog::Accepted) return std::nullopt;
  return list.chosen();
}

// The page is read for the list's height once the window has its size.
void LookupBrowse::showEvent(QShowEvent* event) {
  ProcedureDialog::showEvent(event);
  QTimer::singleShot(0, list_, [this] { list_->reload(); });
}

}  // namespace t4e::ui
