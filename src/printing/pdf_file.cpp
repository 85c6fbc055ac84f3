#include "printing/pdf_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <zlib.h>

namespace t4e::report {

// Pages are small (a few kilobytes of texts), so setting up a compressor costs
// more than compressing one: one is made per file and reset between streams. Level
// 3 with the full window and hash makes a report page about a fifth smaller than
// the fastest level with a small hash, in less time (a small hash collides more).
struct PdfFile::Deflater {
  z_stream z{};
  bool ready = false;
  Deflater() { ready = deflateInit2(&z, 3, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
  ~Deflater() {
    if (ready) deflateEnd(&z);
  }
};

PdfFile::PdfFile(QIODevice* out) : deflater_(std::make_unique<Deflater>()), out_(out) {
  write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PdfFile::~PdfFile() = default;

QByteArray PdfFile::compressed(const QByteArray& data) {
  z_stream& z = deflater_->z;
  if (!deflater_->ready || deflateReset(&z) != Z_OK) {
    failed_ = true;
    return {};
  }
  QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
    failed_ = true;
    return {};
  }
  out.truncate(qsizetype(z.total_out));
  return out;
}

void PdfFile::write(const QByteArray& bytes) {
  if (out_->write(bytes) != bytes.size()) failed_ = true;
  offset_ += bytes.size();
}

int PdfFile::reserve() {
  offsets_.push_back(-1);
  return int(offsets_.size()) - 1;
}

void PdfFile::writeObject(int number, const QByteArray& body) {
  offsets_[number] = offset_;
  write(QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n");
}

void PdfFile::writeStream(int number, const QByteArray& dictionary, const QByteArray& data, bool compress) {
  const QByteArray packed = compress ? compressed(data) : QByteArray();
  const QByteArray& bytes = compress ? packed : data;
  offsets_[number] = offset_;
  write(QByteArray::number(number) + " 0 obj\n<<" + dictionary + (compress ? "/Filter/FlateDecode" : "") +
        "/Length " + QByteArray::number(bytes.size()) + ">>\nstream\n");
  write(bytes);
  write("\nendstream\nendobj\n");
}

void PdfFile::finish(int root, int info) {
  const int64_t xref = offset_;
  QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(offsets_.size())) + "\n";
  table.reserve(table.size() + qsizetype(offsets_.size()) * 20);
  char entry[32];
  for (size_t i = 0; i < offsets_.size(); ++i) {
    if (i == 0 || offsets_[i] < 0) std::snprintf(entry, sizeof entry, "0000000000 65535 f\r\n");
    else std::snprintf(entry, sizeof entry, "%010lld 00000 n\r\n", static_cast<long long>(offsets_[i]));
    table += entry;
  }
  table += "trailer\n<</Size " + QByteArray::number(qsizetype(offsets_.size())) + "/Root " + QByteArray::number(root) +
           " 0 R/Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  write(table);
}

void appendNumber(QByteArray& to, double value) {
  long long hundredths = std::llround(value * 100);
  if (hundredths < 0) {
    to += '-';
    hundredths = -hundredths;
  }
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, hundredths / 100);
  (void)ec;
  const int fraction = int(hundredths % 100);
  // Trailing zeros and a bare point are dropped: 12.50 -> 12.5, 3.00 -> 3.
  if (fraction) {
    *end++ = '.';
    *end++ = char('0' + fraction / 10);
    if (fraction % 10) *end++ = char('0' + fraction % 10);
  }
  to.append(buf, end - buf);
}

void appendRgb(QByteArray& to, const QColor& colour) {
  appendNumber(to, colour.redF());
  to += ' ';
  appendNumber(to, colour.greenF());
  to += ' ';
  appendNumber(to, colour.blueF());
}

void appendString(QByteArray& to, const QByteArray& bytes) {
  to += '(';
  // Runs of plain bytes are copied at once; a page holds thousands of strings.
  const char* run = bytes.constData();
  const char* const end = run + bytes.size();
  for (const char* p = run; p < end; ++p) {
    const char c = *p;
    if (c != '(' && c != ')' && c != '\\' && c != '\r' && c != '\n') continue;
    to.append(run, p - run);
    if (c == '\r') to += "\\r";
    else if (c == '\n') to += "\\n";
    else {
      to += '\\';
      to += c;
    }
    run = p + 1;
  }
  to.append(run, end - run);
  to += ')';
}

}  // namespace t4e::report
