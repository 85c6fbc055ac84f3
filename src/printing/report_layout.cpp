/*
 * Builds the items of a report layout and keeps them in bands. Each maker sets the kind, box and
 * content of an item and leaves the rest at the defaults, to be adjusted on the result or through
 * the reference Band::add returns. Lookup is a linear search by name in which the first match
 * wins.
 */
#include "printing/report_layout.h"

#include <QtGlobal>

namespace t4e::report {

Item textItem(const QString& name, int x, int y, int width, const QString& text, Align align) {
  Item i;
  i.name = name;
  i.box = QRect(x, y, width, 0);
  i.text = text;
  i.align = align;
  return i;
}

// Has no name, so Band::item() cannot find it later.
Item label(int x, int y, const QString& text, int width, Align align) {
  return textItem(QString(), x, y, width, text, align);
}

Item pageNumberItem(const QString& name, int x, int y, int width, const QString& before,
                    int positions, Align align) {
  Item i = textItem(name, x, y, width, before, align);
  i.kind = Item::PageNumber;
  i.positions = positions;
  return i;
}

Item hLine(int x, int y, int width, int thickness) {
  Item i;
  i.kind = Item::Line;
  // The zero height is what makes the line horizontal; vLine has a zero width instead.
  i.box = QRect(x, y, width, 0);
  i.thickness = thickness;
  return i;
}

Item vLine(int x, int y, int height, int thickness) {
  Item i;
  i.kind = Item::Line;
  i.box = QRect(x, y, 0, height);
  i.thickness = thickness;
  return i;
}

Item shadedBox(const QString& name, int x, int y, int width, int height, QColor colour) {
  Item i;
  i.name = name;
  i.kind = Item::Box;
  i.box = QRect(x, y, width, height);
  i.colour = colour;
  return i;
}

Item pictureItem(const QString& name, int x, int y, int width, int height, const QString& svgPath) {
  Item i;
  i.name = name;
  i.kind = Item::Picture;
  i.box = QRect(x, y, width, height);
  i.picture = svgPath;
  return i;
}

// The reference holds only until the next add(), which may move the items in memory.
Item& Band::add(Item item) {
  items_.push_back(std::move(item));
  return items_.back();
}

bool Band::has(const QString& name) const {
  for (const Item& i : items_)
    if (i.name == name) return true;
  return false;
}

Item& Band::item(const QString& name) {
  return const_cast<Item&>(static_cast<const Band*>(this)->item(name));
}

// A blank name matches nothing here, and a failed lookup ends the program, so test with has() when
// an item is optional.
const Item& Band::item(const QString& name) const {
  for (const Item& i : items_)
    if (!name.isEmpty() && i.name == name) return i;
  qFatal("report band has no item named %s", qPrintable(name));
}

// Overwrites the flag of each item, so showing a band again also shows items hidden one by one
// before.
void Band::setAllVisible(bool visible) {
  for (Item& i : items_) i.visible = visible;
}

}  // namespace t4e::report
