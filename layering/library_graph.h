#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovix::layering {

// A library of the build, its source folder and the libraries it links.
struct Library {
  std::string name;
  std::string folder;
  std::vector<std::string> links;
};

// The build's libraries and their direct links, read from the file the build
// writes: one library a line, "name folder link...".
class LibraryGraph {
 public:
  static LibraryGraph parse(std::string_view text);

  const std::vector<Library>& libraries() const { return libraries_; }
  const Library* find(std::string_view name) const;

  // The shortest chain of links from `from` to a library `wanted` accepts,
  // `from` first; empty when there is none.
  std::vector<std::string> chainTo(const std::string& from, const std::function<bool(const Library&)>& wanted) const;

  // Each cycle found, as a chain whose last library is its first.
  std::vector<std::vector<std::string>> cycles() const;

 private:
  std::vector<Library> libraries_;
};

}  // namespace tovix::layering
