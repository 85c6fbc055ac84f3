/*
 * Builds the product panel once, in the constructor: an icon on the left and a column of labels on
 * the right, filled from a single productInfo() call. The labels are not refreshed afterwards.
 */
#include "shell/ui/product_panel.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/product.h"
#include "shell/shared_files.h"

namespace t4e::ui {

ProductPanel::ProductPanel(QWidget* parent) : QWidget(parent) {
  const ProductInfo p = productInfo();
  auto* icon = new QLabel;
  icon->setPixmap(QIcon(sharedFile("icons/t4e.svg")).pixmap(72, 72));
  icon->setAlignment(Qt::AlignTop);

  auto* name = new QLabel(p.name + " - " + p.taxYear);
  QFont big = name->font();
  // Scaled from the label's own font, so the name follows the desktop's setting: 9 pt becomes 18
  // pt.
  big.setPointSizeF(big.pointSizeF() * 2.0);
  big.setBold(true);
  name->setFont(big);
  name->setObjectName("productName");
  auto* title = new QLabel(p.title);
  title->setWordWrap(true);
  auto* year = new QLabel(tr("Tax year %1").arg(p.taxYear));
  year->setObjectName("taxYear");
  auto* version = new QLabel(tr("Version %1").arg(p.version));
  version->setObjectName("version");
  auto* maker = new QLabel(tr("Published by %1").arg(p.maker));

  auto* text = new QVBoxLayout;
  text->addWidget(name);
  text->addWidget(title);
  text->addSpacing(8);
  text->addWidget(year);
  text->addWidget(version);
  text->addSpacing(8);
  text->addWidget(maker);
  // Takes the spare height, so the labels stay packed at the top, level with the top-aligned icon.
  text->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(icon);
  layout->addSpacing(12);
  layout->addLayout(text, 1);
}

}  // namespace t4e::ui
