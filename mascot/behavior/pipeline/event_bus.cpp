#include "mascot/behavior/pipeline/event_bus.h"

#include <algorithm>

#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::mascot {

namespace {

using diagnostics::TovixTimelineLevel;

std::optional<std::string> metadataValue(const MascotInput& input, const char* key) {
  const auto found = input.metadata.find(key);
  if (found == input.metadata.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> requestId(const MascotInput& input) {
  switch (input.stage) {
    case MascotInputStage::raw:
      return std::nullopt;
    case MascotInputStage::requested:
      return metadataValue(input, "id");
    case MascotInputStage::resolved:
    case MascotInputStage::canvas:
      return metadataValue(input, "resolved.frame.request_id");
  }
  return std::nullopt;
}

void record(const MascotInput& input) {
  auto& timeline = diagnostics::TovixDeveloperTimeline::current();
  const auto level =
      input.stage == MascotInputStage::requested ? TovixTimelineLevel::detail : TovixTimelineLevel::diagnostic;
  // Publications are many; a timeline that writes none of them costs nothing.
  if (!timeline.records(level)) return;
  diagnostics::TovixTimelineDetails details{{"stage", std::string(rawValue(input.stage))}, {"name", input.name}};
  if (input.value) {
    details["value"] = std::visit([](auto value) { return diagnostics::TovixTimelineValue(value); }, *input.value);
  }
  if (input.source) details["input_source"] = *input.source;
  if (!input.metadata.empty()) {
    diagnostics::TovixTimelineValue::Strings keys;
    for (const auto& [key, value] : input.metadata) keys.push_back(key);
    details["metadata_keys"] = std::move(keys);
  }
  timeline.emit(
      {"mascot.input.published"},
      {.source = "event-bus",
       .level = level,
       .outcome = diagnostics::TovixTimelineOutcome::success,
       .appId = input.appId ? input.appId : metadataValue(input, "resolved.frame.app_id"),
       .requestId = requestId(input),
       .timestamp = input.timestamp,
       .details = std::move(details)});
}

}  // namespace

void EventBus::publish(const MascotInput& input) {
  sequence_.check();
  record(input);
  struct Publishing {
    EventBus& bus;
    explicit Publishing(EventBus& bus) : bus(bus) { ++bus.publishing_; }
    ~Publishing() {
      if (--bus.publishing_ > 0 || !bus.hasRemoved_) return;
      std::erase_if(bus.inputHandlers_, [](const Entry& entry) { return entry.removed; });
      bus.hasRemoved_ = false;
    }
  } publishing(*this);
  const auto count = inputHandlers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto& entry = inputHandlers_[i];
    if (entry.removed) continue;
    const auto& handler = entry.handler;
    if (handler.stage && *handler.stage != input.stage) continue;
    if (handler.name && *handler.name != input.name) continue;
    handler.onInput(input);
  }
}

MascotInputSubscription EventBus::subscribe(std::optional<MascotInputStage> stage, std::optional<std::string> name,
                                            OnInput onInput) {
  const auto id = platform::Uuid::random();
  addHandler({id, stage, name, std::move(onInput)});
  return {id, stage, std::move(name)};
}

void EventBus::unsubscribe(const MascotInputSubscription& subscription) { removeHandlers(subscription.id); }

void EventBus::addHandler(InputHandler handler) {
  sequence_.check();
  inputHandlers_.push_back({std::move(handler)});
}

void EventBus::removeHandlers(const platform::Uuid& id) {
  sequence_.check();
  if (publishing_ == 0) {
    std::erase_if(inputHandlers_, [&](const Entry& entry) { return entry.handler.id == id; });
    return;
  }
  for (auto& entry : inputHandlers_) {
    if (entry.handler.id != id || entry.removed) continue;
    entry.removed = true;
    hasRemoved_ = true;
  }
}

void EventBus::setOnInteraction(OnInteraction onInteraction) {
  sequence_.check();
  onInteraction_ = std::move(onInteraction);
}

void EventBus::interactionSubmitted(const control::InteractionSubmission& submission) const {
  sequence_.check();
  if (onInteraction_) onInteraction_(submission);
}

}  // namespace tovix::mascot
