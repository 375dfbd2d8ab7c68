/*
 * Builds the whole file in one memory buffer and hands it to the disk in a single write. The
 * buffer starts with the fixed header and a zeroed directory; each body's block edges, widths and
 * packed coefficients are then appended in turn. Their offsets are known only once the sections
 * are placed, so the directory entries collect in a second buffer that is copied over the zeroed
 * space at the end.
 */
#include "extended_writer.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace cx::fit {

namespace {

// Values are split into bytes by shifting, so the file is little-endian whatever the byte order of
// the machine that runs the fitter.
struct Bytes {
  std::vector<unsigned char> data;
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
  void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) data.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
  void f64(double v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    u64(u);
  }
  void align8() {
    while (data.size() % 8 != 0) data.push_back(0);
  }
};

}  // namespace

bool write_extended(const std::string& path, double first_jd, double last_jd, double emrat,
                    const std::vector<ExtendedBody>& bodies) {
  constexpr std::size_t kHeader = 40, kEntry = 48;
  Bytes out;
  const char magic[8] = {'C', 'X', 'E', 'P', 'H', 'E', 'M', '1'};
  out.data.assign(magic, magic + 8);
  out.f64(first_jd);
  out.f64(last_jd);
  out.f64(emrat);
  out.u32(static_cast<std::uint32_t>(bodies.size()));
  out.u32(0);
  // Space for the directory comes first, so that out.data.size() is from here on the true file
  // offset of the next section.
  out.data.resize(kHeader + kEntry * bodies.size(), 0);
  Bytes entries;
  for (const ExtendedBody& body : bodies) {
    const std::uint64_t starts = out.data.size();
    for (double s : body.block_starts) out.f64(s);
    const std::uint64_t widths = out.data.size();
    out.data.insert(out.data.end(), body.widths.begin(), body.widths.end());
    out.align8();
    const std::uint64_t bits = out.data.size();
    const std::size_t per_block = body.block_bits();
    // Rounded up to whole bytes, plus 8 spare ones: 100 bits take 13 + 8 = 21 bytes, which align8
    // then pads.
    std::vector<unsigned char> stream((per_block * body.block_count() + 7) / 8 + 8, 0);
    std::size_t position = 0;
    const std::size_t n = body.widths.size();
    for (std::size_t i = 0; i < body.values.size(); ++i) {
      // The widths repeat for each block, since the values run block by block in the same axis and
      // order sequence as the widths.
      const unsigned w = body.widths[i % n];
      // The conversion keeps the two's-complement pattern, so the low w bits carry the sign: -3 in
      // 3 bits is 101.
      const auto u = static_cast<std::uint64_t>(body.values[i]);
      for (unsigned b = 0; b < w; ++b, ++position) {
        if ((u >> b) & 1u) stream[position / 8] |= static_cast<unsigned char>(1u << (position % 8));
      }
    }
    out.data.insert(out.data.end(), stream.begin(), stream.end());
    out.align8();
    entries.u32(static_cast<std::uint32_t>(body.frame));
    entries.u32(static_cast<std::uint32_t>(body.terms));
    entries.u32(static_cast<std::uint32_t>(body.block_count()));
    entries.u32(static_cast<std::uint32_t>(per_block));
    entries.u32(static_cast<std::uint32_t>(body.quantum_exponent));
    entries.u32(static_cast<std::uint32_t>(body.reduced_terms));
    entries.u64(starts);
    entries.u64(widths);
    entries.u64(bits);
  }
  std::memcpy(out.data.data() + kHeader, entries.data.data(), entries.data.size());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(out.data.data(), 1, out.data.size(), f) == out.data.size();
  // fclose comes first in the expression so that the file is closed even after a short write; it
  // also reports a failure to flush the last buffered bytes.
  return std::fclose(f) == 0 && written;
}

}  // namespace cx::fit
