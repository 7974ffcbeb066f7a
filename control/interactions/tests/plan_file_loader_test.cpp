#include "control/interactions/plan_file_loader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "control/interactions/plan_files.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::control {
namespace {

namespace fs = std::filesystem;
using agents::AnyCodable;

class PlanFileLoaderTest : public ::testing::Test {
 protected:
  // Written `age` seconds before the newest file of the test.
  void write(const fs::path& file, const std::string& text, int age = 0) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    fs::last_write_time(file, kNewest - std::chrono::seconds(age));
  }

  InteractionRequest planRequest(std::optional<fs::path> transcript, std::optional<std::string> projectDir,
                                 std::optional<AnyCodable::Map> input = AnyCodable::Map{}) {
    return {.id = platform::Uuid::random(),
            .toolName = "ExitPlanMode",
            .toolInput = std::move(input),
            .projectDir = std::move(projectDir),
            .transcriptPath = transcript ? std::optional(transcript->string()) : std::nullopt,
            .assistantDisplayName = "Claude Code"};
  }

  // The plan as a view reads it once the read is done.
  std::optional<std::string> planFor(std::optional<fs::path> transcript,
                                     std::optional<std::string> projectDir = std::nullopt) {
    const auto request = planRequest(std::move(transcript), std::move(projectDir));
    loader->load(request);
    background.runPending();
    main.runPending();
    return request.planFileContent(*loader);
  }

  const fs::file_time_type kNewest = fs::file_time_type::clock::now();
  platform::testing::TempFolder folder;
  fs::path home = folder / "home";
  fs::path claude = home / ".claude";
  fs::path work = home / ".claude-work";
  fs::path transcript = claude / "projects" / "-w-app" / "s1.jsonl";
  platform::ManualLoop main;
  platform::ManualLoop background;
  int foldersAsked = 0;
  std::shared_ptr<PlanFileLoader> loader = PlanFileLoader::create({main, background, home, [this] {
                                                                      ++foldersAsked;
                                                                      return std::vector{claude, work};
                                                                    }});
};

TEST_F(PlanFileLoaderTest, ReadsOnTheBackgroundQueueAndKeepsTheResult) {
  write(claude / "plans" / "plan.md", "\n  # Plan\nStep 1\n\n");
  std::vector<platform::Uuid> loaded;
  loader->onLoaded = [&](const platform::Uuid& id) { loaded.push_back(id); };
  const auto request = planRequest(std::nullopt, std::nullopt, AnyCodable::mapFromJson({{"planContent", " \n "}}));
  ASSERT_TRUE(request.needsPlanFile()) << "a blank planContent falls through to the files";

  loader->load(request);
  EXPECT_EQ(foldersAsked, 1);
  EXPECT_FALSE(main.hasPending());
  EXPECT_TRUE(background.hasPending());

  background.runPending();
  EXPECT_EQ(request.planFileContent(*loader), std::nullopt) << "the result is handed over on the main loop";
  main.runPending();
  EXPECT_EQ(request.planFileContent(*loader), "# Plan\nStep 1");
  EXPECT_EQ(loaded, std::vector{request.id});

  fs::remove(claude / "plans" / "plan.md");
  loader->load(request);
  EXPECT_FALSE(background.hasPending()) << "a request is read once";
  EXPECT_EQ(request.planFileContent(*loader), "# Plan\nStep 1");
}

TEST_F(PlanFileLoaderTest, OnlyPlanApprovalsWithoutTheirOwnPlanAreRead) {
  auto inlinePlan = planRequest(std::nullopt, std::nullopt, AnyCodable::mapFromJson({{"planContent", "\n # Mine \n"}}));
  auto otherTool = inlinePlan;
  otherTool.toolName = "Bash";
  for (const auto& request : {inlinePlan, otherTool}) {
    loader->load(request);
    EXPECT_FALSE(background.hasPending());
  }
  EXPECT_EQ(inlinePlan.planFileContent(*loader), "# Mine");
  EXPECT_EQ(otherTool.planFileContent(*loader), std::nullopt);
  EXPECT_EQ(foldersAsked, 0);
}

TEST_F(PlanFileLoaderTest, AReadThatEndsAfterForgetOrTheLoaderIsDropped) {
  write(claude / "plans" / "plan.md", "plan");
  int loaded = 0;
  loader->onLoaded = [&](const platform::Uuid&) { ++loaded; };
  const auto forgotten = planRequest(std::nullopt, std::nullopt);
  loader->load(forgotten);
  loader->forget(forgotten.id);
  background.runPending();
  main.runPending();
  EXPECT_EQ(forgotten.planFileContent(*loader), std::nullopt);
  EXPECT_EQ(loaded, 0);

  loader->load(planRequest(std::nullopt, std::nullopt));
  background.runPending();
  loader.reset();
  EXPECT_EQ(main.runPending(), 1u);
}

TEST_F(PlanFileLoaderTest, TheTranscriptsLastMentionedPlanWins) {
  write(claude / "plans" / "first-plan.md", "first", 30);
  write(claude / "plans" / "second-plan.md", "second", 20);
  write(claude / "plans" / "newest.md", "newest", 0);
  write(claude / "projects" / "-w-app" / "plans" / "project-plan.md", "project", 10);
  write(work / "plans" / "work-plan.md", "work", 10);
  const auto mention = [](const fs::path& plan) {
    return R"({"type":"assistant","text":"wrote )" + plan.string() + "\"}\n";
  };

  struct Case {
    const char* name;
    fs::path transcript;
    std::string text;
    std::string plan;
  };
  const Case cases[] = {
      {"the last of two", transcript,
       mention(claude / "plans/first-plan.md") + mention(claude / "plans/second-plan.md"), "second"},
      {"a missing last mention is not replaced by an earlier one", transcript,
       mention(claude / "plans/second-plan.md") + mention(claude / "plans/gone.md"), "newest"},
      {"a project's plans folder", transcript, "see ~/.claude/projects/-w-app/plans/project-plan.md.", "project"},
      {"another account's folder first, resolved against the home folder", work / "projects" / "-w-app" / "s2.jsonl",
       mention("/elsewhere/.claude-work/plans/work-plan.md") + mention(claude / "plans/first-plan.md"), "work"},
      {"a transcript outside projects/ looks only for .claude", claude / "loose.jsonl",
       mention(work / "plans/work-plan.md"), "newest"},
      {"upper case is no plan name", transcript, mention(claude / "plans/First-Plan.md"), "newest"},
  };
  for (const auto& c : cases) {
    write(c.transcript, c.text);
    EXPECT_EQ(planFor(c.transcript), c.plan) << c.name;
  }
}

TEST_F(PlanFileLoaderTest, OnlyTheEndOfATranscriptIsRead) {
  write(claude / "plans" / "early.md", "early", 10);
  write(claude / "plans" / "late.md", "late", 20);
  write(claude / "plans" / "newest.md", "newest");
  const std::string eAcute = "\xC3\xA9";
  std::string filler;
  for (std::size_t i = 0; i < PlanFiles::kTranscriptTailBytes / 2; ++i) filler += eAcute;

  write(transcript, ".claude/plans/early.md\n" + filler);
  EXPECT_EQ(planFor(transcript), "newest");

  // Starting the tail inside a two-byte character does not spoil the text.
  auto text = filler + ".claude/plans/late.md\n";
  if ((text.size() - PlanFiles::kTranscriptTailBytes) % 2 == 0) text += "\n";
  write(transcript, text);
  EXPECT_EQ(planFor(transcript), "late");

  write(transcript, "\xFF .claude/plans/late.md\n");
  EXPECT_EQ(planFor(transcript), "newest") << "a tail that is not UTF-8";
}

TEST_F(PlanFileLoaderTest, TheNewestPlanFileOfThreePlacesIsTaken) {
  write(claude / "plans" / "root.md", "root", 30);
  write(claude / "projects" / "-w-app" / "plans" / "app.md", "app", 20);
  write(claude / "projects" / ".hidden" / "plans" / "other.md", "other project", 10);
  write(claude / "plans" / "notes.txt", "not a plan");
  write(claude / "plans" / "upper.MD", "not a plan either");

  EXPECT_EQ(planFor(std::nullopt, "/w/app"), "app") << "only the working folder's project";
  EXPECT_EQ(planFor(std::nullopt), "other project") << "every project, hidden ones included";
  write(transcript, "{}\n");
  EXPECT_EQ(planFor(transcript, "/w/app"), "app") << "a transcript without mentions";

  write(claude / "plans" / "tie.md", "tie", 20);
  EXPECT_EQ(planFor(std::nullopt, "/w/app"), "tie") << "equal dates keep the plans folder first";

  EXPECT_EQ(planFor(std::nullopt, "/w/none"), "tie");
  fs::remove_all(claude / "plans");
  EXPECT_EQ(planFor(std::nullopt, "/w/none"), std::nullopt);
}

TEST_F(PlanFileLoaderTest, OnlyRegularPlanFilesInsideTheAgentsFoldersAreRead) {
  write(claude / "plans" / "older.md", "older", 10);
  write(folder / "outside" / "secret.md", "secret");

  // A pipe is never opened in a way that waits for a writer.
  ASSERT_EQ(::mkfifo((claude / "plans" / "pipe.md").c_str(), 0600), 0);
  write(transcript, ".claude/plans/pipe.md\n");
  EXPECT_EQ(planFor(transcript), "older") << "a pipe the transcript names";
  EXPECT_EQ(planFor(std::nullopt), "older") << "a pipe in the listing";

  const auto outsideTranscript = folder / "outside" / "projects" / "p" / "s.jsonl";
  write(outsideTranscript, ".claude/plans/older.md\n");
  write(folder / "outside" / "plans" / "there.md", "outside plan");
  EXPECT_EQ(planFor(outsideTranscript), std::nullopt) << "a transcript and plans outside the agents' folders";

  write(claude / "plans" / "invalid.md", "plan \xC3\x28");
  EXPECT_EQ(planFor(std::nullopt), std::nullopt) << "a plan that is not UTF-8";
  fs::remove(claude / "plans" / "invalid.md");

  write(claude / "plans" / "full.md", std::string(PlanFiles::kMaxPlanBytes, 'p'));
  EXPECT_EQ(planFor(std::nullopt), std::string(PlanFiles::kMaxPlanBytes, 'p'));
  write(claude / "plans" / "full.md", std::string(PlanFiles::kMaxPlanBytes + 1, 'p'));
  EXPECT_EQ(planFor(std::nullopt), std::nullopt) << "the newest plan is too large";
  fs::remove(claude / "plans" / "full.md");

  fs::create_symlink(folder / "outside" / "secret.md", claude / "plans" / "link.md");
  fs::last_write_time(folder / "outside" / "secret.md", kNewest + std::chrono::seconds(5));
  EXPECT_EQ(planFor(std::nullopt), std::nullopt) << "the newest plan links out of the folder";
  write(transcript, ".claude/plans/link.md\n");
  EXPECT_EQ(planFor(transcript), std::nullopt);
}

}  // namespace
}  // namespace tovix::control
