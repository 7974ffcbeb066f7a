#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::app {
namespace {

using platform::FileDescriptor;
using platform::testing::TempFolder;

mode_t modeOf(const std::filesystem::path& path) {
  struct stat info{};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

sockaddr_un addressOf(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  return address;
}

// A peer that speaks to the primary directly, to send what a well-behaved
// secondary never would.
FileDescriptor connectTo(const std::filesystem::path& socket) {
  FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const auto address = addressOf(socket);
  EXPECT_EQ(::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  return fd;
}

std::string readAll(int fd) {
  std::string received;
  char buffer[256];
  for (ssize_t got; (got = ::recv(fd, buffer, sizeof(buffer), 0)) > 0;) received.append(buffer, got);
  return received;
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  SingleInstance::Options options(double readTimeoutSeconds = 2.0) const {
    return {.folder = temp_ / "run", .uid = ::getuid(), .readTimeoutSeconds = readTimeoutSeconds};
  }
  SingleInstance::Claim claim(const std::vector<std::string>& links, double readTimeoutSeconds = 2.0) {
    return SingleInstance::claim(options(readTimeoutSeconds), links, loop_,
                                 [this](std::vector<std::string> links) { launches_.push_back(std::move(links)); });
  }
  // The links of each later launch, in order.
  std::vector<std::vector<std::string>> handed() {
    loop_.runPending();
    return std::exchange(launches_, {});
  }
  std::filesystem::path socketPath() const { return temp_ / "run" / SingleInstance::kSocketName; }

  TempFolder temp_;
  platform::ManualLoop loop_;
  std::vector<std::vector<std::string>> launches_;
};

TEST_F(SingleInstanceTest, ASecondProcessHandsItsLinksToThePrimaryAndIsToldToExit) {
  auto primary = claim({"tovix://auth?code=first"});
  ASSERT_FALSE(primary.error) << primary.error.message();
  ASSERT_EQ(primary.role, SingleInstance::Role::primary);
  ASSERT_TRUE(primary.instance);
  EXPECT_EQ(modeOf(temp_ / "run"), 0700u);

  auto secondary = claim({"tovix://auth?code=abc&state=xyz", "--verbose", "https://example.com/",
                          "tovix-dev://install/marketplace?token=tvx_1"});
  EXPECT_FALSE(secondary.error) << secondary.error.message();
  EXPECT_EQ(secondary.role, SingleInstance::Role::secondary);
  EXPECT_FALSE(secondary.instance);
  EXPECT_EQ(handed(), (std::vector<std::vector<std::string>>{
                          {"tovix://auth?code=abc&state=xyz", "tovix-dev://install/marketplace?token=tvx_1"}}));

  EXPECT_EQ(claim({}).role, SingleInstance::Role::secondary) << "a launch without links is handed off too";
  EXPECT_EQ(handed(), (std::vector<std::vector<std::string>>{{}})) << "a plain relaunch is heard as one";
}

TEST_F(SingleInstanceTest, StoppingRemovesTheSocketSoTheNextLaunchBecomesThePrimary) {
  claim({}).instance.reset();
  EXPECT_FALSE(std::filesystem::exists(socketPath()));
  auto next = claim({});
  EXPECT_EQ(next.role, SingleInstance::Role::primary);
  EXPECT_TRUE(next.instance);
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashIsTakenOver) {
  ASSERT_FALSE(SingleInstance::preparePrivateFolder(temp_ / "run", ::getuid()));
  {  // bound but never listening, as after a crash: connecting is refused
    FileDescriptor stale(::socket(AF_UNIX, SOCK_STREAM, 0));
    const auto address = addressOf(socketPath());
    ASSERT_EQ(::bind(stale.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  }
  ASSERT_TRUE(std::filesystem::exists(socketPath()));

  auto primary = claim({});
  ASSERT_FALSE(primary.error) << primary.error.message();
  ASSERT_TRUE(primary.instance);
  EXPECT_EQ(claim({"tovix://billing"}).role, SingleInstance::Role::secondary);
  EXPECT_EQ(handed(), (std::vector<std::vector<std::string>>{{"tovix://billing"}}));
}

TEST_F(SingleInstanceTest, OfProcessesStartedTogetherOnlyOneBecomesThePrimary) {
  constexpr int kRacers = 6;
  std::array<SingleInstance::Claim, kRacers> claims;
  std::vector<std::thread> racers;
  for (int i = 0; i < kRacers; ++i) {
    racers.emplace_back([&, i] { claims[i] = claim({"tovix://auth?code=" + std::to_string(i)}); });
  }
  for (auto& racer : racers) racer.join();

  std::vector<std::string> secondaryLinks;
  int primaries = 0;
  for (int i = 0; i < kRacers; ++i) {
    EXPECT_FALSE(claims[i].error) << claims[i].error.message();
    if (claims[i].role == SingleInstance::Role::primary) {
      ++primaries;
    } else {
      secondaryLinks.push_back("tovix://auth?code=" + std::to_string(i));
    }
  }
  EXPECT_EQ(primaries, 1);
  std::vector<std::string> links;
  for (const auto& launch : handed()) links.insert(links.end(), launch.begin(), launch.end());
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, secondaryLinks);
}

TEST_F(SingleInstanceTest, APeerThatSendsTooMuchOrTooSlowlyIsDroppedAndTheNextOneIsServed) {
  auto primary = claim({}, 0.05);
  ASSERT_TRUE(primary.instance);

  auto flood = connectTo(socketPath());
  std::string tooMuch;
  while (tooMuch.size() <= SingleInstance::kMaxPeerBytes) tooMuch += "tovix://billing\n";
  ASSERT_EQ(::send(flood.get(), tooMuch.data(), tooMuch.size(), MSG_NOSIGNAL), static_cast<ssize_t>(tooMuch.size()));
  ::shutdown(flood.get(), SHUT_WR);
  EXPECT_EQ(readAll(flood.get()), "") << "no exit order for a flood";

  auto slow = connectTo(socketPath());
  ASSERT_EQ(::send(slow.get(), "tovix://billing\n", 16, MSG_NOSIGNAL), 16);
  EXPECT_EQ(readAll(slow.get()), "") << "a peer that never finishes is cut off";

  EXPECT_EQ(claim({"tovix://billing"}, 2.0).role, SingleInstance::Role::secondary);
  EXPECT_EQ(handed(), (std::vector<std::vector<std::string>>{{"tovix://billing"}}));
}

struct LinesCase {
  std::string received;
  std::vector<std::string> links;
};

class SingleInstanceLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(SingleInstanceLines, KeepsOnlyCompleteLinesThatAreLinksOfThisProgram) {
  EXPECT_EQ(SingleInstance::linksIn(GetParam().received), GetParam().links);
}

const std::string kLongLink = "tovix://auth?code=" + std::string(SingleInstance::kMaxLineBytes, 'a');

INSTANTIATE_TEST_SUITE_P(
    Received, SingleInstanceLines,
    ::testing::Values(LinesCase{"tovix://billing\ntovix-dev://auth?code=1\n",
                                {"tovix://billing", "tovix-dev://auth?code=1"}},
                      LinesCase{"tovix://billing", {}}, LinesCase{"", {}}, LinesCase{"\n\n", {}},
                      LinesCase{"file:///etc/passwd\nhttps://example.com/\n--verbose\n", {}},
                      LinesCase{"tovix://billing\r\n", {}}, LinesCase{std::string("tovix://au\0th\n", 14), {}},
                      LinesCase{kLongLink + "\ntovix://billing\n", {"tovix://billing"}},
                      LinesCase{"tovix://install/../../etc/passwd\ntovix://billing\n", {"tovix://billing"}}));

TEST(SingleInstancePeer, OnlyTheSameUserIsTrusted) {
  const std::vector<std::tuple<std::optional<uid_t>, uid_t, bool>> cases = {
      {1000, 1000, true}, {0, 0, true},     {1001, 1000, false},
      {0, 1000, false},   {1000, 0, false}, {std::nullopt, 1000, false},
  };
  for (const auto& [peer, own, trusted] : cases) {
    EXPECT_EQ(SingleInstance::isTrustedPeer(peer, own), trusted) << peer.value_or(-1) << " vs " << own;
  }
}

TEST(SingleInstanceFolder, IsCreatedPrivateAndRefusedWhenOthersCouldReachIt) {
  TempFolder temp;
  const auto me = ::getuid();
  const auto folder = [&](const char* name) { return temp / name; };
  std::filesystem::create_directory(folder("open"));
  ::chmod(folder("open").c_str(), 0755);
  std::filesystem::create_directory(folder("group"));
  ::chmod(folder("group").c_str(), 0710);
  std::filesystem::create_directory(folder("private"));
  ::chmod(folder("private").c_str(), 0700);
  std::ofstream(folder("file")) << "x";
  std::filesystem::create_directory_symlink(folder("private"), folder("link"));

  const std::map<std::string, std::pair<uid_t, std::error_code>> cases = {
      {"missing/nested", {me, {}}},
      {"private", {me, {}}},
      {"open", {me, std::make_error_code(std::errc::permission_denied)}},
      {"group", {me, std::make_error_code(std::errc::permission_denied)}},
      {"file", {me, std::make_error_code(std::errc::not_a_directory)}},
      {"link", {me, std::make_error_code(std::errc::not_a_directory)}},
      {"other-owner", {me + 1, std::make_error_code(std::errc::permission_denied)}},
  };
  std::filesystem::create_directory(folder("other-owner"));
  ::chmod(folder("other-owner").c_str(), 0700);
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(SingleInstance::preparePrivateFolder(temp / name, expected.first), expected.second) << name;
  }
  EXPECT_EQ(modeOf(temp / "missing/nested"), 0700u);
  EXPECT_EQ(modeOf(folder("open")), 0755u) << "a refused folder is left as it was";
}

TEST(SingleInstanceFolder, PrefersTheRuntimeFolderWhenItIsAbsolute) {
  const platform::Paths paths("/home/ada");
  const std::vector<std::pair<std::optional<std::string>, std::filesystem::path>> cases = {
      {"/run/user/1000", "/run/user/1000/tovix-desktop"},
      {std::nullopt, paths.tovixHome() / "run"},
      {"", paths.tovixHome() / "run"},
      {"run/user", paths.tovixHome() / "run"},
  };
  for (const auto& [runtime, expected] : cases) {
    const auto environment = [value = runtime](const std::string& name) {
      return name == "XDG_RUNTIME_DIR" ? value : std::nullopt;
    };
    EXPECT_EQ(SingleInstance::defaultFolder(environment, paths), expected) << runtime.value_or("unset");
  }
}

}  // namespace
}  // namespace tovix::app
