#include "agents/installers/grok_install_error.h"

#include <utility>

namespace tovix::agents {

namespace {

std::string messageFor(GrokInstallError::Kind kind, const std::string& path) {
  switch (kind) {
    case GrokInstallError::Kind::occupiedHookPath:
      return "Tovix found a non-Tovix hook at " + path + " and left it unchanged.";
    case GrokInstallError::Kind::configUnreadable:
      return "Tovix could not read " + path + " and left it unchanged.";
    case GrokInstallError::Kind::leaderExplicitlyDisabled:
      return "Grok leader mode is explicitly disabled in " + path + ". Enable use_leader to answer from Tovix.";
  }
  return {};
}

}  // namespace

GrokInstallError::GrokInstallError(Kind kind, std::string path)
    : std::runtime_error(messageFor(kind, path)), kind_(kind), path_(std::move(path)) {}

}  // namespace tovix::agents
