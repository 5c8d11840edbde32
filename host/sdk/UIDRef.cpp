#include "host/sdk/UIDRef.h"

// The null reference: no database and kInvalidUID, so IsValid is false.
const UIDRef UIDRef::gNull{};
