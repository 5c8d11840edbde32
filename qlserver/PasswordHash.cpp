/*
 * Makes and checks stored passwords. Make derives a 32-byte PBKDF2-HMAC-SHA256 key from the
 * password and a random 16-byte salt, and writes "pbkdf2-sha256:10000:" followed by the salt and
 * the key in hex. Matches uses ParseStored to read a stored text of that form, derives the key
 * again with the stored iteration count, salt and length, and compares in constant time. A stored
 * text without the prefix is compared with the given password directly. IsWellFormed relies on the
 * same parser.
 */
#include "qlserver/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <optional>
#include <vector>

#include "qlserver/Text.h"

namespace qlserver {
namespace {

constexpr std::string_view kPrefix = "pbkdf2-sha256:";
constexpr int kIterations = 10000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::string ToHex(const std::vector<unsigned char>& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        // The high nibble comes first, in lower case, so byte 0xA5 becomes "a5" and the output is
        // always twice as long as the input.
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

std::optional<std::vector<unsigned char>> FromHex(std::string_view hex) {
    // Empty or odd-length hex is rejected, so a stored text with an empty salt or hash part counts
    // as malformed.
    if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // Both characters must be consumed as hex digits, so a pair like "4g" is rejected.
        if (ec != std::errc{} || end != hex.data() + i + 2) return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return bytes;
}

struct Parsed {
    int iterations = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

std::optional<Parsed> ParseStored(std::string_view stored) {
    // Callers check IsHashed first, so the prefix is present and this substr is in range.
    std::string_view rest = stored.substr(kPrefix.size());
    const std::size_t a = rest.find(':');
    // A missing first colon makes `b` npos too, so one check covers both separators.
    const std::size_t b = a == std::string_view::npos ? a : rest.find(':', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    Parsed parsed;
    // The iteration count is the text before the first colon and must parse as a number.
    const auto iterations = Text::ToNumber(rest.substr(0, a), 1);
    if (!iterations) return std::nullopt;
    parsed.iterations = *iterations;
    auto salt = FromHex(rest.substr(a + 1, b - a - 1));
    auto hash = FromHex(rest.substr(b + 1));
    if (!salt || !hash) return std::nullopt;
    parsed.salt = std::move(*salt);
    parsed.hash = std::move(*hash);
    return parsed;
}

std::vector<unsigned char> Derive(std::string_view password, const std::vector<unsigned char>& salt, int iterations,
                                  std::size_t length) {
    std::vector<unsigned char> out(length);
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                      iterations, EVP_sha256(), static_cast<int>(out.size()), out.data());
    return out;
}

bool IsHashed(std::string_view stored) { return stored.substr(0, kPrefix.size()) == kPrefix; }

}  // namespace

std::string PasswordHash::Make(std::string_view password) {
    std::vector<unsigned char> salt(kSaltBytes);
    RAND_bytes(salt.data(), static_cast<int>(salt.size()));
    const auto hash = Derive(password, salt, kIterations, kHashBytes);
    return std::string(kPrefix) + std::to_string(kIterations) + ":" + ToHex(salt) + ":" + ToHex(hash);
}

bool PasswordHash::IsWellFormed(std::string_view stored) {
    return !IsHashed(stored) || ParseStored(stored).has_value();
}

bool PasswordHash::Matches(std::string_view stored, std::string_view given) {
    if (!IsHashed(stored)) {
        // A stored text without the prefix is taken as the password itself: the lengths must
        // match, then the bytes are compared in constant time.
        return stored.size() == given.size() && CRYPTO_memcmp(stored.data(), given.data(), given.size()) == 0;
    }
    const auto parsed = ParseStored(stored);
    if (!parsed) return false;
    // The key is derived at the stored hash's length, so both buffers are the same size for
    // CRYPTO_memcmp.
    const auto hash = Derive(given, parsed->salt, parsed->iterations, parsed->hash.size());
    return CRYPTO_memcmp(hash.data(), parsed->hash.data(), hash.size()) == 0;
}

}  // namespace qlserver
