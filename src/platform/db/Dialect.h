#pragma once
#include "platform/db/Connection.h"

// What differs between the two engines, in one place.
namespace db::dialect {

QString beginTransaction(Engine engine);
// The server's moment, as milliseconds since 1970 UTC: no zone of the
// server's, the database's or the login's moves it.
QString serverNow(Engine engine);
// Column definition of a generated integer key.
QString autoId(Engine engine);
// PostgreSQL numbers its placeholders: each '?' outside quotes and comments
// becomes $1, $2, ... in order.
QString marcadoresNumerados(const QString& sql);

// The folding that text searches compare with: lower case, accents removed
// (ñ kept apart from n). SQL reaches it as tmq_normaliza(text) on both engines.
QString normaliza(const QString& texto);
// The SQL that defines tmq_normaliza on PostgreSQL.
QString normalizaFunctionSql();

// Names sort in Spanish dictionary order on both engines ("abad", "Ávila",
// "Ñuñez", "Zeta"): PostgreSQL's ICU collation for Spanish, and on SQLite a
// collation of the program's own under the same name, registered on each
// connection. Written after a text in ORDER BY: "ORDER BY Nombre" + enEspanol().
const QString& enEspanol();
// The collation's name in SQL.
const char* nombreColacionEspanol();
// The order that collation gives: negative, zero or positive.
int comparaEnEspanol(QStringView a, QStringView b);

}  // namespace db::dialect
