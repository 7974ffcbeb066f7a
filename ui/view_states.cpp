#include "ui/view_states.h"

namespace tovix::ui {

std::shared_ptr<StateCell> ViewStates::cell(const ViewPath& path, const std::any& initial) {
  Entry& entry = entries_[path];
  if (!entry.cell || entry.cell->value.type() != initial.type()) {
    entry.cell = std::make_shared<StateCell>(StateCell{initial, changed_});
  }
  entry.used = true;
  return entry.cell;
}

void ViewStates::beginPass() {
  for (auto& [path, entry] : entries_) entry.used = false;
}

void ViewStates::endPass() {
  std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
}

}  // namespace tovix::ui
