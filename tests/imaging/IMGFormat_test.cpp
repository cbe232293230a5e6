// IMG external forms: the text form, the P6 writer and both PNM readers,
// including every way an input can be cut short.
#include <gtest/gtest.h>

#include "platform/TARGET.h"
#if !PRAXI_TARGET_WINDOWS
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Owned.h"
#include "System.h"
#include "imaging/IMG.h"
#include "imaging/IMGFX.h"

namespace praxi {
namespace {

using Image = Owned<IMG, IMGFree>;

struct FreeText {
  void operator()(char* p) const { std::free(p); }
};
using Text = std::unique_ptr<char, FreeText>;

Image makeImage(int32_t w, int32_t h, std::vector<uint32_t> pixels = {}) {
  Image img(IMGNew());
  IMGSetSize(img.get(), w, h);
  for (size_t k = 0; k < pixels.size(); ++k) img->pixels[k] = pixels[k];
  return img;
}

std::vector<uint32_t> words(const IMG* img) {
  return std::vector<uint32_t>(img->pixels, img->pixels + img->width * img->height);
}

// One name per process: ctest runs the cases of this file side by side.
std::string tempPath(const std::string& name) {
  return testing::TempDir() + "praxi_imgformat_" + std::to_string(system::processId()) + "_" + name;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads bytes as a file, and from memory held in a buffer of exactly their
// size (AddressSanitizer sees any read past it).
Image loadAsFile(const std::string& bytes) {
  const std::string path = tempPath("load.pnm");
  writeFile(path, bytes);
  Image img(IMGLoadPNM(path.c_str()));
  std::remove(path.c_str());
  return img;
}

Image parseInMemory(const std::string& bytes) {
  std::vector<char> exact(bytes.begin(), bytes.end());
  return Image(IMGParsePNM(exact.data(), exact.size()));
}

constexpr uint32_t W = 0xFFFFFF;

// ---- Text form

TEST(IMGFormat, TextFormIsExact) {
  std::string seven = "IMG{\nP3\n7 1\n255\n";
  for (int k = 1; k <= 7; ++k) seven += "  0   0   " + std::to_string(k) + (k == 6 || k == 7 ? "\n" : " ");
  struct Case {
    Image img;
    std::string text;
  };
  Case cases[] = {
      {makeImage(1, 1), "IMG{\nP3\n1 1\n255\n  0   0   0\n}\n"},
      {makeImage(2, 1, {0xFF8000, 0x000001}), "IMG{\nP3\n2 1\n255\n255 128   0   0   0   1\n}\n"},
      {makeImage(1, 1, {0xAB0A6405}), "IMG{\nP3\n1 1\n255\n 10 100   5\n}\n"},  // the top byte is dropped
      {makeImage(7, 1, {1, 2, 3, 4, 5, 6, 7}), seven + "}\n"},
      {makeImage(0, 0), "IMG{}"},
      {makeImage(3, 0), "IMG{}"},
  };
  for (Case& c : cases) {
    Text text(IMGToASCII(c.img.get()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text.get()), c.text);
  }
  EXPECT_EQ(IMGToASCII(nullptr), nullptr);
  IMG bare{2, 2, nullptr};
  EXPECT_EQ(IMGToASCII(&bare), nullptr);
}

TEST(IMGFormat, TextFormReadsBackWhatItWrote) {
  std::mt19937 rng(3);
  const int32_t sizes[][2] = {{1, 1}, {7, 1}, {6, 2}, {3, 5}, {13, 4}};
  for (const auto& s : sizes) {
    Image img = makeImage(s[0], s[1]);
    for (int32_t k = 0; k < s[0] * s[1]; ++k) img->pixels[k] = rng() & 0xFFFFFF;
    Text text(IMGToASCII(img.get()));
    Image back(IMGFromASCII(text.get()));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(IMGEqual(img.get(), back.get())) << s[0] << "x" << s[1];
  }
}

TEST(IMGFormat, TextFormReader) {
  struct Case {
    std::string text;
    int32_t w, h;
    std::vector<uint32_t> pixels;
  };
  const Case cases[] = {
      {"xx IMG{\nP3\n2 1\n255\n1 2 3 4 5 6", 2, 1, {0x010203, 0x040506}},  // no closing brace
      // Text in memory always ends: any run of separators, any leading zeros.
      {"IMG{\nP3\n2 1\n255\n1 2 3" + std::string(5000, ' ') + "4 5 6", 2, 1, {0x010203, 0x040506}},
      {"IMG{\nP3\n1 1\n255\n" + std::string(5000, '0') + "4 5 6", 1, 1, {0x040506}},
      {"IMG{\nP3\n2 2\n255\n9 9 9 1", 2, 2, {0x090909, 0x010000, 0, 0}},  // ends early: the rest is black
      {"IMG{\nP3\n2 1\n255\n", 2, 1, {0, 0}},
      {"IMG{\nP3\n1 1\n255\n256 0 1\n}\n", 1, 1, {0x01000001}},  // no range check
      {"IMG{\nP3\n1 1\n255\n1,,2;;3}", 1, 1, {0x010203}},        // values apart by any non-digits
      {"IMG {\nP3\n0 0\n255\n}\n", 0, 0, {}},
      {"IMG{\nP3\n 2 1\n255\n", 0, 2, {}},  // a blank where digits belong reads as 0, and shifts the rest
  };
  for (const Case& c : cases) {
    Image img(IMGFromASCII(c.text.c_str()));
    ASSERT_NE(img, nullptr) << c.text;
    EXPECT_EQ(img->width, c.w) << c.text;
    EXPECT_EQ(img->height, c.h) << c.text;
    if (img->width == c.w && img->height == c.h) {
      EXPECT_EQ(words(img.get()), c.pixels) << c.text;
    }
  }
  const char* refused[] = {"IMG{}",
                           "IMG\nP3\n1 1\n255\n1 2 3",
                           "{P3\n1 1\n255\n",
                           "IMG{P3 1 1 255 0 0 0}",
                           "IMG{\nP3\n99999 99999\n255\n",
                           "IMG{\nP3\n99999999999999999999 1\n255\n",
                           ""};
  for (const char* text : refused) EXPECT_EQ(IMGFromASCII(text), nullptr) << text;
  EXPECT_EQ(IMGFromASCII(nullptr), nullptr);
}

TEST(IMGFormat, FindText) {
  struct Case {
    const char* text;
    const char* pattern;
    int32_t index;
  };
  const Case cases[] = {
      {"abcabd", "abd", 6}, {"aab", "ab", 3}, {"abc", "x", 0},  {"xbc", "abc", 0}, {"abc", "", 0},
      {"abc", "a", 1},      {"", "a", 0},     {"ab", "abc", 0}, {nullptr, "a", 0}, {"a", nullptr, 0},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.text ? c.text : "null") + " / " + (c.pattern ? c.pattern : "null");
    EXPECT_EQ(IMGFindText(c.text, c.pattern), c.index) << what;
    EXPECT_EQ(IMGFXFindText(c.text, c.pattern), c.index) << what;
  }
}

// ---- P6 output

TEST(IMGFormat, SavePpmWritesHeaderAndThreeBytesAPixel) {
  const std::string path = tempPath("out.ppm");
  Image img = makeImage(2, 2, {0x0A0A0A, 0xFF102030, 0x000001, 0x800000});
  ASSERT_TRUE(IMGSavePPM(img.get(), path.c_str()));
  const std::string bytes = readFile(path);
  const std::string header = "P6\n# PRAXI912 image\n2 2\n255\n";
  ASSERT_EQ(bytes.size(), header.size() + 12);
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  EXPECT_EQ(bytes.substr(header.size()), std::string("\x0A\x0A\x0A\x10\x20\x30\x00\x00\x01\x80\x00\x00", 12));
  Image back(IMGLoadPNM(path.c_str()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(words(back.get()), (std::vector<uint32_t>{0x0A0A0A, 0x102030, 0x000001, 0x800000}));
  std::remove(path.c_str());

  EXPECT_FALSE(IMGSavePPM(makeImage(0, 3).get(), path.c_str()));
  EXPECT_FALSE(IMGSavePPM(makeImage(3, 0).get(), path.c_str()));
  EXPECT_FALSE(IMGSavePPM(img.get(), nullptr));
  EXPECT_FALSE(IMGSavePPM(nullptr, path.c_str()));
  EXPECT_FALSE(IMGSavePPM(img.get(), "/nonexistent-folder/x.ppm"));
  if constexpr (!TARGET_WINDOWS) {                      // Windows has no full device
    EXPECT_FALSE(IMGSavePPM(img.get(), "/dev/full"));   // a failed write is no success
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));  // and the device is not removed
  }
  EXPECT_TRUE(readFile(path).empty());
}

// Under a file-size limit the raster is cut short: the half-written file goes.
// (Windows has no file-size limit.)
#if !PRAXI_TARGET_WINDOWS
TEST(IMGFormat, SavePpmCutShortLeavesNoFile) {
  const std::string path = tempPath("short.ppm");
  Image img = makeImage(64, 64);
  std::signal(SIGXFSZ, SIG_IGN);  // so the write fails with EFBIG instead of ending the process
  rlimit saved = {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = IMGSavePPM(img.get(), path.c_str());
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);
  EXPECT_FALSE(std::filesystem::exists(path));
  std::remove(path.c_str());
}
#endif

// ---- PNM input

struct Sample {
  const char* name;
  std::string bytes;
  size_t headerEnd;   // where the raster starts
  size_t lastNumber;  // where the last header number starts
  int32_t w, h;
  std::vector<uint32_t> pixels;
  bool plain;  // plain types pad a cut raster with " 0", raw ones with zero bytes
};

std::vector<Sample> samples() {
  const std::string p4 = std::string("P4\n10 2\n") + "\xC0\x7F\x80\xFF";
  const std::string p5 = std::string("P5\n2 2\n255\n") + std::string("\x00\x0A\x80\xFF", 4);
  const std::string p6 = std::string("P6\n2 1\n255\n") + std::string("\x01\x02\x03\x0A\x00\x0A", 6);
  return {
      {"P1", "P1\n3 2\n1 0 1\n0 1 0\n", 7, 5, 3, 2, {W, 0, W, 0, W, 0}, true},
      {"P2",
       "P2\n3\n# note\n2\n255\n0 1 2\n3 4 255\n",
       19,
       15,
       3,
       2,
       {0, 0x010101, 0x020202, 0x030303, 0x040404, W},
       true},
      {"P3", "P3\n2 1\n255\n1 2 3 4 5 255\n", 11, 7, 2, 1, {0x010203, 0x0405FF}, true},
      {"P4", p4, 8, 6, 10, 2, {W, W, 0, 0, 0, 0, 0, 0, 0, W, W, 0, 0, 0, 0, 0, 0, 0, W, W}, false},
      {"P5", p5, 11, 7, 2, 2, {0, 0x0A0A0A, 0x808080, W}, false},
      {"P6", p6, 11, 7, 2, 1, {0x010203, 0x0A000A}, false},
  };
}

TEST(IMGFormat, EachPnmTypeFromFileAndMemory) {
  for (const Sample& s : samples()) {
    for (int fromFile = 0; fromFile < 2; ++fromFile) {
      Image img = fromFile ? loadAsFile(s.bytes) : parseInMemory(s.bytes);
      ASSERT_NE(img, nullptr) << s.name << (fromFile ? " file" : " memory");
      if (s.name == std::string("P4") && !fromFile) continue;  // below
      EXPECT_EQ(img->width, s.w) << s.name;
      EXPECT_EQ(img->height, s.h) << s.name;
      EXPECT_EQ(words(img.get()), s.pixels) << s.name << (fromFile ? " file" : " memory");
    }
  }
}

TEST(IMGFormat, MemoryBitmapsDifferFromFiles) {
  // In memory a raw bitmap keeps its row padding as pixels: 10 becomes 16 wide.
  Image raw = parseInMemory(std::string("P4\n10 2\n") + "\xC0\x7F\x80\xFF");
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->width, 16);
  std::vector<uint32_t> want;
  for (uint32_t byte : {0xC0u, 0x7Fu, 0x80u, 0xFFu})
    for (int bit = 7; bit >= 0; --bit) want.push_back((byte >> bit) & 1 ? W : 0);
  EXPECT_EQ(words(raw.get()), want);
  // A plain bitmap in memory takes one digit a pixel; a file reads whole numbers.
  Image packed(IMGParsePNM("P1\n3 1\n101"));
  ASSERT_NE(packed, nullptr);
  EXPECT_EQ(words(packed.get()), (std::vector<uint32_t>{W, 0, W}));
  Image numbers = loadAsFile("P1\n3 1\n101 0 7");
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(words(numbers.get()), (std::vector<uint32_t>{W, 0, W}));
  // The NUL-terminated form ends at the first zero byte: the rest is black.
  Image cut(IMGParsePNM(std::string("P5\n3 1\n255\n\x07\x00\x09", 14).c_str()));
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(words(cut.get()), (std::vector<uint32_t>{0x070707, 0, 0}));
}

TEST(IMGFormat, HeaderTokens) {
  struct Case {
    std::string bytes;
    int32_t w, h;
    std::vector<uint32_t> pixels;
  };
  const Case cases[] = {
      {"P2\n3\n# note\n2\n255\n1 2 3 4 5 6", 3, 2, {0x010101, 0x020202, 0x030303, 0x040404, 0x050505, 0x060606}},
      {"# first\nP5 1 1 # size\n 255\n\x41", 1, 1, {0x414141}},
      {"P5\t2\x7F"
       "1\r255\n\x01\x02",
       2,
       1,
       {0x010101, 0x020202}},                      // blanks are codes <= 32 and >= 127
      {"P3 1 1 255 300 0 0", 1, 1, {0x012C0000}},  // samples are not scaled or range-checked
      // The maximum value is read and never used: samples stand as they are.
      {"P2 2 1 1\n1 0", 2, 1, {0x010101, 0}},
      {"P2 1 1 15\n200", 1, 1, {0xC8C8C8}},
      {"P3 1 1 65535\n1000 2 3", 1, 1, {0x03E80203}},
      {"P5 1 1 65535\n\x41", 1, 1, {0x414141}},
      {"P5 1 1 1\n\x41", 1, 1, {0x414141}},
      {"P6 1 1 15\n\x01\x02\x03", 1, 1, {0x010203}},
  };
  for (const Case& c : cases)
    for (int fromFile = 0; fromFile < 2; ++fromFile) {
      Image img = fromFile ? loadAsFile(c.bytes) : parseInMemory(c.bytes);
      ASSERT_NE(img, nullptr) << c.bytes;
      EXPECT_EQ(img->width, c.w) << c.bytes;
      EXPECT_EQ(img->height, c.h) << c.bytes;
      EXPECT_EQ(words(img.get()), c.pixels) << c.bytes << (fromFile ? " file" : " memory");
    }
}

TEST(IMGFormat, PnmRefusals) {
  const std::string refused[] = {
      "P7\n1 1\n255\n\x01\x01\x01",
      "P0\n1 1\n255\n",
      "P6\n0 1\n255\n",
      "P6\n1 0\n255\n",
      "P1\n0 0\n",
      "P5\nx 1\n255\n\x01",        // a non-digit gives the width 0
      "P5\n100000 100000\n255\n",  // far too large
      "P5\n99999999999999999999 1\n255\n",
      "P4\n16777216 2\n",
      "2 2 255\n",  // no type
      "",
      "P",
  };
  for (const std::string& bytes : refused) {
    EXPECT_EQ(parseInMemory(bytes), nullptr) << bytes;
    EXPECT_EQ(loadAsFile(bytes), nullptr) << bytes;
  }
  EXPECT_EQ(IMGParsePNM(nullptr), nullptr);
  EXPECT_EQ(IMGParsePNM(nullptr, 3), nullptr);
  EXPECT_EQ(IMGLoadPNM(nullptr), nullptr);
  EXPECT_EQ(IMGLoadPNM("/nonexistent-folder/x.pnm"), nullptr);

  // A caller's smaller pixel limit; a larger one still needs the data there.
  const std::string big = "P5 300 300 255\n";
  EXPECT_EQ(Image(IMGParsePNM(big.data(), big.size(), 89999)), nullptr);
  EXPECT_NE(Image(IMGParsePNM(big.data(), big.size(), 90000)), nullptr);
  const std::string huge = "P5 8192 4096 255\n";
  EXPECT_EQ(Image(IMGParsePNM(huge.data(), huge.size(), IMG_READ_LIMIT * 4)), nullptr);
  const std::string path = tempPath("limit.pnm");
  writeFile(path, big);
  EXPECT_EQ(Image(IMGLoadPNM(path.c_str(), 89999)), nullptr);
  EXPECT_NE(Image(IMGLoadPNM(path.c_str(), 90000)), nullptr);
  std::remove(path.c_str());
}

// Every prefix of every sample: cut inside the header it is refused; cut
// inside the raster it reads as though every missing value were 0.
TEST(IMGFormat, TruncatedInputsOfEveryType) {
  for (const Sample& s : samples()) {
    for (int fromFile = 0; fromFile < 2; ++fromFile) {
      for (size_t cut = 0; cut < s.bytes.size(); ++cut) {
        const std::string prefix = s.bytes.substr(0, cut);
        Image img = fromFile ? loadAsFile(prefix) : parseInMemory(prefix);
        const std::string where =
            std::string(s.name) + (fromFile ? " file" : " memory") + " cut at " + std::to_string(cut);
        if (cut < s.lastNumber) {
          EXPECT_EQ(img, nullptr) << where;
          continue;
        }
        if (cut < s.headerEnd && img == nullptr) continue;  // cut between the last number and the raster
        ASSERT_NE(img, nullptr) << where;
        std::string padded = prefix;
        if (cut < s.headerEnd) padded += s.bytes.substr(cut, s.headerEnd - cut);
        for (size_t k = 0; k < 3 * s.pixels.size(); ++k) padded += s.plain ? std::string(" 0") : std::string(1, '\0');
        Image whole = fromFile ? loadAsFile(padded) : parseInMemory(padded);
        ASSERT_NE(whole, nullptr) << where;
        EXPECT_EQ(img->width, whole->width) << where;
        EXPECT_EQ(img->height, whole->height) << where;
        if (cut >= s.headerEnd) {
          EXPECT_EQ(words(img.get()), words(whole.get())) << where;
        }
      }
    }
  }
}

// Endless streams need a path to one: a pipe under /proc, /dev/zero. Windows
// has neither.
#if !PRAXI_TARGET_WINDOWS
// A pipe that gives `head` and then `filler` for ever, opened by its path,
// so IMGLoadPNM reads an endless stream; the writer stops when the reader
// closes its end.
Image loadEndless(const std::string& head, char filler) {
  int fds[2];
  if (pipe(fds) != 0) return nullptr;
  std::thread writer([&] {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);  // a closed pipe fails the write instead
    const std::string chunk(4096, filler);
    bool open = write(fds[1], head.data(), head.size()) == static_cast<ssize_t>(head.size());
    while (open) open = write(fds[1], chunk.data(), chunk.size()) > 0;
    close(fds[1]);
  });
  const std::string path = "/proc/self/fd/" + std::to_string(fds[0]);
  Image img(IMGLoadPNM(path.c_str()));
  close(fds[0]);
  writer.join();
  return img;
}

// No stream can hold a reader: the header is bounded, and so is the run of
// bytes one plain raster value may take.
TEST(IMGFormat, EndlessStreamsEndTheRead) {
  EXPECT_EQ(Image(IMGLoadPNM("/dev/zero")), nullptr);
  const struct {
    const char* what;
    std::string head;
    char filler;
    std::vector<uint32_t> pixels;  // empty: refused
  } cases[] = {
      {"blanks before the type", "", ' ', {}},
      {"a comment without end", "P2 # note", 'x', {}},
      {"an endless width", "P2 1", '1', {}},
      {"blanks between header numbers", "P2 2 ", '\t', {}},
      {"blanks in a plain raster", "P2 3 1 255\n7 8", ' ', {0x070707, 0x080808, 0}},
      {"an endless plain value", "P3 2 1 255\n1 2 3 ", '0', {0x010203, 0}},
      {"an endless plain bitmap", "P1 2 2\n1 ", '\n', {W, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Image img = loadEndless(c.head, c.filler);
    if (c.pixels.empty()) {
      EXPECT_EQ(img, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(img, nullptr) << c.what;
    EXPECT_EQ(words(img.get()), c.pixels) << c.what;
  }
  // Data in memory always ends, so it is read as it stands: a long header,
  // a long comment, a long run of separators. A file keeps the bounds.
  const std::string longHeader = "P5" + std::string(IMG_HEADER_LIMIT, ' ') + "1 1 255\n\x41";
  const std::string longComment = "P5 # " + std::string(5000, 'c') + "\n1 1 255\n\x41";
  for (const std::string& bytes : {longHeader, longComment}) {
    Image img = parseInMemory(bytes);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(words(img.get()), (std::vector<uint32_t>{0x414141}));
    EXPECT_EQ(loadAsFile(bytes), nullptr);
  }
  const std::string gap = "P2 2 1 255\n5" + std::string(IMG_RUN_LIMIT + 1, ' ') + "6";
  Image inMemory = parseInMemory(gap);
  ASSERT_NE(inMemory, nullptr);
  EXPECT_EQ(words(inMemory.get()), (std::vector<uint32_t>{0x050505, 0x060606}));
  Image fromFile = loadAsFile(gap);
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(words(fromFile.get()), (std::vector<uint32_t>{0x050505, 0}));
}

// An image above IMG_READ_LIMIT pixels loads when its raster is all there;
// the same header with its data cut short is refused, as a few bytes must
// not make gigabytes.
TEST(IMGFormat, LargeImagesLoadWhenTheirDataIsThere) {
  const int32_t side = 4097;  // 4097 x 4097 > IMG_READ_LIMIT
  std::string raster(static_cast<size_t>(side) * side, '\x07');
  raster.back() = '\x09';
  const std::string whole = "P5 4097 4097 255\n" + raster;
  for (int fromFile = 0; fromFile < 2; ++fromFile) {
    Image img = fromFile ? loadAsFile(whole) : parseInMemory(whole);
    ASSERT_NE(img, nullptr) << (fromFile ? "file" : "memory");
    EXPECT_EQ(img->width, side);
    EXPECT_EQ(img->height, side);
    EXPECT_EQ(img->pixels[0], 0x070707u);
    EXPECT_EQ(img->pixels[size_t(side) * side - 1], 0x090909u);
    const std::string cut = whole.substr(0, whole.size() - 1);
    EXPECT_EQ(fromFile ? loadAsFile(cut) : parseInMemory(cut), nullptr) << (fromFile ? "file" : "memory");
  }
}

#endif

}  // namespace
}  // namespace praxi
