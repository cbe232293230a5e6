// SDLDPY under SDL's dummy video driver: the one display, its caption, and
// what each present operation leaves in the screen's memory.
#include "platform/SDLDPY.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Owned.h"
#include "System.h"
#include "imaging/IMG.h"
#include "platform/HOST.h"

namespace praxi {
namespace {

using OwnedImage = Owned<IMG, IMGFree>;
using OwnedText = std::unique_ptr<char, decltype(&std::free)>;

std::vector<const IMG*> tapped;
void tap(const IMG* image) { tapped.push_back(image); }

class SDLDPYScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    system::setEnvironment("SDL_VIDEODRIVER", "dummy", false);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE), 0) << SDL_GetError();
    tapped.clear();
    const HOSTHooks hooks = {nullptr, nullptr, tap, nullptr, nullptr};
    HOSTInstall(&hooks);
    display = SDLDPYNew();
    ASSERT_TRUE(SDLDPYIsOpen(display));
    screen = SDL_GetVideoSurface();
    ASSERT_NE(screen, nullptr);
    // The checks below read the screen as 0x00RRGGBB words.
    ASSERT_EQ(screen->format->BitsPerPixel, 32);
    ASSERT_EQ(screen->format->Rmask, 0x00FF0000u);
    ASSERT_EQ(screen->format->Bmask, 0x000000FFu);
  }
  void TearDown() override {
    SDLDPYFree(&display);
    HOSTInstall(nullptr);
    SDL_Quit();
  }

  // An image whose every pixel is distinct: its row and column in the colour.
  static OwnedImage pattern(int32_t w, int32_t h) {
    OwnedImage image(IMGNew());
    IMGSetSize(image.get(), w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        IMGSetPixel(image.get(), x, y, 0x800000u | (static_cast<uint32_t>(y) << 8) | (x & 0xFF));
    return image;
  }

  uint32_t screenWord(int32_t x, int32_t y) const {
    SDL_LockSurface(screen);
    const uint8_t* row = static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch;
    const uint32_t word = reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFFu;
    SDL_UnlockSurface(screen);
    return word;
  }

  void clearScreen() {
    SDL_FillRect(screen, nullptr, 0);
    tapped.clear();
  }

  SDLDPY* display = nullptr;
  SDL_Surface* screen = nullptr;
};

TEST_F(SDLDPYScreen, OneDisplayOpenedAt256WithItsCaption) {
  EXPECT_EQ(display->width, 256);
  EXPECT_EQ(display->height, 256);
  EXPECT_EQ(display->depth, 32);
  EXPECT_EQ(SDLDPYNew(), display);
  EXPECT_EQ(SDLDPYCopy(display), display);
  EXPECT_EQ(SDLDPYCurrent(), display);
  char* title = nullptr;
  char* icon = nullptr;
  SDL_WM_GetCaption(&title, &icon);
  EXPECT_STREQ(title, "PRAXI912");
  EXPECT_STREQ(icon, "PRAXI912");
  EXPECT_EQ(SDLDPYVideoFlags, SDLDPY_WINDOWED);
}

TEST_F(SDLDPYScreen, FamilyMembersAcceptOnlyTheSingleDisplay) {
  SDLDPY stranger = {256, 256, 32};
  OwnedText text(SDLDPYToASCII(display), &std::free);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text.get(), "");
  EXPECT_EQ(SDLDPYToASCII(&stranger), nullptr);
  EXPECT_EQ(SDLDPYFromASCII("anything"), nullptr);
  EXPECT_EQ(SDLDPYFromASCII(nullptr), nullptr);
  EXPECT_TRUE(SDLDPYEqual(display, display));
  EXPECT_FALSE(SDLDPYEqual(display, &stranger));
  EXPECT_FALSE(SDLDPYEqual(&stranger, &stranger));
  EXPECT_FALSE(SDLDPYEqual(nullptr, nullptr));
  EXPECT_EQ(SDLDPYCopy(&stranger), nullptr);
  SDLDPY* pointer = &stranger;
  SDLDPYFree(&pointer);  // refused: not the display
  EXPECT_EQ(pointer, &stranger);
  EXPECT_TRUE(SDLDPYIsOpen(display));
}

TEST_F(SDLDPYScreen, FreeEmptiesTheSlotForANewDisplay) {
  SDLDPYFree(&display);
  EXPECT_EQ(display, nullptr);
  EXPECT_EQ(SDLDPYCurrent(), nullptr);
  display = SDLDPYNew();
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(SDLDPYIsOpen(display));
  screen = SDL_GetVideoSurface();
}

TEST_F(SDLDPYScreen, SetModeRefusesNegativeSizes) {
  SDLDPYSetMode(display, -1, 256);
  SDLDPYSetMode(display, 256, -1);
  SDLDPYSetMode(nullptr, 256, 256);
  EXPECT_EQ(display->width, 256);
  EXPECT_EQ(display->height, 256);
  EXPECT_TRUE(SDLDPYIsOpen(display));
}

// Each present operation, and whether it accepts an image of the given size.
struct PresentCase {
  const char* name;
  void (*present)(SDLDPY*, const IMG*);
  int32_t width, height;
  bool accepted;
};

TEST_F(SDLDPYScreen, PresentsReachTheScreenOrRefuseASizeMismatch) {
  const std::vector<PresentCase> cases = {
      {"Show", SDLDPYShow, 256, 256, true},      {"Put", SDLDPYPut, 256, 256, true},
      {"Blit", SDLDPYBlit, 256, 256, true},      {"Show narrow", SDLDPYShow, 255, 256, false},
      {"Put short", SDLDPYPut, 256, 255, false}, {"Show wide", SDLDPYShow, 300, 256, false},
      {"Put large", SDLDPYPut, 512, 512, false},
  };
  for (const PresentCase& c : cases) {
    clearScreen();
    OwnedImage image = pattern(c.width, c.height);
    c.present(display, image.get());
    if (c.accepted) {
      for (int32_t y : {0, 1, 128, 255})
        for (int32_t x : {0, 1, 200, 255}) EXPECT_EQ(screenWord(x, y), IMGGetPixel(image.get(), x, y)) << c.name;
      EXPECT_EQ(tapped, (std::vector<const IMG*>{image.get()})) << c.name;
    } else {
      EXPECT_EQ(screenWord(0, 0), 0u) << c.name;
      EXPECT_EQ(screenWord(255, 255), 0u) << c.name;
      EXPECT_TRUE(tapped.empty()) << c.name;
    }
  }
}

TEST_F(SDLDPYScreen, BlitPresentsTheTopLeftPartThatFits) {
  clearScreen();
  OwnedImage wide = pattern(300, 200);
  SDLDPYBlit(display, wide.get());
  EXPECT_EQ(screenWord(255, 0), IMGGetPixel(wide.get(), 255, 0));
  EXPECT_EQ(screenWord(7, 1), IMGGetPixel(wide.get(), 7, 1));  // rows are read 300 words apart
  EXPECT_EQ(screenWord(255, 199), IMGGetPixel(wide.get(), 255, 199));
  EXPECT_EQ(screenWord(0, 200), 0u);  // below the image the screen is untouched
  EXPECT_EQ(tapped.size(), 1u);
}

// Every pixel lands as it is, whatever the screen held before and whatever
// the unused top byte holds: the present is a copy, not a blend.
TEST_F(SDLDPYScreen, BlitCopiesEveryPixelOverWhatTheScreenHeld) {
  OwnedImage before = pattern(256, 256);
  OwnedImage image = pattern(256, 256);
  uint32_t state = 912;
  for (int32_t i = 0; i < 256 * 256; ++i) {
    state = state * 1664525u + 1013904223u;
    image->pixels[i] = state;  // top byte set on most pixels
    before->pixels[i] = ~state & 0x00FFFFFFu;
  }
  SDLDPYPut(display, before.get());
  SDLDPYBlit(display, image.get());
  for (int32_t y = 0; y < 256; ++y)
    for (int32_t x = 0; x < 256; ++x)
      ASSERT_EQ(screenWord(x, y), image->pixels[y * 256 + x] & 0x00FFFFFFu) << x << "," << y;
}

TEST_F(SDLDPYScreen, PresentsRefuseMissingImagesAndStrangers) {
  clearScreen();
  OwnedImage image = pattern(256, 256);
  SDLDPY stranger = *display;
  for (auto present : {SDLDPYShow, SDLDPYBlit, SDLDPYPut}) {
    present(display, nullptr);
    present(&stranger, image.get());
    present(nullptr, image.get());
  }
  IMG empty = {256, 256, nullptr};
  SDLDPYBlit(display, &empty);
  SDLDPYPut(display, &empty);
  EXPECT_TRUE(tapped.empty());
  EXPECT_EQ(screenWord(5, 5), 0u);
}

// A record that claims more than the screen holds must not let Show or Put
// run past the screen's memory.
TEST_F(SDLDPYScreen, ShowAndPutRefuseARecordLargerThanTheScreen) {
  clearScreen();
  display->width = 512;
  display->height = 512;
  OwnedImage image = pattern(512, 512);
  SDLDPYPut(display, image.get());
  SDLDPYShow(display, image.get());
  EXPECT_TRUE(tapped.empty());
  EXPECT_EQ(screenWord(0, 0), 0u);
  SDLDPYBlit(display, image.get());  // Blit clips to the screen instead
  display->width = display->height = 256;
  EXPECT_EQ(screenWord(255, 255), IMGGetPixel(image.get(), 255, 255));
}

}  // namespace
}  // namespace praxi
