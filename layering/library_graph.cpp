#include "layering/library_graph.h"

#include <algorithm>
#include <deque>
#include <map>
#include <sstream>

namespace tovix::layering {
namespace {

enum class Visit { unseen, open, done };

struct CycleSearch {
  const LibraryGraph& graph;
  std::map<std::string, Visit> visits;
  std::vector<std::string> path;
  std::vector<std::vector<std::string>> cycles;

  void visit(const Library& library) {
    visits[library.name] = Visit::open;
    path.push_back(library.name);
    for (const auto& link : library.links) {
      const Library* next = graph.find(link);
      if (!next) continue;
      const Visit seen = visits[link];
      if (seen == Visit::open) {
        std::vector<std::string> cycle(std::find(path.begin(), path.end(), link), path.end());
        cycle.push_back(link);
        cycles.push_back(std::move(cycle));
      } else if (seen == Visit::unseen) {
        visit(*next);
      }
    }
    path.pop_back();
    visits[library.name] = Visit::done;
  }
};

}  // namespace

LibraryGraph LibraryGraph::parse(std::string_view text) {
  LibraryGraph graph;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    Library library;
    if (!(words >> library.name >> library.folder)) continue;
    for (std::string link; words >> link;) library.links.push_back(link);
    graph.libraries_.push_back(std::move(library));
  }
  return graph;
}

const Library* LibraryGraph::find(std::string_view name) const {
  const auto found = std::find_if(libraries_.begin(), libraries_.end(),
                                  [name](const Library& library) { return library.name == name; });
  return found == libraries_.end() ? nullptr : &*found;
}

std::vector<std::string> LibraryGraph::chainTo(const std::string& from,
                                               const std::function<bool(const Library&)>& wanted) const {
  // Breadth first, remembering where each library was reached from.
  std::map<std::string, std::string> reachedFrom{{from, ""}};
  std::deque<std::string> queue{from};
  while (!queue.empty()) {
    const Library* library = find(queue.front());
    queue.pop_front();
    if (!library) continue;
    if (library->name != from && wanted(*library)) {
      std::vector<std::string> chain;
      for (std::string at = library->name; !at.empty(); at = reachedFrom[at]) chain.insert(chain.begin(), at);
      return chain;
    }
    for (const auto& link : library->links) {
      if (reachedFrom.emplace(link, library->name).second) queue.push_back(link);
    }
  }
  return {};
}

std::vector<std::vector<std::string>> LibraryGraph::cycles() const {
  CycleSearch search{*this, {}, {}, {}};
  for (const auto& library : libraries_) {
    if (search.visits[library.name] == Visit::unseen) search.visit(library);
  }
  return search.cycles;
}

}  // namespace tovix::layering
