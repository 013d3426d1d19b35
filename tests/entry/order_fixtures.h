#pragma once

// The order fixtures are the test support's (support/order_fixtures.h); the
// end-to-end tests still include them by this name.
#include "support/order_fixtures.h"
