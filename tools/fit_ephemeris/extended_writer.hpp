// Writes the extended ephemeris as one little-endian binary file, built into
// the program as it is (ephemeris/extended_ephemeris_data.S). Layout:
//   0   "CXEPHEM1"
//   8   double first allowed TDB Julian date, double last allowed date,
//       double Earth/Moon mass ratio used to store the barycentre
//   32  uint32 body count, uint32 zero
//   40  per body, 48 bytes: uint32 frame (0 barycentric, 1 heliocentric,
//       2 geocentric), uint32 terms, uint32 blocks, uint32 bits per block,
//       int32 quantum exponent (quantum = 2^e AU), uint32 terms summed at
//       reduced accuracy (the first ones), uint64 offset
//       of the block edges (blocks + 1 doubles), uint64 offset of the widths
//       (3 * terms bytes: x orders, y orders, z orders), uint64 offset of the
//       bit stream (block k at bit k * bits per block; each coefficient a
//       two's-complement integer of its width, least significant bit first).
// Every section starts at a multiple of 8 and the bit stream ends with 8 zero
// bytes, so a reader may load 8 bytes at any coefficient's first byte.
#pragma once

#include <string>
#include <vector>

#include "extended_fit.hpp"

namespace cx::fit {

bool write_extended(const std::string& path, double first_jd, double last_jd, double emrat,
                    const std::vector<ExtendedBody>& bodies);

}  // namespace cx::fit
