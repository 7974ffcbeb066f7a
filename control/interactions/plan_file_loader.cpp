#include "control/interactions/plan_file_loader.h"

#include "control/interactions/plan_files.h"

namespace tovix::control {

std::shared_ptr<PlanFileLoader> PlanFileLoader::create(Environment environment) {
  return std::shared_ptr<PlanFileLoader>(new PlanFileLoader(std::move(environment)));
}

PlanFileLoader::PlanFileLoader(Environment environment) : environment_(std::move(environment)) {}

void PlanFileLoader::load(const InteractionRequest& request) {
  if (!request.needsPlanFile() || !plans_.try_emplace(request.id).second) return;
  environment_.background.post([this, entry = lifetime_.entry(), &main = environment_.main, id = request.id,
                                home = environment_.home, folders = environment_.configurationFolders(),
                                transcriptPath = request.transcriptPath, projectDir = request.projectDir]() mutable {
    auto plan = PlanFiles(std::move(home), std::move(folders)).read(transcriptPath, projectDir);
    main.post([this, entry, id, plan = std::move(plan)]() mutable {
      if (entry.enter()) finish(id, std::move(plan));
    });
  });
}

void PlanFileLoader::finish(const platform::Uuid& requestId, std::optional<std::string> plan) {
  const auto entry = plans_.find(requestId);
  if (entry == plans_.end()) return;
  entry->second = std::move(plan);
  if (onLoaded) onLoaded(requestId);
}

std::optional<std::string> PlanFileLoader::plan(const platform::Uuid& requestId) const {
  const auto entry = plans_.find(requestId);
  return entry == plans_.end() ? std::nullopt : entry->second;
}

void PlanFileLoader::forget(const platform::Uuid& requestId) { plans_.erase(requestId); }

}  // namespace tovix::control
