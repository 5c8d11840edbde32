#pragma once
// While it lives (a command that waits for an upload), the first Ctrl-C
// asks for the upload to be cancelled instead of ending the program; a
// second one ends it as a Ctrl-C always does. The handler only sets a flag.
#include <signal.h>

class UploadInterrupt {
public:
    UploadInterrupt();
    ~UploadInterrupt();
    UploadInterrupt(const UploadInterrupt&) = delete;
    UploadInterrupt& operator=(const UploadInterrupt&) = delete;

    // True once after a Ctrl-C came.
    bool Take();

private:
    struct sigaction previous_ {};
};
