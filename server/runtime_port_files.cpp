#include "server/runtime_port_files.h"


#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"

namespace tovix::server {

namespace {
constexpr std::size_t kMaxFileBytes = 64;
}

RuntimePortFiles::RuntimePortFiles(std::filesystem::path folder, long processId)
    : folder_(std::move(folder)), processId_(std::to_string(processId)) {}

bool RuntimePortFiles::write(std::uint16_t port) const {
  std::error_code error = platform::createPrivateFolder(folder_);
  // Rewritten every second, so a copy lost in a crash costs nothing.
  const platform::AtomicWriteOptions options{.durable = false};
  if (!error) error = platform::writeFileAtomically(folder_ / "port", std::to_string(port), options);
  if (!error) error = platform::writeFileAtomically(folder_ / "port-owner", processId_, options);
  if (error) platform::consoleLine("Failed to write hook port file: " + error.message());
  return !error;
}

std::optional<std::string> RuntimePortFiles::readTrimmed(const char* name) const {
  std::error_code error;
  auto text = platform::readFile(folder_ / name, kMaxFileBytes, error);
  if (!text) return std::nullopt;
  return std::string(platform::trimWhitespaceAndNewlines(*text));
}

std::optional<std::uint16_t> RuntimePortFiles::readPort() const {
  const auto text = readTrimmed("port");
  const auto port = text ? platform::parseSignedDecimal(*text) : std::nullopt;
  if (!port || *port < 0 || *port > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(*port);
}

void RuntimePortFiles::removeIfOwned() const {
  if (readTrimmed("port-owner") != processId_) return;
  std::error_code ignored;
  std::filesystem::remove(folder_ / "port", ignored);
  std::filesystem::remove(folder_ / "port-owner", ignored);
}

}  // namespace tovix::server
