/*
 * Builds a PDF by appending numbered objects to a file while noting where each one starts. Page
 * operators gather in memory between beginPage and endPage, and endPage compresses them and writes
 * the stream and its page object. finish has to come last, because only then are the page list,
 * the form list and the offsets for the cross-reference table complete. One compressor and one
 * offset table serve all objects. A separate function turns an SVG into operators of the kind
 * addForm takes.
 */
#pragma once
// The baselines' PDF: the plainest writer that makes a valid file, with the two
// standard fonts (Helvetica, Courier; not embedded), prepared form objects placed
// by the pages, and page content streams compressed with zlib (one compressor
// reset for each stream, the fastest level with zlib's default window and hash).
// It shares no code with the program's PDF output.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace t4e::bench {

class PlainPdf {
 public:
  explicit PlainPdf(const QString& path) {
    f_ = std::fopen(path.toLocal8Bit().constData(), "wb");
    // The 64 KB buffer has to be set before the first write to the stream.
    std::setvbuf(f_, nullptr, _IOFBF, 1 << 16);
    put("%PDF-1.4\n");
    // The index in offsets_ is the object number. Slots 1 and 2 are held back so that pages and
    // forms can refer to those objects before finish writes them; the first number object() hands
    // out is 3.
    offsets_.resize(3, 0);  // 1 pages, 2 resources
    deflateInit(&z_, Z_BEST_SPEED);
  }
  ~PlainPdf() {
    if (f_) std::fclose(f_);
    deflateEnd(&z_);
  }

  // A prepared form `w` x `h` points; returns its number for form().
  int addForm(const QByteArray& content, double w, double h) {
    const int n = object();
    const QByteArray z = deflated(content);
    std::fprintf(f_, "<</Type/XObject/Subtype/Form/BBox[0 0 %.2f %.2f]/Resources 2 0 R/Filter/FlateDecode/Length %lld>>stream\n",
                 w, h, static_cast<long long>(z.size()));
    std::fwrite(z.constData(), 1, size_t(z.size()), f_);
    put("\nendstream\nendobj\n");
    forms_.push_back(n);
    // This is the position in the form list, not the object number: the first form may be object
    // 3, but it is drawn as /X1.
    return int(forms_.size());
  }
  void beginPage() { page_.clear(); }
  void form(int number, double x, double y) { add("q 1 0 0 1 %.2f %.2f cm /X%d Do Q\n", x, y, number); }
  // Text at its baseline; font 1 Helvetica, 2 Courier.
  void text(int font, double size, double x, double y, const char* s) {
    // Coordinates are in points from the lower left corner. Brackets and backslashes would end or
    // alter the PDF string, so A(1) is written as A\(1\).
    add("BT /F%d %.1f Tf %.2f %.2f Td (", font, size, x, y);
    for (const char* c = s; *c; ++c) {
      if (*c == '(' || *c == ')' || *c == '\\') page_ += '\\';
      page_ += *c;
    }
    page_ += ") Tj ET\n";
  }
  void endPage() {
    const QByteArray z = deflated(page_);
    // The content stream is written first because the page object has to name its number.
    const int contents = object();
    std::fprintf(f_, "<</Filter/FlateDecode/Length %lld>>stream\n", static_cast<long long>(z.size()));
    std::fwrite(z.constData(), 1, size_t(z.size()), f_);
    put("\nendstream\nendobj\n");
    pages_.push_back(object());
    std::fprintf(f_, "<</Type/Page/Parent 1 0 R/MediaBox[0 0 612 792]/Resources 2 0 R/Contents %d 0 R>>\nendobj\n", contents);
  }
  void finish() {
    offsets_[1] = std::ftell(f_);
    std::fprintf(f_, "1 0 obj\n<</Type/Pages/Count %zu/Kids[", pages_.size());
    for (int p : pages_) std::fprintf(f_, "%d 0 R ", p);
    put("]>>\nendobj\n");
    offsets_[2] = std::ftell(f_);
    put("2 0 obj\n<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>"
        "/F2<</Type/Font/Subtype/Type1/BaseFont/Courier/Encoding/WinAnsiEncoding>>>>/XObject<<");
    for (size_t i = 0; i < forms_.size(); ++i) std::fprintf(f_, "/X%zu %d 0 R", i + 1, forms_[i]);
    put(">>>>\nendobj\n");
    // The catalog takes the last number, so no object may be added after it and the table below
    // covers them all.
    const int catalog = object();
    put("<</Type/Catalog/Pages 1 0 R>>\nendobj\n");
    const long xref = std::ftell(f_);
    std::fprintf(f_, "xref\n0 %zu\n0000000000 65535 f\r\n", offsets_.size());
    // A cross-reference entry has to be exactly 20 bytes: 10 digits, a space, 5 digits, a space,
    // the letter and the two line-end characters.
    for (size_t i = 1; i < offsets_.size(); ++i) std::fprintf(f_, "%010ld 00000 n\r\n", offsets_[i]);
    std::fprintf(f_, "trailer\n<</Size %zu/Root %d 0 R>>\nstartxref\n%ld\n%%%%EOF\n", offsets_.size(), catalog, xref);
    std::fclose(f_);
    // Tells the destructor that the file is already closed.
    f_ = nullptr;
  }
  int pages() const { return int(pages_.size()); }

 private:
  template <class... A>
  void add(const char* format, A... a) {
    char buf[256];
    const int n = std::snprintf(buf, sizeof buf, format, a...);
    // snprintf returns the length it wanted, which can exceed the buffer. A result of 300 is cut
    // to the 255 characters actually there.
    page_.append(buf, std::min<int>(n, int(sizeof buf) - 1));
  }
  QByteArray deflated(const QByteArray& in) {
    // The reset also sets total_out back to 0, so the truncation below uses this stream's length
    // alone. With deflateBound's room, a single Z_FINISH call can complete the stream.
    deflateReset(&z_);
    QByteArray out(qsizetype(deflateBound(&z_, uLong(in.size()))), Qt::Uninitialized);
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z_.avail_in = uInt(in.size());
    z_.next_out = reinterpret_cast<Bytef*>(out.data());
    z_.avail_out = uInt(out.size());
    deflate(&z_, Z_FINISH);
    out.truncate(qsizetype(z_.total_out));
    return out;
  }
  void put(const char* s) { std::fwrite(s, 1, std::strlen(s), f_); }
  int object() {
    offsets_.push_back(std::ftell(f_));
    const int n = int(offsets_.size()) - 1;
    std::fprintf(f_, "%d 0 obj\n", n);
    return n;
  }
  std::FILE* f_ = nullptr;
  std::vector<long> offsets_;
  std::vector<int> pages_, forms_;
  QByteArray page_;
  z_stream z_{};
};

// A form picture's rectangles and texts as a prepared form `w` x `h` points large,
// read straight from the SVG (the program's own picture code is not used).
inline QByteArray plainFormContent(const QString& svgPath, double w, double h) {
  // SVG counts y downwards and PDF upwards, so heights are subtracted from h. With both scales 0.1
  // and h 792, a rectangle at 100, 200 sized 50 by 30 becomes 10, 769, 5, 3.
  QFile f(svgPath);
  f.open(QIODevice::ReadOnly);
  QXmlStreamReader x(&f);
  QByteArray out;
  double sx = 1, sy = 1, dx = 0;
  char buf[512];
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = x.attributes();
    if (x.name() == u"svg") {
      const QStringList v = a.value("viewBox").toString().split(' ');
      if (v.size() == 4) sx = w / v[2].toDouble(), sy = h / v[3].toDouble();
    } else if (x.name() == u"g" && a.value("transform").startsWith(u"translate(")) {
      // The ten characters of "translate(" are skipped, so translate(120,0) gives a dx of 120,
      // which is added to the x positions that follow.
      dx = a.value("transform").mid(10).toString().section(',', 0, 0).toDouble();
    } else if (x.name() == u"rect") {
      std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f %.2f re S\n", (dx + a.value("x").toDouble()) * sx,
                    h - (a.value("y").toDouble() + a.value("height").toDouble()) * sy, a.value("width").toDouble() * sx,
                    a.value("height").toDouble() * sy);
      out += buf;
    } else if (x.name() == u"text") {
      const double size = a.value("font-size").toDouble() * sy, tx = (dx + a.value("x").toDouble()) * sx,
                   ty = h - a.value("y").toDouble() * sy;
      QByteArray t = x.readElementText(QXmlStreamReader::IncludeChildElements).toLatin1();
      // Backslashes are doubled first; done later, this would also double the ones put before the
      // brackets.
      t.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
      std::snprintf(buf, sizeof buf, "BT /F1 %.2f Tf %.2f %.2f Td (%s) Tj ET\n", size, tx, ty, t.constData());
      out += buf;
    }
  }
  return out;
}

}  // namespace t4e::bench
