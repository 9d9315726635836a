#include "server/EscrituraDelAsunto.h"

namespace {

// The area's response to a matter it accepted, or whose answer came back to
// it, as the area's screen loaded it: its history was built on that one.
db::Recordset TMQUDatosRespuesta(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 13, QStringLiteral("TMQUDatosRespuesta"));
    servidor::EscrituraDelAsunto e;
    e.valores = {
        {QStringLiteral("ReferDoctoRespuesta"), l.texto(2)}, {QStringLiteral("FechaRespuesta"), l.fecha(3)},
        {QStringLiteral("ResumenRespuesta"), l.texto(4)},    {QStringLiteral("CveEstatusSegui"), l.texto(5)},
        {QStringLiteral("CveEstatusAsunto"), l.texto(6)},    {QStringLiteral("MensajeSegui"), l.texto(7)},
        {QStringLiteral("Antecedentes"), l.texto(11)},
    };
    e.valores << servidor::sello(l, 8);
    e.condicion = QStringLiteral(
        "(CveEstatusSegui IN (?) AND AsuntoAceptado = ?) OR (CveEstatusSegui IN (?) AND CveEstatusAsunto = ?)");
    e.valoresCondicion = {QStringLiteral("ACEPTADO"), QStringLiteral("SI"), QStringLiteral("CONRESPUESTA"),
                          QStringLiteral("TRAMITAREA")};
    e.accion = QStringLiteral("darle respuesta");
    e.cambiado = servidor::kCambioMientrasLoAtendia;
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosRespuesta"), &TMQUDatosRespuesta);

}  // namespace
