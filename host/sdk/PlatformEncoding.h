#pragma once
// Conversion between UTF-8 and the platform's 8-bit system encoding.
//
// The system encoding is a property of the host. On this host it is UTF-8:
// names, texts and paths keep every letter and the conversions are the
// identity (a malformed byte becomes '?'). The Mac host's encoding, Mac Roman,
// is a mode of its own (SetMode), so that its behaviour can be run here: it
// keeps ASCII as it is, and characters it cannot hold become '?'.
#include <string>
#include <string_view>

namespace PlatformEncoding {

enum class Mode { kUTF8, kMacRoman };

// The encoding in force for the whole process (UTF-8 unless set). The host
// program sets it before it loads documents or plug-ins; any thread may read
// it.
Mode GetMode();
void SetMode(Mode mode);

// The mode's name as the host program shows and takes it ("utf-8",
// "mac-roman"); ParseMode answers false for any other name.
const char* ModeName(Mode mode);
bool ParseMode(std::string_view name, Mode& mode);

// UTF-8 to the platform encoding. Invalid UTF-8 bytes, and in Mac Roman
// characters outside it, become '?'.
std::string FromUTF8(std::string_view utf8);

// The platform encoding to UTF-8. Every Mac Roman byte has a character, so
// nothing is lost; in UTF-8 a malformed byte becomes '?'.
std::string ToUTF8(std::string_view platform);

// Orders two UTF-8 texts by their platform bytes, compared as unsigned
// values, a prefix first. Answers <0, 0 or >0. Pure ASCII texts are compared
// without conversion.
int Compare(std::string_view utf8a, std::string_view utf8b);

// The largest number of platform bytes a UTF-8 text of this length can need.
inline std::size_t MaxPlatformSize(std::size_t utf8Length) { return utf8Length; }

}  // namespace PlatformEncoding
