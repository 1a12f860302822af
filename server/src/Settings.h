#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cardmath::server {

// Everything the service can be told. Later sources override earlier ones: built-in
// defaults, the config file, the environment (CARDMATH_SERVER_<NAME>), the command line
// (--name=value). Apply() and Validate() throw std::invalid_argument with a readable text.
struct Settings {
    std::string listenAddress = "127.0.0.1";
    int port = 8080;
    // "sqlite:<path>" or "postgresql:<libpq connection string>".
    std::string database = "sqlite:cardmath-server.db";
    // Shared with the app; only ever used inside the request signature.
    std::string applicationKey;
    std::int64_t timestampWindowSeconds = 300;
    std::int64_t tokenLifetimeSeconds = 7 * 24 * 3600;
    int loginFailureLimit = 5;
    std::int64_t loginFailureWindowSeconds = 900;
    // Zone of the date keys of the list replies (an IANA name).
    std::string timeZone = "UTC";
    std::size_t maxContentBytes = 7000;
    // Workers for the database and password work; connections do not hold them.
    int threads = 64;
    // Event-loop threads that read and write the connections (0: half the cores it may
    // run on, one to four).
    int ioThreads = 0;
    // A request must arrive whole (headers and body) within this; also the keep-alive
    // idle time.
    int requestTimeoutSeconds = 10;
    std::size_t maxConnections = 4096;
    // A school behind one address is many tablets.
    std::size_t maxConnectionsPerAddress = 1024;
    // On SIGTERM/SIGINT, requests under way get this long before they are cut.
    int stopTimeoutSeconds = 5;
    // Password hashes at once (0: one per core it may run on), and how many may wait for one
    // before a login is answered "busy".
    int passwordHashes = 0;
    int passwordHashQueue = 64;
    int databaseConnections = 16;
    bool cookieSecure = false;
    // The address of a reverse proxy in front (as its connections arrive, e.g. 127.0.0.1):
    // for requests from it the client is the last X-Forwarded-For entry, the one the proxy
    // added. Empty: the header is ignored and the connection's address is the client.
    std::string trustedProxy;
    std::uint32_t argon2MemoryKib = 19456;
    std::uint32_t argon2Iterations = 2;
    // Where teachers reach the service; names the accounts and activities of xAPI exports.
    std::string siteAddress = "http://localhost:8080";
    // Empty: standard error.
    std::string logFile;

    // Sets one setting by its name as written in files and on the command line.
    void Apply(const std::string& name, const std::string& value);
    // Reads "name = value" lines; "#" starts a comment.
    void LoadFile(const std::string& path);
    // Reads CARDMATH_SERVER_<NAME> variables for every known name.
    void LoadEnvironment();
    // What the settings are checked for: serving needs the application key (it has no
    // default), the admin commands check no signatures and do not.
    enum class Use { Serve, Admin };
    // Checks the combination.
    void Validate(Use use = Use::Serve) const;

    // Names accepted by Apply().
    static std::vector<std::string> Names();
};

}  // namespace cardmath::server
