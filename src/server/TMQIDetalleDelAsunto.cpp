#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "server/ColumnasDelAsunto.h"

namespace {

constexpr int kFolioMaximo = 99999;

// Takes the next folio of the year from its counter row; the caller's
// transaction holds the row until the matter is inserted, so a rolled-back
// capture gives its number back and no two captures share one.
QString siguienteFolio(db::Connection& c, const QString& anio)
{
    c.ejecuta(QStringLiteral("INSERT INTO ContadorFolios (Anio, UltimoFolio) VALUES (?, 0) ON CONFLICT (Anio) DO NOTHING"),
              {anio});
    c.ejecuta(QStringLiteral("UPDATE ContadorFolios SET UltimoFolio = UltimoFolio + 1 WHERE Anio = ?"), {anio});
    const int folio =
        c.consulta(QStringLiteral("SELECT UltimoFolio FROM ContadorFolios WHERE Anio = ?"), {anio}).campo(0).toInt();
    if (folio > kFolioMaximo)
        throw db::Error(db::ErrorFoliosAgotados,
                        QStringLiteral("Se agotaron los folios del año %1: no es posible registrar más de %2 asuntos "
                                       "en un año.")
                            .arg(anio)
                            .arg(kFolioMaximo));
    return QStringLiteral("%1").arg(folio, 5, 10, QLatin1Char('0'));
}

db::Recordset TMQIDetalleDelAsunto(db::Connection& c, db::Llamada& llamada)
{
    const QStringList& columnas = servidor::columnasDelAsunto();
    if (llamada.numEntradas() != columnas.size())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("TMQIDetalleDelAsunto espera %1 parámetros y recibió %2.")
                                                   .arg(columnas.size())
                                                   .arg(llamada.numEntradas()));
    const QString anio = llamada.texto(1).trimmed();
    if (anio.size() != 4)
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("El año del asunto no es válido."));
    const QString folio = siguienteFolio(c, anio);

    QVariantList valores{folio, anio};
    for (int i = 2; i < columnas.size(); ++i)
        valores << llamada.entrada(i);
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    c.ejecuta(QStringLiteral("INSERT INTO DetalleDelAsunto (%1) VALUES (%2)")
                  .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              valores);
    llamada.salida(QStringLiteral("@SiguienteFolio"), folio);
    llamada.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQIDetalleDelAsunto"), &TMQIDetalleDelAsunto);

}  // namespace
