#include "catalog/find_object.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "catalog/catalog_record.hpp"
#include "catalog/load_next_block.hpp"
#include "astro/vocabulary.hpp"

namespace cx {

namespace {

struct BodyName {
  const char* name;  // 8 characters, blank-padded
  std::int16_t number;
};

// Searched in this order, so that the commonest bodies win the short
// abbreviations (S the Sun, M the Moon, MA Mars, E the Earth).
constexpr std::array<BodyName, kBodyCount> kBodyNames = {{
    {"SUN     ", kSun},
    {"MOON    ", kMoon},
    {"VENUS   ", kVenus},
    {"JUPITER ", kJupiter},
    {"SATURN  ", kSaturn},
    {"MERCURY ", kMercury},
    {"MARS    ", kMars},
    {"URANUS  ", kUranus},
    {"NEPTUNE ", kNeptune},
    {"PLUTO   ", kPluto},
    {"EARTH   ", kEarth},
}};

// The first 8 characters of a text, blank-padded.
std::array<char, 8> first8(std::string_view text) {
  std::array<char, 8> out{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 8), out.begin());
  return out;
}

std::string_view view(const std::array<char, 8>& name) { return {name.data(), name.size()}; }

// The number of 200-record blocks of a catalog of `records` records,
// rounded up (at least 1, so that every search looks at the block in memory).
long block_count(long records) {
  const long blocks = static_cast<long>(static_cast<double>(records) / kTableSlots + 0.999);
  return std::max(blocks, 1L);
}

long slots_in_memory(const ObjectTableHeader& h) {
  return std::clamp<long>(long{h.last_in_memory} - h.first_in_memory + 1, 0, kTableSlots);
}

// A typed name matches a stored one when every non-blank typed character
// matched, or when a stored name of six or more characters is wholly
// matched by the beginning of a longer typed name (stored names cut short,
// "ALDEBA" for ALDEBARAN).
bool name_matches(std::string_view typed8, std::int16_t typed_count, std::string_view stored8) {
  const std::int16_t m = match_name(typed8, stored8);
  return m == typed_count || (m >= 6 && typed_count >= 7 && m == count_nonblank(stored8));
}

}  // namespace

char fold_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::int16_t count_nonblank(std::string_view name8) {
  const auto name = first8(name8);
  return static_cast<std::int16_t>(std::count_if(name.begin(), name.end(), [](char c) { return c != ' '; }));
}

std::int16_t match_name(std::string_view typed8, std::string_view stored8) {
  const auto typed = first8(typed8);
  const auto stored = first8(stored8);
  std::size_t p = 0;  // stored characters consumed so far
  std::int16_t c = 0;
  for (char t : typed) {
    if (t == ' ') continue;  // blanks in the typed text are ignored
    for (;;) {
      if (p >= stored.size()) return c;
      const char d = stored[p++];
      if ((t == '_' && d == ' ') || t == '?' || t == d) {
        ++c;
        break;
      }
      // Once folded the typed character stays folded for the rest of its
      // scan: after a skipped stored blank a lower-case typed letter no
      // longer matches a lower-case stored one.
      t = fold_upper(t);
      if (t == d) {
        ++c;
        break;
      }
      // Blanks of the stored name may be left out when typing.
      if (d != ' ') return c;
    }
  }
  return c;
}

std::int16_t parse_integer(std::string_view text) {
  const auto chars = first8(text);
  std::int32_t v = 0;
  std::int32_t power = 1;
  bool sign_seen = false;
  for (std::size_t i = chars.size(); i-- > 0;) {
    const char ch = chars[i];
    if (ch == ' ') continue;
    if (sign_seen) return 0;
    if (ch == '-') {
      v = -v;
      sign_seen = true;
    } else if (ch == '+') {
      sign_seen = true;
    } else if (ch >= '0' && ch <= '9') {
      v += (ch - '0') * power;
      // Eight digits at most: 10^8 still fits the 32-bit accumulator.
      power *= 10;
    } else {
      return 0;
    }
  }
  if (std::abs(v) > 32767) return 0;
  return static_cast<std::int16_t>(v);
}

FoundObject find_object(ObjectTable& table, CatalogChannel& channel, MessageSink& messages, std::string_view typed) {
  FoundObject found;
  const auto text_array = first8(typed);
  const std::string_view text = view(text_array);
  const std::int16_t n = count_nonblank(text);
  if (n == 0) return found;

  const ObjectTableHeader& h = table.header;
  const long number = parse_integer(text);
  const long blocks = block_count(long{h.last_record} - h.first_record + 1);

  // A catalog record number.
  if (number >= h.first_record && number <= h.last_record) {
    for (long b = 1;; ++b) {
      if (number >= h.first_in_memory && number <= h.last_in_memory) {
        const long s = number - h.first_in_memory + 1;
        found.number = static_cast<std::int16_t>(-s);
        found.name = shown_catalog_text(view(table.slots[static_cast<std::size_t>(s - 1)].name1));
        return found;
      }
      if (b >= blocks) break;
      load_next_block(table, channel, messages);
    }
  }

  // A solar-system body.
  for (const BodyName& body : kBodyNames) {
    if (match_name(text, body.name) == n) {
      found.number = body.number;
      found.name = body.name;
      return found;
    }
  }

  // Any of the three names of a catalog object, block by block.
  for (long b = 1;; ++b) {
    const long used = slots_in_memory(h);
    for (long s = 1; s <= used; ++s) {
      const CatalogObject& object = table.slots[static_cast<std::size_t>(s - 1)];
      for (const auto* name : {&object.name1, &object.name2, &object.name3}) {
        if (name_matches(text, n, view(*name))) {
          found.number = static_cast<std::int16_t>(-s);
          found.name = shown_catalog_text(view(*name));
          return found;
        }
      }
    }
    if (b >= blocks) return found;
    load_next_block(table, channel, messages);
  }
}

}  // namespace cx
