#include "server/CambioDeEstatus.h"

namespace {

// The receiving unit sends an answer awaiting its evaluation back to the area.
db::Recordset TMQUDatosTramite(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 12, QStringLiteral("TMQUDatosTramite"));
    QVariantList evaluada;
    servidor::cambiaEstatus(c, l.texto(0), l.texto(1),
                            QList<servidor::ValorColumna>{
                                {QStringLiteral("FechaActEdoAsunto"), l.fecha(2)},
                                {QStringLiteral("ComenActEdoAsunto"), l.texto(3)},
                                {QStringLiteral("CveEstatusSegui"), l.texto(4)},
                                {QStringLiteral("CveEstatusAsunto"), l.texto(5)},
                                {QStringLiteral("MensajeSegui"), l.texto(6)},
                            } + servidor::sello(l, 7),
                            servidor::respuestaEnEvaluacion(l, 10, evaluada), evaluada,
                            QStringLiteral("devolverlo al área"));
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosTramite"), &TMQUDatosTramite);

}  // namespace
