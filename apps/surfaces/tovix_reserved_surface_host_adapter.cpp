#include "apps/surfaces/tovix_reserved_surface_host_adapter.h"

#include <algorithm>
#include <cmath>

#include "apps/surface_layout/tovix_surface_projection_scope.h"
#include "apps/surfaces/reserved_surface_records.h"
#include "apps/surfaces/tovix_reserved_surface_registry.h"

namespace tovix::apps {

namespace {

namespace records = reserved_surface_records;

using Verb = TovixReservedSurfaceVerb;
using Props = TovixReservedSurfaceRuntimeAdapter::Props;

// Every app's speech sits in the speech surface under this one key.
constexpr const char* kSpeechKey = "tovix.speech";

std::optional<std::string> stringProp(const Props& props, std::string_view key) {
  const auto value = props.find(key);
  if (value == props.end()) return std::nullopt;
  if (const auto text = value->second.stringValue()) return std::string(*text);
  return std::nullopt;
}

std::optional<double> numberProp(const Props& props, std::string_view key) {
  const auto value = props.find(key);
  return value == props.end() ? std::nullopt : value->second.doubleValue();
}

mascot::MascotSpeechRequest::Mode speechMode(const std::optional<std::string>& text) {
  using Mode = mascot::MascotSpeechRequest::Mode;
  if (text == "interrupt") return Mode::interrupt;
  if (text == "exclusive") return Mode::exclusive;
  return Mode::background;
}

}  // namespace

TovixReservedSurfaceAdapterFactory TovixReservedSurfaceHostAdapter::factory(const platform::Clock& clock,
                                                                            platform::Executor& mainLoop,
                                                                            TovixSurfaceRequestStore::MakeId makeId) {
  return [&clock, &mainLoop, makeId = std::move(makeId)](
             Arguments arguments) -> std::shared_ptr<TovixReservedSurfaceRuntimeAdapter> {
    return std::make_shared<TovixReservedSurfaceHostAdapter>(std::move(arguments), clock, mainLoop, makeId);
  };
}

TovixReservedSurfaceHostAdapter::TovixReservedSurfaceHostAdapter(Arguments arguments, const platform::Clock& clock,
                                                                 platform::Executor& mainLoop,
                                                                 TovixSurfaceRequestStore::MakeId makeId)
    : arguments_(std::move(arguments)), clock_(clock), mainLoop_(mainLoop), store_(clock, std::move(makeId)) {}

TovixReservedSurfaceHostAdapter::~TovixReservedSurfaceHostAdapter() {
  for (const auto& [identity, task] : ttlTasks_) task.cancel();
}

bool TovixReservedSurfaceHostAdapter::reserves(const std::string& surfaceId) const {
  return TovixReservedSurfaceRegistry::definition(surfaceId) != nullptr;
}

std::optional<std::string> TovixReservedSurfaceHostAdapter::show(const std::string& surfaceId, const Props& props,
                                                                 std::optional<double> ttlSeconds,
                                                                 const std::optional<std::string>& dedupeKey) {
  return mount(Verb::show, surfaceId, props, ttlSeconds, dedupeKey);
}

std::optional<std::string> TovixReservedSurfaceHostAdapter::spawn(const std::string& surfaceId, const Props& props,
                                                                  std::optional<double> ttlSeconds,
                                                                  const std::optional<std::string>& dedupeKey) {
  return mount(Verb::spawn, surfaceId, props, ttlSeconds, dedupeKey);
}

std::optional<std::string> TovixReservedSurfaceHostAdapter::mount(Verb verb, const std::string& surfaceId,
                                                                  const Props& props,
                                                                  std::optional<double> ttlSeconds,
                                                                  const std::optional<std::string>& dedupeKey) {
  sequence_.check();
  const auto* definition = TovixReservedSurfaceRegistry::definition(surfaceId);
  if (!definition) return std::nullopt;
  const bool spawning = verb == Verb::spawn;
  if (!validate(*definition, verb, props, ttlSeconds, dedupeKey, spawning ? "surface.spawn" : "surface.show")) {
    return std::nullopt;
  }
  const auto resolvedTTL = ttlSeconds ? ttlSeconds : definition->defaultTTL;
  TovixSurfaceRequestStore::Submission submission{props, dedupeKey, ttlSeconds, resolvedTTL};
  const auto mutation = spawning ? store_.spawn(arguments_.appId, surfaceId, std::move(submission))
                                 : store_.show(arguments_.appId, surfaceId, std::move(submission));
  for (const auto& displaced : mutation.displaced) unmount(displaced, TovixSurfaceDismissReason::replaced);
  const auto& request = mutation.request;
  if (mutation.inserted) records::requestAccepted(request, *definition, spawning ? "spawn" : "show");

  auto projection = project(*definition, {request.identity, request.presentationId}, props, resolvedTTL, dedupeKey);
  if (!projection) {
    records::projectionFailed(request, *definition);
    store_.remove(request.identity);
    // A slot shown before loses its earlier display too.
    unmount(request, TovixSurfaceDismissReason::presentationFailed);
    return std::nullopt;
  }
  replaceProjection(request.identity, std::move(*projection));
  records::projected(request, *definition, spawning ? "spawn" : mutation.inserted ? "show" : "update");
  scheduleTTL(request.identity, resolvedTTL);
  return request.identity.appTarget();
}

std::optional<std::string> TovixReservedSurfaceHostAdapter::update(const std::string& id, const Props& props) {
  sequence_.check();
  const auto identity = resolveIdentity(id);
  const auto* request = identity ? store_.request(*identity) : nullptr;
  const auto current = identity ? projections_.find(*identity) : projections_.end();
  if (!request || current == projections_.end()) {
    emitUnknownTarget(id, "update");
    return std::nullopt;
  }
  const auto previous = current->second;
  const auto& definition = *previous.definition;
  if (!validate(definition, Verb::update, props, previous.ttlSeconds, previous.dedupeKey, "surface.update")) {
    return std::nullopt;
  }
  // The surface still expires when it was set to at its show or spawn.
  auto ttlSeconds = previous.ttlSeconds;
  if (const auto expiry = expiresAt_.find(*identity); expiry != expiresAt_.end()) {
    ttlSeconds = std::max(0.01, expiry->second - clock_.now());
  }
  auto projection =
      project(definition, {*identity, request->presentationId}, props, ttlSeconds, previous.dedupeKey);
  if (!projection) {
    records::projectionFailed(*request, definition);
    return std::nullopt;
  }
  replaceProjection(*identity, std::move(*projection));
  store_.update(*identity, props);
  records::projected(*request, definition, "update");
  return identity->appTarget();
}

bool TovixReservedSurfaceHostAdapter::owns(const std::string& id) const { return resolveIdentity(id).has_value(); }

std::optional<TovixSurfaceIdentity> TovixReservedSurfaceHostAdapter::resolveIdentity(const std::string& id) const {
  sequence_.check();
  if (!reserves(id)) return store_.identity(arguments_.appId, id);
  auto slot = TovixSurfaceIdentity::slot(arguments_.appId, id);
  if (!store_.request(slot)) return std::nullopt;
  return slot;
}

std::optional<std::string> TovixReservedSurfaceHostAdapter::dismissAtAppRequest(const TovixSurfaceIdentity& identity) {
  return dismiss(identity, TovixSurfaceDismissReason::appRequest);
}

std::optional<std::string> TovixReservedSurfaceHostAdapter::dismiss(const TovixSurfaceIdentity& identity,
                                                                    TovixSurfaceDismissReason reason) {
  sequence_.check();
  const auto removed = store_.remove(identity);
  if (!removed) return std::nullopt;
  unmount(*removed, reason);
  return identity.appTarget();
}

void TovixReservedSurfaceHostAdapter::emitUnknownTarget(const std::string& id, const std::string& operation) {
  records::inactiveTarget(arguments_.appId, id, operation);
}

void TovixReservedSurfaceHostAdapter::clear() {
  sequence_.check();
  for (const auto& request : store_.removeAll(arguments_.appId))
    unmount(request, TovixSurfaceDismissReason::appCleared);
}

bool TovixReservedSurfaceHostAdapter::validate(const TovixReservedSurfaceDefinition& definition, Verb verb,
                                               const Props& props, std::optional<double> ttlSeconds,
                                               const std::optional<std::string>& dedupeKey, const char* method) {
  // A malformed request is reported as invalid even when it is not permitted either.
  if (auto failure = definition.requestValidationFailure(verb, props, ttlSeconds, dedupeKey)) {
    arguments_.invalid(definition.capability, method, failure);
    return false;
  }
  if (!arguments_.hasCapability(definition.capability)) {
    arguments_.deny(definition.capability, method, std::string(rawValue(definition.id)));
    return false;
  }
  return true;
}

std::optional<TovixReservedSurfaceHostAdapter::Projection> TovixReservedSurfaceHostAdapter::project(
    const TovixReservedSurfaceDefinition& definition, const TovixSurfaceLifecycleIdentity& lifecycle,
    const Props& props, std::optional<double> ttlSeconds, const std::optional<std::string>& dedupeKey) {
  return TovixSurfaceProjectionScope::withValue(lifecycle, [&]() -> std::optional<Projection> {
    Projection projection{&definition, std::nullopt, ttlSeconds, dedupeKey};
    switch (definition.id) {
      case TovixReservedSurfaceID::speech:
        if (!projectSpeech(props, ttlSeconds)) return std::nullopt;
        break;
      case TovixReservedSurfaceID::toast:
        projection.backendToastID = projectToast(props, ttlSeconds, dedupeKey);
        if (!projection.backendToastID) return std::nullopt;
        break;
      case TovixReservedSurfaceID::status: projectStatus(props); break;
    }
    return projection;
  });
}

bool TovixReservedSurfaceHostAdapter::projectSpeech(const Props& props, std::optional<double> ttlSeconds) {
  const auto text = stringProp(props, "text");
  const auto& speak = arguments_.context.mascot.speech;
  if (!text || !speak) return false;
  std::optional<mascot::MascotBehaviorFamily> linkedBehavior;
  if (const auto behavior = stringProp(props, "behavior")) {
    linkedBehavior = mascot::mascotBehaviorFamilyFromRawValue(*behavior);
  }
  const auto typing = props.find("typing");
  speak({
      .text = *text,
      .priority = numberProp(props, "priority").value_or(50),
      .mode = speechMode(stringProp(props, "mode")),
      .ttlSeconds = ttlSeconds,
      .typing = typing != props.end() && typing->second.boolValue().value_or(false),
      .linkedBehavior = linkedBehavior,
      .dedupeKey = std::string("app:") + kSpeechKey,
  });
  return true;
}

std::optional<platform::Uuid> TovixReservedSurfaceHostAdapter::projectToast(
    const Props& props, std::optional<double> ttlSeconds, const std::optional<std::string>& dedupeKey) {
  const auto title = stringProp(props, "title");
  const auto& showToast = arguments_.context.notifications.showToastHandler;
  if (!title || !ttlSeconds || !showToast) return std::nullopt;
  return showToast({
      .title = *title,
      .body = stringProp(props, "body"),
      .category = control::NotificationCategory::system,
      .sessionId = std::nullopt,
      .durationSeconds = *ttlSeconds,
      .dedupeKey = dedupeKey,
  });
}

void TovixReservedSurfaceHostAdapter::projectStatus(const Props& props) {
  auto progress = numberProp(props, "progress");
  if (progress) progress = std::isnan(*progress) ? 0.0 : std::clamp(*progress, 0.0, 1.0);
  if (!arguments_.context.display.publish) return;
  arguments_.context.display.publish({
      .title = stringProp(props, "title").value_or(""),
      .subtitle = stringProp(props, "subtitle"),
      .value = stringProp(props, "value"),
      .progress = progress,
      .icon = stringProp(props, "icon"),
      .priority = 50,
      .expiresAt = std::nullopt,
      .updatedAt = clock_.now(),
      .countdown = std::nullopt,
      .lifecycleIdentity = std::nullopt,
  });
}

void TovixReservedSurfaceHostAdapter::replaceProjection(const TovixSurfaceIdentity& identity, Projection projection) {
  const auto replaced = projections_.find(identity);
  if (replaced != projections_.end()) {
    const auto oldToast = replaced->second.backendToastID;
    const auto& dismissToast = arguments_.context.notifications.dismissToastHandler;
    if (oldToast && projection.backendToastID != oldToast && dismissToast) dismissToast(*oldToast);
  }
  projections_.insert_or_assign(identity, std::move(projection));
}

void TovixReservedSurfaceHostAdapter::closeProjection(const TovixSurfaceRequest& request) {
  auto node = projections_.extract(request.identity);
  if (node.empty()) return;
  const auto& projection = node.mapped();
  const auto& context = arguments_.context;
  switch (projection.definition->id) {
    case TovixReservedSurfaceID::speech:
      if (context.mascot.clearSpeechByKey) context.mascot.clearSpeechByKey(kSpeechKey, MascotBehaviorScope::app());
      break;
    case TovixReservedSurfaceID::toast:
      if (projection.backendToastID && context.notifications.dismissToastHandler) {
        context.notifications.dismissToastHandler(*projection.backendToastID);
      }
      break;
    case TovixReservedSurfaceID::status:
      if (context.display.clear) context.display.clear();
      break;
  }
  records::projectionClosed(request, *projection.definition);
}

void TovixReservedSurfaceHostAdapter::unmount(const TovixSurfaceRequest& request, TovixSurfaceDismissReason reason) {
  records::dismissRequested(request, reason);
  closeProjection(request);
  cancelTTL(request.identity);
}

void TovixReservedSurfaceHostAdapter::scheduleTTL(const TovixSurfaceIdentity& identity,
                                                  std::optional<double> ttlSeconds) {
  cancelTTL(identity);
  // The reserved surfaces' rules admit only finite times to live.
  if (!ttlSeconds || !(*ttlSeconds > 0)) return;
  expiresAt_[identity] = clock_.now() + *ttlSeconds;
  ttlTasks_[identity] = mainLoop_.postAfter(*ttlSeconds, [this, entry = lifetime_.entry(), identity] {
    if (entry.enter()) dismiss(identity, TovixSurfaceDismissReason::expired);
  });
}

void TovixReservedSurfaceHostAdapter::cancelTTL(const TovixSurfaceIdentity& identity) {
  expiresAt_.erase(identity);
  const auto task = ttlTasks_.find(identity);
  if (task == ttlTasks_.end()) return;
  task->second.cancel();
  ttlTasks_.erase(task);
}

}  // namespace tovix::apps
