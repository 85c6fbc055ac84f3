/*
 * Puts a product panel above a right-aligned OK button and picks the title from the branding
 * setting at construction; as the default button, OK also answers Enter through
 * ProcedureWindow::keyPressEvent.
 */
#include "shell/ui/about_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/globals.h"
#include "shell/ui/product_panel.h"

namespace t4e::ui {

AboutWindow::AboutWindow(QWidget* parent) : ProcedureWindow("About", "About.htm", parent) {
  setWindowTitle(G().quorBranding ? tr("About Quor") : tr("About Vemba"));
  auto* ok = new QPushButton(tr("OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &ProcedureWindow::closeWindow);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new ProductPanel);
  layout->addLayout(buttons);
}

}  // namespace t4e::ui
