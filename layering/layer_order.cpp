#include "layering/layer_order.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace tovix::layering {
namespace {

[[noreturn]] void refuse(int lineNumber, const std::string& why) {
  throw std::runtime_error("layers.txt line " + std::to_string(lineNumber) + ": " + why);
}

bool holds(std::string_view folder, std::string_view path) {
  return path == folder || (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

}  // namespace

LayerOrder LayerOrder::parse(std::string_view text) {
  LayerOrder order;
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    Layer layer{.rank = order.layers_.size()};
    if (!(words >> layer.folder)) continue;
    for (std::string word; words >> word;) {
      if (layer.only) {
        layer.only->push_back(word);
      } else if (word == "view-kit") {
        layer.viewKit = true;
      } else if (word == "headless") {
        layer.headless = true;
      } else if (word == "only:") {
        layer.only.emplace();
      } else {
        refuse(lineNumber, "unknown word \"" + word + "\"");
      }
    }
    for (const auto& earlier : order.layers_) {
      if (earlier.folder == layer.folder) refuse(lineNumber, layer.folder + " is listed twice");
    }
    for (const auto& allowed : layer.only.value_or(std::vector<std::string>{})) {
      const bool listedBefore = std::any_of(order.layers_.begin(), order.layers_.end(),
                                            [&allowed](const Layer& earlier) { return earlier.folder == allowed; });
      if (!listedBefore) refuse(lineNumber, allowed + " must be listed before " + layer.folder);
    }
    order.layers_.push_back(std::move(layer));
  }
  return order;
}

const Layer* LayerOrder::layerOf(std::string_view path) const {
  const Layer* nearest = nullptr;
  for (const auto& layer : layers_) {
    if (holds(layer.folder, path) && (!nearest || layer.folder.size() > nearest->folder.size())) nearest = &layer;
  }
  return nearest;
}

bool LayerOrder::mayInclude(const Layer& from, const Layer& to) {
  if (from.folder == to.folder) return true;
  if (from.only) return std::find(from.only->begin(), from.only->end(), to.folder) != from.only->end();
  return to.rank < from.rank;
}

}  // namespace tovix::layering
