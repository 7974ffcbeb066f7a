#include "platform/secret_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/file_secret_store.h"
#include "platform/in_memory_secret_store.h"
#include "platform/libsecret_secret_store.h"
#include "platform/log.h"
#include "platform/testing/private_secret_service.h"
#include "platform/testing/temp_folder.h"
#include "platform/uuid.h"

namespace tovix::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::PrivateSecretService;
using testing::TempFolder;

// Lines logged while it lives.
class LoggedLines {
 public:
  LoggedLines() : capture_([this](LogStream, const std::string& line) { lines_.push_back(line); }) {}
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  LogCapture capture_;
};

mode_t modeOf(const std::filesystem::path& path) {
  struct stat info{};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void put(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

SecretRead found(std::string secret) { return {SecretStatus::ok, std::move(secret)}; }

MATCHER_P(IsRead, expected, "") { return arg.status == expected.status && arg.secret == expected.secret; }

const SecretRead kNotFound{SecretStatus::notFound, {}};
const SecretRead kError{SecretStatus::error, {}};

// What every store must do, run on each store that tests can make.
class SecretStoreContract : public ::testing::TestWithParam<const char*> {
 protected:
  std::unique_ptr<SecretStore> makeStore() {
    if (std::string(GetParam()) == "file") return std::make_unique<FileSecretStore>(folder_ / "secrets.json", clock_);
    return std::make_unique<InMemorySecretStore>();
  }

 private:
  TempFolder folder_;
  ManualClock clock_;
};

TEST_P(SecretStoreContract, WritesReadsReplacesAndRemoves) {
  auto store = makeStore();
  EXPECT_THAT(store->read("api", "ada"), IsRead(kNotFound));
  EXPECT_EQ(store->remove("api", "ada"), SecretStatus::notFound);

  EXPECT_EQ(store->write("api", "ada", "first"), SecretStatus::ok);
  EXPECT_EQ(store->write("api", "ada", "second"), SecretStatus::ok);
  EXPECT_THAT(store->read("api", "ada"), IsRead(found("second")));

  EXPECT_EQ(store->remove("api", "ada"), SecretStatus::ok);
  EXPECT_THAT(store->read("api", "ada"), IsRead(kNotFound));
  EXPECT_EQ(store->remove("api", "ada"), SecretStatus::notFound);
}

TEST_P(SecretStoreContract, ItemsAreKeyedByServiceAndAccountTogether) {
  auto store = makeStore();
  const std::vector<std::tuple<std::string, std::string, std::string>> items = {
      {"api", "ada", "one"},
      {"api", "bob", "two"},
      {"web", "ada", "three"},
      {"", "", ""},
      {"ünï\"code\n", "a\tb", "{\"json\": [1]}\\ ✓"},
  };
  for (const auto& [service, account, secret] : items)
    ASSERT_EQ(store->write(service, account, secret), SecretStatus::ok);
  for (const auto& [service, account, secret] : items) {
    EXPECT_THAT(store->read(service, account), IsRead(found(secret))) << service << "/" << account;
  }
  EXPECT_THAT(store->read("api", "carol"), IsRead(kNotFound));
}

INSTANTIATE_TEST_SUITE_P(Stores, SecretStoreContract, ::testing::Values("memory", "file"));

TEST(FileSecretStore, KeepsSecretsInAPrivateFileOthersCanReload) {
  TempFolder folder;
  ManualClock clock;
  const auto file = folder / "config" / "tovix-desktop" / "secrets.json";
  FileSecretStore first(file, clock);
  ASSERT_EQ(first.write("api", "ada", "s3cret"), SecretStatus::ok);
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(modeOf(file.parent_path()), 0700u);

  FileSecretStore second(file, clock);
  EXPECT_THAT(second.read("api", "ada"), IsRead(found("s3cret")));
  ASSERT_EQ(second.write("api", "bob", "other"), SecretStatus::ok);
  EXPECT_THAT(first.read("api", "bob"), IsRead(found("other"))) << "each call reads the file afresh";
}

TEST(FileSecretStore, ConcurrentWritesAreAllKept) {
  TempFolder folder;
  ManualClock clock;
  FileSecretStore store(folder / "secrets.json", clock);
  std::vector<std::thread> writers;
  for (int i = 0; i < 8; ++i) {
    writers.emplace_back([&store, i] {
      for (int j = 0; j < 5; ++j) store.write("api", std::to_string(i) + "-" + std::to_string(j), "x");
    });
  }
  for (auto& writer : writers) writer.join();
  FileSecretStore reloaded(folder / "secrets.json", clock);
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 5; ++j) {
      EXPECT_THAT(reloaded.read("api", std::to_string(i) + "-" + std::to_string(j)), IsRead(found("x")));
    }
  }
}

TEST(FileSecretStore, ACorruptFileIsMovedAsideBeforeAnythingReplacesIt) {
  const std::vector<std::string> corrupt = {
      "{\"items\": [{\"service\": \"api\", \"account\": \"ada\", \"secret\": \"hunter2",  // cut short
      "[]",
      "{\"items\": [{\"service\": \"api\", \"account\": \"ada\", \"secret\": \"hunter2\"}, {\"service\": 1}]}",
  };
  for (const auto& text : corrupt) {
    SCOPED_TRACE(text);
    TempFolder folder;
    ManualClock clock(1'750'000'000.0);
    const auto file = folder / "secrets.json";
    put(file, text);
    LoggedLines logged;
    FileSecretStore store(file, clock);

    EXPECT_THAT(store.read("api", "ada"), IsRead(kNotFound));
    const auto copy = folder / "secrets.json.corrupt-20250615T150640Z";
    EXPECT_EQ(contentsOf(copy), text);
    ASSERT_EQ(store.write("api", "ada", "fresh"), SecretStatus::ok);
    EXPECT_EQ(contentsOf(copy), text);
    EXPECT_THAT(store.read("api", "ada"), IsRead(found("fresh")));

    ASSERT_THAT(logged.lines(), ElementsAre(HasSubstr("moved aside to " + copy.string())));
    EXPECT_THAT(logged.lines()[0], Not(HasSubstr("hunter2")));
  }
}

TEST(FileSecretStore, AFileThatCannotBeReadFailsEveryCallAndIsLeftAlone) {
  TempFolder folder;
  ManualClock clock;
  const auto file = folder / "secrets.json";
  std::filesystem::create_directory(file);  // not a regular file
  LoggedLines logged;
  FileSecretStore store(file, clock);
  EXPECT_THAT(store.read("api", "ada"), IsRead(kError));
  EXPECT_EQ(store.write("api", "ada", "s3cret"), SecretStatus::error);
  EXPECT_EQ(store.remove("api", "ada"), SecretStatus::error);
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "something was moved aside";
  for (const auto& line : logged.lines()) EXPECT_THAT(line, Not(HasSubstr("s3cret")));
}

// A probe that answers only when its time is up, as a hung bus call does.
bool hangingProbe(const CancellationToken& token) {
  auto cancelled = std::make_shared<std::promise<void>>();
  token.onCancel([cancelled] { cancelled->set_value(); });
  cancelled->get_future().wait();
  return true;
}

TEST(SecretStoreOpen, FallsBackToTheFileWhenNoSecretServiceAnswers) {
  TempFolder folder;
  ManualClock clock;
  struct Case {
    const char* what;
    std::optional<std::string> bus;
    std::function<bool(const CancellationToken&)> probe;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"no bus variable", std::nullopt, nullptr, "no session bus"},
      {"empty bus variable", "", nullptr, "no session bus"},
      {"no service", "unix:path=/bus", [](const CancellationToken&) { return false; }, "no Secret Service answers"},
      {"probe hangs", "unix:path=/bus", hangingProbe, "did not answer in time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoggedLines logged;
    const auto store = SecretStore::open({.fallbackFile = folder / "secrets.json",
                                          .sessionBusAddress = c.bus,
                                          .probe = c.probe,
                                          .probeTimeoutSeconds = 0.05},
                                         clock);
    const auto* fileStore = dynamic_cast<const FileSecretStore*>(store.get());
    ASSERT_NE(fileStore, nullptr);
    EXPECT_EQ(fileStore->file(), folder / "secrets.json");
    EXPECT_THAT(logged.lines(), ElementsAre(HasSubstr(c.logged)));
  }
}

TEST(SecretStoreOpen, ChoosesTheSecretServiceWhenItAnswers) {
  TempFolder folder;
  ManualClock clock;
  LoggedLines logged;
  const auto store = SecretStore::open({.fallbackFile = folder / "secrets.json",
                                        .sessionBusAddress = "unix:path=/bus",
                                        .probe = [](const CancellationToken&) { return true; }},
                                       clock);
  EXPECT_NE(dynamic_cast<const LibsecretSecretStore*>(store.get()), nullptr);
  EXPECT_THAT(logged.lines(), ElementsAre(HasSubstr("Secret Service")));
}

TEST(LibsecretSecretStore, RoundTripThroughARunningSecretService) {
  PrivateSecretService secretService;
  ASSERT_EQ(secretService.failure(), "");
  // libsecret finds the service on the session bus this names. GLib connects
  // to that bus once per process, and each test runs in a process of its own.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", secretService.busAddress().c_str(), 1);
  ASSERT_TRUE(LibsecretSecretStore::probe(CancellationToken()));
  LibsecretSecretStore store;
  const auto service = "tovix-test-" + Uuid::random().text();
  EXPECT_THAT(store.read(service, "ada"), IsRead(kNotFound));
  ASSERT_EQ(store.write(service, "ada", "s3cret\n✓"), SecretStatus::ok);
  EXPECT_THAT(store.read(service, "ada"), IsRead(found("s3cret\n✓")));
  EXPECT_EQ(store.remove(service, "ada"), SecretStatus::ok);
  EXPECT_EQ(store.remove(service, "ada"), SecretStatus::notFound);
}

}  // namespace
}  // namespace tovix::platform
