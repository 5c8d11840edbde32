#pragma once
// Stored passwords of users.txt. The stored form
//   pbkdf2-sha256:ITERATIONS:SALT:HASH   (SALT and HASH in hex)
// keeps no password in the clear; any other text is taken as the password
// itself, for throwaway test data.
#include <string>
#include <string_view>

namespace qlserver {

class PasswordHash {
public:
    // The stored form of `password` with a fresh random salt.
    static std::string Make(std::string_view password);

    // True when `given` is the password that `stored` stands for. Compares in
    // constant time.
    static bool Matches(std::string_view stored, std::string_view given);

    // False for a stored text that begins like the hashed form but is malformed.
    static bool IsWellFormed(std::string_view stored);
};

}  // namespace qlserver
