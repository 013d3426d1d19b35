#pragma once

namespace quillon::testing {

// A port of 127.0.0.1 that nothing listens on just now, for a server of
// the test's own. Throws std::runtime_error when there is none.
int freePort();

// Whether something accepts connections on the port of 127.0.0.1.
bool accepts(int port);

}  // namespace quillon::testing
