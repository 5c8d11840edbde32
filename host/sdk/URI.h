#pragma once
// A URI as text ("file:///Volumes/Images/pic%201.tif"): percent-encoded, so it
// holds no blank or control character. URIUtils makes and reads file URIs;
// FileUtils::URLToPMString turns one into readable text.
#include <string>

#include "host/sdk/PMString.h"

class URI {
public:
    URI() = default;
    explicit URI(std::string uri) : uri_(std::move(uri)) {}
    const std::string& GetURI() const { return uri_; }
    void SetURI(std::string uri) { uri_ = std::move(uri); }
    bool IsEmpty() const { return uri_.empty(); }
    // The scheme before the first ":" in lower case ("file"); "" when the
    // text has none.
    std::string GetScheme() const;
    friend bool operator==(const URI&, const URI&) = default;

private:
    std::string uri_;
};
