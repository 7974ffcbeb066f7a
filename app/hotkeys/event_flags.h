#pragma once

#include "platform/event_flags.h"

namespace tovix::app {

namespace event_flags = platform::event_flags;

}  // namespace tovix::app
