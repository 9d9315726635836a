#include "server/Esquema.h"

#include <QStringList>

namespace servidor {

// The capture and the reset once stored NULL in the texts a matter has not
// reached yet; they store an empty text now, and the matters stored before
// are brought to it, so a search for an empty text finds every one of them.
void textosVaciosDelAsunto(db::Connection& c)
{
    const QStringList columnas = {QStringLiteral("Indicacion"),          QStringLiteral("ComenAceptaRechazaTurno"),
                                  QStringLiteral("ComenActEdoAsunto"),   QStringLiteral("ReferDoctoSecretaria"),
                                  QStringLiteral("ReferDoctoRespuesta"), QStringLiteral("ResumenRespuesta"),
                                  QStringLiteral("TurnadoAlSec"),        QStringLiteral("InstrucComenSec"),
                                  QStringLiteral("TipoDeRespuesta")};
    QStringList asignaciones;
    QStringList nulas;
    for (const QString& columna : columnas) {
        asignaciones << QStringLiteral("%1 = COALESCE(%1, '')").arg(columna);
        nulas << columna + QStringLiteral(" IS NULL");
    }
    c.ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET %1 WHERE %2")
                  .arg(asignaciones.join(QStringLiteral(", ")), nulas.join(QStringLiteral(" OR "))));
}

}  // namespace servidor
