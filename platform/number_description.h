#pragma once

#include <string>

namespace tovix::platform {

// The shortest decimal text that reads back as `value`, keeping one fraction
// digit for a whole number: "16.0", "0.5", "1e+20", "inf", "-inf", "nan".
std::string doubleDescription(double value);

}  // namespace tovix::platform
