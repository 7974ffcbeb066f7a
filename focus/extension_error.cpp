#include "focus/extension_error.h"

namespace tovix::focus {

namespace {
const char* describe(ExtensionError::Kind kind) {
  switch (kind) {
    case ExtensionError::Kind::vsixNotFound:
      return "VS Code extension file not found in app bundle";
    case ExtensionError::Kind::pluginNotFound:
      return "JetBrains plugin file not found in app bundle";
    case ExtensionError::Kind::noIDEFound:
      return "No supported IDE found (Cursor, VS Code, Windsurf, JetBrains)";
  }
  return "";
}
}  // namespace

ExtensionError::ExtensionError(Kind kind) : std::runtime_error(describe(kind)), kind_(kind) {}

}  // namespace tovix::focus
