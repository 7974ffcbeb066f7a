#pragma once

#include <cstdint>
#include <exception>
#include <variant>

#include "mascot/store/owner_mascot_config_response.h"

namespace tovix::mascot {

// How an owner mascot config request ended.
namespace owner_mascot_config {
struct Success {
  OwnerMascotConfigResponse response;
};
// Any status but 200 and 404; 401 when nobody is signed in; -1 without an
// HTTP answer or a usable URL.
struct Other {
  std::int64_t statusCode;
};
// No answer arrived, or the 200 body did not decode.
struct Transport {
  std::exception_ptr error;
};
struct NotFound {};
}  // namespace owner_mascot_config

using OwnerMascotConfigOutcome = std::variant<owner_mascot_config::Success, owner_mascot_config::Other,
                                              owner_mascot_config::Transport, owner_mascot_config::NotFound>;

}  // namespace tovix::mascot
