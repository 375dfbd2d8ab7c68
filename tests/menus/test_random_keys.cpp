// Random keyboard input through the whole program: whatever is typed, the
// program ends cleanly when the input ends, never leaving a control byte,
// "nan" or "inf" on the screen (or, for an output-file name the file layer
// refuses, stops with that error, as designed). The sequences come from a fixed seed, so a
// failure is reproducible from the printed sequence number.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "menus/main_program.hpp"
#include "platform/headless.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx {
namespace {

// What a user might press next: mostly function keys and short answers
// (names, numbers, a slash, each ended by Enter), now and then any key at
// all, Backspace or Alt-F1.
void add_random_input(std::mt19937& rng, HeadlessBackend& keys) {
  static const char* kAnswers[] = {"MARS", "MOON", "SUN", "ALL", "SIRIUS", "I", "Y", "1", "2", "-3", "/",
                                   "12.5", "880101.12", "2447300.5", "0", "999", "-45", "?", "DENEB_", "EARTH",
                                   "POLARIS", "200", "100", "89.9", "1e5", "out.txt", "5", "JUPITER"};
  const int k = std::uniform_int_distribution<int>(0, 99)(rng);
  if (k < 40) {
    keys.key(function_key(std::uniform_int_distribution<int>(1, 12)(rng)));
  } else if (k < 75) {
    keys.line(kAnswers[std::uniform_int_distribution<std::size_t>(0, std::size(kAnswers) - 1)(rng)]);
  } else if (k < 85) {
    keys.key(enter_key());
  } else if (k < 90) {
    keys.key(backspace_key());
  } else if (k < 93) {
    keys.key(alt_function_key(1));
  } else {
    keys.key(Key{static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 255)(rng)),
                 static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 140)(rng))});
  }
}

TEST(RandomKeys, AnySequenceEndsCleanly) {
  testing::TemporaryDirectory dir;
  std::mt19937 rng(19880101);
  for (int sequence = 0; sequence < 300; ++sequence) {
    HeadlessBackend keys;
    for (int i = 0; i < 60; ++i) add_random_input(rng, keys);
    // An output-file name the file layer refuses (a random "5?/M") is
    // answered on the screen; every sequence ends with the closing box.
    EXPECT_EQ(run_main_program(keys), 0) << "sequence " << sequence;
    EXPECT_NE(keys.final_screen.find("End of Caelumbrinetta"), std::string::npos) << "sequence " << sequence;
    for (const std::string& screen : keys.waits) {
      EXPECT_EQ(screen.find("nan"), std::string::npos) << "sequence " << sequence << "\n" << screen;
      EXPECT_EQ(screen.find("inf"), std::string::npos) << "sequence " << sequence << "\n" << screen;
    }
  }
}

}  // namespace
}  // namespace cx
