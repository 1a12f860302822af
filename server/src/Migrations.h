#pragma once

namespace cardmath::server {

class SqlConnection;

// The schema, as numbered steps kept in code. Each step runs once, in order, inside
// the caller's transaction; the applied numbers are recorded in schema_migrations.
class Migrations {
public:
    // Brings the schema up to date (or up to `target`, for tests of a step) and returns
    // its version.
    static int Apply(SqlConnection& connection, int target = Latest());
    // The newest version this build knows.
    static int Latest();
};

}  // namespace cardmath::server
