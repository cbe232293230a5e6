// Filming through the runner, checked against what the same run writes
// beside the film: its PNG of every frame, its WAV, its clock (--timing) and
// its routine starts (--list-parts). Each film is decoded with the libraries
// that wrote it.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Decoded.h"
#include "Png.h"

namespace praxi {
namespace {

namespace fs = std::filesystem;
constexpr int32_t SIDE = 256;

// ---- Processes

struct Finished {
  int status = -1;  // exit status, -1 when killed
  std::string out, err;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts `sh -c command` with its output into two files of dir.
pid_t start(const std::string& command, const fs::path& dir) {
  const std::string line = "exec " + command + " >" + (dir / "stdout").string() + " 2>" + (dir / "stderr").string();
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

Finished finish(pid_t pid, const fs::path& dir) {
  int status = 0;
  waitpid(pid, &status, 0);
  Finished f;
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  f.out = readFile(dir / "stdout");
  f.err = readFile(dir / "stderr");
  fs::remove(dir / "stdout");
  fs::remove(dir / "stderr");
  return f;
}

Finished runIn(const fs::path& dir, const std::string& command) { return finish(start(command, dir), dir); }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A fresh folder per test, removed afterwards.
class Scratch : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    // Under LeakSanitizer the runner's standard error carries only its own lines.
    static const bool quietLeakReport = [] {
      const char* lsan = std::getenv("LSAN_OPTIONS");
      return setenv("LSAN_OPTIONS", ((lsan ? std::string(lsan) + ":" : "") + "print_suppressions=0").c_str(), 1) == 0;
    }();
    ASSERT_TRUE(quietLeakReport);
    char name[] = "/tmp/praxi-film-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  // Everything in the folder but the capture files, so a test can say none is left.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename() != "stdout" && e.path().filename() != "stderr") names.push_back(e.path().filename());
    return names;
  }
};

// ---- What the run showed

// Which of the run's frames is on screen at each frame of a film that starts
// at frame `from`, from the run's own clock: frame k is presented at tick +
// sleep of its governor line and stays until the next present; when k + 1
// opens a routine, its blank pause (black) follows at the same instant. -1
// stands for that black.
struct Screen {
  int64_t from = 0;
  std::vector<int64_t> presentMs;  // of each frame, from the present of frame `from`
  std::set<int64_t> routineStarts;
  int64_t soundBefore = 0;  // sound values of the frames before `from`
  int64_t soundValues = 0;  // of the film

  int64_t onScreen(int64_t filmFrame, int32_t fps) const {
    int64_t k = from;
    const int64_t frames = static_cast<int64_t>(presentMs.size());
    while (k + 1 < frames && presentMs[k + 1] * fps <= filmFrame * 1000) ++k;
    return routineStarts.count(k + 1) && k + 1 < frames ? -1 : k;
  }
  int64_t filmFrames(int32_t fps) const { return (soundValues * fps + 44099) / 44100; }
};

Screen screenOf(const std::string& stdoutText, int64_t wavValues, int64_t from = 0) {
  Screen screen;
  screen.from = from;
  std::vector<int64_t> presents;
  for (const std::string& line : linesOf(stdoutText)) {
    std::istringstream in(line);
    std::string kind;
    int64_t frame = 0;
    in >> kind >> frame;
    if (kind == "part" && frame > from) screen.routineStarts.insert(frame);
    if (kind != "time") continue;
    int64_t tick = -1, sleep = -1, target = 1;
    for (std::string field; in >> field;) {
      if (field.rfind("tick=", 0) == 0) tick = std::stoll(field.substr(5));
      if (field.rfind("sleep=", 0) == 0) sleep = std::stoll(field.substr(6));
      if (field.rfind("target=", 0) == 0) target = std::stoll(field.substr(7));
    }
    if (frame < from) screen.soundBefore += 44100 / target;
    presents.push_back(tick + sleep / 1000);
  }
  for (const int64_t present : presents) screen.presentMs.push_back(present - presents.at(from));
  screen.soundValues = wavValues - screen.soundBefore;
  return screen;
}

std::vector<int16_t> readWav(const fs::path& path) {
  SF_INFO info = {};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  std::vector<int16_t> values(file ? static_cast<size_t>(info.frames) : 0);
  if (file) {
    sf_read_short(file, values.data(), static_cast<sf_count_t>(values.size()));
    sf_close(file);
  }
  return values;
}

// The runner's PNG of frame k (black for -1), enlarged by scale.
std::vector<uint32_t> expectedPicture(const fs::path& dir, int64_t k, int32_t scale) {
  std::vector<uint32_t> small(static_cast<size_t>(SIDE) * SIDE, 0), big;
  if (k >= 0) {
    char name[32];
    std::snprintf(name, sizeof name, "f-%06lld.png", static_cast<long long>(k));
    int32_t w = 0, h = 0;
    if (!readPng(dir / name, w, h, small) || w != SIDE || h != SIDE) return {};
  }
  const int32_t side = SIDE * scale;
  big.resize(static_cast<size_t>(side) * side);
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x) big[static_cast<size_t>(y) * side + x] = small[(y / scale) * SIDE + x / scale];
  return big;
}

double psnr(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  double squares = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift : {0, 8, 16}) {
      const double d = static_cast<double>((a[i] >> shift) & 0xFF) - static_cast<double>((b[i] >> shift) & 0xFF);
      squares += d * d;
    }
  const double mse = squares / (static_cast<double>(a.size()) * 3);
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

std::string runner(const std::string& arguments) { return std::string(PRAXI_RUNNER) + " " + arguments; }

// Target 50 and back, glow, a new routine with its blank, glare, glow off.
const std::string TOUR = "-n 120 -k 15:6 -k 30:g -k 45:space -k 60:b -k 80:5 -k 95:g";

// ---- Round trip

using FilmRoundTrip = Scratch;

TEST_F(FilmRoundTrip, LosslessFilmHoldsEveryPresentAndTheSoundExactly) {
  // The whole tour and the tour from a frame on, at 50 frames a second,
  // where every present falls on a film frame; then 30 and 24, where the
  // presents fall between film frames and each film frame must show the one
  // on screen at its time.
  struct Case {
    int32_t fps;
    int64_t from;
  };
  for (const Case c : {Case{50, 0}, Case{50, 40}, Case{30, 0}, Case{24, 0}}) {
    const std::string what = std::to_string(c.fps) + " fps from " + std::to_string(c.from);
    const Finished run = runIn(
        dir, runner(TOUR + " --from " + std::to_string(c.from) + " --video-fps " + std::to_string(c.fps) + " --video " +
                    (dir / "tour.mkv").string() + " --png 0-119 --png-prefix " + (dir / "f-").string() + " --wav " +
                    (dir / "tour.wav").string() + " --timing --list-parts -q"));
    ASSERT_EQ(run.status, 0) << what << run.err;
    const std::vector<int16_t> wav = readWav(dir / "tour.wav");
    const Screen screen = screenOf(run.out, static_cast<int64_t>(wav.size()), c.from);
    ASSERT_EQ(screen.presentMs.size(), 120u) << what;
    ASSERT_EQ(screen.routineStarts.count(46), 1u) << what;

    DecodedFilm film;
    std::string error;
    int64_t wrong = 0, black = 0, firstWrong = -1;
    std::set<int64_t> shown;
    ASSERT_TRUE(decodeFilm((dir / "tour.mkv").string(), film,
                           [&](int64_t n, const std::vector<uint32_t>& words) {
                             const int64_t k = screen.onScreen(n, c.fps);
                             shown.insert(k);
                             black += k < 0;
                             if (words != expectedPicture(dir, k, 1) && wrong++ == 0) firstWrong = n;
                           },
                           error))
        << error;
    EXPECT_EQ(film.width, SIDE) << what;
    EXPECT_EQ(film.frames, screen.filmFrames(c.fps)) << what;
    EXPECT_DOUBLE_EQ(film.frameRate, c.fps) << what;
    EXPECT_EQ(wrong, 0) << what << ": first wrong film frame " << firstWrong;
    if (c.fps == 50) {
      // Every frame filmed is seen but the interlude's last (45): the blank
      // pause replaces it at once and stays for the warp grid's first
      // sleep, 20 ms at 50 frames a second.
      EXPECT_EQ(static_cast<int64_t>(shown.size()), 120 - c.from) << what;
      EXPECT_EQ(shown.count(45), 0u) << what;
      EXPECT_EQ(black, 1) << what;
    }
    EXPECT_EQ(film.sampleRate, 44100) << what;
    EXPECT_TRUE(film.sound == std::vector<int16_t>(wav.begin() + screen.soundBefore, wav.end()))
        << what << ": " << film.sound.size() << " values against " << wav.size() - screen.soundBefore;
  }
}

// --cycles ends the run in the first frame of the next cycle; the film stops
// before it. One film frame a second keeps the encoding short.
TEST_F(FilmRoundTrip, CyclesFilmHoldsTheWholeCyclesOnly) {
  const Finished run = runIn(dir, runner("--cycles 1 --video-fps 1 --video " + (dir / "cycle.mkv").string() +
                                         " --wav " + (dir / "cycle.wav").string() + " --list-parts -q"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> parts = linesOf(run.out);
  ASSERT_FALSE(parts.empty());
  const int64_t nextCycle = std::stoll(parts.back().substr(parts.back().find(' ') + 1));
  const std::vector<int16_t> wav = readWav(dir / "cycle.wav");
  ASSERT_EQ(static_cast<int64_t>(wav.size()), (nextCycle + 1) * 1764);  // every routine at 25 a second
  DecodedFilm film;
  std::string error;
  ASSERT_TRUE(decodeFilm((dir / "cycle.mkv").string(), film, [](int64_t, const std::vector<uint32_t>&) {}, error))
      << error;
  EXPECT_TRUE(film.sound == std::vector<int16_t>(wav.begin(), wav.end() - 1764)) << film.sound.size();
  EXPECT_EQ(film.frames, (nextCycle * 1764 + 44099) / 44100);
}

// ---- Lossy formats

TEST_F(FilmRoundTrip, LossyFilmsKeepLengthSyncAndPicture) {
  // The long VP9 film spans several segments of 128 frames, each from its
  // own encoder, the last one short; the warp grid's fine lines from frame
  // 79 on cost it a few dB, a picture out of place far more.
  struct Case {
    const char* name;
    int32_t scale;
    int32_t frames;
    double worstDb;
  };
  for (const Case c : {Case{"tour.mp4", 2, 60, 30}, Case{"tour.webm", 2, 60, 30}, Case{"long.webm", 2, 300, 25}}) {
    const fs::path path = dir / c.name;
    const std::string last = std::to_string(c.frames - 1);
    const Finished run =
        runIn(dir, runner("-n " + std::to_string(c.frames) + " -k 20:6 -k 40:5 --scale " + std::to_string(c.scale) +
                          " --video " + path.string() + " --png 0-" + last + " --png-prefix " + (dir / "f-").string() +
                          " --wav " + (dir / "s.wav").string() + " --timing --list-parts -q"));
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    const Screen screen = screenOf(run.out, static_cast<int64_t>(readWav(dir / "s.wav").size()));
    DecodedFilm film;
    std::string error;
    double worst = 99;
    ASSERT_TRUE(decodeFilm(
        path.string(), film,
        [&](int64_t n, const std::vector<uint32_t>& words) {
          worst = std::min(worst, psnr(words, expectedPicture(dir, screen.onScreen(n, 50), c.scale)));
        },
        error))
        << c.name << ": " << error;
    EXPECT_EQ(film.width, SIDE * c.scale) << c.name;
    EXPECT_EQ(film.frames, screen.filmFrames(50)) << c.name;
    EXPECT_DOUBLE_EQ(film.frameRate, 50.0) << c.name;
    EXPECT_NEAR(film.soundSeconds, film.videoSeconds, 1.0 / 50) << c.name;
    EXPECT_GE(worst, c.worstDb) << c.name << ": worst frame's PSNR";
    std::printf("%s: worst PSNR %.1f dB\n", c.name, worst);
  }
}

// ---- Faults

using FilmFaults = Scratch;

TEST_F(FilmFaults, RefusedBeforeTheFirstFrameWithOneLineAndNoFile) {
  struct Case {
    const char* what;
    std::string command;  // {} stands for the film's path in the test's folder
    const char* film;
    std::string message;
  };
  const std::string hide = std::string("env PRAXI_HIDE_ENCODER=libx264 LD_PRELOAD=") + PRAXI_HIDE_ENCODER_LIB +
                           " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 ";
  // Root may write anywhere. The read-only folder is tried as nobody where
  // nobody can start the runner (the build may sit in root's home), else in
  // sysfs, which takes no new file from root either.
  std::string asNobody, readOnly = (dir / "ro/a.mkv").string();
  if (geteuid() == 0) {
    asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    if (std::system((asNobody + "test -x " + PRAXI_RUNNER).c_str()) != 0) {
      asNobody.clear();
      readOnly = "/sys/praxi-film.mkv";
    }
  }
  const std::vector<Case> cases = {
      {"missing encoder", hide + runner("--list-parts --video {}"), "a.mp4",
       "a.mp4: this libavcodec has no libx264 encoder; it can write .webm (VP9 + Opus), .mkv (FFV1 + FLAC), .webp "
       "(WebP)"},
      {"unknown format", runner("--list-parts --video {}"), "a.avi", "a.avi: no film format for this extension"},
      {"read-only folder", asNobody + runner("--list-parts --video " + readOnly), "",
       "cannot write " + readOnly + ": "},
      {"full device", runner("--list-parts --video {}"), "full.mkv", "full.mkv: No space left on device"},
  };
  fs::create_directory(dir / "ro");
  fs::create_symlink("/dev/full", dir / "full.mkv");  // a device is written in place
  fs::permissions(dir, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  for (const Case& c : cases) {
    std::string command = c.command;
    const size_t at = command.find("{}");
    if (at != std::string::npos) command.replace(at, 2, (dir / c.film).string());
    const Finished run = runIn(dir, command);
    EXPECT_EQ(run.status, 2) << c.what;
    const std::vector<std::string> lines = linesOf(run.err);
    ASSERT_EQ(lines.size(), 1u) << c.what << ": " << run.err;
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << c.what << ": " << lines[0];
    EXPECT_EQ(run.out, "") << c.what << ": a frame ran";
    std::vector<std::string> left = entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"full.mkv", "ro"})) << c.what;
    EXPECT_TRUE(fs::is_empty(dir / "ro")) << c.what;
    EXPECT_TRUE(fs::is_symlink(dir / "full.mkv")) << c.what;
  }
}

TEST_F(FilmFaults, AFailedWriteOrAStopEndsTheRunAndRemovesTheFilm) {
  // VP9 fails or stops with its encoding threads mid-segment.
  struct Case {
    const char* what;
    std::string film;
    std::string command;
    int signal;  // sent once the film has grown; 0: none
    int status;
    std::string message;
  };
  const auto limited = [&](const std::string& film, const std::string& scale) {
    return "bash -c 'trap \"\" XFSZ; ulimit -f 512; exec " +
           runner("-n 300 --list-parts -q --scale " + scale + " --video " + (dir / film).string()) + "'";
  };
  const auto longRun = [&](const std::string& film, const std::string& scale) {
    return runner("-n 100000 --list-parts -q --scale " + scale + " --video " + (dir / film).string());
  };
  const std::vector<Case> cases = {
      // A file-size limit fails a write part way, as a full disk would.
      {"write fails", "a.mkv", limited("a.mkv", "1"), 0, 1, "a.mkv: File too large"},
      {"VP9 write fails", "a.webm", limited("a.webm", "2"), 0, 1, "a.webm: File too large"},
      {"SIGTERM", "a.mkv", longRun("a.mkv", "1"), SIGTERM, 128 + SIGTERM, "a.mkv: stopped at frame"},
      {"SIGINT", "a.mkv", longRun("a.mkv", "1"), SIGINT, 128 + SIGINT, "a.mkv: stopped at frame"},
      {"VP9 SIGTERM", "a.webm", longRun("a.webm", "2"), SIGTERM, 128 + SIGTERM, "a.webm: stopped at frame"},
  };
  for (const Case& c : cases) {
    const pid_t pid = start(c.command, dir);
    if (c.signal != 0) {
      // Wait for the temporary file to hold some frames.
      for (int i = 0; i < 800; ++i) {
        bool grown = false;
        for (const auto& e : fs::directory_iterator(dir))
          grown |= e.path().filename().string().rfind("." + c.film + ".", 0) == 0 && fs::file_size(e.path()) > 100000;
        if (grown) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
      kill(pid, c.signal);
    }
    const Finished run = finish(pid, dir);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    const std::vector<std::string> lines = linesOf(run.err);
    ASSERT_EQ(lines.size(), 1u) << c.what << ": " << run.err;
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << c.what << ": " << lines[0];
    EXPECT_NE(run.out.find("part 0 interlude"), std::string::npos) << c.what << ": frames ran";
    EXPECT_TRUE(entries().empty()) << c.what << ": " << entries().front();
  }
}

// ---- Progress

using FilmProgress = Scratch;

TEST_F(FilmProgress, TerminalLineUpdatesAndEndsAtAHundredPercent) {
  const std::string command = runner("-n 100 --video " + (dir / "a.mkv").string()) + " >/dev/null";
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  // Each redraw starts with a carriage return; the last one ends the line.
  std::vector<std::string> draws;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, '\r');)
    if (part.find("frames") != std::string::npos) draws.push_back(part);
  ASSERT_GE(draws.size(), 2u) << text;
  EXPECT_NE(draws.back().find("100/100 frames 100 %"), std::string::npos) << draws.back();
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(draws.front(), draws.back());
}

TEST_F(FilmProgress, PipeGetsOneSummaryLineAndQuietNone) {
  const std::string film = " --video " + (dir / "a.mkv").string();
  const Finished piped = runIn(dir, runner("-n 100" + film));
  ASSERT_EQ(piped.status, 0) << piped.err;
  const std::vector<std::string> lines = linesOf(piped.err);
  ASSERT_EQ(lines.size(), 1u) << piped.err;
  EXPECT_NE(lines[0].find("a.mkv: 100/100 frames 100 %, "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("x real time"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find('\r'), std::string::npos);

  const Finished quiet = runIn(dir, runner("-n 100 -q" + film));
  ASSERT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "");
  EXPECT_TRUE(fs::exists(dir / "a.mkv"));
}

}  // namespace
}  // namespace praxi
