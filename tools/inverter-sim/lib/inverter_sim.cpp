#include "inverter_sim.h"
