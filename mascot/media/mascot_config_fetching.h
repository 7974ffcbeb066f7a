#pragma once

#include <exception>
#include <optional>
#include <string>

#include "mascot/media/mascot_json_value.h"
#include "mascot/media/tovix_animation_config.h"
#include "platform/task.h"

namespace tovix::mascot {

// What a request for a mascot's config gave, reduced to its delivery and the
// animation config it makes playable.
struct MascotConfigAnswer {
  enum class Kind {
    // The config arrived; `delivery` is its delivery document, if it has one.
    received,
    // The mascot was not found, or its listing was replaced by another.
    gone,
    // The request failed before an answer arrived, or the answer did not
    // decode; `error` says why.
    failed,
    // Any refusal or other HTTP status; `statusCode` holds the status when
    // it was none of the refusals the store names.
    refused,
  };

  Kind kind = Kind::refused;
  std::optional<MascotJSONValue> delivery;
  std::exception_ptr error;
  // With `received`: the delivery's graph, else the config sent alongside.
  std::optional<TovixAnimationConfig> playableConfig;
  std::optional<long> statusCode;
};

// The mascot store's two config requests, sent to the web service's address.
// Implemented by the mascot store; declared here so that delivery sources can
// ask for fresh deliveries without depending on it.
class MascotConfigFetching {
 public:
  virtual ~MascotConfigFetching() = default;

  // A marketplace listing's config: by listing id when one is given, else by
  // slug; no install token, preview off.
  virtual platform::Task<MascotConfigAnswer> marketplaceConfig(std::string slug,
                                                               std::optional<std::string> listingId) = 0;
  // The config of a mascot of the signed-in account's own library.
  virtual platform::Task<MascotConfigAnswer> ownerMascotConfig(std::string resourceId) = 0;
};

}  // namespace tovix::mascot
