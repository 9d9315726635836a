#include "reports/TablaDeTrabajo.h"

namespace informes {

void llenaTablaDeTrabajo(db::Connection& c, const QList<FolioAnio>& folios)
{
    c.ejecuta(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS TMQSTablaTmp ("
                             "Orden INTEGER NOT NULL, Folio VARCHAR(5) NOT NULL, Anio VARCHAR(4) NOT NULL)"));
    db::Transaction t(c);
    c.ejecuta(QStringLiteral("DELETE FROM TMQSTablaTmp"));
    int orden = 0;
    for (const FolioAnio& f : folios)
        c.ejecuta(QStringLiteral("INSERT INTO TMQSTablaTmp (Orden, Folio, Anio) VALUES (?, ?, ?)"),
                  {++orden, f.folio, f.anio});
    t.commit();
}

}  // namespace informes
