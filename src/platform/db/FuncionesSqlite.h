#pragma once

struct sqlite3;

namespace db {

// The program's own SQL functions on a SQLite connection (tmq_normaliza, and
// tmq_rechaza, which fails the statement with its argument as the message):
// its search indexes and triggers call them, so every client of the file needs them;
// and the collation that sorts names in Spanish (dialect::enEspanol).
void registraFuncionesSqlite(sqlite3* bd);

}  // namespace db
