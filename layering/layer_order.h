#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovix::layering {

// One listed source folder and its place in the order.
struct Layer {
  std::string folder;
  std::size_t rank = 0;
  // A folder of the view kits, which headless folders never reach.
  bool viewKit = false;
  // Its libraries never reach a view-kit library.
  bool headless = false;
  // When set, the only folders besides its own whose headers it includes.
  std::optional<std::vector<std::string>> only;
};

// The order of the source folders, lowest first, as layers.txt writes it: a
// folder includes headers of its own folder and of folders listed before it.
// A sub-folder that is not listed belongs to its nearest listed parent.
class LayerOrder {
 public:
  // Throws std::runtime_error naming the line of a malformed entry.
  static LayerOrder parse(std::string_view text);

  // The layer of a folder or file path relative to the project; null when no
  // listed folder holds it.
  const Layer* layerOf(std::string_view path) const;

  static bool mayInclude(const Layer& from, const Layer& to);

 private:
  std::vector<Layer> layers_;
};

}  // namespace tovix::layering
