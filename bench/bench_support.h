#pragma once
// Shared by the benchmark programs: runs the registered benchmarks and prints, for
// each pair (ours, baseline), the ratio of their real times, plus the peak memory.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench_alternate.h"
#include "maintenance/payer_store.h"
#include "maintenance/seed_data.h"
#include "records/key_repair.h"
#include "records/records.h"
#include "records/storage.h"
#include "selection/job_codes.h"
#include "selection/listing.h"

namespace t4e::bench {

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
    for (const Run& r : runs) {
      times[r.benchmark_name()] = r.GetAdjustedRealTime();
      seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;    // in each benchmark's own unit
  std::map<std::string, double> seconds;  // the same in seconds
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
// times (A B A B ...) through alternate(), each side timed as Google Benchmark
// reports it. Benchmarks outside the pairs do not run.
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
  auto side = [&](const std::string& name) {
    return Side{name, [&reporter] { reporter.times.clear(); reporter.seconds.clear(); },
                [&reporter, &exactly, name] { benchmark::RunSpecifiedBenchmarks(&reporter, exactly(name)); },
                [&reporter, name] {
                  auto t = reporter.seconds.find(name);
                  return t == reporter.seconds.end() ? 0.0 : t->second;
                }};
  };
  std::vector<Alternated> results;
  for (const auto& [ours, base] : pairs) results.push_back(alternate(ours, rounds, {side(ours), side(base)}));
  std::printf("\n");
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::vector<double> r = results[i].ratios();
    if (r.empty()) continue;
    const auto [lo, hi] = std::minmax_element(r.begin(), r.end());
    std::printf("ratio %-45s %.2fx median (%.2fx-%.2fx) over %zu rounds of %s (ours %.4g s, baseline %.4g s)\n",
                pairs[i].first.c_str(), median(r), *lo, *hi, r.size(), pairs[i].second.c_str(), results[i].wall(0),
                results[i].wall(1));
  }
  std::printf("peak memory %.1f MiB\n", peakMemoryKiB() / 1024.0);
  benchmark::Shutdown();
  return 0;
}

}  // namespace t4e::bench
