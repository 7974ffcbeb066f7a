#pragma once

#include <cstdint>

namespace tovix::apps {

// A keyboard command delivered to the surface that owns the keys. Equal when
// the case is, and for select the index too.
class TovixSurfaceCommand {
 public:
  enum class Case : std::uint8_t { select, next, previous, confirm, exit, focus, expand, collapse };

  // Picks the option with this zero-based index (digit 1 gives 0).
  static constexpr TovixSurfaceCommand select(std::int64_t index) { return TovixSurfaceCommand(Case::select, index); }
  static constexpr TovixSurfaceCommand next() { return TovixSurfaceCommand(Case::next); }
  static constexpr TovixSurfaceCommand previous() { return TovixSurfaceCommand(Case::previous); }
  static constexpr TovixSurfaceCommand confirm() { return TovixSurfaceCommand(Case::confirm); }
  static constexpr TovixSurfaceCommand exit() { return TovixSurfaceCommand(Case::exit); }
  static constexpr TovixSurfaceCommand focus() { return TovixSurfaceCommand(Case::focus); }
  static constexpr TovixSurfaceCommand expand() { return TovixSurfaceCommand(Case::expand); }
  static constexpr TovixSurfaceCommand collapse() { return TovixSurfaceCommand(Case::collapse); }

  constexpr Case value() const { return value_; }
  // The index of a select; 0 for the other cases.
  constexpr std::int64_t index() const { return index_; }

  friend constexpr bool operator==(const TovixSurfaceCommand&, const TovixSurfaceCommand&) = default;

 private:
  constexpr explicit TovixSurfaceCommand(Case value, std::int64_t index = 0) : value_(value), index_(index) {}

  Case value_;
  std::int64_t index_;
};

}  // namespace tovix::apps
