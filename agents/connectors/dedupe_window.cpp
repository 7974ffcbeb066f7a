#include "agents/connectors/dedupe_window.h"

namespace tovix::agents {

bool DedupeWindow::admit(const std::string& key) {
  prune();
  return seenAt_.try_emplace(key, clock_.now()).second;
}

void DedupeWindow::record(const std::string& key) { seenAt_[key] = clock_.now(); }

bool DedupeWindow::isFresh(const std::string& key) const {
  const auto found = seenAt_.find(key);
  return found != seenAt_.end() && clock_.now() - found->second < lifetime_;
}

void DedupeWindow::prune() {
  const platform::Date now = clock_.now();
  std::erase_if(seenAt_, [&](const auto& entry) { return now - entry.second > lifetime_; });
}

void DedupeWindow::forgetKeysStartingWith(std::string_view prefix) {
  std::erase_if(seenAt_, [&](const auto& entry) { return entry.first.starts_with(prefix); });
}

}  // namespace tovix::agents
