#pragma once
#include "platform/db/Connection.h"

// What differs between the two engines, in one place.
namespace db::dialect {

QString beginTransaction(Engine engine);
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

}  // namespace db::dialect
