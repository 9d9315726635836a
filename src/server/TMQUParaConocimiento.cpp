#include "server/EscrituraDelAsunto.h"

namespace {

// Concludes a routed matter whose instruction is for information only, right
// after the routing or the agreement correction that gave it that
// instruction, in the same transaction. It writes the operation code alone:
// the user and moment of that change stay. The history comes with it when an
// answer it replaces is to be kept there; a single blank leaves it alone.
db::Recordset TMQUParaConocimiento(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 9, QStringLiteral("TMQUParaConocimiento"));
    servidor::EscrituraDelAsunto e;
    e.valores = {{QStringLiteral("ResumenRespuesta"), l.texto(2)},
                 {QStringLiteral("CveEstatusSegui"), l.texto(3)},
                 {QStringLiteral("CveEstatusAsunto"), l.texto(4)},
                 {QStringLiteral("MensajeSegui"), l.texto(5)},
                 {QStringLiteral("TipoOperacion"), l.texto(6)}};
    if (l.texto(7) != QLatin1String(" "))
        e.valores << servidor::ValorColumna{QStringLiteral("Antecedentes"), l.texto(7)};
    e.condicion = QStringLiteral(
        "CveInstruccionAsunto = 'D' AND CveEstatusSegui IN ('TURNADOA', 'TURNADOS', 'ACEPTADO', 'RECHAZADO', 'CONRESPUESTA', 'CONCLUIDOA', 'CONCLUIDOS', 'CONCLUIDOC')");
    e.accion = QStringLiteral("concluirlo por ser solo para conocimiento");
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUParaConocimiento"), &TMQUParaConocimiento);

}  // namespace
