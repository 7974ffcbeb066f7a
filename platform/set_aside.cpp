#include "platform/set_aside.h"

#include <algorithm>
#include <string>

#include "platform/json_dates.h"

namespace tovix::platform {

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, Date now, std::error_code& error) {
  // The basic ISO form, without characters that trouble other tools in names.
  auto stamp = formatIso8601(now);
  std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
  const auto base = file.string() + ".corrupt-" + stamp;
  std::filesystem::path copy = base;
  error.clear();
  for (int attempt = 2; std::filesystem::exists(copy, error); ++attempt) copy = base + "-" + std::to_string(attempt);
  if (!error) std::filesystem::rename(file, copy, error);
  if (error) return std::nullopt;
  return copy;
}

}  // namespace tovix::platform
