#pragma once
// The file through which other programs on the desktop find the page of a
// running `qlhost --ui` (the Scribus script that opens the current document
// in it): four lines
//
//   pid=PID
//   port=PORT
//   token=TOKEN
//   url=http://127.0.0.1:PORT/?token=TOKEN
//
// at $XDG_RUNTIME_DIR/quillonui/ui-address, or, without a runtime folder,
// under $XDG_CACHE_HOME (else ~/.cache). The folder is made 0700 and the
// file is written 0600 through AtomicFileWriter (nothing but a regular file
// is replaced); the token lets anyone who reads it drive the host. The
// latest page started wins; a page that ends removes the file only while it
// still names that page.
#include <string>

class UiAddressFile {
public:
    UiAddressFile() = default;
    ~UiAddressFile() { Remove(); }
    UiAddressFile(const UiAddressFile&) = delete;
    UiAddressFile& operator=(const UiAddressFile&) = delete;

    // The file's path from the environment; "" when neither a runtime
    // folder nor a home is known.
    static std::string DefaultPath();

    // Writes the file at `path` for this process's page; false with the
    // reason in `error`.
    bool Write(const std::string& path, int port, const std::string& token, std::string& error);
    // Removes the file when it still names this process (at most once).
    void Remove();

private:
    std::string path_;
    std::string content_;
};
