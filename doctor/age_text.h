#pragma once

#include <string>

namespace tovix::doctor {

// "12s ago", "5m ago", "25h ago": the whole part of the largest unit up to
// hours. A negative age keeps its sign ("-3s ago").
std::string formatAge(double seconds);

}  // namespace tovix::doctor
