// Progress: how far a long job is, on standard error. On a terminal one line
// that rewrites itself (at most five times a second) and ends with the final
// figures; elsewhere only the final line; nothing at all when quiet.
//   NAME: 1200/3900 frames 30 %, 7.2x real time, 0:05 elapsed, 0:12 left
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace praxi {

class Progress {
 public:
  void start(const std::string& name, int64_t total, bool quiet);               // total 0: not known
  void update(int64_t done, double filmSeconds);                                // cheap between redraws
  void finish(int64_t done, double filmSeconds, const std::string& tail = "");  // the closing line, tail after it

 private:
  using Clock = std::chrono::steady_clock;
  std::string name_;
  int64_t total_ = 0;
  bool quiet_ = true, terminal_ = false, started_ = false;
  Clock::time_point begin_, lastDraw_;
  std::string line(int64_t done, double filmSeconds) const;
};

}  // namespace praxi
