#include "dashboard/setup/account_storage_transition_state.h"

namespace tovix::dashboard {

AccountStorageTransitionState AccountStorageTransitionState::failed(std::string_view errorDescription) {
  return AccountStorageTransitionState(Kind::failed,
                                       "Could not migrate local account data: " + std::string(errorDescription));
}

}  // namespace tovix::dashboard
