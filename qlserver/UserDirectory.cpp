/*
 * Loads the user list from a text file, one user per line as name, stored password and rights, and
 * answers credential checks against it. Load clears the list first and stops at the first bad line
 * with a "file:line: reason" message, so after a failure the list holds only the users read before
 * that line. Check walks the list in file order and compares names exactly.
 */
#include "qlserver/UserDirectory.h"

#include <fstream>

#include "qlserver/Markup.h"
#include "qlserver/PasswordHash.h"
#include "qlserver/RecordLine.h"

namespace qlserver {
namespace {

// Accepts "none" alone or a comma list of "view" and "create", repeats allowed; an empty item
// fails, so "view," or "view,,create" are refused. Example: "create,view" sets both flags, while
// "none,view" fails because "none" matches only the whole text.
bool ReadRights(std::string_view text, bool& mayView, bool& mayCreate) {
    mayView = mayCreate = false;
    if (text == "none") return true;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view right = text.substr(0, comma);
        if (right == "view")
            mayView = true;
        else if (right == "create")
            mayCreate = true;
        else
            return false;
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

bool UserDirectory::Load(const std::filesystem::path& file, std::string& error) {
    users_.clear();
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = file.string() + ":" + std::to_string(number) + ": ";
        // Lines in which RecordLine finds no first word are skipped without error.
        if (RecordLine::KeywordOf(line).empty()) continue;
        // A users.txt line has no keyword: its first word is the user name.
        RecordLine record;
        std::string reason;
        // The line is handed to the shared parser behind a "user" keyword with the count 3, so
        // that fields[0], fields[1] and fields[2] hold the name, password and rights used below.
        if (!RecordLine::Parse("user " + line, 3, record, reason)) {
            error = where + "expected \"name password rights\": " + reason;
            return false;
        }
        User user{record.fields[0], record.fields[1], false, false};
        if (!record.texts.empty()) {
            error = where + "unexpected text after the rights";
            return false;
        }
        if (!ReadRights(record.fields[2], user.mayView, user.mayCreate)) {
            error = where + "rights must be \"none\" or a comma list of \"view\" and \"create\"";
            return false;
        }
        if (user.name.empty() || !Markup::IsWritable(user.name) ||
            user.name.find_first_of("\t\n\r") != std::string::npos) {
            error = where + "the user name must be UTF-8 text without control characters";
            return false;
        }
        if (!PasswordHash::IsWellFormed(user.storedPassword)) {
            error = where + "malformed pbkdf2-sha256 password";
            return false;
        }
        // Check answers from the first record with a matching name, so a second entry could never
        // be reached; this scan makes loading quadratic in the number of users.
        for (const auto& other : users_) {
            if (other.name == user.name) {
                error = where + "user \"" + user.name + "\" is listed twice";
                return false;
            }
        }
        users_.push_back(std::move(user));
    }
    return true;
}

UserDirectory::Login UserDirectory::Check(std::string_view name, std::string_view password) const {
    for (const auto& user : users_) {
        if (user.name != name) continue;
        // A wrong password for a known name gives the same empty Login (authenticated 0) as an
        // unknown name.
        if (!PasswordHash::Matches(user.storedPassword, password)) return {};
        // The password is checked before the view right, so -1 is only returned to a caller who
        // gave the right password.
        if (!user.mayView) return {-1, false, user.name};
        return {1, user.mayCreate, user.name};
    }
    return {};
}

}  // namespace qlserver
