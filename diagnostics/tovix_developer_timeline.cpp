#include "diagnostics/tovix_developer_timeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <future>
#include <stdexcept>

#include "diagnostics/diagnostic_files.h"
#include "diagnostics/secret_redaction.h"
#include "diagnostics/tovix_timeline_scope.h"
#include "platform/json_dates.h"
#include "platform/log.h"
#include "platform/thread_pool.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {
namespace {

thread_local TovixDeveloperTimeline* scopedWriter = nullptr;

constexpr double kSecondsPerDay = 86'400;

TovixTimelineValue sanitizeNested(const TovixTimelineValue& value);

TovixTimelineValue::Object sanitized(const TovixTimelineValue::Object& details) {
  TovixTimelineValue::Object result;
  for (const auto& [key, value] : details) {
    result.emplace(key, isSensitiveKey(key) || isCredentialKey(key) ? TovixTimelineValue(std::string(kRedacted))
                                                                    : sanitizeNested(value));
  }
  return result;
}

TovixTimelineValue sanitizeNested(const TovixTimelineValue& value) {
  if (const auto* array = std::get_if<TovixTimelineValue::Array>(&value.storage())) {
    TovixTimelineValue::Array result;
    for (const auto& element : *array) result.push_back(sanitizeNested(element));
    return result;
  }
  if (const auto* object = std::get_if<TovixTimelineValue::Object>(&value.storage())) return sanitized(*object);
  // Text under an innocent key may still quote a credential or a signed link.
  if (const auto* text = std::get_if<std::string>(&value.storage())) return redactSecrets(*text);
  if (const auto* texts = std::get_if<TovixTimelineValue::Strings>(&value.storage())) {
    TovixTimelineValue::Strings result;
    for (const auto& text : *texts) result.push_back(redactSecrets(text));
    return result;
  }
  return value;
}

bool isSerializable(const nlohmann::json& value) {
  if (value.is_number_float()) return std::isfinite(value.get<double>());
  if (value.is_structured()) {
    return std::ranges::all_of(value, [](const nlohmann::json& element) { return isSerializable(element); });
  }
  return true;
}

std::string utcDay(platform::Date date) {
  const auto seconds = static_cast<std::time_t>(std::floor(date));
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  std::array<char, 16> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d", &parts);
  return text.data();
}

// Compact, keys sorted at every level (the map of nlohmann::json sorts them),
// forward slashes escaped; slashes can only occur inside strings.
std::string serialize(const nlohmann::json& record) {
  const auto text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string escaped;
  escaped.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '/') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

struct TovixDeveloperTimeline::Writer {
  Configuration configuration;
  std::string runId;
  double originUptime = 0;
  std::int64_t sequence = 0;
  bool didPrune = false;

  struct Record {
    TovixTimelineEventName name;
    TovixTimelineEvent event;
    std::string eventId;
    std::string traceId;
    std::optional<std::string> parentEventId;
    std::optional<std::string> operationId;
  };

  void write(const Record& queued) {
    const auto& event = queued.event;
    const platform::Date date = event.timestamp.value_or(configuration.now());
    ++sequence;
    const double elapsed = (configuration.uptime() - originUptime) * 1000.0;

    nlohmann::json record = nlohmann::json::object();
    auto put = [&](const char* key, const std::optional<std::string>& value) {
      if (value) record[key] = redactSecrets(*value);
    };
    put("agent_session_id", event.agentSessionId);
    put("app_id", event.appId);
    record["details"] = nlohmann::json::object();
    for (const auto& [key, value] : sanitized(event.details)) record["details"][key] = value.toJson();
    if (event.durationMilliseconds) record["duration_ms"] = *event.durationMilliseconds;
    record["event"] = queued.name.rawValue;
    record["event_id"] = queued.eventId;
    put("from", event.from);
    record["level"] = std::string(rawValue(event.level));
    put("mascot_id", event.mascotId);
    record["monotonic_ms"] = elapsed < 1.0 ? std::int64_t{0} : static_cast<std::int64_t>(elapsed);
    put("operation_id", queued.operationId);
    put("parent_event_id", queued.parentEventId);
    if (event.outcome) record["outcome"] = std::string(rawValue(*event.outcome));
    put("playback_id", event.playbackId);
    put("reason", event.reason);
    put("request_id", event.requestId);
    record["run_id"] = runId;
    record["schema_version"] = 1;
    record["seq"] = sequence;
    record["source"] = event.source;
    put("surface_id", event.surfaceId);
    put("surface_instance_id", event.surfaceInstanceId);
    put("surface_presentation_id", event.surfacePresentationId);
    put("to", event.to);
    record["trace_id"] = queued.traceId;
    record["ts"] = platform::formatIso8601(date, platform::Iso8601Precision::milliseconds);

    if (!isSerializable(record)) return;
    const auto line = serialize(record);
    if (configuration.printsToStandardOutput) platform::outputLine("[TovixDeveloperTimeline] " + line);
    const auto file = configuration.fileURL.value_or(configuration.directory / ("timeline-" + utcDay(date) + ".jsonl"));
    if (!didPrune) {
      didPrune = true;
      diagnostic_files::pruneEntries(configuration.directory, "timeline-",
                                     date - configuration.retentionDays * kSecondsPerDay);
    }
    const auto bytes = line + "\n";
    if (configuration.maxFileBytes > 0 &&
        diagnostic_files::wouldExceed(file, bytes.size(), configuration.maxFileBytes)) {
      diagnostic_files::rotate(file, configuration.maxRotatedFiles);
    }
    diagnostic_files::appendPrivately(file, bytes);
  }
};

TovixDeveloperTimeline::Configuration TovixDeveloperTimeline::Configuration::runtimeDefault(
    std::filesystem::path directory, const platform::Paths::EnvironmentLookup& environment) {
  Configuration configuration;
  configuration.printsToStandardOutput = environment("TOVIX_DEVELOPER_TIMELINE_STDOUT") == "1";
  configuration.recordsDiagnosticEvents = environment("TOVIX_DEVELOPER_TIMELINE_DIAGNOSTIC") == "1";
  configuration.directory = std::move(directory);
  return configuration;
}

TovixDeveloperTimeline::TovixDeveloperTimeline(Configuration configuration)
    : writer_(std::make_shared<Writer>()),
      queue_("com.tovix.desktop.developer-timeline", platform::ThreadPool::background()) {
  if (!configuration.now) configuration.now = [] { return platform::SystemClock::shared().now(); };
  if (!configuration.uptime) configuration.uptime = [] { return platform::SystemClock::shared().uptime(); };
  if (!configuration.makeID) configuration.makeID = [] { return platform::Uuid::random().text(); };
  writer_->configuration = std::move(configuration);
  writer_->runId = writer_->configuration.makeID();
  writer_->originUptime = writer_->configuration.uptime();
}

TovixDeveloperTimeline::~TovixDeveloperTimeline() { flush(); }

const std::string& TovixDeveloperTimeline::runId() const { return writer_->runId; }

TovixTimelineEmission TovixDeveloperTimeline::emit(const TovixTimelineEventName& name, TovixTimelineEvent event) {
  const auto& configuration = writer_->configuration;
  const auto context = event.context ? event.context : TovixTimelineScope::context();
  TovixTimelineEmission emission;
  emission.eventId = configuration.makeID();
  emission.traceId = context && context->traceId ? *context->traceId : configuration.makeID();
  if (!records(event.level)) return emission;
  Writer::Record record{name,
                        std::move(event),
                        emission.eventId,
                        emission.traceId,
                        context ? context->parentEventId : std::nullopt,
                        context ? context->operationId : std::nullopt};
  queue_.post([writer = writer_, record = std::move(record)] { writer->write(record); });
  return emission;
}

bool TovixDeveloperTimeline::records(TovixTimelineLevel level) const {
  const auto& configuration = writer_->configuration;
  return configuration.enabled && (level != TovixTimelineLevel::diagnostic || configuration.recordsDiagnosticEvents);
}

void TovixDeveloperTimeline::flush() {
  if (!writer_->configuration.enabled) return;
  std::promise<void> done;
  auto written = done.get_future();
  queue_.post([&done] { done.set_value(); });
  written.wait();
}

TovixDeveloperTimeline& TovixDeveloperTimeline::runtimeShared() {
  static TovixDeveloperTimeline shared([] {
    std::filesystem::path directory;
    try {
      directory = platform::Paths::fromProcessEnvironment().appDataFolder();
    } catch (const std::runtime_error&) {
      // Without a home folder there is nowhere to write; the timeline is off anyway.
    }
    return Configuration::runtimeDefault(std::move(directory),
                                         [](const std::string& name) -> std::optional<std::string> {
                                           if (const char* value = std::getenv(name.c_str())) return std::string(value);
                                           return std::nullopt;
                                         });
  }());
  return shared;
}

TovixDeveloperTimeline& TovixDeveloperTimeline::current() { return scopedWriter ? *scopedWriter : runtimeShared(); }

TovixDeveloperTimeline::ScopedWriter::ScopedWriter(TovixDeveloperTimeline& writer) : previous_(scopedWriter) {
  scopedWriter = &writer;
}

TovixDeveloperTimeline::ScopedWriter::~ScopedWriter() { scopedWriter = previous_; }

TovixTimelineEmission emitTimelineEvent(const char* source, const char* name, TovixTimelineEvent event) {
  event.source = source;
  return TovixDeveloperTimeline::current().emit({name}, std::move(event));
}

}  // namespace tovix::diagnostics
