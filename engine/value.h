#pragma once

namespace tovix::engine {

// The value of an input: a boolean or a number. Comparisons use its numeric
// reading, which is the number itself, or 1 for true and 0 for false.
class Value {
 public:
  constexpr Value() = default;  // false
  static constexpr Value boolean(bool flag) { return Value(false, flag ? 1.0 : 0.0); }
  static constexpr Value number(double number) { return Value(true, number); }

  constexpr bool is_number() const { return is_number_; }
  constexpr double numeric() const { return numeric_; }
  // NaN counts as truthy: it is not 0.
  constexpr bool truthy() const { return numeric_ != 0.0; }

  // Same kind and same value.
  constexpr bool operator==(const Value&) const = default;

 private:
  constexpr Value(bool is_number, double numeric) : is_number_(is_number), numeric_(numeric) {}

  bool is_number_ = false;
  double numeric_ = 0.0;
};

// Input defaults and condition values as the document gives them.
using RawValue = Value;

}  // namespace tovix::engine
