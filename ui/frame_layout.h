#pragma once

#include "ui/geometry.h"
#include "ui/view.h"

namespace tovix::ui {

// What padding and frames offer the view inside them, and the size they answer
// given what that view answered.
ProposedSize innerProposal(const EdgeInsets& insets, ProposedSize proposal);
Size outerSize(const EdgeInsets& insets, Size inner);

ProposedSize innerProposal(const FixedFrame& frame, ProposedSize proposal);
Size outerSize(const FixedFrame& frame, Size inner);

ProposedSize innerProposal(const FlexibleFrame& frame, ProposedSize proposal);
Size outerSize(const FlexibleFrame& frame, ProposedSize proposal, Size inner);

}  // namespace tovix::ui
