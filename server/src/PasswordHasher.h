#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cardmath::server {

// Salted Argon2id hashes in the standard encoded form ("$argon2id$v=19$m=...").
// What is hashed is the MD5 hex that the app sends in place of the password.
class PasswordHasher {
public:
    PasswordHasher(std::uint32_t memoryKib, std::uint32_t iterations);

    std::string Hash(std::string_view secret) const;
    bool Verify(const std::string& encoded, std::string_view secret) const;
    // Spends the time of one verification, so an unknown name answers as slowly as a
    // wrong password.
    void Burn(std::string_view secret) const;

private:
    std::uint32_t m_memoryKib;
    std::uint32_t m_iterations;
    std::string m_burnHash;
};

}  // namespace cardmath::server
