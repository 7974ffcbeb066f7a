#include "diagnostics/tovix_developer_timeline.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <stdexcept>

#include "platform/json_dates.h"
#include "platform/thread_pool.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {
namespace {

thread_local TovixDeveloperTimeline* scopedWriter = nullptr;

bool isSensitive(const std::string& key) {
  static constexpr std::array<std::string_view, 15> kNames{
      "authorization", "body",          "clipboard",  "cookie",     "input",
      "password",      "prompt",        "request_body", "response_body", "secret",
      "shell_command", "text_input",    "tool_input", "tool_response", "url"};
  std::string lower = key;
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (std::ranges::find(kNames, lower) != kNames.end()) return true;
  for (std::string_view part : {"token", "password", "secret"}) {
    if (lower.find(part) != std::string::npos) return true;
  }
  return lower.ends_with("path") || lower.ends_with("url");
}

TovixTimelineValue sanitizeNested(const TovixTimelineValue& value);

TovixTimelineValue::Object sanitized(const TovixTimelineValue::Object& details) {
  TovixTimelineValue::Object result;
  for (const auto& [key, value] : details) {
    result.emplace(key, isSensitive(key) ? TovixTimelineValue("[redacted]") : sanitizeNested(value));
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

void append(const std::filesystem::path& file, const std::string& line) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  std::size_t written = 0;
  while (written < line.size()) {
    const auto n = ::write(fd, line.data() + written, line.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  ::fchmod(fd, 0600);
  ::close(fd);
}

}  // namespace

struct TovixDeveloperTimeline::Writer {
  Configuration configuration;
  std::string runId;
  double originUptime = 0;
  std::int64_t sequence = 0;

  struct Record {
    TovixTimelineEventName name;
    TovixTimelineEvent event;
    std::string eventId;
    std::string traceId;
  };

  void write(const Record& queued) {
    const auto& event = queued.event;
    const platform::Date date = event.timestamp.value_or(configuration.now());
    ++sequence;
    const double elapsed = (configuration.uptime() - originUptime) * 1000.0;

    nlohmann::json record = nlohmann::json::object();
    auto put = [&](const char* key, const std::optional<std::string>& value) {
      if (value) record[key] = *value;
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
    if (event.context) {
      put("operation_id", event.context->operationId);
      put("parent_event_id", event.context->parentEventId);
    }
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
    if (configuration.printsToStandardOutput) {
      const auto echo = "[TovixDeveloperTimeline] " + line + "\n";
      std::fwrite(echo.data(), 1, echo.size(), stdout);
      std::fflush(stdout);
    }
    const auto file = configuration.fileURL.value_or(configuration.directory / ("timeline-" + utcDay(date) + ".jsonl"));
    append(file, line + "\n");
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
  TovixTimelineEmission emission;
  emission.eventId = configuration.makeID();
  emission.traceId = event.context && event.context->traceId ? *event.context->traceId : configuration.makeID();
  if (!configuration.enabled) return emission;
  if (event.level == TovixTimelineLevel::diagnostic && !configuration.recordsDiagnosticEvents) return emission;
  queue_.post([writer = writer_, record = Writer::Record{name, std::move(event), emission.eventId, emission.traceId}] {
    writer->write(record);
  });
  return emission;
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
    return Configuration::runtimeDefault(std::move(directory), [](const std::string& name) -> std::optional<std::string> {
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

}  // namespace tovix::diagnostics
