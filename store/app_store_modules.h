#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/overlay_seam.h"

namespace tovix::store {

// The store's subsystems, built in the order of the list in the constructor,
// each from the modules before it. A module that has to reach one built
// later declares a callback, which the later one fills when it is built.
// start() runs the modules in order, stop() and destruction in reverse.
class AppStoreModules {
 public:
  // What the store itself does, for the modules that trigger it.
  struct Operations {
    std::function<void()> startRuntimeForCurrentSetupGate;
    std::function<void()> stopStore;
  };

  AppStoreModules(const AppStoreSurroundings& surroundings, const Operations& operations);
  ~AppStoreModules();
  AppStoreModules(const AppStoreModules&) = delete;
  AppStoreModules& operator=(const AppStoreModules&) = delete;

  void start();
  void stop();

  // The module of that type; it is in the list.
  template <class Module>
  Module& get() const {
    for (const auto& module : modules_)
      if (auto* found = dynamic_cast<Module*>(module.get())) return *found;
    std::terminate();
  }
  // What the store asks of the mascot's overlay; the overlay fills it.
  OverlaySeam& overlaySeam() { return overlaySeam_; }

 private:
  template <class Module, class Dependencies>
  Module& add(const Dependencies& dependencies) {
    auto module = std::make_unique<Module>(dependencies);
    auto& added = *module;
    modules_.push_back(std::move(module));
    return added;
  }

  OverlaySeam overlaySeam_;
  std::vector<std::unique_ptr<AppStoreModule>> modules_;
};

}  // namespace tovix::store
