#include "platform/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "platform/hex.h"

namespace tovix::platform {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::optional<std::uint32_t> sextet(char c) {
  const auto found = kAlphabet.find(c);
  if (found == std::string_view::npos) return std::nullopt;
  return static_cast<std::uint32_t>(found);
}

}  // namespace

std::array<std::uint8_t, 32> sha256(std::string_view data) {
  std::array<std::uint8_t, 32> digest{};
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size())
    throw std::runtime_error("SHA-256 digest failed");
  return digest;
}

std::string sha256Hex(std::string_view data) { return hexEncode(sha256(data)); }

Bytes randomBytes(std::size_t count) {
  Bytes bytes(count);
  // RAND_bytes takes an int count, so large requests go in pieces.
  for (std::size_t filled = 0; filled < count;) {
    const std::size_t piece = std::min<std::size_t>(count - filled, INT_MAX);
    if (RAND_bytes(bytes.data() + filled, static_cast<int>(piece)) != 1)
      throw std::runtime_error("the random source failed");
    filled += piece;
  }
  return bytes;
}

std::string base64UrlEncode(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text.push_back(kAlphabet[group >> shift & 0x3f]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    const std::uint32_t group = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
    // One byte left makes two characters, two bytes three.
    for (std::size_t k = 0; k <= rest; ++k) text.push_back(kAlphabet[group >> (18 - 6 * k) & 0x3f]);
  }
  return text;
}

std::optional<Bytes> base64UrlDecode(std::string_view text) {
  if (text.size() % 4 == 1) return std::nullopt;
  Bytes bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (const char c : text) {
    const auto value = sextet(c);
    if (!value) return std::nullopt;
    buffer = (buffer << 6 | *value) & 0xffffff;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(buffer >> bits & 0xff));
    }
  }
  // Bits left over from the last character must be zero, so that each byte
  // string has exactly one text.
  if ((buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
  return bytes;
}

}  // namespace tovix::platform
