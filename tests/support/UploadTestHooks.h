#pragma once
// The uploads' test seam, defined with the uploads (quillonui/net/QLConnection.cpp).
#include <string>

namespace qlconnection_test {
// Trust the certificates of this PEM file in place of the system's for the
// uploads that start afterwards; "" goes back to the system's.
void SetUploadCAFile(std::string caFile);
}  // namespace qlconnection_test
