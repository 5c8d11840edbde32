#pragma once
// File URIs: a file's absolute path to a "file:" URI (each byte outside the
// URI's unreserved and path characters percent-encoded) and back.
#include "host/sdk/IDFile.h"
#include "host/sdk/URI.h"

namespace URIUtils {

// False (uri unchanged) for an empty or relative path.
bool IDFileToURI(const IDFile& file, URI& uri);
// False (file unchanged) for a URI that is not a "file:" URI of this
// machine (no host part, or "localhost") or that is badly encoded.
bool URIToIDFile(const URI& uri, IDFile& file);

}  // namespace URIUtils
