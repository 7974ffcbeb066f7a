// Feeds arbitrary text to the strict JSON parser and holds it to nlohmann's
// parser: the same text is accepted or refused alike and gives the same value,
// down to the number types. Only nesting beyond the depth limit and a NUL byte
// (where nlohmann stops reading) may differ.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/json_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tovix::platform::kMaxJsonDepth;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tovix::platform::JsonSyntaxError error;
  const auto parsed = tovix::platform::parseJsonStrict(text, &error);
  if (text.find('\0') != std::string_view::npos) {
    if (parsed || error.offset > size) std::abort();
    return 0;
  }
  const auto reference = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);

  if (parsed) {
    // dump() prints 1 and 1.0 apart, so equal text means equal types too.
    if (reference.is_discarded() || parsed->dump() != reference.dump()) std::abort();
    return 0;
  }
  if (error.offset > size) std::abort();
  if (!reference.is_discarded()) {
    // Refusing what nlohmann takes is right only for text this deep.
    const auto opened =
        std::ranges::count_if(text.substr(0, error.offset), [](char c) { return c == '[' || c == '{'; });
    if (error.reason != "nested too deeply" || static_cast<std::size_t>(opened) < kMaxJsonDepth) std::abort();
  }
  return 0;
}
