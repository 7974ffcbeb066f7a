#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "agents/any_codable.h"
#include "apps/workwithme/panel/hosted_native_surface.h"
#include "apps/workwithme/panel/native_surface_context.h"

namespace tovix::apps::panel {

// Builds a native surface from the host's context and the first props.
using NativeSurfaceBuilder =
    std::function<std::unique_ptr<HostedNativeSurface>(const NativeSurfaceContext&, const agents::AnyCodable::Map&)>;

// The builders of the native surface views, by view id, that the surface host
// asks when an app shows a native surface. Made once by the composition root.
class NativeSurfaceFactories {
 public:
  // Stores `builder` under `viewId`, replacing an earlier one.
  void add(std::string viewId, NativeSurfaceBuilder builder) { builders_[std::move(viewId)] = std::move(builder); }
  // The builder of `viewId`; null when there is none.
  const NativeSurfaceBuilder* builder(std::string_view viewId) const {
    const auto found = builders_.find(viewId);
    return found == builders_.end() ? nullptr : &found->second;
  }
  // The ids with a builder, for the declaration validator's registry.
  std::set<std::string> viewIds() const {
    std::set<std::string> ids;
    for (const auto& [id, builder] : builders_) ids.insert(id);
    return ids;
  }

 private:
  std::map<std::string, NativeSurfaceBuilder, std::less<>> builders_;
};

}  // namespace tovix::apps::panel
