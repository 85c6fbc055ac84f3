#pragma once
// Shared by the benchmark programs: runs the registered benchmarks and prints, for
// each pair (ours, baseline), the ratio of their real times, plus the peak memory.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QString>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "maintenance/payer_store.h"
#include "maintenance/seed_data.h"
#include "records/key_repair.h"
#include "records/records.h"
#include "records/storage.h"
#include "selection/job_codes.h"
#include "selection/listing.h"

namespace t4e::bench {

// One side of an alternated measure: `prepare` (not timed) makes what a round
// needs, `run` is timed.
struct Side {
  std::string name;
  std::function<void()> prepare;
  std::function<void()> run;
};

// Runs the sides one after the other (A B C A B C ...) for `rounds` rounds, so
// that the load of the machine falls on all alike, and prints for each side its
// median time, its spread (slowest / fastest round) and its median as a ratio of
// the other sides' (the first side is the program's). Returns the medians in seconds, by side.
inline std::vector<double> alternate(const std::string& title, int rounds, const std::vector<Side>& sides) {
  std::vector<std::vector<double>> times(sides.size());
  for (int r = 0; r < rounds; ++r)
    for (size_t i = 0; i < sides.size(); ++i) {
      if (sides[i].prepare) sides[i].prepare();
      QElapsedTimer clock;
      clock.start();
      sides[i].run();
      times[i].push_back(double(clock.nsecsElapsed()) / 1e9);
    }
  std::vector<double> medians;
  std::printf("== %s (%d rounds, alternated)\n", title.c_str(), rounds);
  for (size_t i = 0; i < sides.size(); ++i) {
    std::vector<double> t = times[i];
    std::sort(t.begin(), t.end());
    const double median = t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
    medians.push_back(median);
    std::printf("   %-34s median %9.3f ms  spread %.2fx\n", sides[i].name.c_str(), median * 1e3,
                t.front() > 0 ? t.back() / t.front() : 0.0);
  }
  for (size_t j = 1; j < sides.size(); ++j)
    if (medians[j] > 0)
      std::printf("   ratio %-28s %.2fx of %s\n", sides[0].name.c_str(), medians[0] / medians[j], sides[j].name.c_str());
  std::fflush(stdout);
  return medians;
}

// A bare SQLite connection on one of our files, with the same collation and
// durability settings as the storage layer: the baselines run on it.
inline sqlite3* openRaw(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  registerKeyCollations(db);
  sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  return db;
}

// The recipient the storage benchmarks insert: number i of the run, of a payer.
inline void fillRecipient(Employee& e, int payer, int i) {
  e.PAYERAUTOINC = payer;
  e.AUTOINC = 0;
  e.NAME_01 = QString("Name %1 %2").arg(QChar('A' + (i * 7919) % 26)).arg(i);
  e.SURNAME_1 = "Surname";
  e.GIVEN_1 = "Given";
  e.ADDR_01 = "123 Main Street";
  e.CITY = "Vancouver";
  e.PCODE = "V6B 1A1";
  e.SIN_1 = 46454286;
  e.T4E_14_TOTALBENEFITSPAID.set(1234567);
  e.T4E_22_INCOMETAX.set(123456);
}

// A benchmark's demonstration data, made on its first run and kept: says so, then
// seeds the data directory with `payers` payers of `perPayer` recipients each.
inline void seedDemonstrationData(const QString& dir, int payers, int perPayer) {
  std::fprintf(stderr, "making the demonstration data in %s (once)...\n", qUtf8Printable(dir));
  SeedOptions seed;
  seed.payers = payers;
  seed.recipientsPerPayer = perPayer;
  seedData(seed, nullptr);
}

// Tags for the filing run (job 7) every payer of the data directory that the
// filing selection lists, for the operator.
inline void tagPayersForFiling(int32_t op) {
  Session s;
  File<TagFile> tags(s, kTagFile);
  File<Payer> p(s, payerFileName);
  p.open();
  tags.open();
  p.setOrder(payerLayout().keyIndex("PYR:KeySumName"));
  const PayerFilter listed = payerFilterFor(s, job::InternetFiling);
  Transaction t(s);
  while (p.next().ok()) {
    if (!listed.accepts(p.rec)) continue;
    tags.clear();
    tags->USR = op;
    tags->TBL = job::InternetFiling;
    tags->PTR = tags->PAYERAUTOINC = p->AUTOINC;
    tags->SUMNAME = p->SLIPNAME_01.str();
    tags.insert();
  }
  t.commit();
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

inline long peakMemoryKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// pairs: {name of ours, name of the baseline} as Google Benchmark names them.
inline int runWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::string>>& pairs) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const auto& [ours, base] : pairs) {
    auto a = reporter.times.find(ours), b = reporter.times.find(base);
    if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
    std::printf("ratio %-45s %.2fx of %s\n", ours.c_str(), a->second / b->second, base.c_str());
  }
  std::printf("peak memory %.1f MiB\n", peakMemoryKiB() / 1024.0);
  benchmark::Shutdown();
  return 0;
}

// As runWithRatios, but each pair runs in turns, ours then the baseline, `rounds`
// times (A B A B ...), so that a busy machine slows both alike; for each pair the
// median of the rounds' ratios and their spread (lowest, highest) are printed.
// Benchmarks outside the pairs do not run.
inline int runAlternating(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs,
                          int rounds = 5) {
  benchmark::Initialize(&argc, argv);
  auto exactly = [](const std::string& name) {
    std::string re = "^";
    for (char c : name) {
      if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) re += '\\';
      re += c;
    }
    return re + "$";
  };
  RatioReporter reporter;
  std::vector<std::vector<double>> ratios(pairs.size()), ours(pairs.size()), base(pairs.size());
  for (int r = 0; r < rounds; ++r) {
    for (size_t i = 0; i < pairs.size(); ++i) {
      reporter.times.clear();
      benchmark::RunSpecifiedBenchmarks(&reporter, exactly(pairs[i].first));
      benchmark::RunSpecifiedBenchmarks(&reporter, exactly(pairs[i].second));
      auto a = reporter.times.find(pairs[i].first), b = reporter.times.find(pairs[i].second);
      if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
      ratios[i].push_back(a->second / b->second);
      ours[i].push_back(a->second);
      base[i].push_back(b->second);
    }
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  };
  std::printf("\n");
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (ratios[i].empty()) continue;
    const auto [lo, hi] = std::minmax_element(ratios[i].begin(), ratios[i].end());
    std::printf("ratio %-45s %.2fx median (%.2fx-%.2fx) over %zu rounds of %s (ours %.4g, baseline %.4g)\n",
                pairs[i].first.c_str(), median(ratios[i]), *lo, *hi, ratios[i].size(), pairs[i].second.c_str(),
                median(ours[i]), median(base[i]));
  }
  std::printf("peak memory %.1f MiB\n", peakMemoryKiB() / 1024.0);
  benchmark::Shutdown();
  return 0;
}

}  // namespace t4e::bench
