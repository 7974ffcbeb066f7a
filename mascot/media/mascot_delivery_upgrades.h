#pragma once

#include <string>

#include "mascot/media/mascot_delivery_document.h"

namespace tovix::mascot {

// The name the desktop players set for an input a delivered graph reads: the
// raw click input becomes "action::click", legacy names their current form.
std::string upgradedInputName(const std::string& name);

// Renames the inputs of the graph's conditions, speed inputs and declared
// inputs, and turns "==" on "node::nodeTime" into ">=" (the node time only
// grows, so an exact match would be missed between two frames). Lists and
// objects of an unexpected shape are left as they are; without a graph
// object the root gains an empty one.
void applyMacUpgrades(MascotDeliveryDocument& document);

}  // namespace tovix::mascot
