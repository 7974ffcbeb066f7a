#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace tovix::account {

// One recorded use of model tokens, a row of "token_events".
struct TokenUsage {
  std::string sessionId;
  std::string source;
  std::optional<std::string> project;
  std::optional<std::string> model;
  std::int64_t input = 0;
  std::int64_t output = 0;
  std::int64_t cacheRead = 0;
  std::int64_t cacheCreation = 0;
  bool operator==(const TokenUsage&) const = default;
};

// The ledger's running totals, the "global" row of "token_totals".
struct TokenTotals {
  std::int64_t lifetimeTokens = 0;
  std::int64_t lifetimeInputTokens = 0;
  std::int64_t lifetimeOutputTokens = 0;
  platform::Date todayStart = 0;
  std::int64_t todayTokens = 0;
  bool initialized = false;
  bool operator==(const TokenTotals&) const = default;
};

}  // namespace tovix::account
