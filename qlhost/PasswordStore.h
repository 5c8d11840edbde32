#pragma once
// Where the store keeps the settings' passwords: "the desktop keyring", or
// "the settings file (no Secret Service reachable: ...)"; "" when the
// session's workspace has no store.
#include <string>

std::string DescribePasswordStore();
