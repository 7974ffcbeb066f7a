#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "agents/transcript_files.h"

namespace tovix::control {

// Finds and reads the plan that a plan approval asks about in the agent's
// plan files: the one its transcript mentions last, else the newest one.
// Transcripts and plans are read only inside the agents' configuration
// folders, through TranscriptFiles. Synchronous and on disk: callers run it
// off the main loop (PlanFileLoader).
class PlanFiles {
 public:
  static constexpr std::size_t kTranscriptTailBytes = 262'144;
  static constexpr std::size_t kMaxPlanBytes = 1024 * 1024;

  // `home` is the user's home folder; `configurationFolders` the agents'
  // configuration folders (the default "<home>/.claude" among them).
  PlanFiles(std::filesystem::path home, std::vector<std::filesystem::path> configurationFolders);

  // The plan for a request with this transcript and working folder, trimmed
  // of white space and line breaks; nothing when none can be read.
  std::optional<std::string> read(const std::optional<std::string>& transcriptPath,
                                  const std::optional<std::string>& projectDir) const;

  // The configuration folder a transcript lives in: the path before its
  // first "/projects/"; nothing without one (or when that part is empty).
  static std::optional<std::string> configRoot(const std::string& transcriptPath);
  // The existing plan file that the end of the transcript mentions last.
  // Plans are named "<config folder>/[projects/<folder>/]plans/<a-z0-9->.md";
  // another account's folder name is looked for before ".claude".
  std::optional<std::filesystem::path> findPlanPath(const std::string& transcriptPath,
                                                    const std::optional<std::string>& configRoot) const;
  // The text of the most recently modified plan file of the configuration
  // folder ("<home>/.claude" without one): its "plans" folder, and the
  // "plans" folder of the project's folder under "projects" (of every
  // project without a working folder). Only the newest file is tried.
  std::optional<std::string> readLatestPlanFile(const std::optional<std::string>& projectDir,
                                                const std::optional<std::string>& configRoot) const;

 private:
  std::optional<std::string> readPlan(const std::filesystem::path& file) const;

  std::filesystem::path home_;
  agents::TranscriptFiles transcripts_;
  agents::TranscriptFiles plans_;
};

}  // namespace tovix::control
