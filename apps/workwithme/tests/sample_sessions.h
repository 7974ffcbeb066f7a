#pragma once

#include "apps/workwithme/work_session.h"
#include "platform/uuid.h"

namespace tovix::apps::testing {

// When the sample sessions begin.
constexpr platform::Date T = 1'750'000'000.0;
constexpr double kMin = 60.0;

inline WorkSession classic() { return WorkSession::begin(platform::Uuid::random(), WorkFlow::defaultFlow(), T); }
inline WorkSession writing() { return WorkSession::begin(platform::Uuid::random(), WorkFlow::writing(), T); }

}  // namespace tovix::apps::testing
