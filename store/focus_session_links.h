#pragma once

#include "focus/control_session_reading.h"
#include "focus/control_session_surface.h"
#include "focus/terminal_focus_channel.h"

namespace tovix::store {

// What the control layer and the shortcuts use of the focus services: the
// sessions as the control surfaces read them, and the channel that brings an
// agent's terminal forward.
struct FocusSessionLinks {
  const focus::ControlSessionReading& reader;
  const focus::ControlSessionSurface& surface;
  focus::TerminalFocusChannel& channel;
};

}  // namespace tovix::store
