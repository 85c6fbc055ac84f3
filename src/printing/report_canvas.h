#pragma once
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;

// What a report draws on. Every position and size is in thousandths of an inch
// from the top-left corner of a letter page (8500 x 11000). The report writer
// produces pages through this interface only, so the same pages go to a PDF file,
// a printer, the preview, or a recording that tests read back.
namespace t4e::report {

inline constexpr int kPageWidth = 8500;
inline constexpr int kPageHeight = 11000;

struct FontSpec {
  QString family = "Arial";  // asked for by name; Liberation fonts are the metric twins
  double points = 8;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontSpec&) const = default;
};

// The Qt font of a layout's font, as every output resolves it.
QFont qtFont(const FontSpec& font);

enum class Align { Left, Center, Right };

class FormPicture;

// A message of the report writer in the interface language (G:Language).
QString writerText(const char* english, const char* french);

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void beginDocument(const QString& jobName) { (void)jobName; }
  // The report's title in the interface language, for the questions about it.
  virtual void setTitle(const QString& title) { (void)title; }
  virtual void beginPage() = 0;
  virtual void endPage() = 0;
  // Ends the document; false when the output could not be completed.
  virtual bool endDocument() { return true; }
  // The document will not be completed (a cancelled report): a printer drops the
  // job when the document ends. Call before endDocument().
  virtual void abandon() {}

  // Text on one line, its top at box.top(). A box of width 0 holds left-aligned
  // text of any length; a height of 0 means the font's own line height.
  virtual void text(const QRect& box, const QString& text, const FontSpec& font, Align align) = 0;
  virtual void line(const QPoint& from, const QPoint& to, int thickness) = 0;
  // A borderless filled box (the green bar).
  virtual void fill(const QRect& box, const QColor& colour) = 0;
  // An SVG picture scaled into the box ("forms/T619.svg", a shared file).
  virtual void picture(const QRect& box, const QString& svgPath) = 0;
  // What is drawn between these two is what many pages draw alike (a page's
  // header): an output may keep it once and place it on every page that draws it
  // the same. Drawn as usual otherwise.
  virtual void beginRepeated() {}
  virtual void endRepeated() {}
};

// Passes pages through to another canvas whose document stays open, so several
// reports (the copies of a run, the copies of a report) become one document: its
// beginning and end are the caller's, on the canvas passed to.
class ContinuedDocument : public Canvas {
 public:
  explicit ContinuedDocument(Canvas& to) : to_(to) {}
  void beginDocument(const QString&) override {}
  bool endDocument() override { return true; }
  void abandon() override { to_.abandon(); }
  void beginPage() override { to_.beginPage(); }
  void endPage() override { to_.endPage(); }
  void text(const QRect& box, const QString& text, const FontSpec& font, Align align) override {
    to_.text(box, text, font, align);
  }
  void line(const QPoint& from, const QPoint& to, int thickness) override { to_.line(from, to, thickness); }
  void fill(const QRect& box, const QColor& colour) override { to_.fill(box, colour); }
  void picture(const QRect& box, const QString& svgPath) override { to_.picture(box, svgPath); }
  void beginRepeated() override { to_.beginRepeated(); }
  void endRepeated() override { to_.endRepeated(); }

 private:
  Canvas& to_;
};

// Paints on any paint device: a QPdfWriter, a QPrinter, an image. On a paged
// device each page after the first starts with newPage(); the device's printable
// margins are taken into account, so positions stay relative to the paper's corner.
class PainterCanvas : public Canvas {
 public:
  explicit PainterCanvas(QPaintDevice* device);
  ~PainterCanvas() override;

  void beginDocument(const QString& jobName) override;
  void beginPage() override;
  void endPage() override;
  bool endDocument() override;
  void text(const QRect& box, const QString& text, const FontSpec& font, Align align) override;
  void line(const QPoint& from, const QPoint& to, int thickness) override;
  void fill(const QRect& box, const QColor& colour) override;
  void picture(const QRect& box, const QString& svgPath) override;

  // Why the output failed (device not writable, picture missing), or empty.
  const QString& problem() const { return problem_; }
  // The pages begun so far.
  int pageCount() const { return pages_; }

 private:
  QRectF toDevice(const QRect& box) const;
  QPointF toDevice(const QPoint& p) const;
  QPaintDevice* device_;
  std::unique_ptr<QPainter> painter_;
  QHash<QString, std::shared_ptr<const FormPicture>> pictures_;
  // The font last set and its line height: most texts of a report share a font,
  // and setting or measuring it again for each would cost more than drawing.
  std::optional<FontSpec> font_;
  double lineHeight_ = 0;
  double scale_ = 1;  // device pixels per thousandth of an inch
  QPointF origin_;    // the paper's corner in device pixels
  int pages_ = 0;
  QString problem_;
  std::optional<FontSpec> lastFont_;
  QFont lastQFont_;
  double lastLineHeight_ = 0;
};

}  // namespace t4e::report
