#include "dashboard/agent_pages/claude_account_add_surface.h"

#include <array>

namespace tovix::agents {

namespace {

constexpr std::array kSurfaces{ClaudeAccountAddSurface::cardFound, ClaudeAccountAddSurface::sheetFound,
                               ClaudeAccountAddSurface::sheetPath, ClaudeAccountAddSurface::sheetBrowse};

}  // namespace

std::string_view rawValue(ClaudeAccountAddSurface surface) {
  switch (surface) {
    case ClaudeAccountAddSurface::cardFound:
      return "card_found";
    case ClaudeAccountAddSurface::sheetFound:
      return "sheet_found";
    case ClaudeAccountAddSurface::sheetPath:
      return "sheet_path";
    case ClaudeAccountAddSurface::sheetBrowse:
      return "sheet_browse";
  }
  return {};
}

std::optional<ClaudeAccountAddSurface> claudeAccountAddSurface(std::string_view raw) {
  for (const auto surface : kSurfaces) {
    if (rawValue(surface) == raw) return surface;
  }
  return std::nullopt;
}

}  // namespace tovix::agents
