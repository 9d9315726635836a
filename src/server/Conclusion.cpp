/*
 * Writes a matter's conclusion from a procedure call. It checks the input count and the kind of
 * answer, maps the fixed inputs and then the extra columns to matter columns, and lets
 * escribeAsunto write them under the caller's condition before returning 1.
 */
#include "server/Conclusion.h"

#include "server/EscrituraDelAsunto.h"

namespace servidor {

void concluye(db::Connection& c, db::Llamada& l, const QString& procedimiento, const QString& columnaDelTexto,
              const QStringList& columnasDeMas, const QString& condicion, const QVariantList& valoresCondicion)
{
    constexpr int kEntradas = 11;
    // The trailing one is the version input, so with two extra columns the call must bring 14
    // inputs.
    exigeEntradas(l, kEntradas + int(columnasDeMas.size()) + 1, procedimiento);
    exigeValor(l.texto(4), {QStringLiteral("Favorable"), QStringLiteral("No Favorable")},
               QStringLiteral("@TipoDeRespuesta_5"));
    EscrituraDelAsunto e;
    e.valores = {
        {QStringLiteral("FechaActEdoAsunto"), l.fecha(2)}, {columnaDelTexto, l.texto(3)},
        {QStringLiteral("TipoDeRespuesta"), l.texto(4)},   {QStringLiteral("CveEstatusSegui"), l.texto(5)},
        {QStringLiteral("CveEstatusAsunto"), l.texto(6)},  {QStringLiteral("MensajeSegui"), l.texto(7)},
    };
    e.valores << sello(l, 8);
    for (int i = 0; i < columnasDeMas.size(); ++i)
        e.valores.append({columnasDeMas[i], l.texto(kEntradas + i)});
    e.condicion = condicion;
    e.valoresCondicion = valoresCondicion;
    e.accion = QStringLiteral("concluirlo");
    e.cambiado = kCambioMientrasLoAtendia;
    escribeAsunto(c, l, e);
    l.retorno(1);
}

}  // namespace servidor
