/*
 * Remembers a variable's value when the scope is made and restores it, or unsets it again, when
 * the scope ends.
 */
#include "tests/support/EnvironmentScope.h"

#include <cstdlib>

namespace qltest {

EnvironmentScope::EnvironmentScope(const char* name) : name_(name) {
    // An unset variable leaves old_ empty, so the destructor unsets it.
    if (const char* value = std::getenv(name)) old_ = value;
}

EnvironmentScope::EnvironmentScope(const char* name, const char* value) : EnvironmentScope(name) { Set(value); }

EnvironmentScope::~EnvironmentScope() { Set(old_ ? old_->c_str() : nullptr); }

void EnvironmentScope::Set(const char* value) {
    if (value)
        ::setenv(name_, value, 1);
    else
        ::unsetenv(name_);
}

}  // namespace qltest
