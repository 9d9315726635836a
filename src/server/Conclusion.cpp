#include "server/Conclusion.h"

#include "server/CambioDeEstatus.h"

namespace servidor {

void concluye(db::Connection& c, db::Llamada& l, const QString& procedimiento, const QString& columnaDelTexto,
              const QStringList& columnasDeMas, const QString& condicion, const QVariantList& valoresCondicion,
              int entradasDeLaCondicion)
{
    constexpr int kEntradas = 11;
    exigeEntradas(l, kEntradas + int(columnasDeMas.size()) + entradasDeLaCondicion, procedimiento);
    exigeValor(l.texto(4), {QStringLiteral("Favorable"), QStringLiteral("No Favorable")},
               QStringLiteral("@TipoDeRespuesta_5"));
    QList<ValorColumna> valores{
        {QStringLiteral("FechaActEdoAsunto"), l.fecha(2)}, {columnaDelTexto, l.texto(3)},
        {QStringLiteral("TipoDeRespuesta"), l.texto(4)},   {QStringLiteral("CveEstatusSegui"), l.texto(5)},
        {QStringLiteral("CveEstatusAsunto"), l.texto(6)},  {QStringLiteral("MensajeSegui"), l.texto(7)},
    };
    valores << sello(l, 8);
    for (int i = 0; i < columnasDeMas.size(); ++i)
        valores.append({columnasDeMas[i], l.texto(kEntradas + i)});
    cambiaEstatus(c, l.texto(0), l.texto(1), valores, condicion, valoresCondicion, QStringLiteral("concluirlo"));
    l.retorno(1);
}

}  // namespace servidor
