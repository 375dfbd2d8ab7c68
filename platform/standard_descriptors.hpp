// Descriptors 0, 1 and 2 open before anything else is opened: a program
// started with one of them closed (`<&-`) would otherwise hand that number
// to the next file it opens (its own wake-up pipe as its keyboard, a
// catalog as its screen). Each closed one is opened on /dev/null, as
// daemons do.
#pragma once

namespace cx {

struct ClosedStandardDescriptors {
  bool input = false;
  bool output = false;
  bool error = false;
};

// Opens /dev/null on each of 0..2 that is closed; says which were.
ClosedStandardDescriptors open_closed_standard_descriptors();

}  // namespace cx
