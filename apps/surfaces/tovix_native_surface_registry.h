#pragma once

#include <set>
#include <string>
#include <utility>

namespace tovix::apps {

// The native surface views the host can draw, by view id. Declarations that
// name a view outside it are refused by the declaration validator. Made once
// by the composition root and handed to whoever validates declarations.
class TovixNativeSurfaceRegistry {
 public:
  explicit TovixNativeSurfaceRegistry(std::set<std::string> viewIds) : viewIds_(std::move(viewIds)) {}

  const std::set<std::string>& viewIds() const { return viewIds_; }

 private:
  std::set<std::string> viewIds_;
};

}  // namespace tovix::apps
