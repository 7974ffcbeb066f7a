#include "focus/jetbrains_folders.h"

#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/json_parser.h"
#include "platform/numeric_compare.h"

namespace tovix::focus {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxProductInfoBytes = 1 << 20;

bool isVersionFolderOf(std::string_view name, std::string_view prefix) {
  return name.size() > prefix.size() && name.starts_with(prefix) && name[prefix.size()] >= '0' &&
         name[prefix.size()] <= '9';
}

std::optional<std::string> productVersion(const fs::path& folder) {
  std::error_code error;
  const auto text = platform::readFile(folder / "product-info.json", kMaxProductInfoBytes, error);
  if (!text) return std::nullopt;
  const auto json = platform::parseJsonStrict(*text);
  if (!json || !json->is_object()) return std::nullopt;
  const auto version = json->find("version");
  if (version == json->end() || !version->is_string()) return std::nullopt;
  return version->get<std::string>();
}

}  // namespace

std::optional<fs::path> JetBrainsFolders::latestVersionFolder(std::string_view prefix) const {
  std::error_code error;
  fs::directory_iterator entries(root_, error);
  if (error) return std::nullopt;
  std::optional<std::string> latest;
  for (const auto& entry : entries) {
    std::string name = entry.path().filename().string();
    if (!isVersionFolderOf(name, prefix)) continue;
    if (!latest || platform::compareNumerically(name, *latest) > 0) latest = std::move(name);
  }
  if (!latest) return std::nullopt;
  return root_ / *latest;
}

std::optional<std::string> JetBrainsFolders::installedVersion(const fs::path& launcher) {
  std::error_code error;
  const fs::path resolved = fs::canonical(launcher, error);
  if (error) return std::nullopt;
  for (const fs::path& folder : {resolved.parent_path(), resolved.parent_path().parent_path()}) {
    if (auto version = productVersion(folder)) return majorMinor(*version);
  }
  return std::nullopt;
}

std::string JetBrainsFolders::majorMinor(std::string_view version) {
  std::vector<std::string_view> pieces;
  for (std::string_view rest = version; !rest.empty();) {
    const auto dot = rest.find('.');
    if (dot != 0) pieces.push_back(rest.substr(0, dot));
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  if (pieces.size() < 2) return std::string(version);
  return std::string(pieces[0]) + "." + std::string(pieces[1]);
}

}  // namespace tovix::focus
