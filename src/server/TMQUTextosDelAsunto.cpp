#include "server/EscrituraDelAsunto.h"

namespace {

// The response report's correction of a matter's three texts (its summary,
// the indication and the answer), on the matter as the report's search
// loaded it; nothing else changes, the stamp of the last change included.
db::Recordset TMQUTextosDelAsunto(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 6, QStringLiteral("TMQUTextosDelAsunto"));
    servidor::EscrituraDelAsunto e;
    e.valores = {{QStringLiteral("ResumenAsunto"), l.texto(2)},
                 {QStringLiteral("Indicacion"), l.texto(3)},
                 {QStringLiteral("ResumenRespuesta"), l.texto(4)}};
    e.cambiado =
        QStringLiteral("Otro usuario cambió el asunto %1/%2 mientras usted corregía sus textos; vuelva a buscarlo.")
            .arg(l.texto(0).trimmed(), l.texto(1).trimmed());
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUTextosDelAsunto"), &TMQUTextosDelAsunto);

}  // namespace
