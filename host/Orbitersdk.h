// The umbrella header of the host interface, under both spellings modules use for it (the same
// file where file names ignore case).
#include "host_interface.h"
