#include "focus/editor_catalog.h"

namespace tovix::focus {

const std::vector<VSCodeEditorConfig>& vscodeConfigs() {
  static const std::vector<VSCodeEditorConfig> configs{
      {"com.todesktop.230313mzl4w4u92", "Cursor", "cursor", "cursor", {"/usr/share/cursor/bin/cursor"}, false},
      {"com.microsoft.VSCode", "VS Code", "code", "vscode", {"/usr/share/code/bin/code", "/snap/bin/code"}, false},
      {"com.microsoft.VSCodeInsiders",
       "VS Code Insiders",
       "code-insiders",
       "vscode-insiders",
       {"/usr/share/code-insiders/bin/code-insiders", "/snap/bin/code-insiders"},
       false},
      {"com.exafunction.windsurf", "Windsurf", "windsurf", "windsurf", {"/usr/share/windsurf/bin/windsurf"}, false},
      {"com.google.antigravity",
       "Antigravity",
       "antigravity",
       "antigravity",
       {"/usr/share/antigravity/bin/antigravity"},
       true},
  };
  return configs;
}

const std::vector<JetBrainsIDEConfig>& jetbrainsConfigs() {
  static const std::vector<JetBrainsIDEConfig> configs{
      {"com.jetbrains.pycharm", "PyCharm", "pycharm", "pycharm", "PyCharm", {"pycharm", "pycharm-professional"}},
      {"com.jetbrains.pycharm.ce", "PyCharm CE", "pycharm", "pycharm-ce", "PyCharmCE", {"pycharm-community"}},
      {"com.jetbrains.intellij", "IntelliJ IDEA", "idea", "idea", "IntelliJIdea", {"idea", "intellij-idea-ultimate"}},
      {"com.jetbrains.intellij.ce",
       "IntelliJ IDEA CE",
       "idea",
       "idea-ce",
       "IdeaIC",
       {"idea-community", "intellij-idea-community"}},
      {"com.jetbrains.WebStorm", "WebStorm", "webstorm", "webstorm", "WebStorm", {"webstorm"}},
      {"com.jetbrains.goland", "GoLand", "goland", "goland", "GoLand", {"goland"}},
      {"com.jetbrains.CLion", "CLion", "clion", "clion", "CLion", {"clion"}},
      {"com.jetbrains.PhpStorm", "PhpStorm", "phpstorm", "phpstorm", "PhpStorm", {"phpstorm"}},
      {"com.jetbrains.rubymine", "RubyMine", "rubymine", "rubymine", "RubyMine", {"rubymine"}},
      {"com.jetbrains.rider", "Rider", "rider", "rider", "Rider", {"rider"}},
  };
  return configs;
}

}  // namespace tovix::focus
