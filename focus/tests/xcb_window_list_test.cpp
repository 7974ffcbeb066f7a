#include "focus/xcb_window_list.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

#include "focus/terminal_focus_channel.h"
#include "focus/testing/focus_harness.h"
#include "platform/testing/private_display.h"

extern char** environ;

namespace tovix::focus {
namespace {

bool installed(const char* program) { return access(program, X_OK) == 0; }

struct Free {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

// Set on the root window once the window manager has started: windows mapped
// earlier may be passed over while it takes over the screen.
constexpr const char* kReady = "_TOVIX_TEST_WM_READY";

// A client of the test's display that makes windows and watches the root
// window's properties.
class Client {
 public:
  explicit Client(const std::string& display) : x_(xcb_connect(display.c_str(), &screen_)) {
    if (xcb_connection_has_error(x_)) return;
    xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(x_, &ewmh_), nullptr);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x_, root(), XCB_CW_EVENT_MASK, &events);
    xcb_flush(x_);
  }
  ~Client() {
    xcb_ewmh_connection_wipe(&ewmh_);
    xcb_disconnect(x_);
  }

  bool connected() const { return !xcb_connection_has_error(x_); }
  xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root; }

  // Waits for root property changes until `done` holds, for at most 10 s.
  bool waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0 || xcb_connection_has_error(x_)) return false;
      pollfd readable{xcb_get_file_descriptor(x_), POLLIN, 0};
      ::poll(&readable, 1, static_cast<int>(left));
      while (auto* event = xcb_poll_for_event(x_)) std::free(event);
    }
    return true;
  }

  // Whether the window manager has finished starting: it names its check
  // window, and it has run its start-up command, which sets kReady.
  bool hasWindowManager() {
    xcb_window_t check = XCB_NONE;
    if (!xcb_ewmh_get_supporting_wm_check_reply(&ewmh_, xcb_ewmh_get_supporting_wm_check(&ewmh_, root()), &check,
                                                nullptr) ||
        check == XCB_NONE)
      return false;
    Reply<xcb_intern_atom_reply_t> ready(xcb_intern_atom_reply(
        x_, xcb_intern_atom(x_, 0, static_cast<std::uint16_t>(std::strlen(kReady)), kReady), nullptr));
    if (!ready) return false;
    Reply<xcb_get_property_reply_t> value(
        xcb_get_property_reply(x_, xcb_get_property(x_, 0, root(), ready->atom, XCB_ATOM_ANY, 0, 1), nullptr));
    return value && value->type != XCB_NONE;
  }
  bool isManaged(xcb_window_t window) {
    xcb_ewmh_get_windows_reply_t clients{};
    if (!xcb_ewmh_get_client_list_reply(&ewmh_, xcb_ewmh_get_client_list(&ewmh_, screen_), &clients, nullptr))
      return false;
    const bool found = std::find(clients.windows, clients.windows + clients.windows_len, window) !=
                       clients.windows + clients.windows_len;
    xcb_ewmh_get_windows_reply_wipe(&clients);
    return found;
  }
  xcb_window_t activeWindow() {
    xcb_window_t active = XCB_NONE;
    xcb_ewmh_get_active_window_reply(&ewmh_, xcb_ewmh_get_active_window(&ewmh_, screen_), &active, nullptr);
    return active;
  }

  // A mapped window with a title, a process id and a class.
  xcb_window_t window(const std::string& title, std::uint32_t pid) {
    const auto id = xcb_generate_id(x_);
    const auto* screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
    xcb_create_window(x_, XCB_COPY_FROM_PARENT, id, root(), 10, 10, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_ewmh_set_wm_name(&ewmh_, id, static_cast<std::uint32_t>(title.size()), title.c_str());
    xcb_ewmh_set_wm_pid(&ewmh_, id, pid);
    const char windowClass[] = "probe\0Probe";
    xcb_change_property(x_, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof windowClass,
                        windowClass);
    xcb_map_window(x_, id);
    xcb_flush(x_);
    return id;
  }

 private:
  int screen_ = 0;
  xcb_connection_t* x_;
  xcb_ewmh_connection_t ewmh_{};
};

// Openbox on the display, with a home of its own, stopped with the test.
class WindowManager {
 public:
  WindowManager(const std::string& display, const std::filesystem::path& home) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
      const std::string variable(*entry);
      if (!variable.starts_with("DISPLAY=") && !variable.starts_with("HOME=") && !variable.starts_with("XDG_"))
        variables.push_back(variable);
    }
    variables.push_back("DISPLAY=" + display);
    variables.push_back("HOME=" + home.string());
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const std::string startup = std::string("xprop -root -f ") + kReady + " 8s -set " + kReady + " 1";
    const char* argv[] = {"openbox", "--sm-disable", "--startup", startup.c_str(), nullptr};
    if (posix_spawnp(&pid_, "openbox", nullptr, nullptr, const_cast<char**>(argv), envp.data()) != 0) pid_ = -1;
  }
  ~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

TEST(XcbWindowListTest, FailsCleanlyWithoutADisplay) {
  XcbWindowList none(std::nullopt);
  EXPECT_TRUE(none.windows().empty());
  EXPECT_FALSE(none.activate(1));
  XcbWindowList unreachable(":4095");
  EXPECT_TRUE(unreachable.windows().empty());
  EXPECT_FALSE(unreachable.activate(1));
}

TEST(XcbWindowListTest, TheFocusChannelBringsTheKnownWindowForwardUnderAWindowManager) {
  if (!installed("/usr/bin/Xvfb") || !installed("/usr/bin/openbox")) GTEST_SKIP() << "needs Xvfb and openbox";
  platform::testing::PrivateDisplay display;
  ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
  testing::FocusHarness h;
  WindowManager openbox(display.name, h.folder.path());
  ASSERT_TRUE(openbox.started());
  Client client(display.name);
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.waitFor([&] { return client.hasWindowManager(); })) << "openbox did not come up";

  // One terminal process with two windows, told apart by their titles.
  h.proc.add({.pid = 4242, .name = "xterm", .executable = "/usr/bin/xterm"});
  const auto alpha = client.window("alpha: ~/work/alpha", 4242);
  const auto beta = client.window("beta: ~/work/beta", 4242);
  const auto other = client.window("other", 5151);
  ASSERT_TRUE(
      client.waitFor([&] { return client.isManaged(alpha) && client.isManaged(beta) && client.isManaged(other); }));
  // The window manager gives a new window the focus: the last one mapped has
  // it once the desktop has settled.
  ASSERT_TRUE(client.waitFor([&] { return client.activeWindow() == other; }));

  XcbWindowList windows(display.name);
  const auto listed = windows.windows();
  ASSERT_EQ(listed.size(), 3u);
  const auto alphaInfo = std::find_if(listed.begin(), listed.end(), [&](const WindowInfo& w) { return w.id == alpha; });
  ASSERT_NE(alphaInfo, listed.end());
  EXPECT_EQ(*alphaInfo, (WindowInfo{alpha, 4242, "alpha: ~/work/alpha", "probe", "Probe"}));

  IDETerminalFocus ide(h.surroundings(&windows));
  CodexBridgeFocus bridge(windows, h.processes, ide);
  const EmptyControlSessionReader sessions;
  const TerminalFocusChannel channel(sessions, h.main, h.focusQueue, h.processes,
                                     TerminalFocusChannel::defaultHandlers(ide, bridge));

  for (const auto& [folder, expected] :
       {std::pair{"/work/alpha", alpha}, {"/work/beta", beta}, {"/work/alpha", alpha}}) {
    channel.focusTerminal(4242, std::nullopt, folder, std::nullopt, "claude-code");
    h.runQueues();
    EXPECT_EQ(client.activeWindow(), expected) << folder;
  }
  channel.focusTerminal(5151, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  h.runQueues();
  EXPECT_EQ(client.activeWindow(), other) << "by process id";
}

}  // namespace
}  // namespace tovix::focus
