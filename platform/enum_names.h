#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tovix::platform {

// One value of an enumeration and the text it is stored or sent as.
template <class E>
struct EnumName {
  E value;
  std::string_view text;
};

// The texts of the values of an enumeration whose values count up from 0,
// and the way back. Made by enumNames, which refuses at compile time a table
// that does not list the values in that order.
template <class E, std::size_t N>
class EnumNames {
 public:
  consteval explicit EnumNames(const EnumName<E> (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      if (static_cast<std::size_t>(names[i].value) != i) throw "enum names must list the values in order from 0";
      texts_[i] = names[i].text;
    }
  }

  static constexpr std::size_t size() { return N; }

  // Every value, in order.
  constexpr std::array<E, N> values() const {
    std::array<E, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = static_cast<E>(i);
    return values;
  }

  // The text of `value`; empty for a value the table does not list.
  constexpr std::string_view name(E value) const {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? texts_[index] : std::string_view{};
  }

  // The value whose text is exactly `text` (case-sensitive), or nothing.
  constexpr std::optional<E> parse(std::string_view text) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (texts_[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
  }

 private:
  std::array<std::string_view, N> texts_{};
};

// constexpr auto kNames = enumNames<Colour>({{Colour::red, "red"}, {Colour::green, "green"}});
template <class E, std::size_t N>
consteval EnumNames<E, N> enumNames(const EnumName<E> (&names)[N]) {
  return EnumNames<E, N>(names);
}

}  // namespace tovix::platform
