#pragma once

#include <functional>
#include <string>

#include "platform/defaults.h"

namespace tovix::apps {

// Reads a Boolean user default anew on every call: false when the key is
// absent or holds anything but a Boolean. The defaults must outlive it.
std::function<bool()> defaultsSwitch(const platform::Defaults& defaults, std::string key);

}  // namespace tovix::apps
