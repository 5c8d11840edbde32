#pragma once
// Conversion between UTF-8 and the platform's 8-bit system encoding.
//
// The host stands for the system encoding with Mac Roman on every platform, so
// that 8-bit texts, file names and name order are the same everywhere. Mac
// Roman keeps ASCII as it is; characters it cannot hold become '?'.
#include <string>
#include <string_view>

namespace PlatformEncoding {

// UTF-8 to Mac Roman. Invalid UTF-8 bytes and characters outside Mac Roman
// become '?'.
std::string FromUTF8(std::string_view utf8);

// Mac Roman to UTF-8. Every byte has a character, so nothing is lost.
std::string ToUTF8(std::string_view platform);

// Orders two UTF-8 texts by their Mac Roman bytes, compared as unsigned
// values, a prefix first. Answers <0, 0 or >0. Pure ASCII texts are compared
// without conversion.
int Compare(std::string_view utf8a, std::string_view utf8b);

// The largest number of Mac Roman bytes a UTF-8 text of this length can need.
inline std::size_t MaxPlatformSize(std::size_t utf8Length) { return utf8Length; }

}  // namespace PlatformEncoding
