#pragma once

#include <set>
#include <string>
#include <vector>

#include "apps/surfaces/tovix_app_surface_presenting.h"

namespace tovix::apps::testing {

// A presenter that keeps the storage keys it shows and writes every call it
// gets into `calls` ("show <key> <presentation id>", "update <key>",
// "hide <key>", "clear <app id>"). Hide and update answer only for what it
// shows; `failShows` and `failUpdates` make those calls fail.
class RecordingSurfacePresenter final : public TovixAppSurfacePresenting {
 public:
  std::optional<std::string> show(const TovixAppSurfaceSource& source, const std::string& surfaceId,
                                  const std::optional<std::string>& instanceId, const std::string& presentationId,
                                  const Props& props) override {
    const auto key = presentedIdentity(source.appId, surfaceId, instanceId).storageKey();
    calls.push_back("show " + key + " " + presentationId);
    lastProps = props;
    if (failShows) return std::nullopt;
    presented.insert(key);
    return key;
  }

  std::optional<std::string> update(const std::string& appId, const std::string& surfaceId,
                                    const std::optional<std::string>& instanceId, const Props& props) override {
    const auto key = presentedIdentity(appId, surfaceId, instanceId).storageKey();
    calls.push_back("update " + key);
    lastProps = props;
    if (failUpdates || !presented.contains(key)) return std::nullopt;
    return key;
  }

  std::optional<std::string> hide(const std::string& appId, const std::string& surfaceId,
                                  const std::optional<std::string>& instanceId) override {
    const auto key = presentedIdentity(appId, surfaceId, instanceId).storageKey();
    calls.push_back("hide " + key);
    if (presented.erase(key) == 0) return std::nullopt;
    return key;
  }

  void clear(const std::string& appId) override {
    calls.push_back("clear " + appId);
    std::erase_if(presented, [&](const std::string& key) { return key.starts_with(appId + ":"); });
  }

  TovixSurfaceKeyboardState keyboardState() const override { return keyboard; }

  std::vector<std::string> calls;
  std::set<std::string> presented;
  Props lastProps;
  TovixSurfaceKeyboardState keyboard;
  bool failShows = false;
  bool failUpdates = false;

};

}  // namespace tovix::apps::testing
