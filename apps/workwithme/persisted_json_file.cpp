#include "apps/workwithme/persisted_json_file.h"

#include "platform/files.h"
#include "platform/json_encoder_text.h"
#include "platform/json_reader.h"
#include "platform/json_text.h"
#include "platform/set_aside.h"

namespace tovix::apps {
namespace {

constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

}  // namespace

std::optional<nlohmann::json> PersistedJsonFile::read() {
  std::error_code error;
  const auto text = platform::readFile(path_, kMaxFileBytes, error);
  if (!text) {
    unusableOnDisk_ = error != std::errc::no_such_file_or_directory;
    return std::nullopt;
  }
  auto document = platform::parseJson(*text);
  const bool usable = document && document->is_object() && document->contains("version") &&
                      platform::jsonInteger((*document)["version"]) == 1;
  unusableOnDisk_ = !usable;
  if (!usable) return std::nullopt;
  return document;
}

std::error_code PersistedJsonFile::write(const nlohmann::json& document, platform::Date now) {
  std::error_code error;
  if (unusableOnDisk_) {
    platform::moveAside(path_, now, error);
    if (error && error != std::errc::no_such_file_or_directory) return error;
    unusableOnDisk_ = false;
  }
  std::filesystem::create_directories(path_.parent_path(), error);
  if (error) return error;
  return platform::writeFileAtomically(path_, platform::encoderText(document), {.durable = false});
}

}  // namespace tovix::apps
