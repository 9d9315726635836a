#include "server/CambioDeEstatus.h"

namespace {

// The secretary's private office concludes a matter routed to it.
db::Recordset TMQUDatosConclusionKOR(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 12, QStringLiteral("TMQUDatosConclusionKOR"));
    servidor::exigeValor(l.texto(4), {QStringLiteral("Favorable"), QStringLiteral("No Favorable")},
                         QStringLiteral("@TipoDeRespuesta_5"));
    servidor::cambiaEstatus(c, l.texto(0), l.texto(1),
                            {
                                {QStringLiteral("FechaActEdoAsunto"), l.fecha(2)},
                                {QStringLiteral("ResumenRespuesta"), l.texto(3)},
                                {QStringLiteral("TipoDeRespuesta"), l.texto(4)},
                                {QStringLiteral("CveEstatusSegui"), l.texto(5)},
                                {QStringLiteral("CveEstatusAsunto"), l.texto(6)},
                                {QStringLiteral("MensajeSegui"), l.texto(7)},
                                {QStringLiteral("CveUsuario"), l.texto(8)},
                                {QStringLiteral("TipoOperacion"), l.texto(9)},
                                {QStringLiteral("FechaOperacion"), l.fecha(10)},
                                {QStringLiteral("ReferDoctoSecretaria"), l.texto(11)},
                            },
                            QStringLiteral("CveEstatusSegui IN (?)"), {QStringLiteral("TURNADOS")},
                            QStringLiteral("concluirlo"));
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosConclusionKOR"), &TMQUDatosConclusionKOR);

}  // namespace
