#include "PasswordHasher.h"

#include "common/Digest.h"

#include <argon2.h>

#include <stdexcept>

namespace cardmath::server {
namespace {

constexpr std::uint32_t kLanes = 1;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

}  // namespace

PasswordHasher::PasswordHasher(std::uint32_t memoryKib, std::uint32_t iterations)
    : m_memoryKib(memoryKib), m_iterations(iterations) {
    m_burnHash = Hash(RandomHex(16));
}

std::string PasswordHasher::Hash(std::string_view secret) const {
    const std::string saltHex = RandomHex(kSaltBytes);
    const std::string& salt = saltHex;  // 128 random bits written as hex
    const std::size_t length =
        argon2_encodedlen(m_iterations, m_memoryKib, kLanes,
                          static_cast<std::uint32_t>(salt.size()), kHashBytes, Argon2_id);
    std::string encoded(length, '\0');
    const int rc =
        argon2id_hash_encoded(m_iterations, m_memoryKib, kLanes, secret.data(), secret.size(),
                              salt.data(), salt.size(), kHashBytes, encoded.data(), encoded.size());
    if (rc != ARGON2_OK) {
        throw std::runtime_error(std::string("argon2: ") + argon2_error_message(rc));
    }
    encoded.resize(encoded.find('\0'));
    return encoded;
}

bool PasswordHasher::Verify(const std::string& encoded, std::string_view secret) const {
    return argon2id_verify(encoded.c_str(), secret.data(), secret.size()) == ARGON2_OK;
}

void PasswordHasher::Burn(std::string_view secret) const {
    Verify(m_burnHash, secret);
}

}  // namespace cardmath::server
