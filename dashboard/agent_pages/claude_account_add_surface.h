#pragma once

#include <optional>
#include <string_view>

namespace tovix::agents {

// Where the user started adding a Claude account; the raw value is what
// analytics reports.
enum class ClaudeAccountAddSurface {
  cardFound,    // "card_found": a found folder's Add in the page's list
  sheetFound,   // "sheet_found": a found folder's Add in the add sheet
  sheetPath,    // "sheet_path": the add sheet's path field
  sheetBrowse,  // "sheet_browse": a folder picked with the sheet's chooser
};

std::string_view rawValue(ClaudeAccountAddSurface surface);
// Nothing for a text that is no surface's raw value.
std::optional<ClaudeAccountAddSurface> claudeAccountAddSurface(std::string_view raw);

}  // namespace tovix::agents
