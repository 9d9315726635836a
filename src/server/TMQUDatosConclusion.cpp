#include "server/CambioDeEstatus.h"
#include "server/Conclusion.h"

namespace {

// The receiving unit concludes a matter whose answer awaits its evaluation.
db::Recordset TMQUDatosConclusion(db::Connection& c, db::Llamada& l)
{
    // Only over the answer the clerk evaluated (its reference and summary, the last two inputs).
    QVariantList evaluada;
    const QString condicion = servidor::respuestaEnEvaluacion(l, 11, evaluada);
    servidor::concluye(c, l, QStringLiteral("TMQUDatosConclusion"), QStringLiteral("ComenActEdoAsunto"), {}, condicion,
                       evaluada, 2);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosConclusion"), &TMQUDatosConclusion);

}  // namespace
