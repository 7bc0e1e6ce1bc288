#pragma once
// The bound controls live in the dialog base's layer (dialogs/); the dialogs here
// use their names as their own.
#include "dialogs/bound_controls.h"

namespace settings {
using namespace dialogs;
}
