#pragma once
// Program and baseline measured in turns (A B A B ...) inside one run, so that a
// busy machine slows both alike; each round's ratio is kept and the median and the
// spread (lowest and highest ratio) are printed, with the median CPU time of each.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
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

struct Alternation {
  std::vector<Timing> ours, base;

  void round(const std::function<void()>& program, const std::function<void()>& baseline) {
    ours.push_back(timed(program));
    base.push_back(timed(baseline));
  }
  std::vector<double> ratios() const {
    std::vector<double> r;
    for (size_t i = 0; i < ours.size() && i < base.size(); ++i) r.push_back(ours[i].wall / std::max(1e-9, base[i].wall));
    return r;
  }
  double medianRatio() const { return median(ratios()); }
  double oursCpu() const {
    std::vector<double> v;
    for (const Timing& t : ours) v.push_back(t.cpu);
    return median(v);
  }
  double oursWall() const {
    std::vector<double> v;
    for (const Timing& t : ours) v.push_back(t.wall);
    return median(v);
  }
  double baseWall() const {
    std::vector<double> v;
    for (const Timing& t : base) v.push_back(t.wall);
    return median(v);
  }
  // "name: ratio 1.05x median (0.98x-1.12x) over 5 rounds; ours 812 ms (cpu 790), baseline 774 ms"
  void print(const std::string& name) const {
    const std::vector<double> r = ratios();
    if (r.empty()) return;
    std::printf("%-34s ratio %.2fx median (%.2fx-%.2fx) over %zu rounds; ours %.0f ms (cpu %.0f), baseline %.0f ms\n",
                name.c_str(), median(r), *std::min_element(r.begin(), r.end()), *std::max_element(r.begin(), r.end()),
                r.size(), oursWall() * 1000, oursCpu() * 1000, baseWall() * 1000);
  }
};

}  // namespace t4e::bench
