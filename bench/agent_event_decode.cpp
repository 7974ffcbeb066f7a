// Decoding a typical hook body into an AgentEvent, from the bytes the local
// server receives: a Claude Code "PreToolUse" for a Write of about 2 KB.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "agents/agent_event.h"
#include "platform/clock.h"

namespace {

std::string fileContent() {
  std::string content;
  for (int line = 0; content.size() < 2000; ++line) {
    content += "  const auto value" + std::to_string(line) +
               " = compute(\"name\", " + std::to_string(line * 7) + ");\t// keep\n";
  }
  return content;
}

std::string preToolUseBody() {
  const nlohmann::json body = {
      {"session_id", "8C0A4F52-3A8E-4C51-9B5E-2A7D0F4C9E11"},
      {"transcript_path", "/home/dev/.claude/projects/-home-dev-tovix/8c0a4f52-3a8e-4c51-9b5e-2a7d0f4c9e11.jsonl"},
      {"cwd", "/home/dev/tovix"},
      {"permission_mode", "default"},
      {"hook_event_name", "PreToolUse"},
      {"tool_name", "Write"},
      {"tool_input",
       {{"file_path", "/home/dev/tovix/agents/generated_values.cpp"}, {"content", fileContent()}}},
      {"tool_use_id", "toolu_01HXk3Yc2V8pQm4nR7sT9wZa"},
      {"source", "claude-code"},
  };
  return body.dump();
}

void BM_DecodePreToolUse(benchmark::State& state) {
  const std::string body = preToolUseBody();
  const tovix::platform::ManualClock clock;
  for (auto _ : state) {
    auto event = tovix::agents::AgentEvent::decode(body, clock);
    benchmark::DoNotOptimize(event);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
  state.counters["body_bytes"] = static_cast<double>(body.size());
}

}  // namespace

BENCHMARK(BM_DecodePreToolUse);
BENCHMARK_MAIN();
