#include "agents/installers/hermes_plugin_config.h"

#include <algorithm>
#include <optional>

#include "agents/installers/text_lines.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {

enum class ListKey { enabled, disabled };

std::string_view trimmed(std::string_view text, std::string_view characters) {
  const auto first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::string_view codePart(std::string_view line) { return line.substr(0, line.find('#')); }

// What one line of the configuration is to the plugins lists.
struct ConfigLine {
  enum class Kind { other, key, item };
  Kind kind = Kind::other;
  ListKey key = ListKey::enabled;
  // A key line holding "[": its names are inline.
  bool inlineList = false;
  // An item line's name.
  std::string_view name;
};

// Walks the lines in order, tracking the plugins section, its key
// indentation and the open block list.
class PluginsSectionWalker {
 public:
  ConfigLine next(std::string_view line) {
    const std::string_view code = codePart(line);
    const std::string_view content = platform::trimWhitespaceAndNewlines(code);
    if (content.empty()) return {};
    const std::size_t indent = std::min(code.find_first_not_of(" \t"), code.size());

    if (content == "plugins:") {
      section_ = Section{.indent = indent};
      return {};
    }
    if (!section_) return {};
    if (indent <= section_->indent) {
      section_.reset();
      return {};
    }
    if (!section_->keyIndent) section_->keyIndent = indent;
    const bool isDash = content.starts_with("- ");
    if (section_->list && indent <= section_->list->indent && !isDash) section_->list.reset();

    if (indent == *section_->keyIndent) {
      for (const auto& [prefix, key] : {std::pair{"enabled:", ListKey::enabled}, {"disabled:", ListKey::disabled}}) {
        if (!content.starts_with(prefix)) continue;
        const bool inlineList = code.find('[') != std::string_view::npos;
        section_->list = inlineList ? std::nullopt : std::optional(OpenList{.key = key, .indent = indent});
        return {.kind = ConfigLine::Kind::key, .key = key, .inlineList = inlineList};
      }
    }
    if (section_->list && isDash) {
      return {.kind = ConfigLine::Kind::item, .key = section_->list->key, .name = trimmed(content.substr(2), " \"'")};
    }
    return {};
  }

 private:
  struct OpenList {
    ListKey key;
    std::size_t indent;
  };
  struct Section {
    std::size_t indent;
    std::optional<std::size_t> keyIndent;
    std::optional<OpenList> list;
  };
  std::optional<Section> section_;
};

std::string rewrittenInlineList(std::string_view line, ListKey key, std::vector<std::string> names) {
  std::ranges::sort(names);
  const std::string_view code = codePart(line);
  const std::size_t close = code.rfind(']');
  const std::size_t indent = std::min(line.find_first_not_of(" \t"), line.size());
  std::string result(line.substr(0, indent));
  result += key == ListKey::enabled ? "enabled: [" : "disabled: [";
  for (std::size_t i = 0; i < names.size(); ++i) result += (i ? ", " : "") + names[i];
  result += "]";
  result += line.substr(close == std::string_view::npos ? code.size() : close + 1);
  return result;
}

}  // namespace

std::vector<std::string> HermesPluginConfig::inlinePlugins(std::string_view line) {
  const std::string_view code = codePart(line);
  const std::size_t open = code.find('[');
  const std::size_t close = code.rfind(']');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
  std::vector<std::string> names;
  std::string_view rest = code.substr(open + 1, close - open - 1);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    if (const auto name = trimmed(rest.substr(0, comma), " \"'"); !name.empty()) names.emplace_back(name);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return names;
}

HermesPluginConfig::Lists HermesPluginConfig::read(std::string_view text) {
  Lists lists;
  PluginsSectionWalker walker;
  for (const std::string_view line : textLines(text)) {
    const ConfigLine found = walker.next(line);
    auto& names = found.key == ListKey::enabled ? lists.enabled : lists.disabled;
    if (found.kind == ConfigLine::Kind::key) {
      for (auto& name : inlinePlugins(line)) names.insert(std::move(name));
    } else if (found.kind == ConfigLine::Kind::item && !found.name.empty()) {
      names.emplace(found.name);
    }
  }
  return lists;
}

std::string HermesPluginConfig::removingPlugin(std::string_view text, std::string_view plugin) {
  std::string result;
  PluginsSectionWalker walker;
  bool first = true;
  const auto append = [&](std::string_view line) {
    if (!first) result += '\n';
    result += line;
    first = false;
  };
  for (const std::string_view line : textLines(text)) {
    const ConfigLine found = walker.next(line);
    if (found.kind == ConfigLine::Kind::item && found.name == plugin) continue;
    if (found.kind == ConfigLine::Kind::key && found.inlineList) {
      auto names = inlinePlugins(line);
      if (std::erase(names, plugin) > 0) {
        append(rewrittenInlineList(line, found.key, std::move(names)));
        continue;
      }
    }
    append(line);
  }
  return result;
}

}  // namespace tovix::agents
