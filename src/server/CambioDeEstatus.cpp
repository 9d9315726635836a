#include "server/CambioDeEstatus.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace servidor {

QList<ValorColumna> sello(const db::Llamada& llamada, int primera)
{
    return {{QStringLiteral("CveUsuario"), llamada.texto(primera).trimmed()},
            {QStringLiteral("TipoOperacion"), llamada.texto(primera + 1)},
            {QStringLiteral("FechaOperacion"), llamada.fecha(primera + 2)}};
}

void cambiaEstatus(db::Connection& c, const QString& folio, const QString& anio, const QList<ValorColumna>& valores,
                   const QString& condicion, const QVariantList& valoresCondicion, const QString& accion)
{
    QStringList asignaciones;
    QVariantList parametros;
    for (const ValorColumna& v : valores) {
        if (v.soloSiVale.isValid()) {
            asignaciones << QStringLiteral("%1 = CASE WHEN %1 IS NULL OR %1 = ? THEN ? ELSE %1 END").arg(v.columna);
            parametros << v.soloSiVale << v.valor;
        } else {
            asignaciones << v.columna + QStringLiteral(" = ?");
            parametros << v.valor;
        }
    }
    parametros << folio.trimmed() << anio.trimmed() << valoresCondicion;
    const int filas = c.ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET %1 WHERE Folio = ? AND Anio = ? AND (%2)")
                                    .arg(asignaciones.join(QStringLiteral(", ")), condicion),
                                parametros);
    if (filas != 1)
        throw db::Error(db::ErrorSinCambio,
                        QStringLiteral("El asunto %1/%2 no está en un estado que permita %3: otro usuario pudo "
                                       "haberlo cambiado. Consúltelo de nuevo.")
                            .arg(folio.trimmed(), anio.trimmed(), accion));
}

QString respuestaEnEvaluacion(const db::Llamada& llamada, int primera, QVariantList& valores)
{
    valores << QStringLiteral("CONRESPUESTA") << QStringLiteral("TRAMITAREA") << llamada.texto(primera)
            << llamada.texto(primera + 1);
    return QStringLiteral(
        "CveEstatusSegui = ? AND CveEstatusAsunto <> ? AND coalesce(ReferDoctoRespuesta, '') = coalesce(?, '') "
        "AND coalesce(ResumenRespuesta, '') = coalesce(?, '')");
}

void corrige(db::Connection& c, const QString& folio, const QString& anio, const QList<ValorColumna>& valores,
             const QList<ValorColumna>& cargados, const QString& condicion, const QVariantList& valoresCondicion,
             const QString& accion)
{
    QStringList iguales;
    QStringList columnas;
    QVariantList valoresCargados;
    for (const ValorColumna& v : cargados) {
        iguales << QStringLiteral("coalesce(%1, '') = ?").arg(v.columna);
        columnas << v.columna;
        valoresCargados << v.valor.toString();
    }
    try {
        cambiaEstatus(c, folio, anio, valores,
                      QStringLiteral("%1 AND (%2)").arg(iguales.join(QStringLiteral(" AND ")), condicion),
                      valoresCargados + valoresCondicion, accion);
    } catch (const db::Error& e) {
        if (e.number() != db::ErrorSinCambio)
            throw;
        // Only to say why: nothing was written either way.
        const db::Recordset rs =
            c.consulta(QStringLiteral("SELECT %1 FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?")
                           .arg(columnas.join(QStringLiteral(", "))),
                       {folio.trimmed(), anio.trimmed()});
        if (!rs.vacio())
            for (int i = 0; i < cargados.size(); ++i)
                if (rs.campo(i).toString() != valoresCargados[i].toString())
                    throw db::Error(db::ErrorSinCambio, kCambioMientrasCorregia);
        throw;
    }
}

QString historiaConservada(const QString& historia, QVariantList& valores)
{
    valores << historia << QStringLiteral("\r");
    return QStringLiteral("(Antecedentes IS NULL OR Antecedentes = ' ' OR "
                          "substr(CAST(? AS TEXT), 1, length(Antecedentes) + 1) = Antecedentes || CAST(? AS TEXT))");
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
