#pragma once
// The one way the benchmarks measure: the program and its baselines in turns
// (A B A B ..., or A B C A B C ...) inside one run, so that a busy machine slows
// all alike. Each round's ratio of the program (the first side) to each other side
// is kept, and the median and the spread (lowest and highest ratio) are printed,
// with each side's median real and CPU time.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace t4e::bench {

struct Timing {
  double wall = 0, cpu = 0;  // seconds
};

inline double clockSeconds(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return double(t.tv_sec) + t.tv_nsec / 1e9;
}

inline Timing timed(const std::function<void()>& work) {
  const double w = clockSeconds(CLOCK_MONOTONIC), c = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
  work();
  return {clockSeconds(CLOCK_MONOTONIC) - w, clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - c};
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One side of an alternated measure: `prepare` (not timed) makes what a round
// needs, `run` is timed. A side whose run measures itself (a registered Google
// Benchmark) gives `reported`, read after the run, instead of the clock's time.
struct Side {
  Side(std::string n, std::function<void()> p, std::function<void()> r, std::function<double()> rep = {})
      : name(std::move(n)), prepare(std::move(p)), run(std::move(r)), reported(std::move(rep)) {}
  std::string name;
  std::function<void()> prepare;
  std::function<void()> run;
  std::function<double()> reported;  // seconds; optional
};

// The times of every round, by side.
struct Alternated {
  std::vector<std::string> names;
  std::vector<std::vector<Timing>> times;

  double wall(size_t side) const { return median(column(side, false)); }
  double cpu(size_t side) const { return median(column(side, true)); }
  double operator[](size_t side) const { return wall(side); }
  // The ratio of `side` to `base` in each round.
  std::vector<double> ratios(size_t side = 0, size_t base = 1) const {
    std::vector<double> r;
    if (side >= times.size() || base >= times.size()) return r;
    for (size_t i = 0; i < times[side].size() && i < times[base].size(); ++i)
      if (times[base][i].wall > 0) r.push_back(times[side][i].wall / times[base][i].wall);
    return r;
  }
  double medianRatio(size_t side = 0, size_t base = 1) const { return median(ratios(side, base)); }
  double oursCpu() const { return cpu(0); }
  double oursWall() const { return wall(0); }

  // "   ratio NAME 1.05x median (0.98x-1.12x) of BASE"
  void printRatio(size_t side, size_t base) const {
    const std::vector<double> r = ratios(side, base);
    if (r.empty()) return;
    std::printf("   ratio %-28s %.2fx median (%.2fx-%.2fx) of %s\n", names[side].c_str(), median(r),
                *std::min_element(r.begin(), r.end()), *std::max_element(r.begin(), r.end()), names[base].c_str());
  }

 private:
  std::vector<double> column(size_t side, bool ofCpu) const {
    std::vector<double> v;
    if (side < times.size())
      for (const Timing& t : times[side]) v.push_back(ofCpu ? t.cpu : t.wall);
    return v;
  }
};

// Runs the sides in turns for `rounds` rounds and prints, under `title`, each
// side's median time (real and CPU) and the spread of its rounds (slowest /
// fastest), then the program's ratio to each other side: median and spread.
inline Alternated alternate(const std::string& title, int rounds, const std::vector<Side>& sides) {
  Alternated a;
  a.times.resize(sides.size());
  for (const Side& s : sides) a.names.push_back(s.name);
  for (int r = 0; r < rounds; ++r)
    for (size_t i = 0; i < sides.size(); ++i) {
      if (sides[i].prepare) sides[i].prepare();
      Timing t = timed(sides[i].run);
      if (sides[i].reported) t.wall = t.cpu = sides[i].reported();
      a.times[i].push_back(t);
    }
  std::printf("== %s (%d rounds, alternated)\n", title.c_str(), rounds);
  for (size_t i = 0; i < sides.size(); ++i) {
    std::vector<double> w;
    for (const Timing& t : a.times[i]) w.push_back(t.wall);
    const auto [lo, hi] = std::minmax_element(w.begin(), w.end());
    std::printf("   %-34s median %9.3f ms (cpu %9.3f ms)  spread %.2fx\n", sides[i].name.c_str(), a.wall(i) * 1e3,
                a.cpu(i) * 1e3, w.empty() || *lo <= 0 ? 0.0 : *hi / *lo);
  }
  for (size_t j = 1; j < sides.size(); ++j) a.printRatio(0, j);
  std::fflush(stdout);
  return a;
}

}  // namespace t4e::bench
