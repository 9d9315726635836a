#include "platform/db/Procedures.h"
#include "server/AreaDelUsuario.h"
#include "server/CambioDeEstatus.h"

namespace {

// Corrects the conclusion of a matter the secretary level concluded, while it
// still is as the correction loaded it, its answer and reference included.
db::Recordset TMQUDatosSeguimientoSP(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 11, QStringLiteral("TMQUDatosSeguimientoSP"));
    servidor::exigeValor(l.texto(8), {QStringLiteral("CONCLUIDOS")}, QStringLiteral("@CveEstatusSeguiCargado"));
    servidor::exigeValor(l.texto(4), {QStringLiteral("Favorable"), QStringLiteral("No Favorable")},
                         QStringLiteral("@TipoDeRespuesta_6"));
    servidor::exigeValor(l.texto(6), {QStringLiteral("CC")}, QStringLiteral("@TipoOperacion_17"));
    const servidor::CondicionDeArea area = servidor::condicionDeArea(c, l.texto(5));
    servidor::corrige(c, l.texto(0), l.texto(1),
                      QList<servidor::ValorColumna>{{QStringLiteral("ReferDoctoSecretaria"), l.texto(2).left(50)},
                                                    {QStringLiteral("ResumenRespuesta"), l.texto(3).left(500)},
                                                    {QStringLiteral("TipoDeRespuesta"), l.texto(4)}} +
                          servidor::sello(l, 5),
                      {{QStringLiteral("CveEstatusSegui"), l.texto(8)},
                       {QStringLiteral("ResumenRespuesta"), l.texto(9)},
                       {QStringLiteral("ReferDoctoSecretaria"), l.texto(10)}},
                      area.sql, area.valores, QStringLiteral("corregir su conclusión"));
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosSeguimientoSP"), &TMQUDatosSeguimientoSP);

}  // namespace
