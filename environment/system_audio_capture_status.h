#pragma once

#include <cstdint>
#include <string_view>

#include "platform/enum_names.h"

namespace tovix::environment {

// Where the capture of the system's audio output stands.
enum class SystemAudioCaptureStatus : std::uint8_t {
  idle,
  starting,
  active,
  noAudioSamples,
  permissionDenied,
  unavailable
};

inline constexpr auto kSystemAudioCaptureStatusNames = platform::enumNames<SystemAudioCaptureStatus>(
    {{SystemAudioCaptureStatus::idle, "idle"},
     {SystemAudioCaptureStatus::starting, "starting"},
     {SystemAudioCaptureStatus::active, "active"},
     {SystemAudioCaptureStatus::noAudioSamples, "no_audio_samples"},
     {SystemAudioCaptureStatus::permissionDenied, "permission_denied"},
     {SystemAudioCaptureStatus::unavailable, "unavailable"}});

// "idle", "starting", "active", "no_audio_samples", "permission_denied", "unavailable".
constexpr std::string_view statusName(SystemAudioCaptureStatus status) {
  return kSystemAudioCaptureStatusNames.name(status);
}

}  // namespace tovix::environment
