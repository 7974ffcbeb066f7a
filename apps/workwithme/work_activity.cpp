#include "apps/workwithme/work_activity.h"

#include <cctype>

#include "platform/enum_names.h"

namespace tovix::apps {
namespace {

constexpr auto kPlanNames = platform::enumNames<WorkPlan>(
    {{WorkPlan::classic, "classic"}, {WorkPlan::writing, "writing"}, {WorkPlan::custom, "custom"}});

constexpr auto kActivityNames = platform::enumNames<WorkActivity>({{WorkActivity::write, "write"},
                                                                  {WorkActivity::edit, "edit"},
                                                                  {WorkActivity::code, "code"},
                                                                  {WorkActivity::read, "read"},
                                                                  {WorkActivity::study, "study"},
                                                                  {WorkActivity::tidy, "tidy"},
                                                                  {WorkActivity::exercise, "exercise"},
                                                                  {WorkActivity::other, "other"}});

struct ActivityTexts {
  std::string_view displayName;
  std::string_view action;
};

constexpr std::array<ActivityTexts, 8> kTexts = {{{"Write", "rapidWrite"},
                                                  {"Edit", "carefulEdit"},
                                                  {"Code", "relaxedLaptopTyping"},
                                                  {"Read", "readBook"},
                                                  {"Study", "studyNotes"},
                                                  {"Tidy up", "tidyUp"},
                                                  {"Exercise", "exercise"},
                                                  {"Your own", ""}}};

}  // namespace

std::string_view rawValue(WorkPlan plan) { return kPlanNames.name(plan); }
std::optional<WorkPlan> workPlanFromRawValue(std::string_view text) { return kPlanNames.parse(text); }
std::string_view rawValue(WorkActivity activity) { return kActivityNames.name(activity); }
std::optional<WorkActivity> workActivityFromRawValue(std::string_view text) { return kActivityNames.parse(text); }

std::string_view displayName(WorkActivity activity) { return kTexts[static_cast<std::size_t>(activity)].displayName; }

std::string stepName(WorkActivity activity) {
  std::string name(displayName(activity));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::optional<std::string_view> action(WorkActivity activity) {
  if (activity == WorkActivity::other) return std::nullopt;
  return kTexts[static_cast<std::size_t>(activity)].action;
}

std::string reactionInput(WorkActivity activity) {
  if (const auto name = action(activity)) return "action::" + std::string(*name);
  return "behavior::focus";
}

}  // namespace tovix::apps
