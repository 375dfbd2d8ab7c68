// The nearest ASCII character of each CP437 byte, which a terminal without
// UTF-8 is given.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/cp437.hpp"

namespace cx {
namespace {

TEST(NearestAscii, EveryCp437ByteHasAPrintableAsciiStandIn) {
  for (int b = 0; b < 256; ++b) {
    const char c = cp437_to_ascii(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << b;
  }
  // Accents dropped, lines by their direction, the degree sign a small o.
  const struct {
    const char* utf8;
    const char* ascii;
  } cases[] = {{"Çüé", "Cue"}, {"ÄÖÜß", "AOUB"}, {"°±²", "o+2"}, {"─│┼═║╬╔╗╚╝", "-|+-|+++++"}, {"αßπΣµ", "aBpSu"}};
  for (const auto& c : cases) {
    std::string got;
    for (char b : cp437(c.utf8)) got.push_back(cp437_to_ascii(static_cast<std::uint8_t>(b)));
    EXPECT_EQ(got, c.ascii) << c.utf8;
  }
}

}  // namespace
}  // namespace cx
