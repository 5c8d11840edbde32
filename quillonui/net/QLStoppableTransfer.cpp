#include "quillonui/net/QLStoppableTransfer.h"

#include "quillonui/net/QLUploadStop.h"

namespace {

// The easy code for a failure of the multi handle itself.
CURLcode FromMultiCode(CURLMcode code) {
    return code == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;
}

// Keeps `handle` on `multi` for one transfer and takes it off again on every
// way out, so that the multi handle never outlives a transfer still added.
class AddedHandle {
public:
    AddedHandle(CURLM* multi, CURL* handle) : multi_(multi), handle_(handle) {
        added_ = curl_multi_add_handle(multi_, handle_);
    }
    ~AddedHandle() {
        if (added_ == CURLM_OK) curl_multi_remove_handle(multi_, handle_);
    }
    AddedHandle(const AddedHandle&) = delete;
    AddedHandle& operator=(const AddedHandle&) = delete;

    CURLMcode Result() const { return added_; }

private:
    CURLM* multi_;
    CURL* handle_;
    CURLMcode added_;
};

}  // namespace

QLStoppableTransfer::QLStoppableTransfer() : multi_(curl_multi_init()) {}

CURLcode QLStoppableTransfer::Perform(CURL* handle) {
    if (!multi_ || !handle) return CURLE_FAILED_INIT;
    const AddedHandle added(multi_.get(), handle);
    if (added.Result() != CURLM_OK) return FromMultiCode(added.Result());

    for (;;) {
        int running = 0;
        const CURLMcode performed = curl_multi_perform(multi_.get(), &running);
        if (performed != CURLM_OK) return FromMultiCode(performed);
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == handle) return message->data.result;
        }
        // Taking the handle off mid-transfer closes its connection as the
        // progress callback's abort does: an FTP partial stays on the server.
        if (QLUploadStop::IsRequested()) return CURLE_ABORTED_BY_CALLBACK;
        // Never done yet nothing running would be the multi handle's own
        // fault: answered as a failure rather than waited on for ever.
        if (running == 0) return CURLE_FAILED_INIT;
        const CURLMcode polled =
            curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(kPollInterval.count()), nullptr);
        if (polled != CURLM_OK) return FromMultiCode(polled);
    }
}
