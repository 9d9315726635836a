#include "controls/ConsultaBuscarReg.h"

#include "platform/db/Dialect.h"

namespace buscarReg {

namespace {

const QString kColumnas = QStringLiteral(
    "SELECT Folio, Anio, NombreSuscriptor, ResumenAsunto, FechaEntregaFisica, NombreInteresado, ReferenciaAsunto");
const QString kSeleccion = kColumnas + QStringLiteral(" FROM DetalleDelAsunto");
// The folio has a fixed width, so this is the order of folio followed by year.
const QString kOrden = QStringLiteral(" ORDER BY Folio DESC, Anio DESC");

}  // namespace

const std::array<QString, 5>& columnasDeTexto()
{
    static const std::array<QString, 5> c = {QStringLiteral("ReferenciaAsunto"), QStringLiteral("NombreSuscriptor"),
                                             QStringLiteral("DependenciaSuscriptor"),
                                             QStringLiteral("NombreInteresado"), QStringLiteral("ResumenAsunto")};
    return c;
}

const std::array<QString, 3>& columnasDeFecha()
{
    static const std::array<QString, 3> c = {QStringLiteral("FechaRecepcion"), QStringLiteral("FechaDeAcuerdo"),
                                             QStringLiteral("FechaEntregaFisica")};
    return c;
}

namespace {

// The trigram table's match for rows whose column holds the text: a phrase
// in double quotes, its own double quotes doubled.
QString frase(const QString& columna, const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return columna + QStringLiteral(" : \"") + t + QLatin1Char('"');
}

// The conditions of the criteria (" AND ..."), their values and the rows
// left incomplete; with `trigramas` (SQLite only) a text narrows the rows
// through the trigram table where it allows it.
Consulta condiciones(const Criterios& criterios, bool trigramas)
{
    Consulta r;
    QString condiciones;
    for (int i = 0; i < 5; ++i) {
        const CriterioTexto& c = criterios.textos[i];
        if (c.operador == Operador::SinContemplar)
            continue;
        if (c.texto.isEmpty())
            r.incompletos << i;
        const QString valor = c.texto.trimmed();
        // Case and accents are ignored on both engines.
        const QString columna = QStringLiteral("tmq_normaliza(%1)").arg(columnasDeTexto()[i]);
        switch (c.operador) {
        case Operador::IgualA:
            condiciones += QStringLiteral(" AND %1 = tmq_normaliza(?)").arg(columna);
            r.valores << valor;
            break;
        case Operador::Contenga:
            condiciones += QStringLiteral(" AND %1 LIKE tmq_normaliza(?) ESCAPE '\\'").arg(columna);
            r.valores << QLatin1Char('%') + db::escapaLike(valor) + QLatin1Char('%');
            break;
        case Operador::ComienceCon:
            condiciones += QStringLiteral(" AND %1 LIKE tmq_normaliza(?) ESCAPE '\\'").arg(columna);
            r.valores << db::escapaLike(valor) + QLatin1Char('%');
            break;
        case Operador::SinContemplar: break;
        }
        const QString plegado = db::dialect::normaliza(valor);
        if (trigramas && c.operador != Operador::IgualA && plegado.size() >= 3) {
            r.conTrigramas = true;
            condiciones +=
                QStringLiteral(" AND rowid IN (SELECT rowid FROM TrigramasAsunto WHERE TrigramasAsunto MATCH ?)");
            r.valores << frase(columnasDeTexto()[i], plegado);
        }
    }
    // A date covers its whole day: from its start to the next day's start.
    for (int i = 0; i < 3; ++i) {
        if (!criterios.fechas[i])
            continue;
        const QDate dia = *criterios.fechas[i];
        condiciones += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(columnasDeFecha()[i]);
        r.valores << QDateTime(dia, QTime(0, 0)) << QDateTime(dia.addDays(1), QTime(0, 0));
    }
    if (criterios.cveFuncionario) {
        condiciones += QStringLiteral(" AND CveFuncionario = ?");
        r.valores << *criterios.cveFuncionario;
    }
    if (!criterios.cveMunicipio.isEmpty()) {
        condiciones += QStringLiteral(" AND CveMuniInteresado = ?");
        r.valores << criterios.cveMunicipio;
        if (!criterios.cveLocalidad.isEmpty()) {
            condiciones += QStringLiteral(" AND CveLocaInteresado = ?");
            r.valores << criterios.cveLocalidad;
        }
    }
    r.texto = condiciones;
    return r;
}

}  // namespace

Consulta busqueda(const Criterios& criterios, db::Engine motor, int limite)
{
    Consulta r = condiciones(criterios, motor == db::Engine::SQLite);
    r.texto = kSeleccion + QStringLiteral(" WHERE 1=1") + r.texto + kOrden + QStringLiteral(" LIMIT ?");
    r.valores << qMax(0, limite);
    return r;
}

Consulta entreLosRecientes(const Criterios& criterios, int recientes, int limite)
{
    Consulta r = condiciones(criterios, false);
    r.texto = kColumnas + QStringLiteral(" FROM (SELECT * FROM DetalleDelAsunto") + kOrden +
              QStringLiteral(" LIMIT ?) Recientes WHERE 1=1") + r.texto + kOrden + QStringLiteral(" LIMIT ?");
    r.valores.prepend(qMax(0, recientes));
    r.valores << qMax(0, limite);
    return r;
}

db::Recordset busca(db::Connection& c, const Criterios& criterios, int limite, int recientes)
{
    const Consulta todos = busqueda(criterios, c.engine(), limite);
    if (todos.conTrigramas) {
        // A word most matters hold matches thousands of rows of the trigram
        // table before the newest are taken: the newest are looked at first.
        const Consulta primero = entreLosRecientes(criterios, recientes, limite);
        db::Recordset filas = c.consulta(primero.texto, primero.valores);
        if (filas.cuenta() >= limite)
            return filas;
    }
    return c.consulta(todos.texto, todos.valores);
}

Consulta recientes(int cuantos)
{
    return {kSeleccion + kOrden + QStringLiteral(" LIMIT ?"), {qMax(0, cuantos)}, {}};
}

}  // namespace buscarReg
