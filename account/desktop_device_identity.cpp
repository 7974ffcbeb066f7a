#include "account/desktop_device_identity.h"

#include "platform/files.h"
#include "platform/text.h"
#include "platform/uuid.h"

namespace tovix::account {

namespace {
constexpr std::size_t kMaxIdentityFileBytes = 4096;
}  // namespace

DesktopDeviceIdentity::DesktopDeviceIdentity(const platform::Paths& paths, platform::Defaults& standardDefaults)
    : id_(loadOrCreate(paths.tovixHome(), standardDefaults, kDefaultsKey)) {}

std::string DesktopDeviceIdentity::loadOrCreate(const std::filesystem::path& folder, platform::Defaults& defaults,
                                                std::string_view defaultsKey) {
  const auto primary = folder / kFileName;
  if (auto existing = validIdentity(primary)) return *existing;

  auto chosen = validIdentity(folder / kAnalyticsFileName);
  if (!chosen) chosen = validIdentity(defaults.string(defaultsKey));
  if (!chosen) chosen = platform::Uuid::random().text();

  persist(*chosen, primary);
  // Also when the file could not be written: the defaults copy then carries
  // the identifier to the next run. Should the defaults refuse it too, this
  // run still has its identifier.
  defaults.set(defaultsKey, *chosen);
  return *chosen;
}

std::optional<std::string> DesktopDeviceIdentity::validIdentity(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto trimmed = platform::trimWhitespaceAndNewlines(*text);
  if (!platform::Uuid::parse(trimmed)) return std::nullopt;
  return std::string(trimmed);
}

std::optional<std::string> DesktopDeviceIdentity::validIdentity(const std::filesystem::path& file) {
  std::error_code error;
  return validIdentity(platform::readFile(file, kMaxIdentityFileBytes, error));
}

bool DesktopDeviceIdentity::persist(const std::string& identifier, const std::filesystem::path& file) {
  if (platform::writeFileAtomically(file, identifier, {.mode = 0600, .createPrivateFolder = true})) return false;
  return validIdentity(file) == identifier;
}

}  // namespace tovix::account
