/*
 * Hashes bytes through OpenSSL or draws random ones and returns either as lowercase hex; the
 * digests differ only in the algorithm handed to one shared helper, and a failed OpenSSL call
 * becomes a std::runtime_error.
 */
#include "common/Digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace cardmath {
namespace {

std::string ToHex(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // The high half goes first: 0x2f gives '2', then 'f'.
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 0x0f]);
    }
    return out;
}

std::string DigestHex(const EVP_MD* md, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    // `size` now holds the algorithm's own length, 20 for SHA-1, so the unused rest of the buffer
    // is left out.
    return ToHex(digest, size);
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    return DigestHex(EVP_md5(), bytes);
}

std::string Sha1Hex(std::string_view bytes) {
    return DigestHex(EVP_sha1(), bytes);
}

std::string Sha256Hex(std::string_view bytes) {
    return DigestHex(EVP_sha256(), bytes);
}

std::string RandomHex(std::size_t count) {
    std::string raw(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("random source failed");
    }
    return ToHex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

}  // namespace cardmath
