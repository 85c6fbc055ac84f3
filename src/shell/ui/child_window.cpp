/*
 * Gives the program's windows and dialogs their shared behaviour: help topics, first focus, tab
 * order, smallest size, saved placement and closing. The first show prepares a window once, and
 * closing saves its placement under the procedure name. A dialog opened from a ProcedureWindow
 * runs its own event loop while an application-wide filter holds back that owner alone, so
 * unrelated windows keep working.
 */
#include "shell/ui/child_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeySequence>
#include <QLayout>
#include <QTableView>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QKeyEvent>
#include <QShortcut>

#include "records/storage.h"
#include "shell/ui/browse_list.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/help_window.h"
#include "shell/ui/tab_order.h"
#include "shell/ui/window_placement.h"

namespace t4e::ui {

namespace {
// The property that carries a window's help topic; F1 looks for it from the
// focused control upwards.
constexpr const char* kHelpTopic = "t4eHelpTopic";
}  // namespace

// The nearest topic on the way up wins, so a control can override its window; a null widget gets
// the general page.
QString helpTopicOf(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const QString topic = w->property(kHelpTopic).toString();
    if (!topic.isEmpty()) return topic;
  }
  return "Overview.htm";
}

void giveFirstFocus(QWidget* window) {
  if (QWidget* chosen = window->focusWidget(); chosen && chosen != window && chosen->isEnabled()) {
    chosen->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (auto* list = window->findChild<BrowseList*>(); list && list->isEnabled()) {
    list->view()->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The focus chain is a ring, so coming back to the window ends the search. isVisibleTo also
  // works before the window is on screen.
  for (QWidget* c = window->nextInFocusChain(); c && c != window; c = c->nextInFocusChain()) {
    if (window->isAncestorOf(c) && c->isVisibleTo(window) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
      c->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

void keepTextsWhole(QWidget* window) {
  if (!window->layout()) return;
  window->layout()->activate();
  const QSize needed = window->minimumSizeHint().expandedTo(window->layout()->minimumSize());
  // Sizes only grow, each side by itself: a minimum of 400x300 with 350x320 needed becomes
  // 400x320.
  window->setMinimumSize(window->minimumSize().expandedTo(needed));
  if (window->width() < needed.width() || window->height() < needed.height())
    window->resize(window->size().expandedTo(needed));
}

ProcedureWindow::ProcedureWindow(const QString& procedure, const QString& helpTopic, QWidget* parent)
    : QWidget(parent), procedure_(procedure) {
  setObjectName(procedure);
  setHelpTopic(helpTopic);
}

ProcedureWindow::~ProcedureWindow() = default;

QString ProcedureWindow::helpTopic() const { return property(kHelpTopic).toString(); }
void ProcedureWindow::setHelpTopic(const QString& topic) { setProperty(kHelpTopic, topic); }

Session& ProcedureWindow::session() {
  if (!session_) session_ = std::make_unique<Session>();
  return *session_;
}

void ProcedureWindow::closeWindow() {
  // In the frame the subwindow must go too; its close passes on to this widget, so canClose() is
  // still asked.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  else close();
}

void ProcedureWindow::showEvent(QShowEvent* event) {
  // Later shows skip this, so a size the operator has set since is kept.
  if (!shown_) {
    shown_ = true;
    orderTabsByLayout(this);
    keepTextsWhole(this);
  }
  QWidget::showEvent(event);
}

void ProcedureWindow::keyPressEvent(QKeyEvent* event) {
  // Enter on the number pad carries the keypad modifier; without the mask it would not count as a
  // plain Enter.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
    for (QPushButton* b : findChildren<QPushButton*>()) {
      // findChildren also reaches buttons of dialogs parented to this window; comparing window()
      // leaves those out.
      if (b->isDefault() && b->window() == window() && b->isVisible() && b->isEnabled()) {
        b->click();
        return;
      }
    }
  }
  QWidget::keyPressEvent(event);
}

void ProcedureWindow::closeEvent(QCloseEvent* event) {
  // A refusal leaves the window open, with no placement saved and no closed() sent.
  if (!canClose()) {
    event->ignore();
    return;
  }
  // Inside the frame the subwindow carries the size and position.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  savePlacement(sub ? static_cast<QWidget*>(sub) : this, procedure_);
  event->accept();
  emit closed();
}

ProcedureDialog::ProcedureDialog(const QString& procedure, const QString& helpTopic, QWidget* parent)
    : QDialog(parent), procedure_(procedure) {
  setObjectName(procedure);
  setHelpTopic(helpTopic);
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, [this] { openHelp(helpTopicOf(focusWidget() ? focusWidget() : this)); });
}

QString ProcedureDialog::helpTopic() const { return property(kHelpTopic).toString(); }
void ProcedureDialog::setHelpTopic(const QString& topic) { setProperty(kHelpTopic, topic); }

void ProcedureDialog::showEvent(QShowEvent* event) {
  if (!placed_) {
    placed_ = true;
    orderTabsByLayout(this);
    // The saved size is restored before keepTextsWhole, which then enlarges it if the texts no
    // longer fit.
    restorePlacement(this, procedure_);
    keepTextsWhole(this);
    // A window of its own: its title bar shows its title whole.
    if (width() < titleBarWidth(this, windowTitle())) resize(titleBarWidth(this, windowTitle()), height());
    giveFirstFocus(this);
  }
  QDialog::showEvent(event);
}

void ProcedureDialog::done(int result) {
  // Accepting, rejecting and closing a visible dialog all end here; the placement is taken while
  // it is still on screen.
  savePlacement(this, procedure_);
  QDialog::done(result);
}

namespace {

QList<ProcedureDialog*>& waitingDialogs() {
  static QList<ProcedureDialog*> list;
  return list;
}

bool isInput(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
      return true;
    default:
      return false;
  }
}

// While a dialog is waited for, the window that opened it takes no input and does
// not close; an attempt brings the dialog to the front instead.
class OwnerBlock : public QObject {
 public:
  OwnerBlock(QWidget* owner, QDialog* dialog) : owner_(owner), dialog_(dialog) {
    qApp->installEventFilter(this);
  }
  ~OwnerBlock() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!owner_ || !dialog_ || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // The owner's parent counts as well, because inside the frame the subwindow is the first to
    // receive the close.
    const bool closing = event->type() == QEvent::Close &&
                         (w == owner_ || w == owner_->parentWidget());
    if (!closing && !(isInput(event->type()) && blocked(w))) return false;
    event->ignore();
    dialog_->raise();
    dialog_->activateWindow();
    return true;
  }

 private:
  bool blocked(QWidget* w) const {
    // The dialog descends from the owner, so it must be tested first: its own controls, and
    // dialogs opened from it, meet it before the owner and stay free.
    for (QWidget* p = w; p; p = p->parentWidget()) {
      if (p == dialog_) return false;
      if (p == owner_) return true;
    }
    return false;
  }
  QPointer<QWidget> owner_;
  QPointer<QDialog> dialog_;
};

}  // namespace

QList<ProcedureDialog*> ProcedureDialog::waiting() { return waitingDialogs(); }

int ProcedureDialog::exec() {
  ProcedureWindow* owner = nullptr;
  for (QWidget* p = parentWidget(); p && !owner; p = p->parentWidget())
    owner = qobject_cast<ProcedureWindow*>(p);
  // With no owning window to hold back, or with a modality already set, Qt's own modal loop does
  // the work.
  if (!owner || windowModality() != Qt::NonModal) return QDialog::exec();
  // The dialog may be destroyed while the loop runs; then its result is not read and the caller
  // gets Rejected.
  QPointer<ProcedureDialog> self(this);
  OwnerBlock block(owner, this);
  waitingDialogs().append(this);
  QEventLoop loop;
  connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  setResult(0);
  show();
  raise();
  activateWindow();
  loop.exec(QEventLoop::DialogExec);
  // Compares the pointer's value only, so it also works for a dialog already gone.
  waitingDialogs().removeAll(this);
  return self ? result() : QDialog::Rejected;
}

}  // namespace t4e::ui
