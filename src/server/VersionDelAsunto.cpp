#include "server/Esquema.h"

namespace servidor {

// Every update of a matter's row moves its version on by one, whatever wrote
// it: a screen that loaded the row at one version writes only while the row
// still has it (see escribeAsunto), so a write made in between by anyone is
// never overwritten unseen.
void versionDelAsunto(db::Connection& c)
{
    c.ejecuta(QStringLiteral("ALTER TABLE DetalleDelAsunto ADD COLUMN Version INTEGER NOT NULL DEFAULT 1"));
    if (c.engine() == db::Engine::PostgreSQL) {
        c.ejecuta(QStringLiteral("CREATE FUNCTION tmq_asunto_version() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                                 "NEW.Version := OLD.Version + 1; RETURN NEW; END $f$"));
        c.ejecuta(QStringLiteral("CREATE TRIGGER tmq_asunto_version BEFORE UPDATE ON DetalleDelAsunto FOR EACH ROW "
                                 "EXECUTE FUNCTION tmq_asunto_version()"));
        return;
    }
    // SQLite cannot change NEW: the row is written once more. Triggers do not
    // fire themselves here (the connection sets recursive_triggers off), so
    // that second write moves it on no further.
    c.ejecuta(QStringLiteral("CREATE TRIGGER tmq_asunto_version AFTER UPDATE ON DetalleDelAsunto FOR EACH ROW BEGIN "
                             "UPDATE DetalleDelAsunto SET Version = OLD.Version + 1 WHERE rowid = NEW.rowid; END"));
}

namespace {

// The last version both engines count in a 64-bit integer.
const QString kUltimaVersion = QStringLiteral("9223372036854775807");

// Why a matter at that version takes no more changes, as the triggers build it from its row.
const QString kSinMasVersiones =
    QStringLiteral(
        "'El asunto ' || OLD.Folio || '/' || OLD.Anio || ' llegó a la última versión que la base de datos puede contar (%1): ya no admite cambios.'")
        .arg(kUltimaVersion);

}  // namespace

// The version counts as far as a 64-bit integer on both engines (PostgreSQL's
// column was of 32 bits, and its last value made every later write of the
// matter fail), and a matter at the last value refuses any further update
// with a sentence, instead of overflowing (PostgreSQL) or turning into a real
// number that no screen's version matches again (SQLite).
void versionSinDesborde(db::Connection& c)
{
    if (c.engine() == db::Engine::PostgreSQL) {
        c.ejecuta(QStringLiteral("ALTER TABLE DetalleDelAsunto ALTER COLUMN Version TYPE BIGINT"));
        c.ejecuta(QStringLiteral("CREATE OR REPLACE FUNCTION tmq_asunto_version() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$f$ BEGIN IF OLD.Version >= %1 THEN RAISE EXCEPTION USING ERRCODE = '23000', "
                                 "MESSAGE = %2; END IF; NEW.Version := OLD.Version + 1; RETURN NEW; END $f$")
                      .arg(kUltimaVersion, kSinMasVersiones));
        return;
    }
    c.ejecuta(QStringLiteral("DROP TRIGGER tmq_asunto_version"));
    c.ejecuta(QStringLiteral("CREATE TRIGGER tmq_asunto_version AFTER UPDATE ON DetalleDelAsunto FOR EACH ROW BEGIN "
                             "SELECT tmq_rechaza(%2) WHERE OLD.Version >= %1; "
                             "UPDATE DetalleDelAsunto SET Version = OLD.Version + 1 WHERE rowid = NEW.rowid; END")
                  .arg(kUltimaVersion, kSinMasVersiones));
}

}  // namespace servidor
