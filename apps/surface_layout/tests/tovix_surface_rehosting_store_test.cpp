#include "apps/surface_layout/tovix_surface_rehosting_store.h"

#include <gtest/gtest.h>

namespace tovix::apps {
namespace {

TEST(TovixSurfaceRehostingStoreTest, SignalsEachChangeOfTheSet) {
  TovixSurfaceRehostingStore store;
  int changes = 0;
  const platform::ScopedConnection connection(store.changed.connect([&] { ++changes; }));
  store.insert("host.interaction-request");
  store.insert("host.interaction-request");
  EXPECT_TRUE(store.contains("host.interaction-request"));
  store.remove("host.interaction-request");
  store.remove("host.interaction-request");
  EXPECT_FALSE(store.contains("host.interaction-request"));
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace tovix::apps
