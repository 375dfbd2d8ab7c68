/*
 * Converts between raw 68-byte catalog records and their values. Object records pass through one
 * set of field offsets in both directions, so a decoded record encodes back to the same layout.
 * Numbers go through integers built byte by byte and are then reinterpreted as floating point,
 * while names and header texts are copied as raw bytes. Only the display helper changes
 * characters.
 */
#include "catalog/catalog_record.hpp"

#include <algorithm>
#include <bit>
#include <limits>

namespace cx {

// The bit casts below reinterpret stored bits directly, so a host with another floating-point
// format must fail to build.
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559,
              "catalog files hold IEEE 754 numbers");

namespace {

// Each offset is the end of the field before it: three names reach 24, four doubles 56 and three
// singles 68, the whole record. Changing one shifts the meaning of existing files.
constexpr std::size_t kName1 = 0;
constexpr std::size_t kName2 = 8;
constexpr std::size_t kName3 = 16;
constexpr std::size_t kRa = 24;
constexpr std::size_t kDec = 32;
constexpr std::size_t kPmRa = 40;
constexpr std::size_t kPmDec = 48;
constexpr std::size_t kParallax = 56;
constexpr std::size_t kRadialVelocity = 60;
constexpr std::size_t kMagnitude = 64;

std::uint64_t read_le(const CatalogRecordBytes& bytes, std::size_t offset, std::size_t count) {
  std::uint64_t v = 0;
  // Runs from the highest byte down, so bytes 34 12 (hex) give 0x12, then 0x1234.
  for (std::size_t i = count; i-- > 0;) v = (v << 8) | bytes[offset + i];
  return v;
}

void write_le(std::uint64_t v, CatalogRecordBytes& bytes, std::size_t offset, std::size_t count) {
  // Low byte first, the reverse of read_le: 0x1234 is stored as 34 12.
  for (std::size_t i = 0; i < count; ++i) {
    bytes[offset + i] = static_cast<std::uint8_t>(v & 0xFFu);
    v >>= 8;
  }
}

void read_name(const CatalogRecordBytes& bytes, std::size_t offset, std::array<char, 8>& name) {
  for (std::size_t i = 0; i < name.size(); ++i) name[i] = static_cast<char>(bytes[offset + i]);
}

void write_name(const std::array<char, 8>& name, CatalogRecordBytes& bytes, std::size_t offset) {
  for (std::size_t i = 0; i < name.size(); ++i) bytes[offset + i] = static_cast<std::uint8_t>(name[i]);
}

std::string text_at(const CatalogRecordBytes& bytes, std::size_t offset, std::size_t count) {
  std::string text(count, ' ');
  for (std::size_t i = 0; i < count; ++i) text[i] = static_cast<char>(bytes[offset + i]);
  return text;
}

}  // namespace

// The offset may be at most 60, so that eight bytes remain in the record.
double decode_double_le(const CatalogRecordBytes& bytes, std::size_t offset) {
  return std::bit_cast<double>(read_le(bytes, offset, 8));
}

float decode_single_le(const CatalogRecordBytes& bytes, std::size_t offset) {
  // Only four bytes were read, so the upper half is zero and the narrowing loses nothing; bit_cast
  // needs equal sizes.
  return std::bit_cast<float>(static_cast<std::uint32_t>(read_le(bytes, offset, 4)));
}

void encode_double_le(double value, CatalogRecordBytes& bytes, std::size_t offset) {
  write_le(std::bit_cast<std::uint64_t>(value), bytes, offset, 8);
}

void encode_single_le(float value, CatalogRecordBytes& bytes, std::size_t offset) {
  write_le(std::bit_cast<std::uint32_t>(value), bytes, offset, 4);
}

CatalogObject decode_object_record(const CatalogRecordBytes& bytes) {
  CatalogObject object;
  read_name(bytes, kName1, object.name1);
  read_name(bytes, kName2, object.name2);
  read_name(bytes, kName3, object.name3);
  object.ra_hours = decode_double_le(bytes, kRa);
  object.dec_degrees = decode_double_le(bytes, kDec);
  object.pm_ra_s_per_century = decode_double_le(bytes, kPmRa);
  object.pm_dec_arcsec_per_century = decode_double_le(bytes, kPmDec);
  object.parallax_arcsec = decode_single_le(bytes, kParallax);
  object.radial_velocity_km_s = decode_single_le(bytes, kRadialVelocity);
  object.magnitude = decode_single_le(bytes, kMagnitude);
  return object;
}

CatalogRecordBytes encode_object_record(const CatalogObject& object) {
  CatalogRecordBytes bytes{};
  write_name(object.name1, bytes, kName1);
  write_name(object.name2, bytes, kName2);
  write_name(object.name3, bytes, kName3);
  encode_double_le(object.ra_hours, bytes, kRa);
  encode_double_le(object.dec_degrees, bytes, kDec);
  encode_double_le(object.pm_ra_s_per_century, bytes, kPmRa);
  encode_double_le(object.pm_dec_arcsec_per_century, bytes, kPmDec);
  encode_single_le(object.parallax_arcsec, bytes, kParallax);
  encode_single_le(object.radial_velocity_km_s, bytes, kRadialVelocity);
  encode_single_le(object.magnitude, bytes, kMagnitude);
  return bytes;
}

std::string shown_catalog_text(std::string_view raw) {
  std::string text(raw);
  for (char& c : text) {
    // Compared as unsigned: where char is signed, CP437 bytes from 0x80 up would be negative and
    // be taken for control bytes.
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == 0) {
      c = ' ';
    } else if (byte < 0x20 || byte == 0x7F) {
      c = '?';
    }
  }
  return text;
}

std::string header_count_text(const CatalogRecordBytes& bytes) { return text_at(bytes, 0, 8); }

// Padding is kept: the result is 60 characters long whatever the title's length.
std::string header_catalog_id(const CatalogRecordBytes& bytes) { return text_at(bytes, 8, kCatalogIdBytes); }

CatalogRecordBytes encode_header_record(const std::string& count_text, const std::string& catalog_id) {
  CatalogRecordBytes bytes{};
  // Blanks go in first, so short texts come out padded: "200" fills bytes 0-2 and leaves 3-7
  // blank.
  std::fill(bytes.begin(), bytes.end(), static_cast<std::uint8_t>(' '));
  for (std::size_t i = 0; i < 8 && i < count_text.size(); ++i) bytes[i] = static_cast<std::uint8_t>(count_text[i]);
  for (std::size_t i = 0; i < kCatalogIdBytes && i < catalog_id.size(); ++i) {
    bytes[8 + i] = static_cast<std::uint8_t>(catalog_id[i]);
  }
  return bytes;
}

}  // namespace cx
