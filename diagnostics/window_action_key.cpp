#include "diagnostics/window_action_key.h"

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {

using V = WindowActionKey;

constexpr auto kActionKeyNames = platform::enumNames<V>({
    {V::surface, "surface"},
    {V::agent, "agent"},
    {V::appId, "app_id"},
    {V::kind, "kind"},
    {V::mode, "mode"},
    {V::preset, "preset"},
    {V::result, "result"},
    {V::status, "status"},
    {V::slot, "slot"},
    {V::on, "on"},
    {V::link, "link"},
    {V::step, "step"},
    {V::reaction, "reaction"},
    {V::reactions, "reactions"},
    {V::reactionGroup, "reaction_group"},
    {V::origin, "origin"},
    {V::tileState, "tile_state"},
    {V::onDesk, "on_desk"},
    {V::tileIndex, "tile_index"},
    {V::rowIndex, "row_index"},
    {V::noticeKind, "notice_kind"},
    {V::failedSteps, "failed_steps"},
    {V::eventsSeen, "events_seen"},
    {V::truncated, "truncated"},
    {V::waitingCount, "waiting_count"},
    {V::runningCount, "running_count"},
    {V::connectedCount, "connected_count"},
    {V::attentionCount, "attention_count"},
    {V::reminderCount, "reminder_count"},
    {V::remindersOn, "reminders_on"},
    {V::missingCount, "missing_count"},
    {V::readyCount, "ready_count"},
    {V::mascotCount, "mascot_count"},
    {V::madeByYou, "made_by_you"},
    {V::listFailed, "list_failed"},
    {V::moment, "moment"},
    {V::flowState, "flow_state"},
    {V::page, "page"},
    {V::savedCount, "saved_count"},
    {V::extraCount, "extra_count"},
    {V::foundCount, "found_count"},
    {V::steps, "steps"},
    {V::repeatCount, "repeat_count"},
    {V::plannedMinutes, "planned_minutes"},
    {V::hasBreak, "has_break"},
    {V::hadError, "had_error"},
    {V::testPassed, "test_passed"},
    {V::wasPaused, "was_paused"},
    {V::wasSelected, "was_selected"},
    {V::overlayWasOff, "overlay_was_off"},
});
static_assert(static_cast<std::size_t>(V::overlayWasOff) + 1 == kActionKeyNames.size());

}  // namespace

const std::array<WindowActionKey, 50>& allWindowActionKeys() {
  static constexpr auto kAll = kActionKeyNames.values();
  return kAll;
}

std::string_view rawValue(WindowActionKey value) { return kActionKeyNames.name(value); }

std::optional<WindowActionKey> windowActionKeyFromRawValue(std::string_view text) { return kActionKeyNames.parse(text); }

}  // namespace tovix::diagnostics
