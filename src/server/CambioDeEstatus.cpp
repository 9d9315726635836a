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
    return {{QStringLiteral("FechaVencimiento"), llamadas::vencimientoGuardado(d)},
            {QStringLiteral("CveFuncionario"), d.CveFuncionario},
            {QStringLiteral("CveCargo"), d.CveCargo},
            {QStringLiteral("CveArea"), d.CveArea},
            {QStringLiteral("CveDependencia"), d.CveDependencia},
            {QStringLiteral("CveInstruccionAsunto"), d.CveInstruccionAsunto},
            {QStringLiteral("CvePrioridadAsunto"), d.CvePrioridadAsunto}};
}

void exigeEntradas(const db::Llamada& llamada, int cuantas, const QString& procedimiento)
{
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
