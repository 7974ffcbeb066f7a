#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::platform {

// A 128-bit UUID. Its text is the canonical 8-4-4-4-12 form in upper case.
class Uuid {
 public:
  Uuid() = default;
  // A random version 4 UUID.
  static Uuid random();
  // Parses the canonical form in either letter case.
  static std::optional<Uuid> parse(std::string_view text);
  // The UUID whose 16 bytes, in RFC 4122 order, are `bytes`.
  static Uuid fromBytes(const std::array<std::uint8_t, 16>& bytes) {
    Uuid uuid;
    uuid.bytes_ = bytes;
    return uuid;
  }

  std::string text() const;
  // The first eight characters of the text, as log lines name a request.
  std::string shortText() const { return text().substr(0, 8); }
  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
  auto operator<=>(const Uuid&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace tovix::platform
