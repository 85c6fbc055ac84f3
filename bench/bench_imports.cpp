// The imports' store path and the CSV export, each timed beside what it is held
// to, in alternating rounds (A B A B ..., 7 rounds), printing the median ratio and
// its spread:
//   - the CSV import of 100 000 rows against the special import of the same rows
//     (held to 2x);
//   - the CSV export of those 100 000 recipients against reading them with bare
//     SQLite in the same order, every column as text (held to 1.5x);
// and the peak memory of a special import and of a CSV import of 1 000 000 lines,
// each run in a child process of its own (held to 64 MiB, flat in the lines).
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "maintenance/code_table_builder.h"
#include "records/data_directory.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "shell/save_file.h"
#include "maintenance/csv_export.h"
#include "transfer/csv_import.h"
#include "transfer/special_import.h"

using namespace t4e;

namespace {

constexpr int kRows = 100000;
constexpr int kBigRows = 1000000;
constexpr int kRounds = 7;

QString base() { return QDir::tempPath() + "/t4e_bench_imports/"; }
QString target() { return base() + "target/"; }
QString payerFile() { return target() + kPayerFileName; }
QString recipientFile() { return target() + kEmployeeFileName; }

QString specialLine(int i) {
  return QString("SURNAME%1, GIVEN").arg(i).leftJustified(30) + QString("%1 Main Street").arg(i).leftJustified(38) +
         QString("Vancouver").leftJustified(20) + QString(i % 3 ? "BC" : "QC").leftJustified(6) +
         QString("V6B 1A1").leftJustified(12) + QString().leftJustified(15) +
         QString("%1.%2").arg(i % 90000).arg(i % 100, 2, 10, QChar('0')).rightJustified(15) +
         QString("%1.00").arg(i % 5000).rightJustified(15) + "\n";
}
QString csvLineOf(int i) {
  return QString("SURNAME%1,GIVEN,%1 Main Street,Vancouver,%2,V6B 1A1,%3.%4,%5.00\n")
      .arg(i).arg(i % 3 ? "BC" : "QC").arg(i % 90000).arg(i % 100, 2, 10, QChar('0')).arg(i % 5000);
}

// The same rows as a special file and as a CSV file.
void writeFiles(int rows, const QString& special, const QString& csv) {
  if (QFile::exists(special) && QFile::exists(csv)) return;
  QFile s(special), c(csv);
  s.open(QIODevice::WriteOnly);
  c.open(QIODevice::WriteOnly);
  c.write("Surname,Given name,Address 1,City,Province,Postal code,Box 17,Box 22\n");
  for (int i = 0; i < rows; ++i) {
    s.write(specialLine(i).toLatin1());
    c.write(csvLineOf(i).toLatin1());
  }
}

// Empty target files with the one payer the rows go to.
void freshTarget() {
  for (const char* f : {kPayerFileName, kEmployeeFileName, kImportMarkFileName}) QFile::remove(target() + f);
  Session s;
  File<Payer> p(s, payerFile());
  File<Employee> e(s, recipientFile());
  p.open();
  e.open();
  p.prime();
  p->SLIPNAME_01 = "Import Payer";
  p.insert();
}

double seconds(const std::function<void()>& work, const std::function<void()>& before = {}) {
  if (before) before();
  QElapsedTimer t;
  t.start();
  work();
  return double(t.nsecsElapsed()) / 1e9;
}

void printRatio(const char* what, std::vector<double> ratios, double held) {
  std::sort(ratios.begin(), ratios.end());
  std::printf("ratio %-58s median %.2fx (spread %.2fx .. %.2fx over %zu rounds; held to %.1fx)\n", what,
              ratios[ratios.size() / 2], ratios.front(), ratios.back(), ratios.size(), held);
}

TransferSummary special(const QString& file) {
  return importSpecial({file, 1, payerFile(), recipientFile()});
}
TransferSummary csvImport(const QString& file) {
  CsvImportRequest r;
  r.file = file;
  r.payer = 1;
  r.payerFile = payerFile();
  r.recipientFile = recipientFile();
  r.logFile = base() + "csv.log";
  return importCsv(r);
}

// Peak memory of `work` in a child process, MiB.
double childPeakMiB(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  rusage use{};
  wait4(child, &status, 0, &use);
  return double(use.ru_maxrss) / 1024.0;
}

// Reads every recipient of the payer in name order with bare SQLite, each column
// taken as text (and, when `out` is given, written as a CSV line with the quoting
// of RFC 4180): the plainest way to do what the export does.
int64_t bareRead(FILE* out = nullptr) {
  sqlite3* db = bench::openRaw(recipientFile());
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM Employee WHERE PAYERAUTOINC = 1 ORDER BY PAYERAUTOINC, NAME_01, AUTOINC", -1, &st, nullptr);
  int64_t bytes = 0;
  std::string line;
  while (sqlite3_step(st) == SQLITE_ROW) {
    line.clear();
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      const unsigned char* t = sqlite3_column_text(st, c);
      const int n = t ? sqlite3_column_bytes(st, c) : 0;
      bytes += n;
      if (!out) continue;
      if (c) line += ',';
      const std::string_view v(reinterpret_cast<const char*>(t ? t : reinterpret_cast<const unsigned char*>("")), size_t(n));
      if (v.find_first_of(",;\t\"\r\n") == std::string_view::npos) {
        line += v;
      } else {
        line += '"';
        for (char ch : v) line += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        line += '"';
      }
    }
    if (out) {
      line += "\r\n";
      fwrite(line.data(), 1, line.size(), out);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return bytes;
}

}  // namespace

int main() {
  setvbuf(stdout, nullptr, _IOLBF, 0);
  QDir().mkpath(target());
  QDir::setCurrent(base());
  ensureCodeTables();
  useDataDirectoryForRun(target());
  const QString specialFile = base() + "rows.prn", csvFile = base() + "rows.csv";
  writeFiles(kRows, specialFile, csvFile);

  std::vector<double> importRatios;
  for (int round = 0; round < kRounds; ++round) {
    const double c = seconds([&] {
      if (csvImport(csvFile).recipientsStored != kRows) std::fprintf(stderr, "the CSV import did not store every row\n");
    }, freshTarget);
    const double s = seconds([&] {
      if (special(specialFile).recipientsStored != kRows) std::fprintf(stderr, "the special import did not store every line\n");
    }, freshTarget);
    importRatios.push_back(c / s);
    std::printf("round %d: CSV import %.2f s, special import %.2f s\n", round + 1, c, s);
  }
  printRatio("CSV import of 100 000 rows / special import of them", importRatios, 2.0);

  // The target now holds the 100 000 recipients of the last special import.
  std::vector<double> exportRatios, readRatios;
  for (int round = 0; round < kRounds; ++round) {
    const double e = seconds([&] {
      SaveFile out(base() + "export.csv");
      out.openForWriting();
      int64_t rows = 0;
      exportRecipientsCsv({payerFile(), recipientFile(), {1}, false}, out, &rows);
      out.commit();
      if (rows != kRows) std::fprintf(stderr, "the export did not write every recipient\n");
    });
    const double w = seconds([] {
      FILE* f = std::fopen((base() + "bare.csv").toLocal8Bit().constData(), "wb");
      bareRead(f);
      std::fclose(f);
    });
    const double r = seconds([] { bareRead(); });
    exportRatios.push_back(e / w);
    readRatios.push_back(e / r);
    std::printf("round %d: CSV export %.2f s, bare read and write %.2f s, bare read %.2f s\n", round + 1, e, w, r);
  }
  printRatio("CSV export of 100 000 recipients / bare read and CSV write", exportRatios, 1.5);
  printRatio("CSV export of 100 000 recipients / bare read only", readRatios, 1.5);

  const QString bigSpecial = base() + "million.prn", bigCsv = base() + "million.csv";
  writeFiles(kBigRows, bigSpecial, bigCsv);
  const double small = childPeakMiB([&] {
    freshTarget();
    special(specialFile);
  });
  const double big = childPeakMiB([&] {
    freshTarget();
    special(bigSpecial);
  });
  const double bigCsvPeak = childPeakMiB([&] {
    freshTarget();
    csvImport(bigCsv);
  });
  std::printf("peak memory: special import of 100 000 lines %.1f MiB, of 1 000 000 lines %.1f MiB (held to 64 MiB)\n",
              small, big);
  std::printf("peak memory: CSV import of 1 000 000 rows %.1f MiB (held to 64 MiB)\n", bigCsvPeak);
  return 0;
}
