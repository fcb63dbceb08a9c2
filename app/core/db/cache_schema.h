#pragma once

namespace corvella {

class SqliteConnection;

// Brings an open cache file to the current schema version (LocalCacheDb::kSchemaVersion): creates the tables
// of a new file and upgrades one of an older version in one transaction. A file of a newer build is used as
// it is when it has every table this build reads and writes. Throws LocalCacheError.
void ensureCacheSchema(SqliteConnection &db);

} // namespace corvella
