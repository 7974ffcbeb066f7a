#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tovix::platform {

// Containers nested deeper than this are refused, so that no later recursive
// walk of the value (a copy, a comparison, a conversion) can exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Why JSON text was refused, and the byte offset where reading stopped.
struct JsonSyntaxError {
  std::size_t offset = 0;
  std::string reason;
};

// Reads strict JSON text (RFC 8259) into a nlohmann value, several times
// faster than nlohmann's own parser on text made mostly of strings (hook
// bodies carrying file contents). It accepts what nlohmann::json::parse
// accepts and builds the same value: a leading UTF-8 byte order mark is
// skipped; strings must be valid UTF-8 and escapes must pair surrogates;
// integers are kept signed when negative and unsigned otherwise, and become
// doubles only when they do not fit 64 bits; a number too large for a double
// is refused; a later duplicate key replaces the earlier one. The two
// differences: nesting deeper than kMaxJsonDepth is refused, and so is a NUL
// byte after the value, where nlohmann stops reading and accepts.
std::optional<nlohmann::json> parseJsonStrict(std::string_view text, JsonSyntaxError* error = nullptr);

// parseJsonStrict for a whole document that must be JSON: other text throws
// DecodingError (dataCorrupted) giving the reason and the byte offset.
nlohmann::json parseJsonDocument(std::string_view text);

}  // namespace tovix::platform
