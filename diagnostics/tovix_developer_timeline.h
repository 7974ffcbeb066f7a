#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "diagnostics/tovix_timeline_context.h"
#include "diagnostics/tovix_timeline_level.h"
#include "diagnostics/tovix_timeline_value.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/serial_queue.h"

namespace tovix::diagnostics {

// Everything an event carries besides its name. Absent fields leave their key
// out of the record; no key is ever written as null.
struct TovixTimelineEvent {
  std::string source;
  // Absent: the context bound by TovixTimelineScope, else none (a new trace
  // without parent).
  std::optional<TovixTimelineContext> context;
  TovixTimelineLevel level = TovixTimelineLevel::core;
  std::optional<TovixTimelineOutcome> outcome;
  std::optional<std::string> reason;
  std::optional<std::string> appId;
  std::optional<std::string> surfaceId;
  std::optional<std::string> surfaceInstanceId;
  std::optional<std::string> surfacePresentationId;
  std::optional<std::string> mascotId;
  std::optional<std::string> agentSessionId;
  std::optional<std::string> requestId;
  std::optional<std::string> playbackId;
  std::optional<std::string> from;
  std::optional<std::string> to;
  std::optional<std::int64_t> durationMilliseconds;
  // Absent: the record is dated when the writing queue reaches it.
  std::optional<platform::Date> timestamp;
  TovixTimelineDetails details;
};

// The structured event log of developers: one JSON object per line in daily
// files "timeline-yyyyMMdd.jsonl" (UTC), each 0600, rotated past a size limit;
// the first record of an instance prunes files older than the retention.
// Records are built and written in emit order on a serial queue; emitting
// never blocks on file work and never fails. Sensitive detail keys are
// redacted, and credentials in any written text (secret_redaction.h).
class TovixDeveloperTimeline {
 public:
  struct Configuration {
    bool enabled = false;
    bool printsToStandardOutput = false;
    bool recordsDiagnosticEvents = false;
    std::filesystem::path directory;
    // One fixed file used instead of the daily files.
    std::optional<std::filesystem::path> fileURL;
    std::uint64_t maxFileBytes = 10'485'760;
    int maxRotatedFiles = 3;
    int retentionDays = 7;
    std::function<platform::Date()> now;
    std::function<double()> uptime;
    std::function<std::string()> makeID;

    // Switched off; the two environment flags turn on the echo and the
    // diagnostic level of a timeline that is enabled some other way.
    static Configuration runtimeDefault(std::filesystem::path directory,
                                        const platform::Paths::EnvironmentLookup& environment);
  };

  explicit TovixDeveloperTimeline(Configuration configuration);
  ~TovixDeveloperTimeline();
  TovixDeveloperTimeline(const TovixDeveloperTimeline&) = delete;
  TovixDeveloperTimeline& operator=(const TovixDeveloperTimeline&) = delete;

  const std::string& runId() const;

  TovixTimelineEmission emit(const TovixTimelineEventName& name, TovixTimelineEvent event);
  // Whether an event of `level` emitted now is written.
  bool records(TovixTimelineLevel level) const;

  // Returns once every record queued before the call has been written; at
  // once when the timeline is disabled.
  void flush();

  // The process-wide timeline, built once from the runtime default.
  static TovixDeveloperTimeline& runtimeShared();
  // The timeline bound on this thread by a ScopedWriter, else runtimeShared().
  static TovixDeveloperTimeline& current();

  // Directs the events emitted on this thread to `writer` while it lives.
  class ScopedWriter {
   public:
    explicit ScopedWriter(TovixDeveloperTimeline& writer);
    ~ScopedWriter();
    ScopedWriter(const ScopedWriter&) = delete;
    ScopedWriter& operator=(const ScopedWriter&) = delete;

   private:
    TovixDeveloperTimeline* previous_;
  };

 private:
  struct Writer;
  std::shared_ptr<Writer> writer_;
  platform::SerialQueue queue_;
};

// Emits `event` on the current timeline as coming from `source`.
TovixTimelineEmission emitTimelineEvent(const char* source, const char* name, TovixTimelineEvent event);

}  // namespace tovix::diagnostics
