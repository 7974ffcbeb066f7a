#pragma once

#include <filesystem>

namespace tovix::ui {

// Whether Qt's image readers decode a picture from `file`; false when it is
// missing or in no format they know.
bool canDecodeImage(const std::filesystem::path& file);

}  // namespace tovix::ui
