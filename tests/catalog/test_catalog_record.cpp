// The 68-byte record layout against bytes written out by hand: IEEE 754
// little-endian doubles and singles at their offsets, names as raw bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "catalog/catalog_record.hpp"

namespace cx {
namespace {

// Lays each piece at its byte offset in a zeroed record, so bytes no piece covers read as 0.
// Offset plus length must stay within the 68 bytes, and where pieces overlap the later one wins.
CatalogRecordBytes bytes_from(const std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>>& pieces) {
  CatalogRecordBytes b{};
  for (const auto& [offset, piece] : pieces) std::memcpy(b.data() + offset, piece.data(), piece.size());
  return b;
}

// The ten pieces meet end to end from 0 to 64 + 4 = 68, so the closing comparison with the encoded
// record checks every byte, with no gap left at zero.
TEST(CatalogRecord, DecodesLittleEndianFieldsAtTheirOffsets) {
  // 1.0 = 3FF0000000000000, -2.5 = C004000000000000, 6.75 = 401B000000000000,
  // 0.1 = 3FB999999999999A; singles 1.5 = 3FC00000, -7.25 = C0E80000,
  // 0.375 = 3EC00000.
  const CatalogRecordBytes b = bytes_from({
      {0, {'A', 'L', 'P', ' ', ' ', 'C', 'M', 'A'}},
      {8, {'S', 'I', 'R', 'I', 'U', 'S', ' ', ' '}},
      {16, {'-', '1', '6', ' ', '1', '5', '9', '1'}},
      {24, {0, 0, 0, 0, 0, 0, 0x1B, 0x40}},
      {32, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}},
      {40, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {48, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}},
      {56, {0, 0, 0xC0, 0x3F}},
      {60, {0, 0, 0xE8, 0xC0}},
      {64, {0, 0, 0xC0, 0x3E}},
  });
  const CatalogObject o = decode_object_record(b);
  // The length 8 is passed because the name arrays carry no terminating NUL.
  EXPECT_EQ(std::string(o.name1.data(), 8), "ALP  CMA");
  EXPECT_EQ(std::string(o.name2.data(), 8), "SIRIUS  ");
  EXPECT_EQ(std::string(o.name3.data(), 8), "-16 1591");
  EXPECT_EQ(o.ra_hours, 6.75);
  EXPECT_EQ(o.dec_degrees, -2.5);
  EXPECT_EQ(o.pm_ra_s_per_century, 1.0);
  // Exact equality holds because the bytes at 48 are the double nearest 0.1, the same value the
  // literal has.
  EXPECT_EQ(o.pm_dec_arcsec_per_century, 0.1);
  EXPECT_EQ(o.parallax_arcsec, 1.5f);
  EXPECT_EQ(o.radial_velocity_km_s, -7.25f);
  EXPECT_EQ(o.magnitude, 0.375f);
  // And back to the same bytes.
  EXPECT_EQ(encode_object_record(o), b);
}

TEST(CatalogRecord, NamesKeepEveryByte) {
  CatalogRecordBytes b{};
  // The leading 0x00 would end a C string at once, so the names must be copied by length.
  const std::uint8_t raw[8] = {0x00, 0xFF, 0x82, 0x09, ' ', 'a', '\'', 0x7F};
  std::memcpy(b.data() + 8, raw, 8);
  const CatalogObject o = decode_object_record(b);
  // Compared as unsigned bytes, since where char is signed 0xFF would read as -1 and not 255.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<std::uint8_t>(o.name2[static_cast<std::size_t>(i)]), raw[i]) << i;
}

TEST(CatalogRecord, HeaderFields) {
  const CatalogRecordBytes h = encode_header_record("     450", "Test catalogue");
  EXPECT_EQ(header_count_text(h), "     450");
  // The 14 typed characters are padded with 46 blanks to the field's 60.
  EXPECT_EQ(header_catalog_id(h), "Test catalogue" + std::string(46, ' '));
  // Both texts are too long: 9 characters are cut to 8 and 70 to 60, keeping the front.
  const CatalogRecordBytes cut = encode_header_record("123456789", std::string(70, 'x'));
  EXPECT_EQ(header_count_text(cut), "12345678");
  EXPECT_EQ(header_catalog_id(cut), std::string(60, 'x'));
}

}  // namespace
}  // namespace cx
