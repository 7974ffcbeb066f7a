#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "layering/layer_order.h"
#include "layering/library_graph.h"

namespace tovix::layering {

// A source file, its path relative to the project.
struct SourceFile {
  std::string path;
  std::string text;
};

// The *.h and *.cpp files directly in a folder, not in its sub-folders.
using FolderReader = std::function<std::vector<SourceFile>(const std::string& folder)>;

FolderReader folderReaderUnder(std::filesystem::path root);

// Every place where the build leaves the order, one line each: a library in
// a folder the order does not list, a headless library that reaches a
// view-kit library (with the chain of links), a cycle of links, and a
// quoted include of a header whose folder the includer may not include.
std::vector<std::string> layeringBreaks(const LayerOrder& order, const LibraryGraph& graph, const FolderReader& read);

}  // namespace tovix::layering
