#pragma once

namespace tovix::dashboard {

// One column of a WindowColumns row: a fixed width that may shrink down to
// `min` when room is short, or an equal share of the width the fixed columns
// leave, never less than `min`.
struct WindowColumn {
  enum class Kind { fixed, flexible };

  Kind kind = Kind::flexible;
  double width = 0;  // fixed columns only
  double min = 0;

  static constexpr WindowColumn fixed(double width, double min) { return {Kind::fixed, width, min}; }
  static constexpr WindowColumn flexible(double min) { return {Kind::flexible, 0, min}; }

  bool operator==(const WindowColumn&) const = default;
};

}  // namespace tovix::dashboard
