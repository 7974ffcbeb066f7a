#include "control/interactions/plan_files.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <string_view>

#include "agents/last_path_component.h"
#include "platform/text.h"

namespace tovix::control {

namespace {

// A tail cut from a longer transcript may begin inside a character.
std::string_view withoutLeadingPartialCharacter(std::string_view text) {
  for (int skipped = 0; skipped < 3 && !text.empty() && U8_IS_TRAIL(static_cast<uint8_t>(text.front())); ++skipped) {
    text.remove_prefix(1);
  }
  return text;
}

bool isPlanNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// End of "plans/[a-z0-9-]+\.md" at `at`, or nothing.
std::optional<std::size_t> planNameEnd(std::string_view text, std::size_t at) {
  constexpr std::string_view kPlans = "plans/";
  if (text.substr(at, kPlans.size()) != kPlans) return std::nullopt;
  const auto nameStart = at + kPlans.size();
  auto end = nameStart;
  while (end < text.size() && isPlanNameCharacter(text[end])) ++end;
  if (end == nameStart || text.substr(end, 3) != ".md") return std::nullopt;
  return end + 3;
}

// End of "<folder>/(?:projects/[^/]+/)?plans/[a-z0-9-]+\.md" where `at` is
// just past "<folder>/", or nothing.
std::optional<std::size_t> mentionEnd(std::string_view text, std::size_t at) {
  constexpr std::string_view kProjects = "projects/";
  if (text.substr(at, kProjects.size()) == kProjects) {
    const auto projectStart = at + kProjects.size();
    const auto slash = text.find('/', projectStart);
    if (slash != std::string_view::npos && slash > projectStart) {
      if (const auto end = planNameEnd(text, slash + 1)) return end;
    }
  }
  return planNameEnd(text, at);
}

// The last of the non-overlapping mentions of a plan file under `folderName`
// in `text`, scanning from the start as a regular expression search would.
std::optional<std::string_view> lastPlanMention(std::string_view text, const std::string& folderName) {
  const auto prefix = folderName + "/";
  std::optional<std::string_view> last;
  for (auto at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at)) {
    if (const auto end = mentionEnd(text, at + prefix.size())) {
      last = text.substr(at, *end - at);
      at = *end;
    } else {
      ++at;
    }
  }
  return last;
}

struct PlanCandidate {
  std::filesystem::path file;
  std::filesystem::file_time_type modified;
};

// The ".md" files directly in `folder`; a folder that cannot be listed adds nothing.
void addPlanFiles(const std::filesystem::path& folder, std::vector<PlanCandidate>& candidates) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code entryError;
    if (it->path().extension() != ".md" || !it->is_regular_file(entryError)) continue;
    auto modified = it->last_write_time(entryError);
    if (entryError) modified = std::filesystem::file_time_type::min();
    candidates.push_back({it->path(), modified});
  }
}

}  // namespace

PlanFiles::PlanFiles(std::filesystem::path home, std::vector<std::filesystem::path> configurationFolders)
    : home_(std::move(home)),
      transcripts_(configurationFolders),
      plans_(configurationFolders, agents::TranscriptFiles::kDefaultChunkBytes, ".md") {}

std::optional<std::string> PlanFiles::read(const std::optional<std::string>& transcriptPath,
                                           const std::optional<std::string>& projectDir) const {
  if (!transcriptPath) return readLatestPlanFile(projectDir, std::nullopt);
  const auto root = configRoot(*transcriptPath);
  if (const auto mentioned = findPlanPath(*transcriptPath, root)) {
    if (auto plan = readPlan(*mentioned)) return plan;
  }
  return readLatestPlanFile(projectDir, root);
}

std::optional<std::string> PlanFiles::configRoot(const std::string& transcriptPath) {
  const auto at = transcriptPath.find("/projects/");
  if (at == std::string::npos || at == 0) return std::nullopt;
  return transcriptPath.substr(0, at);
}

std::optional<std::filesystem::path> PlanFiles::findPlanPath(const std::string& transcriptPath,
                                                             const std::optional<std::string>& configRoot) const {
  const auto tail = transcripts_.readTail(transcriptPath, kTranscriptTailBytes);
  if (!tail || tail->empty()) return std::nullopt;
  const auto text = withoutLeadingPartialCharacter(*tail);
  if (!platform::isValidUtf8(text)) return std::nullopt;

  struct Pattern {
    std::string folderName;
    std::filesystem::path base;
  };
  std::vector<Pattern> patterns;
  if (configRoot) {
    const std::filesystem::path root(*configRoot);
    const bool isDefaultFolder = root.filename() == ".claude" && root.parent_path() == home_;
    if (!isDefaultFolder) patterns.push_back({agents::lastPathComponent(*configRoot), root.parent_path()});
  }
  patterns.push_back({".claude", home_});

  for (const auto& pattern : patterns) {
    const auto mention = lastPlanMention(text, pattern.folderName);
    if (!mention) continue;
    auto candidate = pattern.base / std::filesystem::path(*mention);
    std::error_code error;
    if (std::filesystem::exists(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> PlanFiles::readLatestPlanFile(const std::optional<std::string>& projectDir,
                                                         const std::optional<std::string>& configRoot) const {
  const std::filesystem::path root = configRoot ? std::filesystem::path(*configRoot) : home_ / ".claude";
  std::vector<PlanCandidate> candidates;
  addPlanFiles(root / "plans", candidates);
  if (projectDir) {
    auto folderName = *projectDir;
    std::replace(folderName.begin(), folderName.end(), '/', '-');
    addPlanFiles(root / "projects" / folderName / "plans", candidates);
  } else {
    std::error_code error;
    for (std::filesystem::directory_iterator it(root / "projects", error), end; !error && it != end;
         it.increment(error)) {
      addPlanFiles(it->path() / "plans", candidates);
    }
  }
  if (candidates.empty()) return std::nullopt;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const PlanCandidate& a, const PlanCandidate& b) { return a.modified > b.modified; });
  return readPlan(candidates.front().file);
}

std::optional<std::string> PlanFiles::readPlan(const std::filesystem::path& file) const {
  const auto text = plans_.readWhole(file, kMaxPlanBytes);
  if (!text || !platform::isValidUtf8(*text)) return std::nullopt;
  return std::string(platform::trimWhitespaceAndNewlines(*text));
}

}  // namespace tovix::control
