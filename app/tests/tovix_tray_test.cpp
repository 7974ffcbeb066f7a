#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <thread>

#include "app/tests/tovix_program_fixture.h"
#include "platform/process_runner.h"
#include "platform/testing/private_display.h"

namespace {

using tovix::app::testing::outputOf;
using tovix::app::testing::signIn;
using tovix::app::testing::TovixProgram;

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};

// A helper program on the test's display, ended with the test; what it
// prints goes to `output` when one is given.
class Companion {
 public:
  Companion(const std::string& display, std::vector<std::string> arguments, const std::string& output = {}) {
    const std::string variable = "DISPLAY=" + display;
    char* envp[] = {const_cast<char*>(variable.c_str()), const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty())
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Companion() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

// Polls a real X server until `done` holds; false after `seconds`.
bool eventually(const std::function<bool()>& done, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

std::string permissionRequest(const std::string& sessionId) {
  return R"({"hook_event_name":"PermissionRequest","session_id":")" + sessionId +
         R"(","cwd":"/home/a/shop","tool_name":"Bash","tool_input":{"command":"make"}})";
}

std::string decisionReply(const std::string& behavior) {
  return R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":")" + behavior +
         R"("}}})";
}

// The program's panel opened from a tray (trayer, an XEmbed tray) on a
// display of the test's own, driven with xdotool and read from screenshots.
class TovixTray : public TovixProgram {
 protected:
  void SetUp() override {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/trayer", "/usr/bin/import",
                             "/usr/bin/convert", "/usr/bin/xwininfo"})
      if (access(tool, X_OK) != 0) GTEST_SKIP() << "needs " << tool;
    TovixProgram::SetUp();
    ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
    tray.emplace(display.name, std::vector<std::string>{"trayer", "--edge", "top", "--align", "right", "--widthtype",
                                                        "pixel", "--width", "120", "--height", "24",
                                                        "--SetDockType", "false", "--transparent", "false"});
    ASSERT_TRUE(eventually([this] { return x("xwininfo -root -tree").find("\"trayer\"") != std::string::npos; }));
    extraEnvironment = {"DISPLAY=" + display.name};
  }

  std::string x(const std::string& command) const { return outputOf("DISPLAY=" + display.name + " " + command); }

  // The program's windows on screen, in root coordinates.
  std::vector<Box> visibleWindows() const {
    const auto info = x("sh -c 'for w in $(xdotool search --onlyvisible --class tovix); do xwininfo -id $w; done'");
    const std::regex block(
        "Absolute upper-left X:\\s+(-?[0-9]+)\\s+Absolute upper-left Y:\\s+(-?[0-9]+)[\\s\\S]*?"
        "Width:\\s+([0-9]+)\\s+Height:\\s+([0-9]+)");
    std::vector<Box> windows;
    for (std::sregex_iterator it(info.begin(), info.end(), block), end; it != end; ++it)
      windows.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
    return windows;
  }
  // The program's icon is its only small window, inside the tray.
  std::optional<Box> trayIcon() const {
    for (const auto& window : visibleWindows())
      if (window.width > 1 && window.width < 40) return window;
    return std::nullopt;
  }
  std::optional<Box> panel() const {
    for (const auto& window : visibleWindows())
      if (window.width == kPanelWidth) return window;
    return std::nullopt;
  }

  void click(int atX, int atY) const {
    x("xdotool mousemove " + std::to_string(atX) + " " + std::to_string(atY) + " click 1");
  }

  // The first Allow button from the top of the panel: the topmost solid
  // block of the brand's orange, or of its hover shade.
  std::optional<Box> allowButton(const Box& panel, const std::string& screenshot) const {
    const auto geometry = std::to_string(panel.width) + "x" + std::to_string(panel.height) + "+" +
                          std::to_string(panel.x) + "+" + std::to_string(panel.y);
    x("import -silent -window root -crop " + geometry + " +repage " + screenshot);
    const auto components = outputOf(
        "convert " + screenshot +
        " -alpha off -fuzz 6% -fill '#FF00FF' -opaque '#F95D02' -opaque '#EC3023' -fuzz 0 -fill black +opaque '#FF00FF'"
        " -fill white -opaque '#FF00FF' -morphology Erode Square:4 -define connected-components:verbose=true"
        " -define connected-components:area-threshold=50 -connected-components 8 null: 2>/dev/null");
    const std::regex block("([0-9]+)x([0-9]+)\\+([0-9]+)\\+([0-9]+) \\S+ [0-9]+ srgb\\(255,255,255\\)");
    std::optional<Box> top;
    for (std::sregex_iterator it(components.begin(), components.end(), block), end; it != end; ++it) {
      // The erosion took 4 points off every side.
      const Box found{std::stoi((*it)[3]) - 4, std::stoi((*it)[4]) - 4, std::stoi((*it)[1]) + 8,
                      std::stoi((*it)[2]) + 8};
      if (found.width >= 40 && (!top || found.y < top->y)) top = found;
    }
    return top;
  }

  // Opens the panel from the tray unless it shows, then waits for a request
  // card whose Allow button stays where it is between two looks, so that a
  // click lands on it even while the panel is still laying out.
  std::optional<Box> openPanelWithCard(Box& panelBox, const std::string& screenshot) {
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> clicked;
    std::optional<Box> allow;
    const bool shown = eventually([&] {
      const auto open = panel();
      if (!open) {
        allow.reset();
        // A second click while the first is still on its way, on a busy
        // machine, would close the panel it opens.
        if (clicked && Clock::now() - *clicked < std::chrono::seconds(10)) return false;
        if (const auto icon = trayIcon()) {
          click(icon->x + icon->width / 2, icon->y + icon->height / 2);
          clicked = Clock::now();
        }
        return false;
      }
      const auto before = std::exchange(allow, allowButton(*open, screenshot));
      const bool settled = allow && before == allow && panelBox == *open;
      panelBox = *open;
      return settled;
    }, 90);
    return shown ? allow : std::nullopt;
  }

  // Opens the panel with a click on the tray icon; its box once it shows.
  std::optional<Box> openPanel() const {
    const auto icon = trayIcon();
    if (!icon) return std::nullopt;
    click(icon->x + icon->width / 2, icon->y + icon->height / 2);
    std::optional<Box> open;
    eventually([&] { return (open = panel()).has_value(); });
    return open;
  }

  // The rows of the panel that hold dark text, top to bottom, each as its
  // first and last line on the screen.
  std::vector<std::pair<int, int>> textRows(const Box& panel, const std::string& screenshot) const {
    const auto geometry = std::to_string(panel.width) + "x" + std::to_string(panel.height) + "+" +
                          std::to_string(panel.x) + "+" + std::to_string(panel.y);
    x("import -silent -window root -crop " + geometry + " +repage " + screenshot);
    const auto profile = outputOf("convert " + screenshot +
                                  " -colorspace gray -threshold 70% -negate -scale 1x! -depth 8 txt:- 2>/dev/null");
    const std::regex line("0,([0-9]+): \\(([0-9]+)");
    std::vector<std::pair<int, int>> rows;
    int previous = -2;
    for (std::sregex_iterator it(profile.begin(), profile.end(), line), end; it != end; ++it) {
      const int y = std::stoi((*it)[1]);
      if (std::stoi((*it)[2]) == 0) continue;
      if (y == previous + 1) rows.back().second = panel.y + y;
      else rows.emplace_back(panel.y + y, panel.y + y);
      previous = y;
    }
    return rows;
  }

  // The colour of one point of a screenshot, as "r,g,b".
  static std::string pixel(const std::string& screenshot, int atX, int atY) {
    return outputOf("convert " + screenshot + " -crop 1x1+" + std::to_string(atX) + "+" + std::to_string(atY) +
                    " +repage -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:");
  }

  std::string screenshot(const std::string& name) const {
    const auto file = (std::filesystem::path(TOVIX_BINARY).parent_path() / (name + ".png")).string();
    x("import -silent -window root " + file);
    return file;
  }

  // Under a window manager, beside a window that reports the presses it gets:
  // every way a menu closes closes the panel, and the press that closes it
  // still reaches the window under the pointer.
  void closesAsAMenuDoes(const std::string& homeName) {
    for (const char* tool : {"/usr/bin/openbox", "/usr/bin/xev"})
      if (access(tool, X_OK) != 0) GTEST_SKIP() << "needs " << tool;
    const Companion windowManager(display.name, {"openbox"});
    const auto presses = (home / "presses.txt").string();
    const Companion beside(display.name, {"xev", "-geometry", "300x200+900+100", "-event", "button"}, presses);
    ASSERT_TRUE(eventually([this] { return !x("xdotool search --onlyvisible --name 'Event Tester'").empty(); }));
    start();
    ASSERT_EQ(readLine(), "[tovix-desktop] Tovix started");
    ASSERT_TRUE(eventually([this] { return trayIcon().has_value(); })) << x("xwininfo -root -tree");
    const auto pressesHeard = [&presses] { return outputOf("grep -c ButtonPress " + presses); };

    const struct {
      const char* step;
      std::function<void()> action;
    } closings[] = {
        {"a click on the empty desktop", [this] { click(400, 800); }},
        {"Escape", [this] { x("xdotool key Escape"); }},
        {"a click on the window beside", [this] { click(1050, 200); }},
        {"a second click on the tray icon",
         [this] {
           const auto icon = trayIcon();
           ASSERT_TRUE(icon);
           click(icon->x + icon->width / 2, icon->y + icon->height / 2);
         }},
    };
    int step = 0;
    for (const auto& closing : closings) {
      SCOPED_TRACE(closing.step);
      const auto open = openPanel();
      ASSERT_TRUE(open) << "see " << screenshot("menu_bar_panel_" + homeName + "_unopened");
      const auto opened = screenshot("menu_bar_panel_" + homeName + "_" + std::to_string(++step) + "_open");
      // Laid out at its own size from the first frame: the paper reaches every corner.
      for (const auto& [atX, atY] :
           {std::pair{open->x + 2, open->y + 2}, std::pair{open->x + open->width - 3, open->y + 2},
            std::pair{open->x + 2, open->y + open->height - 3}})
        EXPECT_EQ(pixel(opened, atX, atY), kPaper) << "at " << atX << "," << atY << "; see " << opened;
      const auto heardBefore = pressesHeard();
      closing.action();
      EXPECT_TRUE(eventually([this] { return !panel().has_value(); }))
          << "still open; see " << screenshot("menu_bar_panel_" + homeName + "_" + std::to_string(step) + "_closed");
      screenshot("menu_bar_panel_" + homeName + "_" + std::to_string(step) + "_closed");
      if (std::string(closing.step) == "a click on the window beside")
        EXPECT_TRUE(eventually([&] { return pressesHeard() != heardBefore; })) << "the window beside got no click";
    }
    EXPECT_EQ(stop(SIGTERM), 0);
  }

  std::future<tovix::platform::ProcessResult> ask(const std::string& sessionId) const {
    return std::async(std::launch::async, [this, sessionId] {
      return tovix::platform::ProcessRunner().run({.arguments = {HOOK_SENDER_BINARY, "--source", "claude-code"},
                                                   .environment = {{"HOME", home.path().string()}},
                                                   .standardInput = permissionRequest(sessionId),
                                                   .timeoutSeconds = 180});
    });
  }

  static constexpr int kPanelWidth = 320;
  static constexpr const char* kPaper = "245,239,228";
  tovix::platform::testing::PrivateDisplay display;
  std::optional<Companion> tray;
};

TEST_F(TovixTray, TheTrayPanelAnswersAnAgentsRequestWithAllowAndDeny) {
  signIn(home.path(), port, "tray-user");
  start();
  ASSERT_EQ(readLine(), "[tovix-desktop] Tovix started");
  ASSERT_TRUE(waitForLine("[tovix-desktop] Server listening on port " + std::to_string(port)));
  ASSERT_TRUE(eventually([this] { return trayIcon().has_value(); })) << x("xwininfo -root -tree");

  const auto snapshot = (std::filesystem::path(TOVIX_BINARY).parent_path() / "menu_bar_panel.png").string();
  // Claude Code reads either answer only on a clean exit.
  const struct {
    const char* behavior;
    bool allows;
  } answers[] = {{"allow", true}, {"deny", false}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.behavior);
    auto agent = ask(std::string("tray-") + answer.behavior);
    Box panelBox;
    const auto allow = openPanelWithCard(panelBox, snapshot);
    if (!allow) {
      const auto result = agent.get();
      FAIL() << "no request card under Needs you; see " << snapshot << "; the agent got "
             << result.exitCode.value_or(-1) << " " << result.standardOutput.bytes << result.standardError.bytes;
    }
    // Deny sits right of Allow, a few points apart.
    const int atX = panelBox.x + allow->x + (answer.allows ? allow->width / 2 : allow->width + 20);
    click(atX, panelBox.y + allow->y + allow->height / 2);
    ASSERT_EQ(agent.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the click reached no one";
    const auto result = agent.get();
    EXPECT_EQ(result.exitCode, 0) << result.standardError.bytes;
    EXPECT_EQ(result.standardOutput.bytes, decisionReply(answer.behavior));
  }
  EXPECT_EQ(stop(SIGTERM), 0);
}

TEST_F(TovixTray, ThePanelOfAFreshHomeClosesAsAMenuDoes) { closesAsAMenuDoes("fresh"); }

TEST_F(TovixTray, ThePanelOfASignedInHomeClosesAsAMenuDoes) {
  signIn(home.path(), port, "menu-user");
  closesAsAMenuDoes("signed_in");
}

// The panel's last rows are "Open Tovix", "Diagnose Connection..." and "Quit".
TEST_F(TovixTray, DiagnoseConnectionOpensTheConnectionDoctorsCard) {
  start();
  ASSERT_EQ(readLine(), "[tovix-desktop] Tovix started");
  ASSERT_TRUE(waitForLine("[tovix-desktop] Server listening on port " + std::to_string(port)));
  ASSERT_TRUE(eventually([this] { return trayIcon().has_value(); })) << x("xwininfo -root -tree");
  const auto open = openPanel();
  ASSERT_TRUE(open.has_value());
  const auto snapshot = (std::filesystem::path(TOVIX_BINARY).parent_path() / "menu_bar_panel_doctor.png").string();
  const auto rows = textRows(*open, snapshot);
  ASSERT_GE(rows.size(), 3u) << "see " << snapshot;
  const auto& diagnose = rows[rows.size() - 2];
  click(open->x + 60, (diagnose.first + diagnose.second) / 2);

  std::string doctor;
  ASSERT_TRUE(eventually([&] {
    doctor = x("xdotool search --onlyvisible --name 'Connection Doctor'");
    return !doctor.empty();
  })) << "see " << screenshot("connection_doctor");
  // The card is drawn: its window is no longer one flat colour.
  const auto card = (std::filesystem::path(TOVIX_BINARY).parent_path() / "connection_doctor.png").string();
  EXPECT_TRUE(eventually([&] {
    x("import -silent -window " + doctor.substr(0, doctor.find('\n')) + " " + card);
    return outputOf("convert " + card + " -format '%[fx:standard_deviation>0.01]' info:") == "1";
  })) << "see " << card;
  // The checks are still running: a quit in their middle ends them cleanly.
  EXPECT_EQ(stop(SIGTERM), 0);
}

TEST_F(TovixTray, TheHideMascotShortcutReachesItsHandler) {
  signIn(home.path(), port, "keys-user");
  start();
  ASSERT_EQ(readLine(), "[tovix-desktop] Tovix started");
  ASSERT_TRUE(waitForLine("[tovix-desktop] Global hotkey manager started (shortcut: Ctrl+Alt+M)"));

  // The mascot's switch is kept per account in the application's settings.
  const auto settings = home / ".config/tovix-desktop/com.tovix.desktop.json";
  const auto overlaySwitch = [&] {
    std::ifstream file(settings);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return text.find(R"("overlay_enabled.keys-user": false)") != std::string::npos;
  };
  EXPECT_FALSE(overlaySwitch());
  x("xdotool key ctrl+alt+h");
  EXPECT_TRUE(eventually(overlaySwitch)) << "the mascot was not hidden";
  EXPECT_EQ(stop(SIGTERM), 0);
}

}  // namespace
