#include "platform/db/Procedures.h"
#include "server/AreaDelUsuario.h"
#include "server/CambioDeEstatus.h"

namespace {

// Corrects the answer an area gave, and for a matter the receiving unit
// already concluded also the conclusion and the type of response. It acts on
// the status the correction loaded: an answer loaded while awaiting evaluation
// keeps the conclusion and type someone may have recorded since, because the
// correction is then refused. The answer and its reference as loaded must
// also still be there: an answer sent back and given again is not overwritten.
db::Recordset TMQUDatosSeguimientoArea(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 12, QStringLiteral("TMQUDatosSeguimientoArea"));
    servidor::exigeValor(l.texto(5), {QStringLiteral("Favorable"), QStringLiteral("No Favorable")},
                         QStringLiteral("@TipoDeRespuesta_6"));
    servidor::exigeValor(l.texto(7), {QStringLiteral("CC")}, QStringLiteral("@TipoOperacion_17"));
    const QString cargado = l.texto(9);
    servidor::exigeValor(cargado, {QStringLiteral("CONRESPUESTA"), QStringLiteral("CONCLUIDOA")},
                         QStringLiteral("@CveEstatusSeguiCargado"));
    QList<servidor::ValorColumna> valores{{QStringLiteral("ReferDoctoRespuesta"), l.texto(3).left(50)},
                                          {QStringLiteral("ResumenRespuesta"), l.texto(4).left(500)}};
    valores << servidor::sello(l, 6);
    if (cargado == QLatin1String("CONCLUIDOA"))
        valores << servidor::ValorColumna{QStringLiteral("ComenActEdoAsunto"), l.texto(2).left(300)}
                << servidor::ValorColumna{QStringLiteral("TipoDeRespuesta"), l.texto(5)};
    const servidor::CondicionDeArea area = servidor::condicionDeArea(c, l.texto(6));
    servidor::corrige(c, l.texto(0), l.texto(1), valores,
                      {{QStringLiteral("CveEstatusSegui"), cargado},
                       {QStringLiteral("ResumenRespuesta"), l.texto(10)},
                       {QStringLiteral("ReferDoctoRespuesta"), l.texto(11)}},
                      area.sql, area.valores, QStringLiteral("corregir su respuesta"));
    l.retorno(1);
    return {};
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQUDatosSeguimientoArea"), &TMQUDatosSeguimientoArea);

}  // namespace
