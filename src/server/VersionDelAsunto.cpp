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
    // fire themselves here, so that second write moves it on no further.
    c.ejecuta(QStringLiteral("CREATE TRIGGER tmq_asunto_version AFTER UPDATE ON DetalleDelAsunto FOR EACH ROW BEGIN "
                             "UPDATE DetalleDelAsunto SET Version = OLD.Version + 1 WHERE rowid = NEW.rowid; END"));
}

}  // namespace servidor
