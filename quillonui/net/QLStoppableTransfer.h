#pragma once
// Runs an upload's transfers so that a stop asked for (QLUploadStop) ends
// the running one within a fraction of a second, even while the peer has
// stopped reading and libcurl's own wait would hold the progress callback
// back for a second. Each transfer is driven on a multi handle in short
// waits, with the stop checked between them; the easy handle keeps every
// option its caller set. The multi handle keeps its connections between the
// transfers of one object (an FTP upload's probe and the transfer after it
// share the login), as one easy handle's own transfers do. Upload worker
// thread; one object per upload, the easy handles belong to the caller.
#include <curl/curl.h>

#include <chrono>
#include <memory>

class QLStoppableTransfer {
public:
    // How long one wait for the transfer's sockets may last: the longest a
    // stop waits to be seen.
    static constexpr std::chrono::milliseconds kPollInterval{50};

    QLStoppableTransfer();

    // Performs the transfer set up on `handle` and answers its result, as
    // curl_easy_perform would: CURLE_ABORTED_BY_CALLBACK when a stop ended
    // it (by the handle's progress callback or between two waits), and a
    // failure code when the multi handle itself fails. The handle is free
    // again for its caller when this returns.
    CURLcode Perform(CURL* handle);

private:
    struct MultiCleanup {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };
    std::unique_ptr<CURLM, MultiCleanup> multi_;
};
