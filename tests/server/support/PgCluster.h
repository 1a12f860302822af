#pragma once

#include <string>

namespace cardmath::server::test {

// A throwaway PostgreSQL cluster on 127.0.0.1, made with initdb in a temporary folder
// on first use and stopped when the test process ends.
class PgCluster {
public:
    // Whether the PostgreSQL server binaries are installed.
    static bool Available();
    // Where they are looked for.
    static const char* BinDir();
    // Creates a fresh database in the shared cluster; returns its "postgresql:" address.
    static std::string NewDatabase();
};

}  // namespace cardmath::server::test
