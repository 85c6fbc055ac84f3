#include "shell/ui/tab_order.h"

#include <QAbstractScrollArea>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace t4e::ui {

namespace {

void collectLayout(QLayout* layout, QList<QWidget*>& out);

void collectWidget(QWidget* w, QList<QWidget*>& out) {
  if (!w || w->isWindow()) return;
  if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    out << tabs;
    for (int i = 0; i < tabs->count(); ++i) collectWidget(tabs->widget(i), out);
    return;
  }
  if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
    for (int i = 0; i < stack->count(); ++i) collectWidget(stack->widget(i), out);
    return;
  }
  if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget()) {
    collectWidget(scroll->widget(), out);
    return;
  }
  const bool takesTab = (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
  if (takesTab) out << w;
  // A control with a focus of its own (an entry, a list) is one stop; a widget
  // that only holds others (a group, an entry with its lookup button) is walked.
  if (takesTab && !w->layout()) return;
  if (qobject_cast<QAbstractScrollArea*>(w)) return;
  if (w->layout()) collectLayout(w->layout(), out);
  else if (w->focusProxy() && (w->focusProxy()->focusPolicy() & Qt::TabFocus)) out << w->focusProxy();
}

struct Placed {
  QLayoutItem* item;
  int row, column, index;
};

void collectItem(QLayoutItem* item, QList<QWidget*>& out) {
  if (QWidget* w = item->widget()) collectWidget(w, out);
  else if (QLayout* l = item->layout()) collectLayout(l, out);
}

void collectLayout(QLayout* layout, QList<QWidget*>& out) {
  QList<Placed> items;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    Placed p{item, 0, 0, i};
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
      int rs = 0, cs = 0;
      grid->getItemPosition(i, &p.row, &p.column, &rs, &cs);
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
      QFormLayout::ItemRole role;
      form->getItemPosition(i, &p.row, &role);
      p.column = role == QFormLayout::LabelRole ? 0 : role == QFormLayout::FieldRole ? 1 : 0;
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout);
               box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop)) {
      p.row = -i;
    }
    items << p;
  }
  std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
    if (a.row != b.row) return a.row < b.row;
    if (a.column != b.column) return a.column < b.column;
    return a.index < b.index;
  });
  for (const Placed& p : items) collectItem(p.item, out);
}

}  // namespace

void orderTabsByLayout(QWidget* window) {
  if (!window || !window->layout()) return;
  QList<QWidget*> found, order;
  collectLayout(window->layout(), found);
  for (QWidget* w : found)
    if (!order.contains(w)) order << w;
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace t4e::ui
