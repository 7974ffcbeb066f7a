#include "account/user_id.h"

#include <algorithm>

namespace tovix::account {

namespace {
constexpr std::size_t kMaxUserIdLength = 128;

bool isAllowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
}  // namespace

bool isValidUserId(std::string_view userId) {
  return !userId.empty() && userId.size() <= kMaxUserIdLength && std::all_of(userId.begin(), userId.end(), isAllowed);
}

}  // namespace tovix::account
