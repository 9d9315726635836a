#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "server/AreaDelUsuario.h"
#include "server/CambioDeEstatus.h"

namespace {

// Corrects the answer an area gave, and for a matter the receiving unit
// already concluded also the conclusion and the type of response. An answer
// still awaiting evaluation keeps its conclusion and type as they are.
db::Recordset TMQUDatosSeguimientoArea(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 9, QStringLiteral("TMQUDatosSeguimientoArea"));
    servidor::exigeValor(l.texto(5), {QStringLiteral("Favorable"), QStringLiteral("No Favorable")},
                         QStringLiteral("@TipoDeRespuesta_6"));
    servidor::exigeValor(l.texto(7), {QStringLiteral("CC")}, QStringLiteral("@TipoOperacion_17"));
    const servidor::CondicionDeArea area = servidor::condicionDeArea(c, l.texto(6));
    QVariantList valores{l.texto(2).left(300), l.texto(5), l.texto(3).left(50), l.texto(4).left(500),
                         l.texto(6).trimmed(), l.texto(7), l.entrada(8), l.texto(0).trimmed(), l.texto(1).trimmed()};
    valores << area.valores;
    const int filas = c.ejecuta(
        QStringLiteral("UPDATE DetalleDelAsunto SET "
                       "ComenActEdoAsunto = CASE WHEN CveEstatusSegui = 'CONCLUIDOA' THEN ? ELSE ComenActEdoAsunto END, "
                       "TipoDeRespuesta = CASE WHEN CveEstatusSegui = 'CONCLUIDOA' THEN ? ELSE TipoDeRespuesta END, "
                       "ReferDoctoRespuesta = ?, ResumenRespuesta = ?, CveUsuario = ?, TipoOperacion = ?, "
                       "FechaOperacion = ? "
                       "WHERE Folio = ? AND Anio = ? AND CveEstatusSegui IN ('CONRESPUESTA', 'CONCLUIDOA') AND ") +
            area.sql,
        valores);
    if (filas != 1)
        throw db::Error(db::ErrorSinCambio,
                        QStringLiteral("El asunto %1/%2 no está en un estado que permita corregir su respuesta: otro "
                                       "usuario pudo haberlo cambiado. Consúltelo de nuevo.")
                            .arg(l.texto(0).trimmed(), l.texto(1).trimmed()));
    l.retorno(1);
    return {};
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQUDatosSeguimientoArea"), &TMQUDatosSeguimientoArea);

}  // namespace
