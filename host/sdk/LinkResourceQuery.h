#pragma once
// Which link resources ILinkManager::QueryResourceUIDs answers: all of them,
// or those whose URI has the scheme set (compared without regard to case).
#include <string>

#include "host/sdk/PMString.h"

class LinkResourceQuery {
public:
    void SetScheme(const PMString& scheme) { scheme_ = scheme.GetUTF8String(); }
    const std::string& GetScheme() const { return scheme_; }

private:
    std::string scheme_;  // "" for any
};
