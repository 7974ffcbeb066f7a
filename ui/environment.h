#pragma once

#include <any>
#include <map>
#include <optional>

#include "ui/color.h"
#include "ui/font.h"
#include "ui/text_measurer.h"

namespace tovix::ui {

// A value of the environment that the view kit itself does not know, found by
// the address of its key.
template <class T>
struct EnvironmentKey {
  T defaultValue;
};

// Values a view passes down to everything inside it.
struct Environment {
  bool disabled = false;
  bool isFocused = false;                // the control has keyboard focus
  std::optional<Color> foregroundColor;  // absent: the primary text colour
  Font font;
  std::optional<int> lineLimit;
  TruncationMode truncation = TruncationMode::tail;

  template <class T>
  T operator[](const EnvironmentKey<T>& key) const {
    auto found = custom.find(&key);
    return found == custom.end() ? key.defaultValue : std::any_cast<T>(found->second);
  }
  template <class T>
  void set(const EnvironmentKey<T>& key, T value) {
    custom[&key] = std::move(value);
  }

  std::map<const void*, std::any> custom;  // by key address; read and written through the key
};

}  // namespace tovix::ui
