#pragma once

#include "ui/YesNoPopup.h"

namespace sp {

// A yes/no question about the device's location; no operation of the game opens it.
class LocationPermissionPopup : public YesNoPopup {};

} // namespace sp
