#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/serial_queue.h"

namespace tovix::diagnostics {

// One field value of a breadcrumb, written as its description: Booleans as
// true or false, numbers in decimal, text as it is.
class BreadcrumbValue {
 public:
  BreadcrumbValue(bool value) : storage_(value) {}
  BreadcrumbValue(int value) : storage_(std::int64_t{value}) {}
  BreadcrumbValue(std::int64_t value) : storage_(value) {}
  BreadcrumbValue(double value) : storage_(value) {}
  BreadcrumbValue(const char* value) : storage_(std::string(value)) {}
  BreadcrumbValue(std::string value) : storage_(std::move(value)) {}

  std::string description() const;

 private:
  std::variant<bool, std::int64_t, double, std::string> storage_;
};

// A plain-text trail of the key moments of the program's life. Every mark is
// printed to standard output ("[diagnostic] " first) and appended to
// diagnostics/breadcrumbs.log in the application's data folder, which keeps
// one older generation (breadcrumbs.log.1) once it passes 2 MiB.
//
// A line is the time (ISO 8601 with milliseconds, UTC), the event name and
// the fields sorted by key as key=value. Values under sensitive keys are
// redacted, credentials in text are removed, and line feeds, control
// characters and backslashes are escaped, so a value can never start a line
// of its own. Both files are owner-only (0600), in a 0700 folder.
//
// mark() may be called from any thread; it never waits for the file.
class DiagnosticBreadcrumbs {
 public:
  using Fields = std::map<std::string, BreadcrumbValue, std::less<>>;

  static constexpr std::uint64_t kMaxFileBytes = 2'097'152;

  // Files are written on a serial queue over `pool`.
  DiagnosticBreadcrumbs(const std::filesystem::path& appDataFolder, const platform::Clock& clock,
                        platform::WorkQueue& pool);
  DiagnosticBreadcrumbs(const DiagnosticBreadcrumbs&) = delete;
  DiagnosticBreadcrumbs& operator=(const DiagnosticBreadcrumbs&) = delete;

  const std::filesystem::path& logURL() const { return logURL_; }

  void mark(std::string_view event, const Fields& fields = {});

 private:
  static void append(const std::filesystem::path& file, const std::string& line);

  std::filesystem::path logURL_;
  const platform::Clock& clock_;
  platform::SerialQueue queue_;
};

}  // namespace tovix::diagnostics
