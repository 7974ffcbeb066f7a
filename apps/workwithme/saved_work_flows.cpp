#include "apps/workwithme/saved_work_flows.h"

#include <algorithm>
#include <set>

#include "apps/workwithme/work_flow_json.h"
#include "platform/json_members.h"
#include "platform/json_reader.h"
#include "platform/text.h"
#include "platform/user_characters.h"

namespace tovix::apps {
namespace {

std::string_view trimSpacesAndTabs(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string lowercased(std::string_view text) { return platform::lowercasedForMatching(text); }

}  // namespace

std::optional<std::string> SavedWorkFlows::cleanName(std::string_view name) {
  const std::string_view trimmed = platform::trimWhitespaceAndNewlines(name);
  if (trimmed.empty()) return std::nullopt;
  const std::string cut = platform::firstCharacters(trimmed, kMaxNameLength);
  const std::string_view result = trimSpacesAndTabs(cut);
  if (result.empty()) return std::nullopt;
  return std::string(result);
}

std::optional<SavedWorkFlow> SavedWorkFlows::add(std::string_view name, const WorkFlow& flow, platform::Uuid id,
                                                 platform::Date createdAt) {
  if (flows.size() >= kMaxFlows) return std::nullopt;
  auto cleanedName = cleanName(name);
  if (!cleanedName) return std::nullopt;
  auto clamped = flow.clamped();
  if (!clamped) return std::nullopt;
  flows.push_back(SavedWorkFlow{id, std::move(*cleanedName), std::move(*clamped), createdAt});
  return flows.back();
}

std::optional<SavedWorkFlow> SavedWorkFlows::update(const platform::Uuid& id, std::string_view name,
                                                    const WorkFlow& flow) {
  const auto found = std::find_if(flows.begin(), flows.end(), [&](const SavedWorkFlow& s) { return s.id == id; });
  if (found == flows.end()) return std::nullopt;
  auto cleanedName = cleanName(name);
  auto clamped = flow.clamped();
  if (!cleanedName || !clamped) return std::nullopt;
  found->name = std::move(*cleanedName);
  found->flow = std::move(*clamped);
  return *found;
}

std::string SavedWorkFlows::suggestedName(const WorkFlow& flow) const {
  std::vector<std::string> names;
  for (const WorkStep& step : flow.customSteps) {
    if (step.kind == WorkStep::Kind::rest) continue;
    std::string name = flow.tileName(step);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  std::string joined;
  for (const std::string& name : names) {
    std::string candidate = joined.empty() ? name : joined + " + " + name;
    if (platform::characterCount(candidate) > kMaxNameLength) break;
    joined = std::move(candidate);
  }
  std::string base = joined;
  if (base.empty()) base = (names.empty() ? std::nullopt : cleanName(names.front())).value_or("My flow");

  const auto taken = [&](const std::string& candidate) {
    const std::string lower = lowercased(candidate);
    return std::any_of(flows.begin(), flows.end(), [&](const SavedWorkFlow& s) { return lowercased(s.name) == lower; });
  };
  if (!taken(base)) return base;
  for (int number = 2; number <= 9; ++number) {
    const std::string suffix = " " + std::to_string(number);
    const std::string cut = platform::firstCharacters(base, kMaxNameLength - suffix.size());
    std::string candidate = std::string(platform::trimWhitespaceAndNewlines(cut)) + suffix;
    if (!taken(candidate)) return candidate;
  }
  return base;
}

SavedWorkFlows SavedWorkFlows::cleaned(const std::vector<SavedWorkFlow>& flows) {
  SavedWorkFlows result;
  std::set<platform::Uuid> seen;
  for (const SavedWorkFlow& saved : flows) {
    if (result.flows.size() >= kMaxFlows) break;
    if (!seen.insert(saved.id).second) continue;
    auto name = cleanName(saved.name);
    auto flow = saved.flow.clamped();
    if (!name || !flow) continue;
    result.flows.push_back(SavedWorkFlow{saved.id, std::move(*name), std::move(*flow), saved.createdAt});
  }
  return result;
}

nlohmann::json savedWorkFlowJson(const SavedWorkFlow& saved) {
  return {{"createdAt", saved.createdAt}, {"flow", saved.flow}, {"id", saved.id.text()}, {"name", saved.name}};
}

SavedWorkFlow savedWorkFlowFromJson(const nlohmann::json& json) {
  const platform::JsonObjectReader reader(json);
  SavedWorkFlow saved;
  saved.createdAt = platform::requiredMember<double>(reader, "createdAt");
  saved.flow = reader.required("flow", "an object").get<WorkFlow>();
  saved.id = platform::requiredMember<platform::Uuid>(reader, "id");
  saved.name = reader.requiredString("name");
  return saved;
}

}  // namespace tovix::apps
