#include "shell/ui/child_window.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QShortcut>

#include "records/storage.h"
#include "shell/ui/help_window.h"
#include "shell/ui/window_placement.h"

namespace t4e::ui {

namespace {
// The property that carries a window's help topic; F1 looks for it from the
// focused control upwards.
constexpr const char* kHelpTopic = "t4eHelpTopic";
}  // namespace

QString helpTopicOf(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const QString topic = w->property(kHelpTopic).toString();
    if (!topic.isEmpty()) return topic;
  }
  return "Overview.htm";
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
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  else close();
}

void ProcedureWindow::closeEvent(QCloseEvent* event) {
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
    restorePlacement(this, procedure_);
  }
  QDialog::showEvent(event);
}

void ProcedureDialog::done(int result) {
  savePlacement(this, procedure_);
  QDialog::done(result);
}

}  // namespace t4e::ui
