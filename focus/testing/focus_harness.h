#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "focus/ide_terminal_focus.h"
#include "focus/testing/fake_proc_tree.h"
#include "focus/testing/fake_window_list.h"
#include "focus/testing/recording_process_runner.h"
#include "platform/defaults.h"
#include "platform/http_client.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::focus::testing {

// Records the URLs it is asked for and answers 200.
class RecordingHttpClient final : public platform::HttpClient {
 public:
  platform::HttpClientResponse perform(const platform::HttpClientRequest& request) override {
    std::lock_guard lock(mutex_);
    requests.push_back(request);
    return {.statusCode = 200};
  }
  std::vector<platform::HttpClientRequest> requests;

 private:
  std::mutex mutex_;
};

// Everything terminal focusing works with, made up: a /proc tree, a
// desktop of windows, programs that are only recorded, and loops that run
// when the test says so.
struct FocusHarness {
  FocusHarness();

  // The surroundings of an IDETerminalFocus over this harness, with its own
  // window list unless given another.
  IDETerminalFocus::Surroundings surroundings(WindowList* otherWindows = nullptr);
  // Runs the focus queue and the background queue until both are idle.
  void runQueues();
  // A window for `pid`; ids count up from 1, each new window on top.
  std::uint32_t window(std::optional<std::int32_t> pid, std::string title, std::string windowClass = "");

  platform::ManualLoop main;
  platform::ManualLoop focusQueue;
  platform::ManualLoop background;
  platform::testing::TempFolder folder;
  platform::Defaults defaults{folder / "settings.json", main.clock()};
  FakeProcTree proc;
  ProcessTable processes{proc.root()};
  FakeWindowList windows;
  RecordingProcessRunner runner;
  RecordingHttpClient http;
  // Installed programs by name.
  std::map<std::string, std::filesystem::path, std::less<>> programs;
  // Editor URL schemes by application identifier.
  std::map<std::string, std::string, std::less<>> schemes{{"com.microsoft.VSCode", "vscode"}};
};

}  // namespace tovix::focus::testing
