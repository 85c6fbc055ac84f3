#pragma once
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "printing/report_canvas.h"

// The layout of a band report: bands of items placed in thousandths of an inch.
// Items are looked up by name while the report runs, so their text, visibility,
// font, size and position can be set for each band printed.
namespace t4e::report {

inline const QColor kGreenBar{233, 233, 233};
inline constexpr int kThinLine = 10;

struct Item {
  enum Kind { Text, PageNumber, Line, Box, Picture };
  QString name;
  Kind kind = Text;
  QRect box;                      // relative to the band; a line runs from its left
                                  // top to its right top (width) or left bottom (height)
  QString text;                   // text; page number: the text before the number
  std::optional<FontSpec> font;   // none: the band's font
  Align align = Align::Left;
  bool visible = true;
  QColor colour = kGreenBar;      // boxes
  QString picture;                // pictures: "forms/T619.svg", a shared file
  int thickness = kThinLine;      // lines
  int positions = 0;              // page numbers: right-aligned in this many positions
  // A number (an amount, a count, a box's value) is never cut (text_fit.h): it
  // may take up to `room` wide (0: its own width) when its font at the smallest
  // size does not fit.
  bool number = false;
  int room = 0;

  Item& at(int x, int y) { box.moveTo(x, y); return *this; }
  Item& sized(int width, int height) { box.setSize({width, height}); return *this; }
  Item& withFont(const FontSpec& f) { font = f; return *this; }
  Item& aligned(Align a) { align = a; return *this; }
  Item& shown(bool v) { visible = v; return *this; }
  Item& asNumber(int roomBeside = 0) { number = true; room = roomBeside; return *this; }
};

// Item makers. Positions are relative to the band the item goes into.
Item textItem(const QString& name, int x, int y, int width = 0, const QString& text = {},
              Align align = Align::Left);
Item label(int x, int y, const QString& text, int width = 0, Align align = Align::Left);
Item pageNumberItem(const QString& name, int x, int y, int width, const QString& before,
                    int positions, Align align = Align::Left);
Item hLine(int x, int y, int width, int thickness = kThinLine);
Item vLine(int x, int y, int height, int thickness = kThinLine);
Item shadedBox(const QString& name, int x, int y, int width, int height, QColor colour = kGreenBar);
Item pictureItem(const QString& name, int x, int y, int width, int height, const QString& svgPath);

class Band {
 public:
  Band() = default;
  // A band `height` high; a band with a width is placed beside the one before it
  // while the row has room (label columns), one of width 0 spans the body.
  explicit Band(int height, int width = 0) : height_(height), width_(width) {}

  int height() const { return height_; }
  int width() const { return width_; }
  void setHeight(int h) { height_ = h; }
  const std::optional<FontSpec>& font() const { return font_; }
  void setFont(const FontSpec& f) { font_ = f; }

  Item& add(Item item);
  // The named item; a name the band lacks is a programming fault (asserted).
  Item& item(const QString& name);
  const Item& item(const QString& name) const;
  bool has(const QString& name) const;
  void setText(const QString& name, const QString& text) { item(name).text = text; }
  void setVisible(const QString& name, bool visible) { item(name).visible = visible; }
  // Shows or hides every item at once (an empty slip position).
  void setAllVisible(bool visible);

  const std::vector<Item>& items() const { return items_; }

 private:
  int height_ = 0;
  int width_ = 0;
  std::optional<FontSpec> font_;
  std::vector<Item> items_;
};

struct ReportLayout {
  QString jobName;                   // the print job's name
  QString title;                     // the report's title, as the operator knows it (blank: the job name)
  FontSpec font{"Arial", 8};         // the items' font unless the band or item says else
  QPoint offset;                     // moves the whole print (sheet alignment)
  Band formLayer;                    // drawn first on every page, at the page's corner
  QPoint headerAt;
  Band pageHeader;
  QRect body{250, 250, 8000, 10500}; // where the detail bands flow
  QPoint footerAt;
  Band pageFooter;
};

}  // namespace t4e::report
