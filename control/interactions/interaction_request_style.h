#pragma once

namespace tovix::control {

// The kind of card a request shows.
enum class InteractionRequestStyle { toolApproval, planApproval, question, form };

}  // namespace tovix::control
