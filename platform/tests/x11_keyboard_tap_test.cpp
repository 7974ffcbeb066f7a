#include "platform/x11_keyboard_tap.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>
// After the test headers: X11 defines macros (None) that they use as names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/event_flags.h"
#include "platform/log.h"
#include "platform/process_runner.h"
#include "platform/testing/private_display.h"

namespace tovix::platform {
namespace {

using namespace std::chrono_literals;

constexpr KeyChord kSuperM{46, event_flags::command};
constexpr std::int64_t kKeyK = 40;

// What the tap reported, from its thread, with waits bounded by a deadline.
class Reports {
 public:
  KeyboardTap::Handlers handlers() {
    return {
        [this](KeyChord chord) { return record(chords_, chord), verdict_; },
        [this](KeyChord chord) { record(observed_, chord); },
        [this](std::uint64_t modifiers) { record(modifiers_, modifiers); },
    };
  }

  void answer(TapVerdict verdict) {
    std::lock_guard lock(mutex_);
    verdict_ = verdict;
  }
  std::vector<KeyChord> chords() { return read(chords_); }
  std::vector<KeyChord> observed() { return read(observed_); }
  std::vector<std::uint64_t> modifiers() { return read(modifiers_); }

  // True once `done` holds, false when it still does not after 5 s.
  bool waitUntil(const std::function<bool()>& done) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] {
      lock.unlock();
      const bool result = done();
      lock.lock();
      return result;
    });
  }

 private:
  template <typename T>
  void record(std::vector<T>& list, T value) {
    {
      std::lock_guard lock(mutex_);
      list.push_back(value);
    }
    changed_.notify_all();
  }
  template <typename T>
  std::vector<T> read(const std::vector<T>& list) {
    std::lock_guard lock(mutex_);
    return list;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  TapVerdict verdict_ = TapVerdict::swallow;
  std::vector<KeyChord> chords_;
  std::vector<KeyChord> observed_;
  std::vector<std::uint64_t> modifiers_;
};

// A plain window of another client that has the keyboard focus.
class FocusedWindow {
 public:
  explicit FocusedWindow(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 100, 0, 0, 0);
    XSelectInput(display_, window_, KeyPressMask);
    XMapWindow(display_, window_);
    XSync(display_, False);
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
  }
  ~FocusedWindow() { XCloseDisplay(display_); }
  FocusedWindow(const FocusedWindow&) = delete;
  FocusedWindow& operator=(const FocusedWindow&) = delete;

  Display* display() const { return display_; }

  // The keysyms of the presses the window got up to and including one of
  // `last`; the server delivers in order, so a key missing before it never
  // came.
  std::vector<KeySym> pressesUntil(KeySym last) {
    std::vector<KeySym> presses;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (presses.empty() || presses.back() != last) {
      if (XPending(display_) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        if (left <= 0ms || poll(&fd, 1, static_cast<int>(left.count())) != 1) break;
      }
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == KeyPress) presses.push_back(XLookupKeysym(&event.xkey, 0));
    }
    return presses;
  }

 private:
  Display* display_;
  ::Window window_ = 0;
};

class PlatformX11KeyboardTap : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/bin/xdotool", X_OK) != 0 || display_.name.empty()) GTEST_SKIP() << "needs Xvfb and xdotool";
  }

  // Types as the keyboard would, through the XTEST extension.
  void xdotool(std::vector<std::string> arguments) {
    ProcessRequest request;
    request.arguments = {"xdotool"};
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    request.environment = {{"DISPLAY", display_.name}};
    request.timeoutSeconds = 10;
    const ProcessResult result = ProcessRunner().run(request);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.bytes;
  }

  testing::PrivateDisplay display_;
};

TEST_F(PlatformX11KeyboardTap, AGrabbedChordWaitsForItsVerdictWhateverTheLocks) {
  struct VerdictCase {
    TapVerdict verdict;
    const char* lock;  // toggled on around the press, or none
  };
  const VerdictCase cases[] = {
      {TapVerdict::swallow, nullptr},
      {TapVerdict::pass, nullptr},
      {TapVerdict::swallow, "Caps_Lock"},
      {TapVerdict::pass, "Num_Lock"},
      {TapVerdict::swallow, "Num_Lock"},
  };
  FocusedWindow window(display_.name);
  Reports reports;
  X11KeyboardTap tap(display_.name);
  tap.setGrabs({kSuperM});
  ASSERT_TRUE(tap.install(reports.handlers()));
  EXPECT_TRUE(tap.isEnabled());

  std::size_t presses = 0;
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(std::string(c.verdict == TapVerdict::pass ? "pass" : "swallow") + " " + (c.lock ? c.lock : ""));
    reports.answer(c.verdict);
    if (c.lock) xdotool({"key", c.lock});
    xdotool({"key", "super+m", "k"});
    if (c.lock) xdotool({"key", c.lock});
    ++presses;
    ASSERT_TRUE(reports.waitUntil([&] { return reports.chords().size() == presses; }));
    EXPECT_EQ(reports.chords().back(), kSuperM);
    const std::vector<KeySym> got = window.pressesUntil(XK_k);
    const bool gotM = std::ranges::find(got, KeySym{XK_m}) != got.end();
    EXPECT_EQ(gotM, c.verdict == TapVerdict::pass);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), KeySym{XK_k});
  }
  // Only the keys it did not grab are observed: k each time, never m.
  ASSERT_TRUE(reports.waitUntil([&] { return reports.observed().size() >= std::size(cases); }));
  for (const KeyChord& observed : reports.observed()) EXPECT_NE(observed.keyCode, kSuperM.keyCode);
}

TEST_F(PlatformX11KeyboardTap, ModifierKeysAndOtherKeysAreObserved) {
  Reports reports;
  X11KeyboardTap tap(display_.name);
  ASSERT_TRUE(tap.install(reports.handlers()));
  xdotool({"keydown", "alt"});
  xdotool({"keydown", "ctrl", "keydown", "Control_R", "keyup", "ctrl"});
  xdotool({"key", "k", "keyup", "Control_R", "keyup", "alt"});
  const std::vector<std::uint64_t> expected{event_flags::option, event_flags::option | event_flags::control,
                                            event_flags::option, 0};
  // Both Control keys down and one up leave Control held: no report for it.
  EXPECT_TRUE(reports.waitUntil([&] { return reports.modifiers().size() >= expected.size(); }));
  EXPECT_EQ(reports.modifiers(), expected);
  EXPECT_EQ(reports.observed(), (std::vector<KeyChord>{{kKeyK, event_flags::option | event_flags::control}}));
}

TEST_F(PlatformX11KeyboardTap, NewGrabsAndRemovalLetTheChordThrough) {
  FocusedWindow window(display_.name);
  Reports reports;
  X11KeyboardTap tap(display_.name);
  ASSERT_TRUE(tap.install(reports.handlers()));
  tap.setGrabs({kSuperM});
  tap.setGrabs({{kKeyK, event_flags::control}});
  xdotool({"key", "super+m", "k"});
  EXPECT_EQ(window.pressesUntil(XK_k), (std::vector<KeySym>{XK_Super_L, XK_m, XK_k}));
  EXPECT_TRUE(reports.waitUntil([&] { return reports.observed().size() == 2; }));

  tap.setGrabs({kSuperM});
  tap.remove();
  EXPECT_FALSE(tap.isEnabled());
  xdotool({"key", "super+m", "k"});
  EXPECT_EQ(window.pressesUntil(XK_k), (std::vector<KeySym>{XK_Super_L, XK_m, XK_k}));
  EXPECT_TRUE(reports.chords().empty());
  EXPECT_EQ(reports.observed().size(), 2U);
}

TEST_F(PlatformX11KeyboardTap, AChordAnotherProgramHoldsIsLoggedOnceAndObserved) {
  std::vector<std::string> lines;
  LogCapture capture([&](LogStream, const std::string& line) { lines.push_back(line); });
  FocusedWindow other(display_.name);
  const unsigned int keycode = XKeysymToKeycode(other.display(), XK_m);
  XGrabKey(other.display(), static_cast<int>(keycode), Mod4Mask, DefaultRootWindow(other.display()), False,
           GrabModeAsync, GrabModeAsync);
  XSync(other.display(), False);

  Reports reports;
  X11KeyboardTap tap(display_.name);
  ASSERT_TRUE(tap.install(reports.handlers()));
  tap.setGrabs({kSuperM, {kKeyK, event_flags::control}});
  tap.setGrabs({kSuperM});
  EXPECT_TRUE(tap.enable());
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].find("key code 46 with modifiers 0x100000"), std::string::npos) << lines[0];

  xdotool({"key", "super+m"});
  EXPECT_TRUE(reports.waitUntil([&] { return !reports.observed().empty(); }));
  EXPECT_EQ(reports.observed(), std::vector<KeyChord>{kSuperM});
  EXPECT_TRUE(reports.chords().empty());
}

TEST(PlatformX11KeyboardTapWithoutDisplay, DoesNotInstall) {
  X11KeyboardTap tap(":65000");
  EXPECT_FALSE(tap.install({}));
  EXPECT_FALSE(tap.isEnabled());
  EXPECT_FALSE(tap.enable());
  tap.setGrabs({kSuperM});
  tap.remove();
}

}  // namespace
}  // namespace tovix::platform
