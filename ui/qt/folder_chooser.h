#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tovix::ui {

// Asks the user for one folder in a modal dialog that lists hidden folders
// too, starting in `startFolder`, with `message` above the list and
// `confirmLabel` on the accepting button. Nothing when the user cancels.
std::optional<std::string> chooseFolder(const std::filesystem::path& startFolder, const std::string& message,
                                        const std::string& confirmLabel);

}  // namespace tovix::ui
