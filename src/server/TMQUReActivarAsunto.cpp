#include "server/EscrituraDelAsunto.h"

namespace {

// A matter concluded for information goes back to follow-up as routed and
// undecided, on the path it was routed on, so that the area or the SP acts on
// it again. The stamp of the last change stays as it was.
db::Recordset TMQUReActivarAsunto(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 4, QStringLiteral("TMQUReActivarAsunto"));
    const bool alArea = l.texto(2).trimmed() == QLatin1String("NO");
    servidor::EscrituraDelAsunto e;
    e.valores = {
        {QStringLiteral("CveEstatusSegui"), alArea ? QStringLiteral("TURNADOA") : QStringLiteral("TURNADOS")},
        {QStringLiteral("CveEstatusAsunto"), QStringLiteral("ENTRAMITE")},
        {QStringLiteral("AsuntoAceptado"), QStringLiteral("  ")},
        {QStringLiteral("MensajeSegui"),
         QStringLiteral("LA QEM está a la espera de su apreciable colaboración para darle seguimiento a este asunto.")},
    };
    e.condicion = QStringLiteral("CveEstatusSegui IN (?)");
    e.valoresCondicion = {QStringLiteral("CONCLUIDOC")};
    e.accion = QStringLiteral("reactivarlo");
    e.cambiado = servidor::kCambioMientrasLoAtendia;
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUReActivarAsunto"), &TMQUReActivarAsunto);

}  // namespace
