#pragma once

namespace tovix::focus {
class ControlSessionSurface;
}
namespace tovix::control {
class ControlInteractionSurface;
class ControlAppDisplaySurface;
class AgentStatsSurface;
}  // namespace tovix::control
namespace tovix::mascot {
class MascotSpeechSurface;
class MascotInputs;
class MascotInputBus;
}  // namespace tovix::mascot
namespace tovix::apps {
class MascotOverlayStore;
class TovixSurfaceDecisionStore;
}  // namespace tovix::apps

namespace tovix::overlay {

// The control layer's surfaces, the stores and the input bus that the
// overlay's runtimes and views work with. The application owns what these
// point to for the whole run; none is null once the context is installed.
struct OverlayControlContext {
  const focus::ControlSessionSurface* controlSessionSurface = nullptr;
  control::ControlInteractionSurface* controlInteractionSurface = nullptr;
  control::ControlAppDisplaySurface* appDisplaySurface = nullptr;
  mascot::MascotSpeechSurface* mascotSpeechSurface = nullptr;
  const control::AgentStatsSurface* agentStatsSurface = nullptr;
  apps::MascotOverlayStore* overlayStore = nullptr;
  apps::TovixSurfaceDecisionStore* surfaceDecisionStore = nullptr;
  const mascot::MascotInputs* mascotInputs = nullptr;
  mascot::MascotInputBus* mascotInputBus = nullptr;
};

}  // namespace tovix::overlay
