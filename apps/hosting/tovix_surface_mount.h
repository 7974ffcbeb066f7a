#pragma once

#include <functional>
#include <optional>
#include <string>

#include "apps/surface_layout/tovix_surface_identity.h"
#include "ui/first_responder.h"
#include "ui/key_event.h"
#include "ui/view.h"

namespace tovix::apps {

// The mounted view of one presented surface, shared by the presenter and the
// hosts. One host at a time shows its content.
struct TovixSurfaceMount {
  // Offers a key press to the surface, with what holds the keyboard in the
  // panel showing it and whether the surface has keyboard focus; true when
  // the surface used the press.
  using KeyDownHandler =
      std::function<bool(const ui::KeyEvent&, const std::optional<ui::FirstResponder>&, bool hasKeyboardFocus)>;

  TovixSurfaceIdentity identity;
  std::string presentationId;
  std::string title;
  // The surface's content as it is now; hosts draw it inside their panels.
  std::function<ui::View()> contentView;
  KeyDownHandler keyDownHandler;
};

}  // namespace tovix::apps
