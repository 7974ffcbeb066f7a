#include "apps/workwithme/work_with_me_panel_surface_props.h"

namespace tovix::apps {

agents::AnyCodable::Map workWithMePanelProps(const WorkWithMePanelState& state) {
  auto value = agents::AnyCodable::fromEncodable(state);
  if (!value) return {};
  return {{kWorkWithMePanelStateKey, std::move(*value)}};
}

std::optional<WorkWithMePanelState> workWithMePanelState(const agents::AnyCodable::Map& props) {
  const auto found = props.find(kWorkWithMePanelStateKey);
  if (found == props.end()) return std::nullopt;
  return found->second.decoded<WorkWithMePanelState>();
}

}  // namespace tovix::apps
