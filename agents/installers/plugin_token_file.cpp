#include "agents/installers/plugin_token_file.h"

#include "platform/files.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {

constexpr std::size_t kMaxTokenFileBytes = 64 * 1024;

}  // namespace

PluginTokenFile::PluginTokenFile(const std::filesystem::path& tovixHome, TokenSource token,
                                 SettingsFileWriter& writer)
    : path_(tovixHome / "http-api-token"), token_(std::move(token)), writer_(&writer) {}

void PluginTokenFile::write() const {
  if (const auto error = platform::createPrivateFolder(path_.parent_path())) {
    throw std::filesystem::filesystem_error("could not create the folder", path_.parent_path(), error);
  }
  writer_->exclusively([&] { SettingsFileWriter::writePrivate(path_, token_() + "\n"); });
}

bool PluginTokenFile::isWritten() const {
  const auto text = SettingsFileWriter::readText(path_);
  return text && platform::trimWhitespaceAndNewlines(*text) == token_();
}

HookCheck PluginTokenFile::check(std::string id, std::string name, HookCheck::Status unmet,
                                      bool canAutoFix) const {
  const bool written = isWritten();
  return {.id = std::move(id),
          .name = std::move(name),
          .status = written ? HookCheck::Status::ok : unmet,
          .message = written ? "Up to date" : "Missing or old. Repair renews it.",
          .canAutoFix = canAutoFix};
}

std::optional<std::string> PluginTokenFile::contents() const {
  std::error_code error;
  return platform::readFile(path_, kMaxTokenFileBytes, error);
}

void PluginTokenFile::restore(const std::optional<std::string>& previous) const {
  writer_->exclusively([&] {
    std::error_code ignored;
    if (!previous) {
      std::filesystem::remove(path_, ignored);
      return;
    }
    try {
      SettingsFileWriter::writePrivate(path_, *previous);
    } catch (const std::system_error&) {
    }
  });
}

}  // namespace tovix::agents
