#pragma once
#include <QByteArray>
#include <QColor>
#include <QIODevice>
#include <cstdint>
#include <memory>
#include <vector>

// The object layer of a PDF file written front to back: numbered objects, streams
// compressed with Flate, and the cross-reference table and trailer at the end.
// Object numbers can be taken before the object is written (a page names its
// parent, which is written last). Nothing but the offsets is kept in memory.
namespace t4e::report {

class PdfFile {
 public:
  explicit PdfFile(QIODevice* out);
  ~PdfFile();

  // A number for an object written later with writeObject() or writeStream().
  int reserve();
  void writeObject(int number, const QByteArray& body);
  // A stream object; `dictionary` holds its entries without /Length and /Filter.
  void writeStream(int number, const QByteArray& dictionary, const QByteArray& data, bool compress = true);
  // The cross-reference table and the trailer naming the root and info objects.
  void finish(int root, int info);

  bool failed() const { return failed_; }

 private:
  void write(const QByteArray& bytes);
  QByteArray compressed(const QByteArray& data);
  struct Deflater;
  std::unique_ptr<Deflater> deflater_;  // one compressor for every stream of the file
  QIODevice* out_;
  int64_t offset_ = 0;
  std::vector<int64_t> offsets_{0};  // object 0 is the free list's head
  bool failed_ = false;
};

// Numbers as a PDF content stream writes them: at most two decimals, no exponent.
void appendNumber(QByteArray& to, double value);
// A colour's three components, "0.84 0.17 0.12", for rg / RG.
void appendRgb(QByteArray& to, const QColor& colour);
// A PDF literal string of the bytes, with ( ) and \ escaped.
void appendString(QByteArray& to, const QByteArray& bytes);

}  // namespace t4e::report
