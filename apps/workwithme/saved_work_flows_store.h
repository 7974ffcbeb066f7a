#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "apps/workwithme/persisted_json_file.h"
#include "apps/workwithme/saved_work_flows.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"
#include "platform/serial_queue.h"
#include "platform/signal.h"

namespace tovix::apps {

// One account's saved flows, kept in "work-with-me-saved-flows.json". Each
// change shows in library() at once and is written later on the store's own
// serial queue. Main thread only, but for the writes.
class SavedWorkFlowsStore {
 public:
  static constexpr const char* kFileName = "work-with-me-saved-flows.json";
  static constexpr const char* kQueueName = "tovix.work-with-me.saved-flows";

  // Reads the file now. Without a file the store lives in memory only.
  SavedWorkFlowsStore(std::optional<std::filesystem::path> file, platform::WorkQueue& pool,
                      const platform::Clock& clock);

  const SavedWorkFlows& library() const { return library_; }
  std::optional<SavedWorkFlow> add(std::string_view name, const WorkFlow& flow);
  std::optional<SavedWorkFlow> update(const platform::Uuid& id, std::string_view name, const WorkFlow& flow);
  bool rename(const platform::Uuid& id, std::string_view name);
  void remove(const platform::Uuid& id);

  platform::Signal<> libraryChanged;

 private:
  void commit(SavedWorkFlows library);

  std::shared_ptr<PersistedJsonFile> file_;
  platform::SerialQueue queue_;
  const platform::Clock& clock_;
  SavedWorkFlows library_;
  platform::SequenceChecker sequence_{"SavedWorkFlowsStore"};
};

}  // namespace tovix::apps
