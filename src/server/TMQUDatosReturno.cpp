/*
 * Re-routes a matter held by the secretary's private office: it checks that the target official
 * belongs to the named area, then writes the new routing target, the secretary's comment, the
 * dates, the follow-up status and the caller's stamp. escribeAsunto applies the write only while
 * the matter is still in TURNADOS.
 */
#include "platform/db/Error.h"
#include "server/EscrituraDelAsunto.h"

namespace {

// The secretary's private office routes a matter of its own on to an official
// of another area; the area then decides on it as on any routed matter.
db::Recordset TMQUDatosReturno(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 19, QStringLiteral("TMQUDatosReturno"));
    const DestinoDelTurno destino = llamadas::leeDestino(l, 2);
    // The official and the area are matched together, so an official who exists but belongs to
    // another area is refused before anything is written.
    if (c.consulta(QStringLiteral("SELECT CveFuncionario FROM Funcionarios WHERE CveFuncionario = ? AND CveArea = ?"),
                   {destino.CveFuncionario, destino.CveArea})
            .vacio())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("El funcionario '%1' del área '%2' no existe.")
                                                   .arg(destino.CveFuncionario, destino.CveArea));
    servidor::EscrituraDelAsunto e;
    e.valores = servidor::valoresDelDestino(destino);
    e.valores << QList<servidor::ValorColumna>{
        {QStringLiteral("InstrucComenSec"), l.texto(9)},
        {QStringLiteral("FechaActEdoAsunto"), l.fecha(10)},
        {QStringLiteral("FechaReturno"), l.fecha(11)},
        {QStringLiteral("CveEstatusSegui"), l.texto(12)},
        {QStringLiteral("MensajeSegui"), l.texto(13)},
        {QStringLiteral("TurnadoAlSec"), l.texto(17)},
        {QStringLiteral("AsuntoAceptado"), QStringLiteral("  ")},
    };
    e.valores << servidor::sello(l, 14);
    // Any other status means someone moved the matter after its screen loaded it, and the write
    // reports kCambioMientrasLoAtendia.
    e.condicion = QStringLiteral("CveEstatusSegui IN (?)");
    e.valoresCondicion = {QStringLiteral("TURNADOS")};
    e.accion = QStringLiteral("returnarlo");
    e.cambiado = servidor::kCambioMientrasLoAtendia;
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosReturno"), &TMQUDatosReturno);

}  // namespace
