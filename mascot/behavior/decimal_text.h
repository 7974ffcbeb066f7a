#pragma once

#include <string>

namespace tovix::mascot {

// The shortest decimal text that reads back as `value`; a whole number keeps
// one fraction digit ("50.0"), as the metadata's readers expect.
std::string decimalText(double value);

}  // namespace tovix::mascot
