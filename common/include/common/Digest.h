#pragma once

#include <string>
#include <string_view>

namespace cardmath {

// MD5 of the bytes, 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

// SHA-1 of the bytes, 40 lowercase hexadecimal digits.
std::string Sha1Hex(std::string_view bytes);

// SHA-256 of the bytes, 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

// `count` bytes from the system's cryptographic random source, as lowercase hex;
// throws std::runtime_error when the source fails.
std::string RandomHex(std::size_t count);

}  // namespace cardmath
