#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mascot/media/mascot_config_fetching.h"

namespace tovix::mascot::testing {

// Answers every config request, of either kind, with one answer, and keeps
// the requests: (slug, listing id), or ("owner:" and the resource id, none).
class FakeConfigFetcher final : public MascotConfigFetching {
 public:
  explicit FakeConfigFetcher(MascotConfigAnswer answer) : answer_(std::move(answer)) {}

  platform::Task<MascotConfigAnswer> marketplaceConfig(std::string slug,
                                                       std::optional<std::string> listingId) override {
    requests.emplace_back(slug, listingId);
    co_return answer_;
  }
  platform::Task<MascotConfigAnswer> ownerMascotConfig(std::string resourceId) override {
    requests.emplace_back("owner:" + resourceId, std::nullopt);
    co_return answer_;
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> requests;

 private:
  MascotConfigAnswer answer_;
};

}  // namespace tovix::mascot::testing
