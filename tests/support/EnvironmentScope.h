#pragma once
// One environment variable of the test process, changed for a scope and put
// back (set to its old value, or unset) when the scope ends.
#include <optional>
#include <string>

namespace qltest {

class EnvironmentScope {
public:
    explicit EnvironmentScope(const char* name);
    // Sets `name` to `value` (null: unsets it) for the scope.
    EnvironmentScope(const char* name, const char* value);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

    // Sets the variable to `value`; null unsets it.
    void Set(const char* value);

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace qltest
