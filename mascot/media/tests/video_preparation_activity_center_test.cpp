#include "mascot/media/video_preparation_activity_center.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovix::mascot {
namespace {

using Progress = VideoPreparationProgress;
using platform::Uuid;

const Uuid kActivation = Uuid::fromBytes({1});
const Uuid kOther = Uuid::fromBytes({2});

TEST(VideoPreparationActivityCenter, ShowsTheLoaderOnlyOnceAMatchingReportNeedsADownload) {
  struct Report {
    Uuid id;
    std::string key;
    Progress progress;
  };
  struct Case {
    const char* name;
    std::optional<std::string> key;  // given to beginActivation
    std::vector<Report> reports;
    bool shows;
    std::optional<Progress> progress;
  };
  const std::vector<Case> cases = {
      {"no report yet", "k", {}, false, Progress::checkingCache()},
      {"cache hit", "k", {{kActivation, "k", Progress::ready(true)}}, false, Progress::ready(true)},
      {"queued", "k", {{kActivation, "k", Progress::queued()}}, true, Progress::queued()},
      {"downloading without a total", "k", {{kActivation, "k", Progress::downloading(0, std::nullopt)}}, true,
       Progress::downloading(0, std::nullopt)},
      {"validating", "k", {{kActivation, "k", Progress::validating()}}, true, Progress::validating()},
      {"preparing playback", "k", {{kActivation, "k", Progress::preparingPlayback()}}, true,
       Progress::preparingPlayback()},
      {"ready after a download", "k", {{kActivation, "k", Progress::ready(false)}}, true, Progress::ready(false)},
      {"failed alone", "k", {{kActivation, "k", Progress::failed()}}, false, Progress::failed()},
      {"checking the cache", "k", {{kActivation, "k", Progress::checkingCache()}}, false, Progress::checkingCache()},
      {"queued then a cache hit stays due",
       "k",
       {{kActivation, "k", Progress::queued()}, {kActivation, "k", Progress::ready(true)}},
       true,
       Progress::ready(true)},
      {"failed after downloading stays due",
       "k",
       {{kActivation, "k", Progress::downloading(5, 10)}, {kActivation, "k", Progress::failed()}},
       true,
       Progress::failed()},
      {"another activation's report", "k", {{kOther, "k", Progress::queued()}}, false, Progress::checkingCache()},
      {"another key's report", "k", {{kActivation, "K", Progress::queued()}}, false, Progress::checkingCache()},
      {"begun without a key", std::nullopt, {{kActivation, "", Progress::queued()}}, false,
       Progress::checkingCache()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VideoPreparationActivityCenter center;
    center.beginActivation(kActivation, "Pip", c.key);
    for (const auto& report : c.reports) center.reportActivation(report.id, report.key, report.progress);
    EXPECT_EQ(center.shouldPresentActivationLoader(kActivation), c.shows);
    EXPECT_FALSE(center.shouldPresentActivationLoader(kOther));
    EXPECT_EQ(center.activationProgress(), c.progress);
  }
}

TEST(VideoPreparationActivityCenter, ReportsBeforeAnyActivationAreIgnored) {
  VideoPreparationActivityCenter center;
  center.reportActivation(kActivation, "k", Progress::queued());
  EXPECT_EQ(center.activationProgress(), std::nullopt);
  EXPECT_FALSE(center.activationRequiredDownload());
  EXPECT_FALSE(center.shouldPresentActivationLoader(kActivation));
}

TEST(VideoPreparationActivityCenter, FinishingClearsOnlyTheTrackedOrAnyActivation) {
  VideoPreparationActivityCenter center;
  center.beginActivation(kActivation, "Pip", "k");
  center.reportActivation(kActivation, "k", Progress::queued());

  center.finishActivation(kOther);
  EXPECT_TRUE(center.shouldPresentActivationLoader(kActivation));

  center.finishActivation(kActivation);
  EXPECT_FALSE(center.shouldPresentActivationLoader(kActivation));
  EXPECT_EQ(center.activationId(), std::nullopt);
  EXPECT_EQ(center.activationName(), std::nullopt);
  EXPECT_EQ(center.activationKey(), std::nullopt);
  EXPECT_EQ(center.activationProgress(), std::nullopt);
  EXPECT_FALSE(center.activationRequiredDownload());

  center.beginActivation(kOther, "Bo", "k2");
  center.finishActivation(std::nullopt);
  EXPECT_EQ(center.activationId(), std::nullopt);
}

TEST(VideoPreparationActivityCenter, ANewActivationReplacesTheOldOneAndItsStaleReports) {
  VideoPreparationActivityCenter center;
  center.beginActivation(kActivation, "Pip", "k");
  center.reportActivation(kActivation, "k", Progress::queued());
  center.beginActivation(kOther, "Bo", "k2");

  EXPECT_FALSE(center.activationRequiredDownload());
  EXPECT_EQ(center.activationProgress(), Progress::checkingCache());
  center.reportActivation(kActivation, "k", Progress::downloading(1, 2));
  center.reportActivation(kActivation, "k2", Progress::downloading(1, 2));
  EXPECT_EQ(center.activationProgress(), Progress::checkingCache());
  EXPECT_FALSE(center.shouldPresentActivationLoader(kOther));
  EXPECT_FALSE(center.shouldPresentActivationLoader(kActivation));
}

TEST(VideoPreparationActivityCenter, EachFieldSignalsOnlyItsOwnRealChanges) {
  VideoPreparationActivityCenter center;
  std::vector<std::string> changes;
  auto note = [&](std::string name) { return [&changes, name](const auto&) { changes.push_back(name); }; };
  std::vector<platform::ScopedConnection> connections;
  connections.emplace_back(center.activationIdField().observe(note("id")));
  connections.emplace_back(center.activationNameField().observe(note("name")));
  connections.emplace_back(center.activationKeyField().observe(note("key")));
  connections.emplace_back(center.activationProgressField().observe(note("progress")));
  connections.emplace_back(center.activationRequiredDownloadField().observe(note("download")));

  center.beginActivation(kActivation, "Pip", "k");
  EXPECT_EQ(changes, (std::vector<std::string>{"id", "name", "key", "progress"}));

  changes.clear();
  center.reportActivation(kActivation, "k", Progress::queued());
  center.reportActivation(kActivation, "k", Progress::queued());
  center.reportActivation(kActivation, "k", Progress::downloading(1, 2));
  EXPECT_EQ(changes, (std::vector<std::string>{"progress", "download", "progress"}));

  changes.clear();
  center.finishActivation(std::nullopt);
  EXPECT_EQ(changes, (std::vector<std::string>{"id", "name", "key", "progress", "download"}));
}

}  // namespace
}  // namespace tovix::mascot
