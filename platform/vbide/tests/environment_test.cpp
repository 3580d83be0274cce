#include "vbide/environment.h"
