#pragma once

#include <string_view>

namespace tovix::account {

// A user id from the web service may name a folder only when it is 1 to 128
// letters, digits, "-" or "_".
bool isValidUserId(std::string_view userId);

}  // namespace tovix::account
