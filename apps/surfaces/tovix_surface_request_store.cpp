#include "apps/surfaces/tovix_surface_request_store.h"

#include "apps/surfaces/surface_timeline_ids.h"
#include "diagnostics/tovix_developer_timeline.h"
#include "platform/uuid.h"

namespace tovix::apps {

namespace {

using diagnostics::TovixTimelineValue;

constexpr const char* kRequestStoreSource = "surface-request-store";

TovixTimelineValue::Strings propKeys(const agents::AnyCodable::Map& props) {
  TovixTimelineValue::Strings keys;
  for (const auto& [key, value] : props) keys.push_back(key);  // the map keeps them sorted
  return keys;
}

template <class T>
TovixTimelineValue valueOrNull(const std::optional<T>& value) {
  return value ? TovixTimelineValue(*value) : TovixTimelineValue(nullptr);
}

}  // namespace

TovixSurfaceRequestStore::TovixSurfaceRequestStore(const platform::Clock& clock, MakeId makeId)
    : clock_(clock), makeId_(makeId ? std::move(makeId) : [] { return platform::Uuid::random().text(); }) {}

TovixSurfaceStoreMutation TovixSurfaceRequestStore::show(const std::string& appId, const std::string& surfaceId,
                                                         Submission submission) {
  sequence_.check();
  const auto slot = TovixSurfaceIdentity::slot(appId, surfaceId);
  std::vector<TovixSurfaceRequest> displaced;
  if (submission.dedupeKey) displaced = remove(appId, *submission.dedupeKey, slot);
  const auto mounted = mountedSurfaces_.find(slot);
  if (mounted == mountedSurfaces_.end()) {
    TovixSurfaceStoreMutation mutation{mountNew(slot, std::move(submission)), std::move(displaced), true};
    recordMutation(mutation, "mount");
    return mutation;
  }
  auto& request = mounted->second;
  request.dedupeKey = std::move(submission.dedupeKey);
  request.props = std::move(submission.props);
  request.requestedTTLSeconds = submission.requestedTTLSeconds;
  request.resolvedTTLSeconds = submission.resolvedTTLSeconds;
  request.updatedAt = clock_.now();
  TovixSurfaceStoreMutation mutation{request, std::move(displaced), false};
  recordMutation(mutation, "update");
  return mutation;
}

TovixSurfaceStoreMutation TovixSurfaceRequestStore::spawn(const std::string& appId, const std::string& surfaceId,
                                                          Submission submission) {
  sequence_.check();
  const auto instance = TovixSurfaceIdentity::instance(appId, surfaceId, makeId_());
  std::vector<TovixSurfaceRequest> displaced;
  if (submission.dedupeKey) displaced = remove(appId, *submission.dedupeKey);
  TovixSurfaceStoreMutation mutation{mountNew(instance, std::move(submission)), std::move(displaced), true};
  recordMutation(mutation, "spawn");
  return mutation;
}

std::optional<TovixSurfaceRequest> TovixSurfaceRequestStore::update(const TovixSurfaceIdentity& identity,
                                                                   agents::AnyCodable::Map props) {
  sequence_.check();
  const auto mounted = mountedSurfaces_.find(identity);
  if (mounted == mountedSurfaces_.end()) return std::nullopt;
  auto& request = mounted->second;
  request.props = std::move(props);
  request.updatedAt = clock_.now();

  diagnostics::TovixTimelineEvent event;
  event.outcome = diagnostics::TovixTimelineOutcome::success;
  stampSurfaceIds(event, identity, request.presentationId);
  event.details = {{"prop_keys", propKeys(request.props)}};
  diagnostics::emitTimelineEvent(kRequestStoreSource, "surface.updated", std::move(event));
  return request;
}

std::vector<TovixSurfaceRequest> TovixSurfaceRequestStore::remove(const std::string& appId,
                                                                 const std::string& dedupeKey,
                                                                 const std::optional<TovixSurfaceIdentity>& excluding) {
  sequence_.check();
  return removeWhere([&](const TovixSurfaceRequest& request) {
    return request.identity.appId() == appId && request.dedupeKey == dedupeKey && request.identity != excluding;
  });
}

std::vector<TovixSurfaceRequest> TovixSurfaceRequestStore::removeAll(const std::string& appId) {
  sequence_.check();
  return removeWhere([&](const TovixSurfaceRequest& request) { return request.identity.appId() == appId; });
}

std::optional<TovixSurfaceRequest> TovixSurfaceRequestStore::remove(const TovixSurfaceIdentity& identity) {
  sequence_.check();
  auto node = mountedSurfaces_.extract(identity);
  if (node.empty()) return std::nullopt;
  return std::move(node.mapped());
}

const TovixSurfaceRequest* TovixSurfaceRequestStore::request(const TovixSurfaceIdentity& identity) const {
  sequence_.check();
  const auto mounted = mountedSurfaces_.find(identity);
  return mounted == mountedSurfaces_.end() ? nullptr : &mounted->second;
}

std::optional<TovixSurfaceIdentity> TovixSurfaceRequestStore::identity(const std::string& appId,
                                                                       const std::string& instanceId) const {
  sequence_.check();
  for (const auto& [identity, request] : mountedSurfaces_) {
    if (identity.appId() == appId && identity.instanceId() == instanceId) return identity;
  }
  return std::nullopt;
}

std::set<std::string> TovixSurfaceRequestStore::mountedAppIds() const {
  sequence_.check();
  std::set<std::string> appIds;
  for (const auto& [identity, request] : mountedSurfaces_) appIds.insert(identity.appId());
  return appIds;
}

std::vector<TovixSurfaceRequest> TovixSurfaceRequestStore::removeWhere(
    const std::function<bool(const TovixSurfaceRequest&)>& matches) {
  std::vector<TovixSurfaceRequest> removed;
  for (auto entry = mountedSurfaces_.begin(); entry != mountedSurfaces_.end();) {
    if (matches(entry->second)) {
      removed.push_back(std::move(entry->second));
      entry = mountedSurfaces_.erase(entry);
    } else {
      ++entry;
    }
  }
  return removed;
}

TovixSurfaceRequest& TovixSurfaceRequestStore::mountNew(const TovixSurfaceIdentity& identity, Submission submission) {
  const auto now = clock_.now();
  TovixSurfaceRequest request{
      .identity = identity,
      .presentationId = makeId_(),
      .dedupeKey = std::move(submission.dedupeKey),
      .props = std::move(submission.props),
      .requestedTTLSeconds = submission.requestedTTLSeconds,
      .resolvedTTLSeconds = submission.resolvedTTLSeconds,
      .mountedAt = now,
      .updatedAt = now,
  };
  return mountedSurfaces_.insert_or_assign(identity, std::move(request)).first->second;
}

void TovixSurfaceRequestStore::recordMutation(const TovixSurfaceStoreMutation& mutation, const char* word) {
  const auto& request = mutation.request;
  diagnostics::TovixTimelineEvent event;
  if (!mutation.inserted) event.outcome = diagnostics::TovixTimelineOutcome::success;
  stampSurfaceIds(event, request.identity, request.presentationId);
  event.details = {
      {"mutation", word},
      {"dedupe_key", valueOrNull(request.dedupeKey)},
      {"prop_keys", propKeys(request.props)},
      {"displaced_count", static_cast<std::int64_t>(mutation.displaced.size())},
      {"requested_ttl_seconds", valueOrNull(request.requestedTTLSeconds)},
      {"resolved_ttl_seconds", valueOrNull(request.resolvedTTLSeconds)},
  };
  diagnostics::emitTimelineEvent(kRequestStoreSource, mutation.inserted ? "surface.requested" : "surface.updated",
                                 std::move(event));
}

}  // namespace tovix::apps
