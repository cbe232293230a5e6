// Progress: speed is film time over wall time since start(); what is left is
// the time per frame so far times the frames still to come.
#include "Progress.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>

namespace praxi {

namespace {

// Rounds to the nearest second before choosing the form, so 3599.6 becomes 3600 and prints as
// 1:00:00, while 65.2 prints as 1:05.
std::string clockText(double seconds) {
  const int64_t s = static_cast<int64_t>(seconds + 0.5);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64 ":%02" PRId64, s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64, s / 60, s % 60);
  return text;
}

}  // namespace

void Progress::start(const std::string& name, int64_t total, bool quiet) {
  name_ = name;
  // A negative total counts as unknown too; line() tests for 0 and so keeps it out of its
  // percentage division.
  total_ = total > 0 ? total : 0;
  quiet_ = quiet;
  terminal_ = isatty(STDERR_FILENO) == 1;
  started_ = true;
  begin_ = Clock::now();
  lastDraw_ = begin_ - std::chrono::seconds(1);  // the first update draws at once
}

std::string Progress::line(int64_t done, double filmSeconds) const {
  const double elapsed = std::chrono::duration<double>(Clock::now() - begin_).count();
  const double speed = elapsed > 0 ? filmSeconds / elapsed : 0;
  const double left = done > 0 ? elapsed * static_cast<double>(total_ - done) / static_cast<double>(done) : 0;
  char text[160];
  if (total_ == 0)
    std::snprintf(text, sizeof text, "%" PRId64 " frames, %.1fx real time, %s elapsed", done, speed,
                  clockText(elapsed).c_str());
  else
    std::snprintf(text, sizeof text, "%" PRId64 "/%" PRId64 " frames %3d %%, %.1fx real time, %s elapsed, %s left",
                  done, total_, static_cast<int>(done * 100 / total_), speed, clockText(elapsed).c_str(),
                  clockText(left).c_str());
  return name_ + ": " + text;
}

void Progress::update(int64_t done, double filmSeconds) {
  if (!started_ || quiet_ || !terminal_) return;
  const Clock::time_point now = Clock::now();
  if (now - lastDraw_ < std::chrono::milliseconds(200)) return;
  lastDraw_ = now;
  // No newline, so the next draw overwrites this one; the escape clears what a longer text left on
  // the right.
  std::fprintf(stderr, "\r%s\033[K", line(done, filmSeconds).c_str());
  std::fflush(stderr);
}

void Progress::finish(int64_t done, double filmSeconds, const std::string& tail) {
  if (!started_ || quiet_) return;
  std::fprintf(stderr, "%s%s%s\n", terminal_ ? "\r\033[K" : "", line(done, filmSeconds).c_str(), tail.c_str());
  std::fflush(stderr);
  // A second finish() or a late update() prints nothing until start() runs again.
  started_ = false;
}

}  // namespace praxi
