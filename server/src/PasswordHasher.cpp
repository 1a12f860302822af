/*
 * Produces and checks Argon2id hashes while capping how many run at once. A caller first
 * constructs a Turn, which takes a slot, waits for one or throws Busy, and then passes it to Hash,
 * Verify or Burn as proof that it holds the slot. The running and waiting counts are shared under
 * one mutex.
 */
#include "PasswordHasher.h"

#include "Cores.h"

#include "common/Digest.h"

#include <argon2.h>

#include <algorithm>
#include <stdexcept>

namespace cardmath::server {
namespace {

constexpr std::uint32_t kLanes = 1;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

}  // namespace

PasswordHasher::Turn::Turn(const PasswordHasher& hasher) : m_hasher(hasher) {
    std::unique_lock lock(hasher.m_mutex);
    if (hasher.m_running >= hasher.m_maxConcurrent) {
        if (hasher.m_waiting >= hasher.m_maxWaiting) {
            throw Busy();
        }
        ++hasher.m_waiting;
        // The wait releases the mutex, and a newcomer may take the freed slot first, so the
        // condition is checked again on each wakeup.
        hasher.m_turnFree.wait(lock, [&] { return hasher.m_running < hasher.m_maxConcurrent; });
        --hasher.m_waiting;
    }
    ++hasher.m_running;
}

PasswordHasher::Turn::~Turn() {
    {
        std::lock_guard lock(m_hasher.m_mutex);
        --m_hasher.m_running;
    }
    m_hasher.m_turnFree.notify_one();
}

PasswordHasher::PasswordHasher(std::uint32_t memoryKib, std::uint32_t iterations, int maxConcurrent,
                               int maxWaiting)
    : m_memoryKib(memoryKib),
      m_iterations(iterations),
      m_maxConcurrent(maxConcurrent > 0 ? maxConcurrent : UsableCores()),
      m_maxWaiting(maxWaiting) {
    // Built with the configured costs, so that Burn does the same work as checking a hash made
    // with them. No Turn is needed during construction.
    m_burnHash = HashNow(RandomHex(16));
}

std::string PasswordHasher::Hash(const Turn&, std::string_view secret) const {
    return HashNow(secret);
}

std::string PasswordHasher::HashNow(std::string_view secret) const {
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
    // The computed length includes the terminating NUL, which must not stay in the string.
    encoded.resize(encoded.find('\0'));
    return encoded;
}

bool PasswordHasher::Verify(const Turn&, const std::string& encoded,
                            std::string_view secret) const {
    // Costs and salt come from the encoded text, so hashes made under other settings still verify.
    // A malformed hash yields false, just like a wrong secret.
    return argon2id_verify(encoded.c_str(), secret.data(), secret.size()) == ARGON2_OK;
}

void PasswordHasher::Burn(const Turn& turn, std::string_view secret) const {
    Verify(turn, m_burnHash, secret);
}

}  // namespace cardmath::server
