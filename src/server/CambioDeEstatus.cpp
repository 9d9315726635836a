/*
 * Helpers for the procedures that write a matter: the stamp taken from three consecutive inputs,
 * the routing columns, and checks that throw ErrorDatoInvalido on wrong input. For example, sello
 * with primera 2 reads inputs 2, 3 and 4.
 */
#include "server/CambioDeEstatus.h"

#include "platform/db/Error.h"

namespace servidor {

QList<ValorColumna> sello(const db::Llamada& llamada, int primera)
{
    return {{QStringLiteral("CveUsuario"), llamada.texto(primera).trimmed()},
            {QStringLiteral("TipoOperacion"), llamada.texto(primera + 1)},
            {QStringLiteral("FechaOperacion"), llamada.fecha(primera + 2)}};
}

QList<ValorColumna> valoresDelDestino(const DestinoDelTurno& d)
{
    // soloSiVale stays invalid, so each routing column is written whatever it held.
    QList<ValorColumna> valores;
    for (const auto& [columna, valor] : llamadas::columnasDelDestino(d))
        valores.append({columna, valor});
    return valores;
}

void exigeEntradas(const db::Llamada& llamada, int cuantas, const QString& procedimiento)
{
    // For example, five inputs expected and four received raise "X espera 5 parámetros y recibió
    // 4."
    if (llamada.numEntradas() != cuantas)
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("%1 espera %2 parámetros y recibió %3.")
                                                   .arg(procedimiento)
                                                   .arg(cuantas)
                                                   .arg(llamada.numEntradas()));
}

void exigeValor(const QString& recibido, const QStringList& validos, const QString& parametro)
{
    if (!validos.contains(recibido))
        throw db::Error(db::ErrorDatoInvalido,
                        QStringLiteral("El valor '%1' no es válido para %2.").arg(recibido, parametro));
}

}  // namespace servidor
