// The soak's key storm, drawn frame by frame: the same keys at the same
// frames as the storm the recorded soaks ran under.
#include <gtest/gtest.h>

#include <cstdint>

#include "Storm.h"

namespace praxi::soak {
namespace {

// Recorded from the storm as it was drawn before the run (the whole key
// list at once): key count, FNV-1a over (frame, key) pairs, first and last
// key, over 100 000 frames. Seed 912 is the soak's: 4705 keys.
TEST(Storm, DrawsTheRecordedKeysAtTheirFrames) {
  struct Case {
    uint64_t seed;
    int64_t keys;
    uint64_t hash;
    int64_t firstFrame;
    int32_t firstKey;
    int64_t lastFrame;
    int32_t lastKey;
  };
  const Case cases[] = {
      {912, 4705, 0xa0931b4d247a6c3full, 1, '8', 99993, '6'},
      {1, 4849, 0x3a99c8c3f9c9fd79ull, 2, '6', 99992, '8'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    Storm storm(c.seed);
    int64_t keys = 0, firstFrame = -1, lastFrame = -1;
    int32_t firstKey = 0, lastKey = 0;
    uint64_t hash = 0xCBF29CE484222325ull;
    for (int64_t frame = 0; frame < 100000; ++frame) {
      const int32_t key = storm.next();
      if (key == 0) continue;
      hash = (hash ^ static_cast<uint64_t>(frame)) * 0x100000001B3ull;
      hash = (hash ^ static_cast<uint64_t>(key)) * 0x100000001B3ull;
      if (keys++ == 0) firstFrame = frame, firstKey = key;
      lastFrame = frame, lastKey = key;
    }
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(hash, c.hash);
    EXPECT_EQ(firstFrame, c.firstFrame);
    EXPECT_EQ(firstKey, c.firstKey);
    EXPECT_EQ(lastFrame, c.lastFrame);
    EXPECT_EQ(lastKey, c.lastKey);
  }
}

}  // namespace
}  // namespace praxi::soak
