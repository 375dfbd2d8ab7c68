// The byte layout of a catalog file's 68-byte records.
//
// Record 1 is the header: the object count N as decimal text in bytes 0-7,
// the catalog ID (a free title) in bytes 8-67. Record k + 1 holds catalog
// object k: names 1-3 (8 bytes each), right ascension and declination at
// J2000.0 (hours, degrees), the proper motions (seconds of time and seconds
// of arc per Julian century) as little-endian IEEE binary64, and parallax
// (arcsec), radial velocity (km/s) and visual magnitude as little-endian
// IEEE binary32. Numbers are assembled byte by byte, so the layout reads
// the same on any host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog_channel.hpp"
#include "catalog/object_table.hpp"

namespace cx {

constexpr std::size_t kCatalogIdBytes = 60;

// Little-endian IEEE values at `offset` of a record.
double decode_double_le(const CatalogRecordBytes& bytes, std::size_t offset);
float decode_single_le(const CatalogRecordBytes& bytes, std::size_t offset);
void encode_double_le(double value, CatalogRecordBytes& bytes, std::size_t offset);
void encode_single_le(float value, CatalogRecordBytes& bytes, std::size_t offset);

// All ten fields of an object record.
CatalogObject decode_object_record(const CatalogRecordBytes& bytes);
CatalogRecordBytes encode_object_record(const CatalogObject& object);

// The header record's two fields, as raw text: the 8-byte count text and the
// 60-byte catalog ID.
std::string header_count_text(const CatalogRecordBytes& bytes);
std::string header_catalog_id(const CatalogRecordBytes& bytes);
// Names and the ID of a catalog file as the screen and the output file
// show them. They are raw bytes, and a control byte written raw would act
// on a terminal (ESC sequences, the bell) instead of standing in its
// column: NUL (the padding of C strings) becomes a blank, every other byte
// below 0x20 and DEL (0x7F) becomes '?'. Other bytes are CP437 characters
// and stay.
std::string shown_catalog_text(std::string_view raw);
// A header record: `count_text` and `catalog_id` cut or blank-padded to 8 and 60.
CatalogRecordBytes encode_header_record(const std::string& count_text, const std::string& catalog_id);

}  // namespace cx
