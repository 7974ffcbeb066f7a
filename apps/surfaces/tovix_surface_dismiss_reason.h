#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovix::apps {

// Why a mounted surface went away.
enum class TovixSurfaceDismissReason : std::uint8_t {
  appRequest,          // the app hid it
  surfaceClose,        // its own content asked to close
  escape,              // the exit command reached the surface that owns exit
  expired,             // its time to live ran out
  replaced,            // a newer request of the app with the same dedupe key displaced it
  appCleared,          // all the app's surfaces were cleared, by the app or its pause or stop
  presentationFailed,  // the host could not present it
};

// The case name.
std::string_view rawValue(TovixSurfaceDismissReason reason);
// The reason whose case name is exactly `text`; nothing for any other text.
std::optional<TovixSurfaceDismissReason> dismissReasonFromRawValue(std::string_view text);
// The "reason" of the "surface.dismiss.requested" timeline records.
std::string_view timelineWord(TovixSurfaceDismissReason reason);

}  // namespace tovix::apps
