#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/interactions/interaction_analytics_observing.h"
#include "mascot/behavior/mascot_input.h"
#include "mascot/behavior/mascot_inputs.h"
#include "platform/sequence_checker.h"

namespace tovix::mascot {

// Through which the store and the apps runtime publish and subscribe to
// named mascot inputs.
class MascotInputBus {
 public:
  using OnInput = std::function<void(const MascotInput&)>;

  virtual ~MascotInputBus() = default;
  virtual void publish(const MascotInput& input) = 0;
  // An absent stage or name matches any.
  virtual MascotInputSubscription subscribe(std::optional<MascotInputStage> stage, std::optional<std::string> name,
                                            OnInput onInput) = 0;
  virtual void unsubscribe(const MascotInputSubscription& subscription) = 0;
};

// The in-process bus of named mascot inputs at their four stages. Every
// publication is written to the developer timeline ("mascot.input.published")
// and then handed, synchronously and in subscription order, to the handlers
// whose stage and name match. A handler added during a publication hears the
// next one; a handler removed during one is not called again. It keeps no
// history. Interactions that apps
// submit pass its observer on their way to the control layer.
//
// Main thread only.
class EventBus final : public MascotInputBus, public control::InteractionAnalyticsObserving {
 public:
  struct InputHandler {
    platform::Uuid id;
    std::optional<MascotInputStage> stage;
    std::optional<std::string> name;
    OnInput onInput;
  };

  explicit EventBus(MascotInputs inputs) : inputs_(std::move(inputs)) {}

  const MascotInputs& inputs() const { return inputs_; }

  void publish(const MascotInput& input) override;
  MascotInputSubscription subscribe(std::optional<MascotInputStage> stage, std::optional<std::string> name,
                                    OnInput onInput) override;
  void unsubscribe(const MascotInputSubscription& subscription) override;

  // For owners that keep a handler under an id of their own.
  void addHandler(InputHandler handler);
  // Removes every handler with that id; an unknown id changes nothing.
  void removeHandlers(const platform::Uuid& id);

  void setOnInteraction(OnInteraction onInteraction) override;
  // Tells the observer, when there is one, of a submission about to be
  // handed to the control layer.
  void interactionSubmitted(const control::InteractionSubmission& submission) const;

 private:
  struct Entry {
    InputHandler handler;
    // Left out of deliveries; erased once no publication is running.
    bool removed = false;
  };

  MascotInputs inputs_;
  OnInteraction onInteraction_;
  // A deque keeps each handler in place while later ones are added during a
  // publication, and removals wait until none runs, so publishing walks the
  // handlers without copying them.
  std::deque<Entry> inputHandlers_;
  int publishing_ = 0;
  bool hasRemoved_ = false;
  platform::SequenceChecker sequence_{"EventBus"};
};

}  // namespace tovix::mascot
