#pragma once

struct sqlite3;

namespace db {

// The program's own SQL functions (tmq_normaliza) on a SQLite connection: its
// search indexes and triggers call them, so every client of the file needs them.
void registraFuncionesSqlite(sqlite3* bd);

}  // namespace db
