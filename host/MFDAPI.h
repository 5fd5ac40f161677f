// The part of the host interface modules include by this name, with the rest of it (the same
// umbrella as "orbitersdk.h").
#pragma once

#include "host_interface.h"
