#pragma once
// The host's access to the XMP library (Exempi): started once per process and
// never stopped (its namespace registry is process-wide), and the reason of
// its last failure. Exempi reports a failure by an error code and by writing
// a message to the standard error stream; the Guard catches that message
// while it lives so that it becomes the failure's reason instead of noise on
// the console. Main thread only: Exempi is not thread-safe, and the Guard
// swaps std::cerr's buffer.
#include <exempi/xmp.h>

#include <memory>
#include <type_traits>
#include <sstream>
#include <string>

class XMPToolkit {
public:
    // Starts the library once; false when it cannot start.
    static bool Start();

    // Catches what the library writes to std::cerr while it lives.
    class Guard {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        // The last failure: the library's message (without line ends) or its
        // error code when it wrote none.
        std::string Reason() const;

    private:
        std::ostringstream captured_;
        std::streambuf* previous_;
    };

    struct PacketDeleter {
        void operator()(XmpPtr p) const { xmp_free(p); }
    };
    using Packet = std::unique_ptr<std::remove_pointer_t<XmpPtr>, PacketDeleter>;

    // An Exempi string.
    class String {
    public:
        String() : s_(xmp_string_new()) {}
        ~String() { xmp_string_free(s_); }
        String(const String&) = delete;
        String& operator=(const String&) = delete;
        XmpStringPtr get() const { return s_; }
        std::string str() const { return std::string(xmp_string_cstr(s_), xmp_string_len(s_)); }

    private:
        XmpStringPtr s_;
    };
};
