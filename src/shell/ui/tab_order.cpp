#include "shell/ui/tab_order.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace t4e::ui {

namespace {

struct Placed {
  QLayoutItem* item;
  int row, column, index;
};

// The widgets a layout manages, in the order they are seen: row by row, left to
// right, nested layouts in their place.
void layoutOrder(QLayout* layout, QList<QWidget*>& out) {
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
      p.column = role == QFormLayout::FieldRole ? 1 : 0;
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
  for (const Placed& p : items) {
    if (QWidget* w = p.item->widget()) out << w;
    else if (QLayout* l = p.item->layout()) layoutOrder(l, out);
  }
}

// Every widget of the tree under `w`, each before its own children: the
// children its layout places in layout order, a tab widget's tab bar before its
// pages, the others (parts of a control, widgets outside any layout) after, in
// the order the chain had them.
void treeOrder(QWidget* w, QList<QWidget*>& out) {
  out << w;
  QList<QWidget*> children;
  if (auto* tabs = qobject_cast<QTabWidget*>(w)) children << tabs->tabBar();
  if (w->layout()) layoutOrder(w->layout(), children);
  QList<QWidget*> rest;
  for (QObject* o : w->children())
    if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow() && !children.contains(static_cast<QWidget*>(o)))
      rest << static_cast<QWidget*>(o);
  std::stable_sort(rest.begin(), rest.end(), [w](QWidget* a, QWidget* b) {
    // earlier in the current chain first
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain()) {
      if (c == a) return true;
      if (c == b) return false;
    }
    return false;
  });
  for (QWidget* c : children + rest)
    if (c->parentWidget() == w || w->isAncestorOf(c)) treeOrder(c, out);
}

}  // namespace

void orderTabsByLayout(QWidget* window) {
  if (!window || !window->layout()) return;
  // A tab bar with a single tab has nothing to choose: it is no stop of the order.
  for (QTabBar* bar : window->findChildren<QTabBar*>())
    if (bar->count() <= 1) bar->setFocusPolicy(Qt::NoFocus);
  QList<QWidget*> found, order;
  treeOrder(window, found);
  for (QWidget* w : found)
    if (w != window && !order.contains(w)) order << w;
  // The whole tree is chained, containers before their contents, so that no
  // widget is left behind elsewhere in the chain: a widget that hands its focus
  // to a child (an entry with its lookup button, a tab widget, a list) stands
  // right before it. Focus handing and focus policies are put aside while the
  // chain is made (the chain takes only widgets that accept the focus).
  struct Saved {
    QWidget* widget;
    QWidget* proxy;
    Qt::FocusPolicy policy;
  };
  QList<Saved> saved;
  for (QWidget* w : order) {
    saved.append({w, w->focusProxy(), w->focusPolicy()});
    if (w->focusProxy()) w->setFocusProxy(nullptr);
    if (w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::TabFocus);
  }
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  for (const Saved& s : saved) s.widget->setFocusPolicy(s.policy);
  for (const Saved& s : saved)
    if (s.proxy) s.widget->setFocusProxy(s.proxy);
}

}  // namespace t4e::ui
