#pragma once

namespace tovix::store {

// One subsystem of the store. Modules are built in the order of the store's
// module list, each from the modules before it; start() runs in that order
// and stop() in reverse, as does their destruction. Main loop only.
class AppStoreModule {
 public:
  virtual ~AppStoreModule() = default;
  virtual void start() {}
  virtual void stop() {}
};

}  // namespace tovix::store
