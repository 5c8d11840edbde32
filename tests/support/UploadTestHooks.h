#pragma once
// The uploads' test seam, defined with the uploads (quillonui/net/QLConnectionUploads.cpp).
#include <chrono>
#include <functional>
#include <string>

namespace qlconnection_test {
// Trust the certificates of this PEM file in place of the system's for the
// uploads that start afterwards; "" goes back to the system's.
void SetUploadCAFile(std::string caFile);
// `observer` is told of every wait between FTP attempts (on the uploading
// thread) before it is waited; {} tells no one.
void SetRetryWaitObserver(std::function<void(std::chrono::milliseconds)> observer);
}  // namespace qlconnection_test
