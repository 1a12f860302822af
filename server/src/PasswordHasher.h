#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cardmath::server {

// Salted Argon2id hashes in the standard encoded form ("$argon2id$v=19$m=...").
// What is hashed is the MD5 hex that the app sends in place of the password.
// At most `maxConcurrent` hashes run at once (each holds its Argon2 memory); up to
// `maxWaiting` callers wait for a turn, and a caller beyond that gets Busy.
class PasswordHasher {
public:
    // Thrown when too many hashes wait already.
    struct Busy : std::runtime_error {
        Busy() : std::runtime_error("password hashing is busy") {}
    };

    // maxConcurrent 0: one per core.
    PasswordHasher(std::uint32_t memoryKib, std::uint32_t iterations, int maxConcurrent = 0,
                   int maxWaiting = 64);

    // One of the hashing turns, held for its lifetime; waits for one or throws Busy.
    class Turn {
    public:
        explicit Turn(const PasswordHasher& hasher);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        const PasswordHasher& m_hasher;
    };

    // Each hash runs in a turn the caller holds.
    std::string Hash(const Turn& turn, std::string_view secret) const;
    bool Verify(const Turn& turn, const std::string& encoded, std::string_view secret) const;
    // Spends the time of one verification, so an unknown name answers as slowly as a
    // wrong password.
    void Burn(const Turn& turn, std::string_view secret) const;

private:
    std::string HashNow(std::string_view secret) const;

    std::uint32_t m_memoryKib;
    std::uint32_t m_iterations;
    int m_maxConcurrent;
    int m_maxWaiting;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_turnFree;
    mutable int m_running = 0;
    mutable int m_waiting = 0;
    std::string m_burnHash;
};

}  // namespace cardmath::server
