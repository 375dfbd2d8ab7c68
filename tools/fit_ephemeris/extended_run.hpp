// The extended ephemeris run of the fitter: fits every body, writes the
// binary file and prints each body's parameters, size and measured error.
#pragma once

namespace cx::fit {

int run_extended(const char* ephemeris_path, const char* output_path);

}  // namespace cx::fit
