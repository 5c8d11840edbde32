#pragma once
// Loopback ports for tests: one the system gave out and took back, so that
// nothing listens there (a server can be started on it, or a client shown a
// refused connection).
#include <string>

namespace qltest {

// A free port of 127.0.0.1; 0 when none could be had.
int FreeLoopbackPort();
// "http://127.0.0.1:PORT" with a port where nothing listens.
std::string UnusedServerURL();

}  // namespace qltest
