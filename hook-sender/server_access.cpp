#include "hook-sender/server_access.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hook-sender/ascii_text.h"
#include "hook-sender/bounded_read.h"

namespace tovix::hook_sender {

namespace {

constexpr std::size_t kMaxPortFileBytes = 256;
constexpr std::size_t kMaxTokenFileBytes = 4096;
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::optional<std::string> readText(const std::string& path, std::size_t maxBytes, std::string& error) {
  auto file = readBoundedFile(path, maxBytes);
  if (file.error != 0) {
    error = "cannot read " + path + ": " + std::strerror(file.error);
    if (file.error == ENOENT) error += " (is Tovix running?)";
    return std::nullopt;
  }
  if (file.tooLarge) {
    error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  return std::move(file.data);
}

}  // namespace

std::optional<std::uint16_t> parsePort(std::string_view text) {
  const auto port = decimal(trimmed(text, kWhiteSpace), 65535);
  if (!port || *port == 0) return std::nullopt;
  return static_cast<std::uint16_t>(*port);
}

std::optional<std::string> parseToken(std::string_view text) {
  text = trimmed(text, kWhiteSpace);
  const bool visible = std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
  if (text.empty() || !visible) return std::nullopt;
  return std::string(text);
}

std::optional<ServerAccess> ServerAccess::read(const std::string& runtimeFolder, std::string& error) {
  const auto portPath = runtimeFolder + "/port";
  const auto portText = readText(portPath, kMaxPortFileBytes, error);
  if (!portText) return std::nullopt;
  const auto port = parsePort(*portText);
  if (!port) {
    error = portPath + " holds no port number";
    return std::nullopt;
  }
  const auto tokenPath = runtimeFolder + "/hook-token";
  const auto tokenText = readText(tokenPath, kMaxTokenFileBytes, error);
  if (!tokenText) return std::nullopt;
  auto token = parseToken(*tokenText);
  if (!token) {
    error = tokenPath + " holds no usable token";
    return std::nullopt;
  }
  return ServerAccess{*port, std::move(*token)};
}

}  // namespace tovix::hook_sender
