#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/clock.h"

namespace tovix::apps {

// Whether reminders must wait: during a work step (until it ends), during a
// rest step (until it ends), not at all, or while the mascot is paused.
struct ReminderHoldState {
  enum class Kind : std::uint8_t { work, rest, none, paused };

  Kind kind = Kind::none;
  // The end of the current work or rest step.
  platform::Date until = 0;

  static ReminderHoldState work(platform::Date until) { return {Kind::work, until}; }
  static ReminderHoldState rest(platform::Date until) { return {Kind::rest, until}; }
  static ReminderHoldState none() { return {}; }
  static ReminderHoldState paused() { return {Kind::paused, 0}; }

  friend bool operator==(const ReminderHoldState& a, const ReminderHoldState& b) {
    const bool timed = a.kind == Kind::work || a.kind == Kind::rest;
    return a.kind == b.kind && (!timed || a.until == b.until);
  }
};

// What holds reminders back at a moment. The work-with-me store answers with
// the step of an active, unpaused work session.
class ReminderHoldSource {
 public:
  virtual ~ReminderHoldSource() = default;
  virtual ReminderHoldState reminderHold(platform::Date at) const = 0;
};

// The hold the break, water and reminders apps share: paused while the user
// has paused the mascot, otherwise whatever the work hold says.
class MascotAwareReminderHold final : public ReminderHoldSource {
 public:
  MascotAwareReminderHold(std::function<bool()> isMascotPaused, std::shared_ptr<const ReminderHoldSource> workHold)
      : isMascotPaused_(std::move(isMascotPaused)), workHold_(std::move(workHold)) {}

  ReminderHoldState reminderHold(platform::Date at) const override;

 private:
  std::function<bool()> isMascotPaused_;
  std::shared_ptr<const ReminderHoldSource> workHold_;
};

}  // namespace tovix::apps
