#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/model/tovix_system_app.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"

namespace tovix::apps {

// "tovix-core": makes the mascot answer to the pointer resting on it, being
// grabbed, picked up, shaken while held and let go, and to the laptop being
// slapped or tilted. The gestures arrive as mascot inputs; the app turns each
// into behaviour or action requests and plays haptics while the mascot is
// held. Main thread only.
class TovixCoreSystemApp final : public TovixSystemApp {
 public:
  static constexpr const char* kId = "tovix-core";
  static constexpr const char* hoveringInputName = "interactive::hovering";
  static constexpr const char* grabbingInputName = "interactive::grabbing";
  static constexpr const char* droppedInputName = "interactive::dropped";
  static constexpr const char* pickedUpInputName = "interactive::pickedUp";
  static constexpr const char* heldShakingInputName = "interactive::heldShaking";
  static constexpr const char* motionSlappedInputName = "motion::slapped";
  static constexpr const char* motionTiltingInputName = "motion::tilting";

  using MakeHapticRepeatTask = std::function<platform::TimerHandle(double interval, const HapticsContext& haptics)>;

  struct Options {
    double hapticRepeatInterval = 0.45;
    double boopBurstDuration = 3.2;
    // Read anew at every grab; the application passes the user default
    // "mascotContinuousGrabHapticsEnabled".
    std::function<bool()> isContinuousGrabHapticsEnabled;
    // Absent: a repeating timer on `main` that plays "pickup-hold".
    MakeHapticRepeatTask makeHapticRepeatTask;
  };

  TovixCoreSystemApp(platform::Executor& main, Options options);
  ~TovixCoreSystemApp() override;

  std::string id() const override { return kId; }
  control::AgentDisplayInfo displayInfo() const override;
  const TovixAppManifest& manifest() const override;
  AppCategory appCategory() const override { return AppCategory::core; }
  void start(const AppRuntimeContext& context) override;
  void stop() override;
  void onInput(const std::string& name, const mascot::ConditionValue& value,
               const AppRuntimeContext& context) override;

  // A short performance of one input of the active mascot ("behavior::<family>"
  // or "action::<name>"); the request's id, or nothing when none was made.
  std::optional<std::string> requestShowcasePerformance(const std::string& input);

  bool hasActiveGrabBehavior() const { return hasActiveGrabBehavior_; }
  bool isHeldShaking() const { return isHeldShaking_; }

 private:
  // The behaviour, or its action fallback, of a gesture that lasts.
  struct LastingGesture {
    const char* event;
    mascot::MascotBehaviorFamily family;
    const char* fallbackAction;
    double priority;
    mascot::MascotRoutingPolicy routing;
    const char* key;
    std::optional<std::string>& openFallbackId;
  };

  void startLasting(const LastingGesture& gesture, const AppRuntimeContext& context);
  void endLasting(const LastingGesture& gesture, const AppRuntimeContext& context);
  LastingGesture hover();
  LastingGesture tilt();
  void boopBurst(const std::string& event, const AppRuntimeContext& context);
  void heldContact(const std::string& event, const AppRuntimeContext& context);
  void heldShake(const AppRuntimeContext& context);
  void heldShakeEnd(const AppRuntimeContext& context);
  void returnToHeldContact(const AppRuntimeContext& context);
  void release(const AppRuntimeContext& context);
  void cancelShakeEnd();
  void cancelHapticRepeat();

  platform::Executor& main_;
  Options options_;
  platform::TimerHandle hapticRepeatTask_;
  bool hasActiveGrabBehavior_ = false;
  bool isHeldShaking_ = false;
  platform::TimerHandle heldShakeEndTask_;
  std::optional<std::string> activeHoverActionRequestId_;
  std::optional<std::string> activeFallingActionRequestId_;
  bool isStarted_ = false;
  std::optional<AppRuntimeContext> context_;
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::apps
