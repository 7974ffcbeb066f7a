#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "agents/any_codable.h"
#include "apps/hosting/tovix_native_surface_context.h"
#include "apps/hosting/tovix_native_surface_instance.h"

namespace tovix::apps {

// The native surface views the application can draw, by view id: the
// renderer builds surfaces from it and the declaration validator refuses
// views outside it. Filled once at start-up by the views' owners.
class TovixNativeSurfaceRegistry {
 public:
  // Builds a native surface from its context and its first props.
  using Factory = std::function<std::unique_ptr<TovixNativeSurfaceInstance>(const TovixNativeSurfaceContext&,
                                                                            const agents::AnyCodable::Map& props)>;

  // Stores `factory` under `viewId`, replacing an earlier one.
  void add(std::string viewId, Factory factory) { factories_[std::move(viewId)] = std::move(factory); }
  // The factory of `viewId`; null when there is none.
  const Factory* factory(std::string_view viewId) const {
    const auto found = factories_.find(viewId);
    return found == factories_.end() ? nullptr : &found->second;
  }
  std::set<std::string> viewIds() const {
    std::set<std::string> ids;
    for (const auto& [id, factory] : factories_) ids.insert(id);
    return ids;
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace tovix::apps
