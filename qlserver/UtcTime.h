#pragma once
#include <string>

namespace qlserver {

class UtcTime {
public:
    // The current time as "2024-05-01T09:30:00Z".
    static std::string Now();
};

}  // namespace qlserver
