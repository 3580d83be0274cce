#include "descriptor_fixture.h"
