#include "diagnostics/window_action_key.h"

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {

using Key = WindowActionKey;

constexpr auto kActionKeyNames = platform::enumNames<Key>({
    {Key::surface, "surface"},
    {Key::agent, "agent"},
    {Key::appId, "app_id"},
    {Key::kind, "kind"},
    {Key::mode, "mode"},
    {Key::preset, "preset"},
    {Key::result, "result"},
    {Key::status, "status"},
    {Key::slot, "slot"},
    {Key::on, "on"},
    {Key::link, "link"},
    {Key::step, "step"},
    {Key::reaction, "reaction"},
    {Key::reactions, "reactions"},
    {Key::reactionGroup, "reaction_group"},
    {Key::origin, "origin"},
    {Key::tileState, "tile_state"},
    {Key::onDesk, "on_desk"},
    {Key::tileIndex, "tile_index"},
    {Key::rowIndex, "row_index"},
    {Key::noticeKind, "notice_kind"},
    {Key::failedSteps, "failed_steps"},
    {Key::eventsSeen, "events_seen"},
    {Key::truncated, "truncated"},
    {Key::waitingCount, "waiting_count"},
    {Key::runningCount, "running_count"},
    {Key::connectedCount, "connected_count"},
    {Key::attentionCount, "attention_count"},
    {Key::reminderCount, "reminder_count"},
    {Key::remindersOn, "reminders_on"},
    {Key::missingCount, "missing_count"},
    {Key::readyCount, "ready_count"},
    {Key::mascotCount, "mascot_count"},
    {Key::madeByYou, "made_by_you"},
    {Key::listFailed, "list_failed"},
    {Key::moment, "moment"},
    {Key::flowState, "flow_state"},
    {Key::page, "page"},
    {Key::savedCount, "saved_count"},
    {Key::extraCount, "extra_count"},
    {Key::foundCount, "found_count"},
    {Key::steps, "steps"},
    {Key::repeatCount, "repeat_count"},
    {Key::plannedMinutes, "planned_minutes"},
    {Key::hasBreak, "has_break"},
    {Key::hadError, "had_error"},
    {Key::testPassed, "test_passed"},
    {Key::wasPaused, "was_paused"},
    {Key::wasSelected, "was_selected"},
    {Key::overlayWasOff, "overlay_was_off"},
});
static_assert(static_cast<std::size_t>(Key::overlayWasOff) + 1 == kActionKeyNames.size());

}  // namespace

const std::array<WindowActionKey, 50>& allWindowActionKeys() {
  static constexpr auto kAll = kActionKeyNames.values();
  return kAll;
}

std::string_view rawValue(WindowActionKey value) { return kActionKeyNames.name(value); }

std::optional<WindowActionKey> windowActionKeyFromRawValue(std::string_view text) {
  return kActionKeyNames.parse(text);
}

}  // namespace tovix::diagnostics
