#include "apps/builtin/companion_manifest.h"

namespace tovix::apps {

TovixAppManifest companionManifest(std::string id, std::string name, std::string description, std::string entry,
                                   std::initializer_list<const char*> permissions,
                                   std::initializer_list<const char*> inputs, std::string version) {
  TovixAppManifest manifest{.id = std::move(id),
                            .name = std::move(name),
                            .description = std::move(description),
                            .version = std::move(version),
                            .runtime = {.type = TovixAppRuntimeKind::nativeSystem, .entry = std::move(entry)}};
  for (const char* permission : permissions) manifest.permissions.push_back({permission});
  for (const char* input : inputs) {
    manifest.subscriptions.push_back({.kind = TovixAppSubscription::Kind::input, .target = input});
  }
  return manifest;
}

}  // namespace tovix::apps
