#include "app/menu_bar_session_row_model.h"

namespace tovix::app {

MenuBarSessionRowModel MenuBarSessionRowModel::make(const focus::ControlSessionSurface::ActiveSessionSummary& summary) {
  std::string name = summary.projectName.value_or("");
  if (name.empty()) name = "Unknown";
  return {summary.id, name, "Focus session " + name};
}

}  // namespace tovix::app
