#include "apps/workwithme/saved_work_flows_store.h"

#include <algorithm>

#include "platform/json_reader.h"
#include "platform/log.h"

namespace tovix::apps {
namespace {

// Entry by entry: an entry that does not decode costs only itself.
std::optional<std::vector<SavedWorkFlow>> decodeFlows(const nlohmann::json& document) {
  const auto found = document.find("flows");
  if (found == document.end() || !found->is_array()) return std::nullopt;
  std::vector<SavedWorkFlow> flows;
  for (const nlohmann::json& entry : *found) {
    try {
      flows.push_back(savedWorkFlowFromJson(entry));
    } catch (const std::exception&) {
    }
  }
  return flows;
}

}  // namespace

SavedWorkFlowsStore::SavedWorkFlowsStore(std::optional<std::filesystem::path> file, platform::WorkQueue& pool,
                                         const platform::Clock& clock)
    : queue_(kQueueName, pool), clock_(clock) {
  if (!file) return;
  file_ = std::make_shared<PersistedJsonFile>(std::move(*file));
  const bool exists = std::filesystem::exists(file_->path());
  const auto document = file_->read();
  const auto flows = document ? decodeFlows(*document) : std::nullopt;
  if (!flows) {
    if (exists) {
      file_->markUnusable();
      platform::consoleLine("Work with me ignored an unreadable saved flows file");
    }
    return;
  }
  library_ = SavedWorkFlows::cleaned(*flows);
}

std::optional<SavedWorkFlow> SavedWorkFlowsStore::add(std::string_view name, const WorkFlow& flow) {
  SavedWorkFlows copy = library_;
  auto added = copy.add(name, flow, platform::Uuid::random(), clock_.now());
  if (added) commit(std::move(copy));
  return added;
}

std::optional<SavedWorkFlow> SavedWorkFlowsStore::update(const platform::Uuid& id, std::string_view name,
                                                         const WorkFlow& flow) {
  SavedWorkFlows copy = library_;
  auto updated = copy.update(id, name, flow);
  if (updated) commit(std::move(copy));
  return updated;
}

bool SavedWorkFlowsStore::rename(const platform::Uuid& id, std::string_view name) {
  SavedWorkFlows copy = library_;
  const auto found =
      std::find_if(copy.flows.begin(), copy.flows.end(), [&](const SavedWorkFlow& s) { return s.id == id; });
  if (found == copy.flows.end()) return false;
  auto cleaned = SavedWorkFlows::cleanName(name);
  if (!cleaned) return false;
  found->name = std::move(*cleaned);
  commit(std::move(copy));
  return true;
}

void SavedWorkFlowsStore::remove(const platform::Uuid& id) {
  SavedWorkFlows copy = library_;
  std::erase_if(copy.flows, [&](const SavedWorkFlow& s) { return s.id == id; });
  if (copy != library_) commit(std::move(copy));
}

void SavedWorkFlowsStore::commit(SavedWorkFlows library) {
  sequence_.check();
  const bool changed = library != library_;
  library_ = std::move(library);
  if (changed) libraryChanged.emit();
  if (!file_) return;
  nlohmann::json flows = nlohmann::json::array();
  for (const SavedWorkFlow& saved : library_.flows) flows.push_back(savedWorkFlowJson(saved));
  nlohmann::json document = {{"flows", std::move(flows)}, {"version", 1}};
  queue_.post([file = file_, document = std::move(document), now = clock_.now()] {
    if (const std::error_code error = file->write(document, now)) {
      platform::consoleLine("Work with me could not save its saved flows: " + error.message());
    }
  });
}

}  // namespace tovix::apps
