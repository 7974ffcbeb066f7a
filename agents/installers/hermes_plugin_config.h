#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tovix::agents {

// The `plugins:` sections of Hermes's config.yaml, read and edited line by
// line: only `enabled:` and `disabled:` lists, inline ("[a, b]") or as block
// items ("- a"), are understood, and lines the edit does not concern are
// copied unchanged. Names are read only from the part of a line before "#".
class HermesPluginConfig {
 public:
  struct Lists {
    std::set<std::string> enabled;
    std::set<std::string> disabled;
  };

  HermesPluginConfig() = delete;

  // Every section adds to the same lists. A flow mapping on the "plugins:"
  // line and bracket lists over several lines give nothing.
  static Lists read(std::string_view text);

  // The names between the first "[" and the last "]" before any "#", trimmed
  // of spaces and quotes, empty ones left out.
  static std::vector<std::string> inlinePlugins(std::string_view line);

  // The text without `plugin`'s list entries: its block item lines are left
  // out, and a bracket list holding it is rewritten without it (the other
  // names sorted, unquoted; the line's comment kept). Every other line is
  // copied as it was; line breaks come out as line feeds.
  static std::string removingPlugin(std::string_view text, std::string_view plugin);
};

}  // namespace tovix::agents
