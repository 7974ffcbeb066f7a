#pragma once

#include <functional>

#include "ui/views.h"

namespace tovix::dashboard {

enum class ChunkyButtonVariant { standard, hero };

// The overlay side's primary button: an orange key on a darker base that it sinks into while held. Hovering an
// enabled key lightens the face and whitens the label; a disabled key is faded, has no base and does not move.
struct ChunkyOrangeButtonStyle {
  ChunkyButtonVariant variant = ChunkyButtonVariant::standard;
  // The caller's label stretches across the width itself, so the key adds no side padding.
  bool fillsWidth = false;

  ui::View makeBody(const ui::ButtonConfiguration& configuration) const;
  ui::View button(ui::View label, std::function<void()> action) const;
};

}  // namespace tovix::dashboard
