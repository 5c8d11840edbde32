#pragma once
// Keeps passwords out of what the host program prints: an address's
// password, written into its user part (http://user:secret@host) or given as
// its "password" query parameter, shows as "********".
#include <string>
#include <string_view>

std::string MaskAddressPasswords(std::string_view address);
