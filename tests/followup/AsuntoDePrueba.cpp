/*
 * Puts matters into known states for the follow-up tests, using the registration and routing
 * stores that the screens use. Direct UPDATEs on `DetalleDelAsunto` cover the states those stores
 * do not produce. A matter is identified by its folio and year. It has to be captured before it
 * can be routed. `concluyeParaConocimiento` routes a matter and only then overwrites the columns
 * it sets.
 */
#include "AsuntoDePrueba.h"

#include "platform/db/Dates.h"
#include "registration/RegistroDeAsunto.h"
#include "registration/Turnado.h"
#include "support/AsuntosDePrueba.h"

namespace prueba {

// Fills a new matter with fixed values, giving the four catalog keys "01". Registration returns
// the folio, which is paired with `kAnio` to form the key.
seguimiento::Llave capturaAsunto(db::Connection& c, const QString& resumen)
{
    NuevoAsunto a;
    a.Anio = kAnio;
    a.CveCatAsunto = a.CveTipoDocto = a.CveTipoAsunto = a.CveOrigenDocto = QStringLiteral("01");
    a.ReferenciaAsunto = QStringLiteral("OF-123/2026");
    a.FechaEmision = QDate(2026, 12, 1);
    a.FechaRecepcion = QDate(2026, 12, 2);
    a.NombreSuscriptor = QStringLiteral("Ana Pérez");
    a.GeneroSuscriptor = QStringLiteral("M");
    a.NombreInteresado = QStringLiteral("Juan Solís");
    a.CveEstadoRepublica = QStringLiteral("QN");
    a.ResumenAsunto = resumen;
    a.CveUsuario = QStringLiteral("captura");
    a.Momento = QDateTime(QDate(2026, 12, 2), QTime(9, 0));
    // The capturing user is ensured before the registration that records it.
    aseguraUsuario(c, a.CveUsuario);
    return {RegistraAsunto(c, a), kAnio};
}

void turnaAsunto(db::Connection& c, const seguimiento::Llave& llave, bool alSP)
{
    // Through the routing store itself, as the routing screen leaves it.
    const QString clave = alSP ? QStringLiteral("001") : QStringLiteral("002");
    DatosDelTurno t;
    t.Folio = llave.folio;
    t.Anio = llave.anio;
    t.CveFuncionario = t.CveCargo = t.CveArea = t.CveDependencia = clave;
    t.CveInstruccionAsunto = QStringLiteral("A");
    t.CvePrioridadAsunto = QStringLiteral("1");
    t.Indicacion = QStringLiteral("Atender");
    t.TipoAreaFuncionario = alSP ? QStringLiteral("SP") : QStringLiteral("NORMAL");
    t.CveUsuario = QStringLiteral("qem");
    t.Momento = QDateTime(QDate(2026, 12, 3), QTime(10, 0));
    // The routing user "qem" differs from the capture user and is ensured separately.
    aseguraUsuario(c, t.CveUsuario);
    AlmacenaTurno(c, t);
}

// Routes first and then overwrites the detail row. Done in the other order, the routing store
// would set its own status values over these: instruction "D", statuses "CONCLUIDOC" and
// "CONCLUIDO", operation "AC".
void concluyeParaConocimiento(db::Connection& c, const seguimiento::Llave& llave, bool alSP)
{
    turnaAsunto(c, llave, alSP);
    c.ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET CveInstruccionAsunto = ?, CveEstatusSegui = ?, "
                             "CveEstatusAsunto = ?, MensajeSegui = ?, ResumenRespuesta = ?, TipoOperacion = ? "
                             "WHERE Folio = ? AND Anio = ?"),
              {QStringLiteral("D"), QStringLiteral("CONCLUIDOC"), QStringLiteral("CONCLUIDO"),
               QStringLiteral("El asunto ha sido concluído por ser solo para conocimiento."),
               QStringLiteral("Para conocimiento."), QStringLiteral("AC"), llave.folio, llave.anio});
}

seguimiento::Llave asuntoTurnado(db::Connection& c, bool alSP)
{
    // Uses the default summary "Solicitud de apoyo".
    const seguimiento::Llave llave = capturaAsunto(c);
    turnaAsunto(c, llave, alSP);
    return llave;
}

void fijaColumna(db::Connection& c, const seguimiento::Llave& llave, const QString& columna, const QVariant& valor)
{
    // The column name goes into the statement text, since a column cannot be a bound parameter;
    // the value, folio and year are bound.
    c.ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET %1 = ? WHERE Folio = ? AND Anio = ?").arg(columna),
              {valor, llave.folio, llave.anio});
}

db::Recordset leeAsunto(db::Connection& c, const seguimiento::Llave& llave)
{
    // Returns every column of the matter's detail row.
    return c.consulta(QStringLiteral("SELECT * FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"),
                      {llave.folio, llave.anio});
}

}  // namespace prueba
