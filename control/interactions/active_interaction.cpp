#include "control/interactions/active_interaction.h"

namespace tovix::control {

ActiveInteractionExecution ActiveInteraction::execution() const {
  return {.id = id,
          .terminalFocusTarget = {.terminalPid = request.terminalPid,
                                  .shellPid = request.shellPid,
                                  .projectDir = request.projectDir,
                                  .sessionId = request.sessionId,
                                  .source = request.source,
                                  .prefersNewestInteractiveCodexProcess = request.prefersNewestInteractiveCodexProcess},
          .transport = transport,
          .responseHandler = responseHandler,
          .request = request,
          .toolInputValues = request.toolInputValues(),
          .resolution = {.requestId = request.id,
                         .toolName = request.toolName,
                         .assistantDisplayName = request.assistantDisplayName,
                         .receivedAt = request.receivedAt,
                         .source = request.source},
          .debugToolName = request.toolName,
          .debugSessionId = request.sessionId};
}

}  // namespace tovix::control
