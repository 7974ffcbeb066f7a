#pragma once

namespace tovix::player {

// Where a stage, its host or one of its layers lies, in points, as a plain
// value; the views that show the stage convert it.
struct StageRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool operator==(const StageRect&) const = default;
};

}  // namespace tovix::player
