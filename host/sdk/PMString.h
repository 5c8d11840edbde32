#pragma once
// The host's string. Holds Unicode text (kept as UTF-8) and a translatability
// mark: a translatable string whose text is a key of the string table shows
// as the key's translation where the host displays it (alerts, progress
// titles, widgets).
#include <compare>
#include <string>
#include <string_view>

#include "host/sdk/HostTypes.h"

class PMString {
public:
    enum Encoding { kEncodingUTF8, kEncodingPlatform };
    enum TranslationState { kTranslatable, kNotTranslatable };

    PMString() = default;
    PMString(const char* utf8) : text_(utf8 ? utf8 : "") {}  // NOLINT: implicit like the host's
    PMString(std::string_view utf8) : text_(utf8) {}         // NOLINT
    PMString(const std::string& utf8) : text_(utf8) {}       // NOLINT
    PMString(std::string_view text, Encoding enc);

    // Replaces the text with bytes in the given encoding.
    void SetCString(std::string_view text, Encoding enc = kEncodingUTF8);
    void SetString(const PMString& other) { text_ = other.text_; }

    // The text in the platform's 8-bit system encoding.
    std::string GetPlatformString() const;
    const std::string& GetUTF8String() const { return text_; }
    const char* c_str() const { return text_.c_str(); }

    void Append(const PMString& s) { text_ += s.text_; }
    void Append(std::string_view utf8) { text_ += utf8; }
    void Append(const char* utf8) { if (utf8) text_ += utf8; }
    void AppendNumber(int64 n) { text_ += std::to_string(n); }
    PMString& operator+=(const PMString& s) { text_ += s.text_; return *this; }
    PMString& operator+=(const char* s) { Append(s); return *this; }

    // Decimal number at the start of the text (after blanks, with a sign);
    // an empty or non-numeric text reads as 0.
    int32 GetAsNumber() const;

    bool IsEmpty() const { return text_.empty(); }
    void clear() { text_.clear(); }
    int32 CharCount() const;          // Unicode characters
    std::size_t ByteLength() const { return text_.size(); }

    // Position of the first occurrence at or after `start` (byte offsets), or -1.
    int32 IndexOfString(const PMString& s, int32 start = 0) const;
    // Bytes [start, start+count); a count past the end stops at the end.
    PMString Substring(int32 start, int32 count = -1) const;

    void SetTranslatable(bool on) { translatable_ = on; }
    bool IsTranslatable() const { return translatable_; }
    // Replaces a translatable key with its translation from the string table;
    // afterwards the string is marked as not to be translated.
    void Translate();
    // The text as shown: the translation of a translatable key, else the text.
    PMString Shown() const;

    friend bool operator==(const PMString& a, const PMString& b) { return a.text_ == b.text_; }
    friend std::strong_ordering operator<=>(const PMString& a, const PMString& b) { return a.text_ <=> b.text_; }
    friend PMString operator+(PMString a, const PMString& b) { a.Append(b); return a; }

private:
    std::string text_;
    bool translatable_ = true;
};
