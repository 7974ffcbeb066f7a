#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::apps {

// The three kinds of focus flow.
enum class WorkPlan : std::uint8_t { classic, writing, custom };

// What the user does during a work step.
enum class WorkActivity : std::uint8_t { write, edit, code, read, study, tidy, exercise, other };

inline constexpr std::array<WorkActivity, 8> kAllWorkActivities = {
    WorkActivity::write, WorkActivity::edit,  WorkActivity::code,     WorkActivity::read,
    WorkActivity::study, WorkActivity::tidy, WorkActivity::exercise, WorkActivity::other};

std::string_view rawValue(WorkPlan plan);
std::optional<WorkPlan> workPlanFromRawValue(std::string_view text);
std::string_view rawValue(WorkActivity activity);
std::optional<WorkActivity> workActivityFromRawValue(std::string_view text);

// "Write", "Tidy up", ...; "Your own" for other (own words are the caller's).
std::string_view displayName(WorkActivity activity);
// The display name in lower case: "write", "tidy up", "your own".
std::string stepName(WorkActivity activity);
// The mascot action that acts the activity out; none for other.
std::optional<std::string_view> action(WorkActivity activity);
// "action::<action>", or "behavior::focus" for other.
std::string reactionInput(WorkActivity activity);

}  // namespace tovix::apps
