#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovix::platform {

using Bytes = std::vector<std::uint8_t>;

std::array<std::uint8_t, 32> sha256(std::string_view data);
// The SHA-256 digest as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view data);

// `count` bytes from the system's cryptographic random source; throws
// std::runtime_error when the source fails.
Bytes randomBytes(std::size_t count);

// RFC 4648 base64url: "-" and "_" instead of "+" and "/", no "=" padding.
std::string base64UrlEncode(std::span<const std::uint8_t> bytes);
// Decodes unpadded base64url; nothing for any other character, for padding,
// for an impossible length or for unused bits that are not zero.
std::optional<Bytes> base64UrlDecode(std::string_view text);

}  // namespace tovix::platform
