#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/surfaces/tovix_surface_request.h"
#include "platform/clock.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// The book of the surface requests that are mounted now, one per identity:
// show keeps one request per (app, surface id) and updates it in place, spawn
// adds a fresh instance each time, and a dedupe key displaces the app's other
// requests that carry it. Every show, spawn and update writes one developer
// timeline record (source "surface-request-store"). It decides nothing about
// what is drawn. Main thread only.
class TovixSurfaceRequestStore {
 public:
  // Makes presentation and instance ids: a random UUID text by default.
  using MakeId = std::function<std::string()>;
  using MountedSurfaces = std::unordered_map<TovixSurfaceIdentity, TovixSurfaceRequest>;

  // What a show or spawn asks for.
  struct Submission {
    agents::AnyCodable::Map props;
    std::optional<std::string> dedupeKey;
    std::optional<double> requestedTTLSeconds;
    std::optional<double> resolvedTTLSeconds;
  };

  explicit TovixSurfaceRequestStore(const platform::Clock& clock, MakeId makeId = {});

  TovixSurfaceStoreMutation show(const std::string& appId, const std::string& surfaceId, Submission submission);
  TovixSurfaceStoreMutation spawn(const std::string& appId, const std::string& surfaceId, Submission submission);
  // New props for a mounted request; none (and no record) when it is not mounted.
  std::optional<TovixSurfaceRequest> update(const TovixSurfaceIdentity& identity, agents::AnyCodable::Map props);

  // Removes the app's requests that carry `dedupeKey`, all but `excluding`.
  std::vector<TovixSurfaceRequest> remove(const std::string& appId, const std::string& dedupeKey,
                                          const std::optional<TovixSurfaceIdentity>& excluding = std::nullopt);
  // Removes every request of the app, slots and instances.
  std::vector<TovixSurfaceRequest> removeAll(const std::string& appId);
  // Removes one request; none when it is not mounted.
  std::optional<TovixSurfaceRequest> remove(const TovixSurfaceIdentity& identity);

  // The mounted request, or nullptr; valid until the store next changes.
  const TovixSurfaceRequest* request(const TovixSurfaceIdentity& identity) const;
  // The mounted instance of the app with that instance id; slots never match.
  std::optional<TovixSurfaceIdentity> identity(const std::string& appId, const std::string& instanceId) const;
  std::set<std::string> mountedAppIds() const;
  const MountedSurfaces& mountedSurfaces() const { return mountedSurfaces_; }

 private:
  std::vector<TovixSurfaceRequest> removeWhere(const std::function<bool(const TovixSurfaceRequest&)>& matches);
  TovixSurfaceRequest& mountNew(const TovixSurfaceIdentity& identity, Submission submission);
  void recordMutation(const TovixSurfaceStoreMutation& mutation, const char* word);

  const platform::Clock& clock_;
  MakeId makeId_;
  MountedSurfaces mountedSurfaces_;
  platform::SequenceChecker sequence_{"TovixSurfaceRequestStore"};
};

}  // namespace tovix::apps
