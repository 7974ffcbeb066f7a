#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/workwithme/work_flow.h"
#include "apps/workwithme/work_with_me_panel_state.h"

namespace tovix::apps::panel {

// What the setup page of the work-with-me panel has chosen so far. The panel
// seeds it once from the state it first gets and keeps the user's edits;
// every plan keeps its own choices while another plan is selected.
struct WorkWithMeSetupChoices {
  static constexpr std::size_t kMaxLabelCharacters = 32;
  static constexpr std::int64_t kMaxRepeatCount = 6;

  WorkPlan plan = WorkPlan::classic;
  WorkActivity activity = WorkActivity::code;
  std::string label;
  std::vector<WorkStep> customSteps;
  std::int64_t repeatCount = 2;

  // From the state's last flow, or the default flow without one.
  static WorkWithMeSetupChoices seeded(const std::optional<WorkWithMePanelState>& state);
  // 25 minutes of code, then 5 of rest.
  static std::vector<WorkStep> defaultCustomSteps();

  // The flow the choices describe, before clamping.
  WorkFlow chosenFlow() const;
  // The clamped chosen flow; none when clamping refuses it.
  std::optional<WorkFlow> startFlow() const;
  // The minutes the clamped chosen flow runs, repeats included; 0 when refused.
  std::int64_t totalMinutes() const;

  // Cut to its first 32 user-perceived characters.
  void setLabel(std::string text);
  bool canAddCustomStep() const { return customSteps.size() < WorkFlow::kMaxCustomSteps; }
  // Appends a step of the kind opposite to the last one (work to an empty list).
  void addCustomStep();
  // Edits of a position no longer in the list are ignored.
  void replaceCustomStep(std::size_t index, WorkStep step);
  void removeCustomStep(std::size_t index);

  // Whether the name field shows in the classic and in the custom block.
  bool classicAsksName() const { return activity == WorkActivity::other; }
  bool customAsksName() const;

  friend bool operator==(const WorkWithMeSetupChoices&, const WorkWithMeSetupChoices&) = default;
};

}  // namespace tovix::apps::panel
