#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "transfer/import_source.h"

struct csv_parser;

// Records of a CSV file (RFC 4180: separators, quotes and line breaks inside
// quoted fields), read with libcsv one line at a time, so that each record knows
// the line it starts on and nothing beyond the record in hand is held. The
// fields come as the file's bytes; decoding is the caller's (csvText()).
namespace t4e {

enum class CsvEncoding { Utf8, Cp1252 };

struct CsvRecord {
  std::vector<QByteArray> fields;
  int64_t line = 0;  // where the record starts, from 1
  QString problem;   // not empty: the record is malformed (its fields are not to be used)
};

class CsvReader {
 public:
  static constexpr size_t kMaxFields = 200;
  static constexpr qsizetype kMaxRecordBytes = 1 << 20;

  CsvReader(const QString& path, char separator);
  CsvReader(QIODevice* device, char separator);  // opened for reading, not owned
  ~CsvReader();
  bool open(QString* problem);
  // The next record, false at the end of the file (or at a Ctrl-Z mark).
  bool next(CsvRecord* record);
  qint64 position() const { return lines_.position(); }
  qint64 size() const { return lines_.size(); }

 private:
  void restart();
  static void onField(void* data, size_t length, void* self);
  static void onRecordEnd(int terminator, void* self);

  LineReader lines_;
  char separator_;
  std::unique_ptr<csv_parser> parser_;
  std::deque<CsvRecord> ready_;
  CsvRecord current_;
  bool inRecord_ = false;
  bool ended_ = false;
  qsizetype recordBytes_ = 0;
};

// A field's text in the file's encoding; false when its bytes are not valid in it.
bool csvText(const QByteArray& bytes, CsvEncoding encoding, QString* text);

// What the first part of a file shows: its encoding (a BOM or valid UTF-8, else
// Windows-1252) and its separator (the most frequent of comma, semicolon and tab
// outside quotes on its first line).
struct CsvShape {
  CsvEncoding encoding = CsvEncoding::Utf8;
  bool bom = false;
  char separator = ',';
};
CsvShape detectCsvShape(const QByteArray& head);
CsvShape detectCsvShape(const QString& path);  // from its first 64 KiB

}  // namespace t4e
