#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "server/ColumnasDelAsunto.h"
#include "server/SentenciasDeCaptura.h"

namespace {

constexpr int kFolioMaximo = 99999;

QString marcas(int cuantas)
{
    QStringList m;
    for (int i = 0; i < cuantas; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

}  // namespace

namespace servidor {

// Its first capture creates the year's row; past the last folio the counter
// does not move at all.
const QString& avanzaContador()
{
    static const QString sql = QStringLiteral(
        "INSERT INTO ContadorFolios (Anio, UltimoFolio) VALUES (?, 1) "
        "ON CONFLICT (Anio) DO UPDATE SET UltimoFolio = ContadorFolios.UltimoFolio + 1 "
        "WHERE ContadorFolios.UltimoFolio < %1 RETURNING UltimoFolio")
                                   .arg(kFolioMaximo);
    return sql;
}

const QString& capturaEnUnaSentencia()
{
    static const QString sql = [] {
        const QStringList& columnas = columnasDelAsunto();
        return QStringLiteral("WITH contador AS (%1) INSERT INTO DetalleDelAsunto (%2) "
                              "SELECT lpad(CAST(UltimoFolio AS VARCHAR), 5, '0'), %3 FROM contador RETURNING Folio")
            .arg(avanzaContador(), columnas.join(QStringLiteral(", ")), marcas(int(columnas.size()) - 1));
    }();
    return sql;
}

const QString& insertaAsunto()
{
    static const QString sql = [] {
        const QStringList& columnas = columnasDelAsunto();
        return QStringLiteral("INSERT INTO DetalleDelAsunto (%1) VALUES (%2)")
            .arg(columnas.join(QStringLiteral(", ")), marcas(int(columnas.size())));
    }();
    return sql;
}

}  // namespace servidor

namespace {

db::Error foliosAgotados(const QString& anio)
{
    return db::Error(db::ErrorFoliosAgotados,
                     QStringLiteral("Se agotaron los folios del año %1: no es posible registrar más de %2 asuntos "
                                    "en un año.")
                         .arg(anio)
                         .arg(kFolioMaximo));
}

// PostgreSQL: the counter's change feeds the insert in one statement, so the
// counter row stays locked only while that statement runs, and a failed
// insert takes its number back with it.
QString capturaEnUnaSentencia(db::Connection& c, const QString& anio, const QVariantList& resto)
{
    QVariantList valores{anio, anio};
    valores << resto;
    db::Recordset rs = c.consulta(servidor::capturaEnUnaSentencia(), valores);
    if (rs.vacio())
        throw foliosAgotados(anio);
    return rs.texto(QStringLiteral("Folio"));
}

// SQLite: the write lock taken at the transaction's start keeps other
// captures out until this one is stored.
QString capturaEnTransaccion(db::Connection& c, const QString& anio, const QVariantList& resto)
{
    db::Transaction t(c);
    db::Recordset contador = c.consulta(servidor::avanzaContador(), {anio});
    if (contador.vacio())
        throw foliosAgotados(anio);
    const QString folio = QStringLiteral("%1").arg(contador.campo(0).toInt(), 5, 10, QLatin1Char('0'));
    QVariantList valores{folio, anio};
    valores << resto;
    c.ejecuta(servidor::insertaAsunto(), valores);
    t.commit();
    return folio;
}

bool esAnioDeCuatroCifras(const QString& anio)
{
    if (anio.size() != 4)
        return false;
    for (const QChar ch : anio)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

db::Recordset TMQIDetalleDelAsunto(db::Connection& c, db::Llamada& llamada)
{
    const QStringList& columnas = servidor::columnasDelAsunto();
    if (llamada.numEntradas() != columnas.size())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("TMQIDetalleDelAsunto espera %1 parámetros y recibió %2.")
                                                   .arg(columnas.size())
                                                   .arg(llamada.numEntradas()));
    const QString anio = llamada.texto(1);
    if (!esAnioDeCuatroCifras(anio))
        throw db::Error(db::ErrorDatoInvalido,
                        QStringLiteral("El año del asunto no es válido: debe tener cuatro cifras."));
    QVariantList resto;
    for (int i = 2; i < columnas.size(); ++i)
        resto << llamada.entrada(i);
    const QString folio = c.engine() == db::Engine::PostgreSQL ? capturaEnUnaSentencia(c, anio, resto)
                                                               : capturaEnTransaccion(c, anio, resto);
    llamada.salida(QStringLiteral("@SiguienteFolio"), folio);
    llamada.retorno(1);
    return {};
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQIDetalleDelAsunto"), &TMQIDetalleDelAsunto, db::Acceso::Propia);

}  // namespace
