#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "doctor/connection_doctor.h"
#include "doctor/testing/doctor_fakes.h"
#include "platform/testing/temp_folder.h"
#include "platform/thread_pool.h"

namespace tovix::doctor::testing {

// A connection doctor over a temporary home, fake server and HTTP client, a
// manual loop and a real background pool. Set the members before the first
// doctor() call.
class DoctorTestFixture : public ::testing::Test {
 protected:
  ConnectionDoctor& doctor() {
    if (!doctor_) doctor_.emplace(dependencies());
    return *doctor_;
  }

  // What a doctor over this fixture is built with, for tests that build more than one.
  ConnectionDoctor::Dependencies dependencies() {
    return ConnectionDoctor::Dependencies{
        .main = loop,
        .background = background,
        .clock = loop.clock(),
        .paths = paths,
        .appDefaults = *defaults,
        .server = server,
        .hookDiagnostics = ring,
        .http = *httpClient,
        .processes = processes,
        .installers = installers,
        .notices = notices,
        .isAppPaused = [this](const std::string& appId) { return paused.contains(appId); },
        .runningProcessNames = [] { return std::set<std::string>{"claude"}; }};
  }

  // Drives the loop until `task` has finished and gives its result.
  template <class T>
  T run(platform::Task<T> task) {
    platform::Outcome<T> outcome;
    bool done = false;
    platform::spawn(loop, std::move(task), [&](platform::Outcome<T> result) {
      outcome = std::move(result);
      done = true;
    });
    EXPECT_TRUE(driveUntil(loop, [&] { return done; }));
    return outcome.take();
  }

  platform::testing::TempFolder home;
  platform::Paths paths{home.path()};
  platform::ManualLoop loop;
  platform::ThreadPool background{2};
  std::unique_ptr<platform::Defaults> defaults = platform::Defaults::appSuite(paths, loop.clock());
  FakeDoctorServer server;
  FakeHttpClient http;
  // The doctor's HTTP client: `http` unless a test points it elsewhere.
  platform::HttpClient* httpClient = &http;
  platform::ProcessRunner processes;
  HookDiagnostics ring;
  DoctorInstallers installers;
  ConnectionDoctor::NoticeReading notices;
  std::set<std::string> paused;
  std::optional<ConnectionDoctor> doctor_;
};

}  // namespace tovix::doctor::testing
