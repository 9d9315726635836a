#include "platform/db/Error.h"
#include "server/AreaDelUsuario.h"
#include "server/EscrituraDelAsunto.h"

namespace {

// Corrects the agreement of a routed matter: its instruction, priority and
// indication, with the stamp of the user who corrected it; only on the matter
// as the correction loaded it (a matter rejected and routed again has another
// user's agreement).
db::Recordset TMQUCambioDatosAcuerdo(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 9, QStringLiteral("TMQUCambioDatosAcuerdo"));
    const QString instruccion = l.texto(2).trimmed();
    const QString prioridad = l.texto(3).trimmed();
    if (c.consulta(QStringLiteral("SELECT 1 FROM InstruccionAsunto WHERE CveInstruccionAsunto = ?"), {instruccion})
            .vacio())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("La instrucción '%1' no existe.").arg(instruccion));
    if (c.consulta(QStringLiteral("SELECT 1 FROM PrioridadAsunto WHERE CvePrioridadAsunto = ?"), {prioridad}).vacio())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("La prioridad '%1' no existe.").arg(prioridad));
    servidor::exigeValor(l.texto(6), {QStringLiteral("CD")}, QStringLiteral("@TipoOperacion_17"));
    const servidor::CondicionDeArea area = servidor::condicionDeArea(c, l.texto(5));
    servidor::exigeAreaDelAsunto(c, l.texto(0), l.texto(1), area, QStringLiteral("corregir su acuerdo"));
    servidor::EscrituraDelAsunto e;
    e.valores = {{QStringLiteral("CveInstruccionAsunto"), instruccion},
                 {QStringLiteral("CvePrioridadAsunto"), prioridad},
                 {QStringLiteral("Indicacion"), l.texto(4).left(300)}};
    e.valores << servidor::sello(l, 5);
    e.condicion = QStringLiteral("CveEstatusSegui <> 'PARATURNAR' AND ") + area.sql;
    e.valoresCondicion = area.valores;
    e.accion = QStringLiteral("corregir su acuerdo");
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUCambioDatosAcuerdo"), &TMQUCambioDatosAcuerdo);

}  // namespace
