#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "agents/connectors/grok_acp_process.h"
#include "platform/child_process.h"
#include "platform/file_descriptor.h"

namespace tovix::agents {

// The agent as a real child process, its standard streams on pipes. A thread
// of its own reports output and the child's end until terminate().
class GrokACPChildProcess final : public GrokACPProcess {
 public:
  // A GrokACPProcessLauncher; throws std::system_error when the program
  // cannot be started.
  static std::unique_ptr<GrokACPProcess> launch(const std::filesystem::path& executable,
                                                const std::vector<std::string>& arguments,
                                                GrokACPProcessEvents events);

  ~GrokACPChildProcess() override;

  bool isRunning() const override { return running_; }
  std::error_code write(std::string_view bytes) override;
  void terminate() override;

 private:
  GrokACPChildProcess(platform::ChildProcess child, platform::FileDescriptor wakeRead,
                      platform::FileDescriptor wakeWrite, GrokACPProcessEvents events);
  void watch();
  void report(platform::FileDescriptor& stream, const std::function<void(std::string)>& onBytes);

  platform::ChildProcess child_;
  std::mutex childMutex_;
  // Written to by terminate(), so that the watcher stops waiting.
  platform::FileDescriptor wakeRead_;
  platform::FileDescriptor wakeWrite_;
  GrokACPProcessEvents events_;
  std::atomic<bool> running_{true};
  std::atomic<bool> reporting_{true};
  std::thread watcher_;
};

}  // namespace tovix::agents
