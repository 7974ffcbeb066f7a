// Runs transcript passes over one file into <folder>/tovix.db and writes one
// line to standard output after each committed pass, until the file is
// consumed or the process is killed. Usage: <folder> <transcript> <chunk bytes>
#include <unistd.h>

#include <string>

#include "account/app_database_schema.h"
#include "account/transcript_pass.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
  using namespace tovix;
  if (argc != 4) return 2;
  const std::filesystem::path folder = argv[1];
  const std::filesystem::path transcript = argv[2];
  platform::DatabaseQueue queue(folder / "tovix.db");
  account::migrateAppDatabase(queue);
  const agents::TranscriptFiles files({transcript.parent_path()}, std::stoul(argv[3]));
  const account::TranscriptRequest request{transcript, "crash-session", std::nullopt, std::nullopt};
  while (account::recordTranscriptPass(queue, files, request, 1'750'000'000.0, 1'749'990'000.0)) {
    if (::write(STDOUT_FILENO, "committed\n", 10) != 10) return 1;
  }
  return 0;
}
