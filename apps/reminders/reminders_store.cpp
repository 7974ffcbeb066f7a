#include "apps/reminders/reminders_store.h"

#include <algorithm>

namespace tovix::apps {
namespace {

diagnostics::AnalyticsProperties withExtra(diagnostics::AnalyticsProperties properties,
                                           const diagnostics::AnalyticsProperties& extra) {
  for (const auto& [key, value] : extra.items()) properties[key] = value;
  return properties;
}

}  // namespace

RemindersStore::RemindersStore(std::filesystem::path fileURL, Now now, Track track)
    : file_(std::move(fileURL), now), now_(std::move(now)), track_(std::move(track)), reminders_(file_.load()) {
  if (reminders_.size() > kMaxReminders) reminders_.erase(reminders_.begin() + kMaxReminders, reminders_.end());
}

const UserReminder* RemindersStore::find(const platform::Uuid& id) const {
  sequence_.check();
  const auto it = std::ranges::find(reminders_, id, &UserReminder::id);
  return it == reminders_.end() ? nullptr : &*it;
}

std::vector<UserReminder>::iterator RemindersStore::position(const platform::Uuid& id) {
  return std::ranges::find(reminders_, id, &UserReminder::id);
}

std::optional<UserReminder> RemindersStore::add(const ReminderWhat& what, const ReminderSchedule& schedule) {
  sequence_.check();
  if (reminders_.size() >= kMaxReminders) return std::nullopt;
  const auto normalized = what.normalized();
  if (!normalized) return std::nullopt;
  const auto valid = validated(schedule);
  if (!valid) return std::nullopt;
  const platform::Date now = now_();
  const UserReminder reminder{
      .id = platform::Uuid::random(), .what = *normalized, .schedule = *valid, .createdAt = now, .anchorAt = now};
  reminders_.push_back(reminder);
  write();
  trackListChange("added", reminder);
  return reminder;
}

bool RemindersStore::update(const platform::Uuid& id, const ReminderWhat& what, const ReminderSchedule& schedule) {
  sequence_.check();
  const auto it = position(id);
  if (it == reminders_.end()) return false;
  const auto normalized = what.normalized();
  if (!normalized) return false;
  UserReminder edited = *it;
  if (schedule != it->schedule) {
    const auto valid = validated(schedule);
    if (!valid) return false;
    edited.schedule = *valid;
    edited.anchorAt = now_();
    edited.lastDueAt.reset();
    edited.snoozedUntil.reset();
  }
  edited.what = *normalized;
  if (edited == *it) return true;
  *it = edited;
  write();
  trackListChange("edited", edited);
  return true;
}

bool RemindersStore::setOn(const platform::Uuid& id, bool on) {
  sequence_.check();
  const auto it = position(id);
  if (it == reminders_.end()) return false;
  if (it->isOn() == on) return true;
  if (on) {
    const auto* once = it->schedule.asOnce();
    if (once && !(once->at > now_())) {
      trackListChange("turn_on_refused", *it, {{"reason", "time_in_past"}});
      return false;
    }
    it->isOff.reset();
    if (!once) {
      it->anchorAt = now_();
      it->lastDueAt.reset();
    }
  } else {
    it->isOff = true;
    it->snoozedUntil.reset();
  }
  const UserReminder changed = *it;
  write();
  trackListChange(on ? "turned_on" : "turned_off", changed);
  return true;
}

void RemindersStore::remove(const platform::Uuid& id) {
  sequence_.check();
  const auto it = position(id);
  if (it == reminders_.end()) return;
  const UserReminder removed = *it;
  reminders_.erase(it);
  write();
  trackListChange("deleted", removed, {{"was_on", removed.isOn()}});
}

void RemindersStore::markShown(const platform::Uuid& id, platform::Date due) {
  sequence_.check();
  mutate(id, [due](UserReminder& reminder) {
    if (!reminder.schedule.asDaily()) return;
    reminder.lastDueAt = due;
    reminder.snoozedUntil.reset();
  });
}

void RemindersStore::snooze(const platform::Uuid& id, platform::Date until) {
  sequence_.check();
  mutate(id, [until](UserReminder& reminder) { reminder.snoozedUntil = until; });
}

void RemindersStore::markAnswered(const platform::Uuid& id, platform::Date at) {
  sequence_.check();
  const auto it = position(id);
  if (it == reminders_.end()) return;
  if (it->schedule.asOnce()) {
    std::erase_if(reminders_, [&id](const UserReminder& reminder) { return reminder.id == id; });
    write();
    return;
  }
  mutate(id, [at](UserReminder& reminder) {
    if (reminder.schedule.asEvery()) reminder.anchorAt = at;
    reminder.snoozedUntil.reset();
  });
}

void RemindersStore::trackBuiltInChange(const std::string& action, const std::string& appId,
                                        const diagnostics::AnalyticsProperties& extra) {
  sequence_.check();
  const diagnostics::AnalyticsProperties properties = {
      {"app_id", appId}, {"action", action}, {"kind", appId}, {"built_in", true}, {"schedule", "every"}};
  track_(diagnostics::AnalyticsEvent::reminderListChanged, withExtra(properties, extra));
}

std::optional<ReminderSchedule> RemindersStore::validated(const ReminderSchedule& schedule) const {
  const ReminderSchedule clamped = schedule.clamped();
  if (const auto* once = clamped.asOnce(); once && !(once->at > now_())) return std::nullopt;
  return clamped;
}

void RemindersStore::write() {
  file_.save(reminders_);
  changed_.emit();
}

void RemindersStore::trackListChange(const std::string& action, const UserReminder& reminder,
                                     const diagnostics::AnalyticsProperties& extra) {
  const diagnostics::AnalyticsProperties properties = {{"app_id", "reminders"},
                                                       {"action", action},
                                                       {"kind", reminder.what.kindName()},
                                                       {"built_in", false},
                                                       {"schedule", reminder.schedule.typeName()},
                                                       {"count", reminders_.size()}};
  track_(diagnostics::AnalyticsEvent::reminderListChanged, withExtra(properties, extra));
}

void RemindersStore::mutate(const platform::Uuid& id, const std::function<void(UserReminder&)>& change) {
  const auto it = position(id);
  if (it == reminders_.end()) return;
  UserReminder copy = *it;
  change(copy);
  if (copy == *it) return;
  *it = std::move(copy);
  write();
}

}  // namespace tovix::apps
