#pragma once
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <vector>

// Fonts, painting and PDF output need a GUI application (the offscreen platform in
// tests); the test program may already have one.
inline void ensureGuiApp() {
  static int argc = 1;
  static char name[] = "t4e_test";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
}

// The words of a PDF with their boxes, as `pdftotext -bbox` reads them back.
// Positions are converted to thousandths of an inch from the page's top-left.
struct PdfWord {
  int page;  // 0-based
  QString text;
  double left, top, right, bottom;
};

inline std::vector<PdfWord> pdfWords(const QString& pdfPath) {
  QProcess p;
  p.start("pdftotext", {"-bbox", pdfPath, "-"});
  p.waitForFinished(60000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  std::vector<PdfWord> words;
  static const QRegularExpression pageRe("<page ");
  static const QRegularExpression wordRe(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  int page = -1;
  for (const QString& line : html.split('\n')) {
    if (line.contains(pageRe)) ++page;
    const auto m = wordRe.match(line);
    if (!m.hasMatch()) continue;
    auto mils = [&](int i) { return m.captured(i).toDouble() * 1000.0 / 72.0; };
    QString text = m.captured(5);
    text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
    words.push_back({page, text, mils(1), mils(2), mils(3), mils(4)});
  }
  return words;
}

inline const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text, int page = -1) {
  for (const PdfWord& w : words)
    if (w.text == text && (page < 0 || w.page == page)) return &w;
  return nullptr;
}

inline int pdfPageCount(const QString& pdfPath) {
  QProcess p;
  p.start("pdfinfo", {pdfPath});
  p.waitForFinished(60000);
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression re("Pages:\\s+(\\d+)");
  const auto m = re.match(out);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}
