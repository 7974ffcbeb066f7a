#include "layering/layering_breaks.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace tovix::layering {
namespace {

std::string joined(const std::vector<std::string>& chain) {
  std::string text;
  for (const auto& name : chain) text += (text.empty() ? "" : " -> ") + name;
  return text;
}

// The header of a line `#include "header"`, else empty.
std::string quotedInclude(std::string_view line) {
  const auto skipSpaces = [line](std::size_t at) { return std::min(line.find_first_not_of(" \t", at), line.size()); };
  std::size_t at = skipSpaces(0);
  if (line.substr(at, 1) != "#") return {};
  at = skipSpaces(at + 1);
  if (line.substr(at, 7) != "include") return {};
  at = skipSpaces(at + 7);
  if (line.substr(at, 1) != "\"") return {};
  const auto close = line.find('"', at + 1);
  return close == std::string_view::npos ? std::string{} : std::string(line.substr(at + 1, close - at - 1));
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

void unplacedLibraries(const LayerOrder& order, const LibraryGraph& graph, std::vector<std::string>& breaks) {
  for (const auto& library : graph.libraries()) {
    if (!order.layerOf(library.folder)) {
      breaks.push_back(library.name + ": its folder " + library.folder + " has no place in layers.txt");
    }
  }
}

void viewKitReaches(const LayerOrder& order, const LibraryGraph& graph, std::vector<std::string>& breaks) {
  const auto isViewKit = [&order](const Library& library) {
    const Layer* layer = order.layerOf(library.folder);
    return layer && layer->viewKit;
  };
  for (const auto& library : graph.libraries()) {
    const Layer* layer = order.layerOf(library.folder);
    if (!layer || !layer->headless) continue;
    const auto chain = graph.chainTo(library.name, isViewKit);
    if (!chain.empty()) {
      breaks.push_back(library.name + " in the headless folder " + layer->folder +
                       " reaches a view kit: " + joined(chain));
    }
  }
}

void linkCycles(const LibraryGraph& graph, std::vector<std::string>& breaks) {
  for (const auto& cycle : graph.cycles()) breaks.push_back("the libraries link in a cycle: " + joined(cycle));
}

void includeBreaks(const LayerOrder& order, const SourceFile& file, const Layer& from,
                   std::vector<std::string>& breaks) {
  const std::string_view text = file.text;
  int lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string header = quotedInclude(text.substr(start, end - start));
    ++lineNumber;
    start = end + 1;
    if (header.empty()) continue;
    const std::string where = file.path + ":" + std::to_string(lineNumber) + " includes \"" + header + "\"";
    const Layer* to = order.layerOf(folderOf(header));
    if (!to) {
      breaks.push_back(where + ", whose folder has no place in layers.txt");
    } else if (!LayerOrder::mayInclude(from, *to)) {
      breaks.push_back(
          where + ": " + from.folder + " may not include " + to->folder +
          (from.only ? ", as it includes only what layers.txt names" : ", which layers.txt lists after it"));
    }
  }
}

}  // namespace

FolderReader folderReaderUnder(std::filesystem::path root) {
  return [root = std::move(root)](const std::string& folder) {
    std::vector<SourceFile> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder, error)) {
      const auto extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::ostringstream text;
      text << in.rdbuf();
      files.push_back({folder + "/" + entry.path().filename().string(), text.str()});
    }
    return files;
  };
}

std::vector<std::string> layeringBreaks(const LayerOrder& order, const LibraryGraph& graph, const FolderReader& read) {
  std::vector<std::string> breaks;
  unplacedLibraries(order, graph, breaks);
  viewKitReaches(order, graph, breaks);
  linkCycles(graph, breaks);
  std::set<std::string> scanned;
  for (const auto& library : graph.libraries()) {
    const Layer* from = order.layerOf(library.folder);
    if (!from || !scanned.insert(library.folder).second) continue;
    for (const auto& file : read(library.folder)) includeBreaks(order, file, *from, breaks);
  }
  return breaks;
}

}  // namespace tovix::layering
