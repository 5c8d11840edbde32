#pragma once
// The server's users (users.txt): name, stored password and rights.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qlserver {

class UserDirectory {
public:
    // The outcome of checking credentials; `authenticated` is the value the
    // projects document carries: 1 accepted, 0 wrong user name or password,
    // -1 the user lacks the right to see projects.
    struct Login {
        int authenticated = 0;
        bool mayCreate = false;
        std::string user;

        bool Accepted() const { return authenticated == 1; }
    };

    // Reads users.txt; false with a "file:line: reason" message on bad lines.
    bool Load(const std::filesystem::path& file, std::string& error);

    Login Check(std::string_view name, std::string_view password) const;

private:
    struct User {
        std::string name;
        std::string storedPassword;
        bool mayView = false;
        bool mayCreate = false;
    };
    std::vector<User> users_;
};

}  // namespace qlserver
