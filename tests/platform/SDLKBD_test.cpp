// SDLKBD under SDL's dummy video driver, fed with SDL_PushEvent.
#include "platform/SDLKBD.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "System.h"
#include "platform/SDLDPY.h"

namespace praxi {
namespace {

using OwnedText = std::unique_ptr<char, decltype(&std::free)>;

// Opens the display before the keyboard, because SDLKBDNew returns null while no display exists,
// and tears them down in reverse. Both pointers are members so that a test can free them early;
// the frees null them, and TearDown then passes pointers to null.
class SDLKBDEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    system::setEnvironment("SDL_VIDEODRIVER", "dummy", false);
    // SDL_INIT_NOPARACHUTE keeps SDL from installing its own handlers for fatal signals, so a
    // crash reaches the test runner directly.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE), 0) << SDL_GetError();
    display = SDLDPYNew();
    ASSERT_TRUE(SDLDPYIsOpen(display));
    keyboard = SDLKBDNew();
    ASSERT_NE(keyboard, nullptr);
  }
  void TearDown() override {
    SDLKBDFree(&keyboard);
    SDLDPYFree(&display);
    SDL_Quit();
  }

  // A failed assertion in here returns from this helper only; the calling test is marked failed
  // but runs on.
  static void push(uint8_t type, int32_t sym) {
    SDL_Event event = {};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // The cast lets the tables give plain numbers such as 283 as well as SDLK names.
    event.key.keysym.sym = static_cast<SDLKey>(sym);
    ASSERT_EQ(SDL_PushEvent(&event), 0);
  }

  SDLDPY* display = nullptr;
  SDLKBD* keyboard = nullptr;
};

struct Step {
  uint8_t type;  // SDL_KEYDOWN, SDL_KEYUP or another event type
  int32_t sym;
};

struct PollCase {
  const char* name;
  std::vector<Step> events;  // all pushed before one poll
  uint8_t key;               // keys[0] after the poll
};

TEST_F(SDLKBDEvents, OnePollLeavesTheLastKeyState) {
  // Only the low byte of a symbol is kept: 283 is 256 + 27, so it reads like Escape, and 305 is
  // 256 + 49, the code of '1'. A release clears the slot whichever key it names, so letting go of
  // 'g' also wipes a 'b' that is still down.
  const std::vector<PollCase> cases = {
      {"escape", {{SDL_KEYDOWN, SDLK_ESCAPE}}, 27},
      {"space", {{SDL_KEYDOWN, SDLK_SPACE}}, 32},
      {"a symbol above 127 keeps its whole low byte", {{SDL_KEYDOWN, SDLK_WORLD_0}}, 160},
      {"second function key lands on its low byte", {{SDL_KEYDOWN, 283}}, 27},
      {"right control reads as the digit one", {{SDL_KEYDOWN, 305}}, '1'},
      {"press and release between polls is lost", {{SDL_KEYDOWN, 'm'}, {SDL_KEYUP, 'm'}}, 0},
      {"the later of two keys wins", {{SDL_KEYDOWN, 'g'}, {SDL_KEYDOWN, 'b'}}, 'b'},
      {"release of either key clears", {{SDL_KEYDOWN, 'g'}, {SDL_KEYDOWN, 'b'}, {SDL_KEYUP, 'g'}}, 0},
      {"a close request is dropped", {{SDL_KEYDOWN, 'q'}, {SDL_QUIT, 0}}, 'q'},
  };
  for (const PollCase& c : cases) {
    // The slot outlives a poll, so without this reset a case would start with the key left by the
    // one before.
    keyboard->keys[0] = 0;
    for (const Step& s : c.events) {
      if (s.type == SDL_QUIT) {
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 0);
      } else {
        push(s.type, s.sym);
      }
    }
    // A single call has to drain the whole queue; an event left behind would leak into the next
    // case.
    SDLKBDGetKey(keyboard);
    EXPECT_EQ(keyboard->keys[0], c.key) << c.name;
    // Even with two keys down, the second does not spill into the other slots.
    for (int i = 1; i < 8; ++i) EXPECT_EQ(keyboard->keys[i], 0) << c.name;
  }
}

TEST_F(SDLKBDEvents, AHeldKeyStaysUntilItsRelease) {
  push(SDL_KEYDOWN, '5');
  SDLKBDGetKey(keyboard);
  EXPECT_EQ(keyboard->keys[0], '5');
  SDLKBDGetKey(keyboard);  // nothing new: the slot keeps the key
  EXPECT_EQ(keyboard->keys[0], '5');
  push(SDL_KEYUP, '5');
  SDLKBDGetKey(keyboard);
  EXPECT_EQ(keyboard->keys[0], 0);
}

// Repeated SDLKBDNew calls hand out the same keyboard without counting, so one free is enough to
// end it for every holder.
TEST_F(SDLKBDEvents, OneKeyboardPerProcessAndOnlyWithADisplay) {
  EXPECT_EQ(SDLKBDNew(), keyboard);
  SDLKBD* other = SDLKBDNew();
  EXPECT_EQ(other, keyboard);
  SDLKBDFree(&keyboard);
  EXPECT_EQ(keyboard, nullptr);
  SDLDPYFree(&display);
  EXPECT_EQ(SDLKBDNew(), nullptr);  // no display: no keyboard
  SDLKBDGetKey(nullptr);            // ignored
  SDLKBDFree(nullptr);
  SDLKBDFree(&keyboard);  // null pointer: ignored
}

TEST_F(SDLKBDEvents, FamilyMembersAnswerWithoutCopying) {
  OwnedText text(SDLKBDToASCII(keyboard), &std::free);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text.get(), "");
  EXPECT_EQ(SDLKBDToASCII(nullptr), nullptr);
  EXPECT_EQ(SDLKBDFromASCII(""), nullptr);
  EXPECT_EQ(SDLKBDFromASCII(nullptr), nullptr);
  // Copy gives null even for the live keyboard, unlike SDLDPYCopy, which returns the display
  // itself.
  EXPECT_EQ(SDLKBDCopy(keyboard), nullptr);
  EXPECT_TRUE(SDLKBDEqual(keyboard, keyboard));
  SDLKBD stranger = {};
  EXPECT_FALSE(SDLKBDEqual(keyboard, &stranger));
  EXPECT_FALSE(SDLKBDEqual(keyboard, nullptr));
}

}  // namespace
}  // namespace praxi
