#include "agents/sessions/session_switcher_store.h"

#include <algorithm>
#include <utility>

namespace tovix::agents {

namespace {

using apps::TovixSurfaceShortcutPolicy;

constexpr apps::TovixSurfaceAttention kOpenAttention{apps::TovixAppSurfaceAttentionMode::interrupt, 88.0};

platform::Date activityTime(const SessionSwitcherStore::Item& item) {
  return item.lastEventAt.value_or(item.startedAt);
}

// Running sessions first; within each group the most recently active first.
// Compacting and idle sessions are one group. Rows that tie keep their order.
std::vector<SessionSwitcherStore::Item> displayOrder(std::vector<SessionSwitcherStore::Item> items) {
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    const bool aRunning = a.phase == AgentSession::Phase::running;
    const bool bRunning = b.phase == AgentSession::Phase::running;
    if (aRunning != bRunning) return aRunning;
    return activityTime(a) > activityTime(b);
  });
  return items;
}

}  // namespace

SessionSwitcherStore::SessionSwitcherStore(platform::Executor& main) : main_(main) {}

// The timer's job points at this store; a cancelled job never runs.
SessionSwitcherStore::~SessionSwitcherStore() { autoDismissTimer_.cancel(); }

const apps::TovixSurfaceDefinition& SessionSwitcherStore::surfaceDefinition() {
  static const apps::TovixSurfaceDefinition definition(
      "host.session-switcher", apps::TovixSurfaceArchetype::panel, apps::TovixSurfaceKeyboardPolicy::modal,
      apps::TovixSurfaceCardinality::oneQueued(), apps::TovixSurfaceShortcutScope::modal,
      TovixSurfaceShortcutPolicy::next | TovixSurfaceShortcutPolicy::previous | TovixSurfaceShortcutPolicy::confirm |
          TovixSurfaceShortcutPolicy::exit | TovixSurfaceShortcutPolicy::select | TovixSurfaceShortcutPolicy::focus |
          TovixSurfaceShortcutPolicy::navigationKeys | TovixSurfaceShortcutPolicy::escapeKey |
          TovixSurfaceShortcutPolicy::doubleTapConfirm | TovixSurfaceShortcutPolicy::cardShortcuts);
  return definition;
}

std::optional<std::string> SessionSwitcherStore::selectedSessionId() const {
  sequence_.check();
  if (!isActive_ || selectedIndex_ < 0 || selectedIndex_ >= std::ssize(sessions_)) return std::nullopt;
  return sessions_[static_cast<std::size_t>(selectedIndex_)].id;
}

std::optional<apps::TovixSurfaceParticipation> SessionSwitcherStore::surfaceParticipation() const {
  sequence_.check();
  if (!isActive_) return std::nullopt;
  return surfaceDefinition().participation(kOpenAttention);
}

void SessionSwitcherStore::open(std::vector<Item> sessions) {
  sequence_.check();
  restartAutoDismissTimer();
  update(true, 0, displayOrder(std::move(sessions)));
}

void SessionSwitcherStore::refresh(std::vector<Item> sessions) {
  sequence_.check();
  if (!isActive_) return;
  const auto selectedId = selectedSessionId();
  auto rows = displayOrder(std::move(sessions));
  const auto count = std::ssize(rows);
  auto index = std::min(selectedIndex_, std::max<std::int64_t>(count - 1, 0));
  if (selectedId) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Item& row) { return row.id == *selectedId; });
    if (found != rows.end()) index = found - rows.begin();
  }
  update(true, index, std::move(rows));
}

void SessionSwitcherStore::close() {
  sequence_.check();
  autoDismissTimer_.cancel();
  autoDismissTimer_ = {};
  update(false, 0, {});
}

void SessionSwitcherStore::selectNext() {
  sequence_.check();
  const auto count = std::ssize(sessions_);
  if (!isActive_ || count == 0) return;
  restartAutoDismissTimer();
  updateSelectedIndex((selectedIndex_ + 1) % count);
}

void SessionSwitcherStore::selectPrevious() {
  sequence_.check();
  const auto count = std::ssize(sessions_);
  if (!isActive_ || count == 0) return;
  restartAutoDismissTimer();
  updateSelectedIndex((selectedIndex_ + count - 1) % count);
}

void SessionSwitcherStore::selectIndex(std::int64_t index) {
  sequence_.check();
  if (!isActive_ || index < 0 || index >= std::ssize(sessions_)) return;
  updateSelectedIndex(index);
}

void SessionSwitcherStore::tapConfirm(std::int64_t index) {
  sequence_.check();
  if (!isActive_ || index < 0 || index >= std::ssize(sessions_)) return;
  const auto id = sessions_[static_cast<std::size_t>(index)].id;
  close();
  // A copy, so the callback may replace or clear onTapConfirm.
  if (auto callback = onTapConfirm) callback(id);
}

void SessionSwitcherStore::restartAutoDismissTimer() {
  autoDismissTimer_.cancel();
  autoDismissTimer_ = main_.postAfter(kAutoDismissSeconds, [this] { autoDismiss(); });
}

void SessionSwitcherStore::autoDismiss() {
  if (!isActive_) return;
  close();
  if (auto callback = onAutoDismiss) callback();
}

void SessionSwitcherStore::update(bool isActive, std::int64_t selectedIndex, std::vector<Item> sessions) {
  const bool differs = isActive != isActive_ || selectedIndex != selectedIndex_ || sessions != sessions_;
  isActive_ = isActive;
  selectedIndex_ = selectedIndex;
  sessions_ = std::move(sessions);
  if (differs) changed_.emit();
}

void SessionSwitcherStore::updateSelectedIndex(std::int64_t selectedIndex) {
  if (selectedIndex == selectedIndex_) return;
  selectedIndex_ = selectedIndex;
  changed_.emit();
}

}  // namespace tovix::agents
