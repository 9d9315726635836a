#include "platform/db/Dates.h"
#include "platform/db/Procedures.h"
#include "server/AreaDelUsuario.h"
#include "server/ColumnasDelAsunto.h"
#include "server/EscrituraDelAsunto.h"

namespace {

// Puts a matter's routing and follow-up back to how the capture left them,
// in whatever status it is, on the matter as the reset screen loaded it; the
// captured data and the history stay. The reminder goes too, so a reset
// matter raises none.
db::Recordset TMQUReestablecerAsunto(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 33, QStringLiteral("TMQUReestablecerAsunto"));
    servidor::exigeValor(l.texto(29), {QStringLiteral("RA")}, QStringLiteral("@TipoOperacion_30"));
    servidor::exigeValor(l.texto(23), {QStringLiteral("PARATURNAR")}, QStringLiteral("@CveEstatusSegui_24"));
    servidor::exigeValor(l.texto(24), {QStringLiteral("CAPTURADO")}, QStringLiteral("@CveEstatusAsunto_25"));
    // Inputs 2 to 31 are the routing and follow-up columns, in the order of
    // the matter's columns: the routing target first.
    const QStringList columnas = servidor::columnasDelTurnoYSeguimiento();
    servidor::EscrituraDelAsunto e;
    e.valores = servidor::valoresDelDestino(llamadas::leeDestino(l, 2));
    for (int i = llamadas::kParametrosDelDestino; i < columnas.size(); ++i)
        e.valores.append({columnas[i], l.entrada(i + 2)});
    e.valores.append({QStringLiteral("FechaRecordatorio"), db::aBD(db::FechaNula())});
    const servidor::CondicionDeArea area = servidor::condicionDeArea(c, l.texto(28));
    servidor::exigeAreaDelAsunto(c, l.texto(0), l.texto(1), area, QStringLiteral("reestablecerlo"));
    // The area condition is read before the reset empties the matter's area.
    e.condicion = area.sql;
    e.valoresCondicion = area.valores;
    e.accion = QStringLiteral("reestablecerlo");
    e.cambiado = servidor::textoDeCambioMientras(QStringLiteral("reestablecía"));
    servidor::escribeAsunto(c, l, e);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUReestablecerAsunto"), &TMQUReestablecerAsunto);

}  // namespace
