/*
 * Sets up a small window with one web link and a default Close button, arranged by
 * layOutLinkWindow().
 */
#include "shell/ui/govt_guides.h"

#include <QPushButton>

#include "build_settings.h"
#include "shell/globals.h"
#include "shell/ui/link_text.h"

namespace t4e::ui {

GovtGuides::GovtGuides(QWidget* parent) : ProcedureWindow("GovtGuides", "GovtGuides.htm", parent) {
  setWindowTitle("Internet Guides");
  link_ = new LinkText("T4E Internet Filing");
  // The link receives a function, so french() is evaluated when the address is asked for.
  link_->setAddress([] { return QUrl(french() ? T4E_GUIDES_URL_FR : T4E_GUIDES_URL_EN); });
  auto* close = new QPushButton("Close");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &ProcedureWindow::closeWindow);

  layOutLinkWindow(this, nullptr, link_, close);
}

}  // namespace t4e::ui
