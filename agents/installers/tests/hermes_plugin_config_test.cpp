#include "agents/installers/hermes_plugin_config.h"

#include <gtest/gtest.h>

namespace tovix::agents {
namespace {

using Names = std::set<std::string>;

struct ReadCase {
  const char* what;
  const char* text;
  Names enabled;
  Names disabled;
};

TEST(HermesPluginConfigTest, ReadsInlineAndBlockListsOfEveryPluginsSection) {
  const ReadCase cases[] = {
      {"block item under enabled, empty inline disabled", "plugins:\n  enabled:\n    - tovix\n  disabled: []\n",
       {"tovix"}, {}},
      {"inline lists with quotes", "plugins:\n  enabled: [tovix, \"other\"]\n  disabled: ['tovix']\n",
       {"tovix", "other"}, {"tovix"}},
      {"items at the key's own indentation", "plugins:\n  enabled:\n  - a\n  - 'b'\n  disabled:\n  - c\n", {"a", "b"},
       {"c"}},
      {"flow mapping on the plugins line", "plugins: {enabled: [tovix]}\n", {}, {}},
      {"comments after items and a commented-out section",
       "#plugins:\n#  enabled: [x]\nplugins:\n  enabled:\n    - tovix # mine\n", {"tovix"}, {}},
      {"names after a # are a comment", "plugins:\n  enabled: [a] # [tovix]\n", {"a"}, {}},
      {"a blank line inside a block list", "plugins:\n  enabled:\n    - other\n\n    - tovix\n", {"other", "tovix"},
       {}},
      {"a key at the section's indentation ends it", "plugins:\n  enabled: [a]\nenabled: [b]\nother:\n  - c\n",
       {"a"}, {}},
      {"two sections add up", "plugins:\n  enabled: [a]\nmodel: x\nplugins:\n  disabled:\n    - b\n", {"a"}, {"b"}},
      {"carriage returns", "plugins:\r\n  enabled:\r\n    - tovix\r\n", {"tovix"}, {}},
      {"an item after the list was closed", "plugins:\n  enabled:\n    - a\n  other: 1\n    - b\n", {"a"}, {}},
      {"no plugins section", "model: x\nenabled: [tovix]\n", {}, {}},
  };
  for (const auto& c : cases) {
    const auto lists = HermesPluginConfig::read(c.text);
    EXPECT_EQ(lists.enabled, c.enabled) << c.what;
    EXPECT_EQ(lists.disabled, c.disabled) << c.what;
  }
}

TEST(HermesPluginConfigTest, InlinePluginsReadBetweenTheBracketsBeforeAnyComment) {
  EXPECT_EQ(HermesPluginConfig::inlinePlugins("  enabled: [ a, \"b\" ,, 'c' ]"),
            (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(HermesPluginConfig::inlinePlugins("enabled: ] ["), std::vector<std::string>{});
  EXPECT_EQ(HermesPluginConfig::inlinePlugins("enabled: [a] # note [tovix]"), std::vector<std::string>{"a"});
  EXPECT_EQ(HermesPluginConfig::inlinePlugins("enabled: # [tovix]"), std::vector<std::string>{});
}

struct RemoveCase {
  const char* what;
  const char* text;
  const char* expected;
};

TEST(HermesPluginConfigTest, RemovingThePluginRewritesOnlyTheLinesThatHoldIt) {
  const RemoveCase cases[] = {
      {"inline list: sorted, unquoted, the comment kept",
       "plugins:\n  enabled: [\"b\", tovix, 'a']  # mine\n  disabled: [tovix]\n",
       "plugins:\n  enabled: [a, b]  # mine\n  disabled: []\n"},
      {"an inline list without it stays as written", "plugins:\n  enabled: [\"b\", 'a'] # keep\n",
       "plugins:\n  enabled: [\"b\", 'a'] # keep\n"},
      {"a name in a comment is not the plugin", "plugins:\n  enabled: [a] # was [tovix]\n",
       "plugins:\n  enabled: [a] # was [tovix]\n"},
      {"block items of both lists; comments and blank lines kept",
       "# top\nplugins:\n  enabled:\n    - other\n\n    - tovix  # ours\n  # note\n"
       "  disabled:\n    - \"tovix\"\nmodel: m\n",
       "# top\nplugins:\n  enabled:\n    - other\n\n  # note\n  disabled:\nmodel: m\n"},
      {"outside a plugins section nothing is touched", "tools:\n  - tovix\nenabled: [tovix]\n",
       "tools:\n  - tovix\nenabled: [tovix]\n"},
      {"carriage returns come back as line feeds", "plugins:\r\n  enabled:\r\n    - tovix\r\n    - a\r\n",
       "plugins:\n  enabled:\n    - a\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(HermesPluginConfig::removingPlugin(c.text, "tovix"), c.expected) << c.what;

  const auto removed = HermesPluginConfig::read(
      HermesPluginConfig::removingPlugin("plugins:\n  enabled:\n    - other\n\n    - tovix\n", "tovix"));
  EXPECT_EQ(removed.enabled, Names{"other"});
}

}  // namespace
}  // namespace tovix::agents
