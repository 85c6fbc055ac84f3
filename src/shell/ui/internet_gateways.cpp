/*
 * Builds a small window with a line of text, a web link whose address depends on the interface
 * language, and a Close button.
 */
#include "shell/ui/internet_gateways.h"

#include <QLabel>
#include <QPushButton>

#include "build_settings.h"
#include "shell/globals.h"
#include "shell/ui/link_text.h"

namespace t4e::ui {

InternetGateways::InternetGateways(QWidget* parent)
    : ProcedureWindow("InternetGateways", "InternetGateways.htm", parent) {
  setWindowTitle(tr("InternetGateway"));
  auto* line = new QLabel(tr("To file via the internet, go here"));
  link_ = new LinkText(tr("Canada Revenue Agency"));
  link_->setAddress([] { return QUrl(french() ? T4E_GATEWAY_URL_FR : T4E_GATEWAY_URL_EN); });
  auto* close = new QPushButton(tr("Close"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &ProcedureWindow::closeWindow);

  // The widgets were made without a parent; entering the window's layout gives them one, and with
  // it their deletion.
  layOutLinkWindow(this, line, link_, close);
}

}  // namespace t4e::ui
