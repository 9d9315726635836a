#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "server/AreaDelUsuario.h"
#include "server/CambioDeEstatus.h"

namespace {

// Corrects the agreement of a routed matter: its instruction, priority and
// indication, with the stamp of the user who corrected it; only while the
// matter keeps the status and the agreement the correction loaded it with (a
// matter rejected and routed again has another user's agreement).
db::Recordset TMQUCambioDatosAcuerdo(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 12, QStringLiteral("TMQUCambioDatosAcuerdo"));
    const QString instruccion = l.texto(2).trimmed();
    const QString prioridad = l.texto(3).trimmed();
    if (c.consulta(QStringLiteral("SELECT 1 FROM InstruccionAsunto WHERE CveInstruccionAsunto = ?"), {instruccion})
            .vacio())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("La instrucción '%1' no existe.").arg(instruccion));
    if (c.consulta(QStringLiteral("SELECT 1 FROM PrioridadAsunto WHERE CvePrioridadAsunto = ?"), {prioridad}).vacio())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("La prioridad '%1' no existe.").arg(prioridad));
    servidor::exigeValor(l.texto(6), {QStringLiteral("CD")}, QStringLiteral("@TipoOperacion_17"));
    const servidor::CondicionDeArea area = servidor::condicionDeArea(c, l.texto(5));
    servidor::corrige(c, l.texto(0), l.texto(1),
                      QList<servidor::ValorColumna>{{QStringLiteral("CveInstruccionAsunto"), instruccion},
                                                    {QStringLiteral("CvePrioridadAsunto"), prioridad},
                                                    {QStringLiteral("Indicacion"), l.texto(4).left(300)}} +
                          servidor::sello(l, 5),
                      {{QStringLiteral("CveEstatusSegui"), l.texto(8)},
                       {QStringLiteral("CveInstruccionAsunto"), l.texto(9)},
                       {QStringLiteral("CvePrioridadAsunto"), l.texto(10)},
                       {QStringLiteral("Indicacion"), l.texto(11)}},
                      QStringLiteral("CveEstatusSegui <> 'PARATURNAR' AND ") + area.sql, area.valores,
                      QStringLiteral("corregir su acuerdo"));
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUCambioDatosAcuerdo"), &TMQUCambioDatosAcuerdo);

}  // namespace
