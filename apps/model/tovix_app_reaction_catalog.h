#pragma once

#include <vector>

#include "apps/model/tovix_app_reaction_declaration.h"

// The reaction lists the agent apps' manifests share. Each is built once, on
// first use, and never changes.
namespace tovix::apps::TovixAppReactionCatalog {

// Working and waiting (held), success and failure (pulse).
const std::vector<TovixAppReactionDeclaration>& agentLifecycle();
// The attention reaction (held), then the whole of agentLifecycle().
const std::vector<TovixAppReactionDeclaration>& interactiveAgent();

}  // namespace tovix::apps::TovixAppReactionCatalog
