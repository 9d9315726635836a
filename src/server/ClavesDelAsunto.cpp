/*
 * Describes, in one static table, each catalog key a matter names, and builds from an entry the
 * SQL pieces the checks need: a non-empty test, an EXISTS lookup with an optional lock, and the
 * refusal text. partesDelTexto splits the refusal at its %N marks into literal pieces and column
 * indexes. claveInexistente rebuilds those pieces as an SQL concatenation, and
 * textoDeClaveInexistente rebuilds them as plain text, so the server's message and the
 * workstation's read alike.
 */
#include "server/ClavesDelAsunto.h"

#include "server/ReferenciasEnUso.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace servidor {

const QList<ClaveDelAsunto>& clavesDelAsunto()
{
    // claves and columnas pair by position. The suscriptor and interesado entries share the
    // Municipios and Localidades catalogs and differ only in the matter columns they read.
    static const QList<ClaveDelAsunto> lista = {
        {"tmq_asunto_categoria", "CategoriaAsuntos", {"CveCatAsunto"}, {"CveCatAsunto"}, "La categoría %1"},
        {"tmq_asunto_tipoasunto",
         "TipoAsuntos",
         {"CveCatAsunto", "CveTipoAsunto"},
         {"CveCatAsunto", "CveTipoAsunto"},
         "El tipo de asunto %2 de la categoría %1"},
        {"tmq_asunto_tipodocto", "TipoDocto", {"CveTipoDocto"}, {"CveTipoDocto"}, "El tipo de documento %1"},
        {"tmq_asunto_origen", "OrigenDocto", {"CveOrigenDocto"}, {"CveOrigenDocto"}, "El origen del documento %1"},
        {"tmq_asunto_muni_suscriptor",
         "Municipios",
         {"CveMunicipio"},
         {"CveMuniSuscriptor"},
         "El municipio del suscriptor %1"},
        {"tmq_asunto_loca_suscriptor",
         "Localidades",
         {"CveMunicipio", "CveLocalidad"},
         {"CveMuniSuscriptor", "CveLocaSuscriptor"},
         "La localidad del suscriptor %2 (municipio %1)"},
        {"tmq_asunto_estado", "EstadosRepublica", {"CveEstadoRepublica"}, {"CveEstadoRepublica"}, "El estado %1"},
        {"tmq_asunto_muni_interesado",
         "Municipios",
         {"CveMunicipio"},
         {"CveMuniInteresado"},
         "El municipio del interesado %1"},
        {"tmq_asunto_loca_interesado",
         "Localidades",
         {"CveMunicipio", "CveLocalidad"},
         {"CveMuniInteresado", "CveLocaInteresado"},
         "La localidad del interesado %2 (municipio %1)"},
        {"tmq_asunto_funcionario", "Funcionarios", {"CveFuncionario"}, {"CveFuncionario"}, "El funcionario %1"},
        {"tmq_asunto_cargo", "Cargos", {"CveCargo"}, {"CveCargo"}, "El cargo %1"},
        {"tmq_asunto_area", "Areas", {"CveArea"}, {"CveArea"}, "El área %1"},
        {"tmq_asunto_dependencia", "Dependencias", {"CveDependencia"}, {"CveDependencia"}, "La dependencia %1"},
        {"tmq_asunto_instruccion",
         "InstruccionAsunto",
         {"CveInstruccionAsunto"},
         {"CveInstruccionAsunto"},
         "La instrucción %1"},
        {"tmq_asunto_prioridad", "PrioridadAsunto", {"CvePrioridadAsunto"}, {"CvePrioridadAsunto"}, "La prioridad %1"},
        {"tmq_asunto_estatus", "EstatusAsunto", {"CveEstatusAsunto"}, {"CveEstatusAsunto"}, "El estatus %1"},
    };
    return lista;
}

const ClaveDelAsunto& claveDeLaColumna(const QString& columna)
{
    // Only the last matter column is compared, so "CveCatAsunto" finds the category entry, not the
    // type entry that also holds it. A column that ends no entry throws invalid_argument.
    for (const ClaveDelAsunto& r : clavesDelAsunto())
        if (r.columnas.last() == columna)
            return r;
    throw std::invalid_argument("sin catálogo: " + columna.toStdString());
}

QString bloqueoDeUso(db::Engine motor)
{
    return motor == db::Engine::PostgreSQL ? QStringLiteral(" FOR KEY SHARE") : QString();
}

namespace {

QString valor(const QString& fila, const QString& columna)
{
    return QStringLiteral("%1.%2").arg(fila, columna);
}

// The refusal's text in pieces: the texts between the values, and which
// column's value follows each ("%2" in the field's text is the second column's).
struct Partes {
    QStringList textos;
    QList<int> columnas;
};

Partes partesDelTexto(const ClaveDelAsunto& r)
{
    static const QRegularExpression marca(QStringLiteral("%(\\d)"));
    const QString texto =
        r.campo + QStringLiteral(" ya no existe en el catálogo: vuelva a cargar la lista y elija otra opción.");
    Partes p;
    qsizetype desde = 0;
    // For "El tipo de asunto %2 de la categoría %1" this yields the textos "El tipo de asunto ", "
    // de la categoría " and the tail from " ya no existe", with columnas 1 and 0. textos always
    // holds one piece more than columnas.
    for (auto m = marca.globalMatch(texto); m.hasNext();) {
        const QRegularExpressionMatch encontrada = m.next();
        p.textos << texto.mid(desde, encontrada.capturedStart() - desde);
        p.columnas << encontrada.captured(1).toInt() - 1;
        desde = encontrada.capturedEnd();
    }
    p.textos << texto.mid(desde);
    return p;
}

}  // namespace

QString nombraClave(const ClaveDelAsunto& r, const QString& fila)
{
    // A Null value makes trim(...) <> '' Null rather than true, so a Null key is not taken as
    // naming anything, just like a blank one.
    return QStringLiteral("trim(%1) <> ''").arg(valor(fila, r.columnas.last()));
}

bool nombraAlgo(const QVariant& ultimaColumna)
{
    const QString texto = ultimaColumna.toString();
    // A Null variant converts to an empty string, which gives false. Only the space counts as a
    // blank, so " Q" names something and "   " does not.
    return std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c != QLatin1Char(' '); });
}

QString existeClave(const ClaveDelAsunto& r, const QString& fila, const QString& bloqueo)
{
    QStringList iguales;
    // For the interested party's locality on NEW, on PostgreSQL, this gives "EXISTS (SELECT 1 FROM
    // Localidades WHERE CveMunicipio = NEW.CveMuniInteresado AND CveLocalidad =
    // NEW.CveLocaInteresado FOR KEY SHARE)".
    for (int i = 0; i < r.claves.size(); ++i)
        iguales << QStringLiteral("%1 = %2").arg(r.claves[i], valor(fila, r.columnas[i]));
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2%3)")
        .arg(r.catalogo, iguales.join(QStringLiteral(" AND ")), bloqueo);
}

QString claveInexistente(const ClaveDelAsunto& r, const QString& fila)
{
    const Partes p = partesDelTexto(r);
    QStringList sql;
    // coalesce keeps a Null column from turning the whole || chain into Null, so the message still
    // shows its other pieces.
    for (int i = 0; i < p.columnas.size(); ++i)
        sql << literalSql(p.textos[i])
            << QStringLiteral("coalesce(%1, '')").arg(valor(fila, r.columnas[p.columnas[i]]));
    sql << literalSql(p.textos.last());
    return sql.join(QStringLiteral(" || "));
}

QString textoDeClaveInexistente(const ClaveDelAsunto& r, const QStringList& valores)
{
    const Partes p = partesDelTexto(r);
    QString texto;
    for (int i = 0; i < p.columnas.size(); ++i)
        texto += p.textos[i] + valores.value(p.columnas[i]);
    return texto + p.textos.last();
}

QStringList catalogosDelAsunto()
{
    // Anio heads the list although no entry names it. The contains test drops the second
    // Municipios and the second Localidades.
    QStringList r{QStringLiteral("Anio")};
    for (const ClaveDelAsunto& clave : clavesDelAsunto())
        if (!r.contains(clave.catalogo))
            r << clave.catalogo;
    return r;
}

}  // namespace servidor
