#include "apps/reminders/reminder_prompt_surface.h"

namespace tovix::apps {

TovixAppSurfaceDeclaration ReminderPromptSurface::declaration(std::vector<std::string> actions, double priority,
                                                              std::optional<TovixAppSurfaceDismissPolicy> dismiss) {
  TovixAppSurfaceDeclaration declaration;
  declaration.renderer = "native";
  declaration.view = std::string(kViewId);
  declaration.actions = std::move(actions);
  declaration.attention =
      TovixAppSurfaceAttention{.mode = TovixAppSurfaceAttentionMode::interrupt, .priority = priority};
  declaration.multiplicity = TovixAppSurfaceMultiplicity{.mode = TovixAppSurfaceMultiplicityMode::queue};
  declaration.dismiss = std::move(dismiss);
  declaration.presentation = TovixAppSurfacePresentation{
      .preset = TovixSurfaceArchetype::notice, .size = TovixAppSurfaceSize{.maxWidth = 280, .maxHeight = 170}};
  return declaration;
}

TovixAppSurfaceDismissPolicy ReminderPromptSurface::escapeSends(std::string action) {
  return {.escape = TovixAppSurfaceDismissEscape{.when = TovixAppSurfaceEscapeAvailability::temporary,
                                                 .behavior = TovixAppSurfaceExitBehavior::action,
                                                 .action = std::move(action)}};
}

}  // namespace tovix::apps
