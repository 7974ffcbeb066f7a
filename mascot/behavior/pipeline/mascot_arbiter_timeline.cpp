#include "mascot/behavior/pipeline/mascot_arbiter_timeline.h"

#include <algorithm>
#include <set>

#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::mascot {

namespace {

using diagnostics::TovixTimelineDetails;
using diagnostics::TovixTimelineValue;

constexpr const char* kSource = "mascot-input-arbiter";
constexpr auto kLevel = diagnostics::TovixTimelineLevel::detail;

// Arbitration runs on every input; a timeline that writes none of its
// records costs nothing.
bool recording() { return diagnostics::TovixDeveloperTimeline::current().records(kLevel); }

void emit(const char* name, const std::optional<std::string>& appId, const std::optional<std::string>& requestId,
          const std::optional<std::string>& from, const std::optional<std::string>& to, TovixTimelineDetails details) {
  diagnostics::TovixDeveloperTimeline::current().emit({name}, {.source = kSource,
                                                               .level = kLevel,
                                                               .outcome = diagnostics::TovixTimelineOutcome::success,
                                                               .appId = appId,
                                                               .requestId = requestId,
                                                               .from = from,
                                                               .to = to,
                                                               .details = std::move(details)});
}

std::vector<std::string> sortedIds(const std::vector<MascotRequestedInput>& requests) {
  std::vector<std::string> ids;
  for (const auto& request : requests) ids.push_back(request.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

MascotArbiterTimeline::RequestSnapshot::RequestSnapshot(const MascotRequestedInput& request)
    : id(request.id),
      source(request.source),
      appId(request.appId),
      target(request.target),
      mode(request.mode),
      routingPolicy(request.routingPolicy),
      priority(request.priority),
      payload(request.payload),
      inputLifetime(request.inputLifetime) {}

void MascotArbiterTimeline::recordRequestAccepted(const MascotRequestedInput& accepted,
                                                  const MascotRequestedInput& requested) {
  if (!recording()) return;
  emit("mascot.request.accepted", accepted.appId, accepted.id, std::nullopt, std::nullopt,
       {{"input_source", accepted.source},
        {"mode", std::string(rawValue(accepted.mode))},
        {"priority", accepted.priority},
        {"input_lifetime", std::string(rawValue(accepted.inputLifetime))},
        {"has_ttl", accepted.expiresAt.has_value()},
        {"has_dedupe_key", accepted.dedupeKey.has_value()},
        {"target_kind", std::string(targetKind(accepted.target))},
        {"target", targetText(accepted.target)},
        {"normalized", accepted.target != requested.target}});
}

void MascotArbiterTimeline::recordVerdictChange(const MascotResolvedInputFrame& frame) {
  if (!recording()) {
    // Once records are written again, the first verdict is written.
    lastVerdict_.reset();
    return;
  }
  Verdict verdict;
  if (frame.winner) verdict.winner.emplace(*frame.winner);
  for (const auto& request : frame.suppressed) verdict.suppressed.emplace_back(request);
  std::stable_sort(verdict.suppressed.begin(), verdict.suppressed.end(),
                   [](const auto& a, const auto& b) { return a.id < b.id; });
  if (lastVerdict_ && *lastVerdict_ == verdict) return;
  std::optional<std::string> previousWinnerId;
  if (lastVerdict_ && lastVerdict_->winner) previousWinnerId = lastVerdict_->winner->id;
  lastVerdict_ = verdict;

  std::set<std::string> suppressedSources;
  TovixTimelineValue::Array suppressedRequests;
  for (const auto& request : verdict.suppressed) {
    suppressedSources.insert(request.source);
    TovixTimelineValue::Object object{
        {"request_id", request.id},
        {"source", request.source},
        {"mode", std::string(rawValue(request.mode))},
        {"priority", request.priority},
        {"input_lifetime", std::string(rawValue(request.inputLifetime))},
        {"routing_delivery", std::string(rawValue(request.routingPolicy.delivery))},
        {"routing_entry", std::string(rawValue(request.routingPolicy.entry))},
        {"target_kind", std::string(targetKind(request.target))},
        {"target", targetText(request.target)},
    };
    if (request.appId) object["app_id"] = *request.appId;
    if (request.payload && request.payload->motion && request.payload->motion->speed) {
      object["motion_speed"] = *request.payload->motion->speed;
    }
    suppressedRequests.emplace_back(std::move(object));
  }
  TovixTimelineDetails details{
      {"active_request_ids", sortedIds(frame.activeRequestedInputs)},
      {"suppressed_request_ids", sortedIds(frame.suppressed)},
      {"suppressed_sources", TovixTimelineValue::Strings(suppressedSources.begin(), suppressedSources.end())},
      {"suppressed_requests", std::move(suppressedRequests)},
  };
  const auto& winner = verdict.winner;
  if (winner) {
    details["winner_source"] = winner->source;
    details["winner_priority"] = winner->priority;
    details["winner_mode"] = std::string(rawValue(winner->mode));
    details["winner_target_kind"] = std::string(targetKind(winner->target));
    details["winner_target"] = targetText(winner->target);
  }
  emit("mascot.arbitration.verdict.changed", winner ? winner->appId : std::nullopt,
       winner ? std::optional(winner->id) : std::nullopt, previousWinnerId,
       winner ? std::optional(winner->id) : std::nullopt, std::move(details));
}

}  // namespace tovix::mascot
