#include "server/CambioDeEstatus.h"

namespace {

// The receiving unit sends an answer awaiting its evaluation back to the area.
db::Recordset TMQUDatosTramite(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 10, QStringLiteral("TMQUDatosTramite"));
    servidor::cambiaEstatus(c, l.texto(0), l.texto(1),
                            {
                                {QStringLiteral("FechaActEdoAsunto"), l.fecha(2)},
                                {QStringLiteral("ComenActEdoAsunto"), l.texto(3)},
                                {QStringLiteral("CveEstatusSegui"), l.texto(4)},
                                {QStringLiteral("CveEstatusAsunto"), l.texto(5)},
                                {QStringLiteral("MensajeSegui"), l.texto(6)},
                                {QStringLiteral("CveUsuario"), l.texto(7)},
                                {QStringLiteral("TipoOperacion"), l.texto(8)},
                                {QStringLiteral("FechaOperacion"), l.fecha(9)},
                            },
                            QStringLiteral("CveEstatusSegui IN (?) AND CveEstatusAsunto <> ?"),
                            {QStringLiteral("CONRESPUESTA"), QStringLiteral("TRAMITAREA")},
                            QStringLiteral("devolverlo al área"));
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosTramite"), &TMQUDatosTramite);

}  // namespace
