/*
 * Supports the response screen: its search of routed matters, its report query, and the correction
 * of a matter's summary, indication and answer. revisaLargos, guardaTextos and envioDeTextos trim
 * the texts at their ends first, so all three judge the same strings. The store is bound to the
 * version the search read. After a refused store, reaplicaTextos rebuilds what the screen shows.
 */
#include "reports/ConsultaRespuesta.h"

#include "followup/PalabrasDePlantilla.h"
#include "llamadas/ComandoDelAsunto.h"
#include "reports/TablaDeTrabajo.h"

namespace informes {

const QStringList& columnasDeRespuesta()
{
    // Built once on first use; its order follows the SELECT below, which also returns the version
    // as a twelfth column.
    static const QStringList columnas = {QStringLiteral("Folio"),
                                         QStringLiteral("Año"),
                                         QStringLiteral("NombreSuscriptor"),
                                         QStringLiteral("Cargo"),
                                         QStringLiteral("Dependencia"),
                                         QStringLiteral("Resumen"),
                                         QStringLiteral("Indicacion"),
                                         QStringLiteral("ResumenRespuesta"),
                                         QStringLiteral("Funcionario"),
                                         QStringLiteral("Instruccion"),
                                         QStringLiteral("Prioridad")};
    return columnas;
}

Consulta consultaDeRespuestas(const ClavesDeRespuesta& claves)
{
    Consulta c{
        QStringLiteral(
            "SELECT a.Folio, a.Anio, a.NombreSuscriptor, a.CargoSuscriptor, a.DependenciaSuscriptor, "
            "a.ResumenAsunto, a.Indicacion, a.ResumenRespuesta, d.Nombre, c.Descripcion, b.Descripcion, a.Version "
            "FROM DetalleDelAsunto a "
            "INNER JOIN PrioridadAsunto b ON a.CvePrioridadAsunto = b.CvePrioridadAsunto "
            "INNER JOIN InstruccionAsunto c ON a.CveInstruccionAsunto = c.CveInstruccionAsunto "
            "INNER JOIN Funcionarios d ON a.CveFuncionario = d.CveFuncionario WHERE 1 = 1"),
        {}};
    // Holds references to the keys, so it lives only within this call. Each non-empty key adds one
    // placeholder and one value, in the same order. With only an official chosen, the query gets
    // just AND a.CveFuncionario = ?.
    const struct {
        const char* columna;
        const QString& clave;
    } condiciones[] = {{"a.CvePrioridadAsunto", claves.prioridad},
                       {"a.CveInstruccionAsunto", claves.instruccion},
                       {"a.CveFuncionario", claves.funcionario}};
    for (const auto& k : condiciones) {
        if (k.clave.isEmpty())
            continue;
        c.sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(k.columna));
        c.valores << k.clave;
    }
    c.sql += QStringLiteral(" ORDER BY a.Anio, a.Folio");
    return c;
}

Consulta consultaDelReporteDeRespuesta()
{
    Consulta c{
        QStringLiteral("SELECT d.Folio, d.Anio, d.Folio || '/' || d.Anio || '/VOQ' AS FolioCompleto, d.FechaEmision, "
                       "d.Indicacion, d.ResumenAsunto, d.ResumenRespuesta, d.NombreSuscriptor, d.CargoSuscriptor, "
                       "d.DependenciaSuscriptor, t.Descripcion AS TipoDocumento "
                       "FROM DetalleDelAsunto d INNER JOIN TipoDocto t ON d.CveTipoDocto = t.CveTipoDocto WHERE 1 = 1"),
        {}};
    // The chosen folios narrow the query before its order is appended; the inner join drops
    // matters whose document type has no row.
    agregaFoliosElegidos(c, QStringLiteral("d.Folio"), QStringLiteral("d.Anio"));
    c.sql += QStringLiteral(" ORDER BY d.Anio, d.Folio");
    return c;
}

QString revisaLargos(const TextosDelAsunto& textos)
{
    // The limits match the sizes guardaTextos sends, and the texts are trimmed the same way, so
    // blanks at the ends never count. The first text that is too long is the one reported: a
    // 1501-character summary reports 1501 against 1500, and the other two are not checked.
    const struct {
        const char* nombre;
        QString texto;
        int maximo;
    } casos[] = {{"asunto", plantillas::QuitaBlancos(textos.resumen), 1500},
                 {"indicación", plantillas::QuitaBlancos(textos.indicacion), 300},
                 {"respuesta", plantillas::QuitaBlancos(textos.respuesta), 500}};
    for (const auto& c : casos)
        if (c.texto.size() > c.maximo)
            return QStringLiteral("El texto de %1 tiene %2 caracteres y caben a lo más %3. Acórtelo antes de guardar.")
                .arg(QString::fromUtf8(c.nombre))
                .arg(c.texto.size())
                .arg(c.maximo);
    return {};
}

qint64 guardaTextos(db::Connection& c, const FolioAnio& asunto, qint64 version, const TextosDelAsunto& textos)
{
    db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQUTextosDelAsunto"), asunto.folio, asunto.anio);
    cmd.appendVarChar(QStringLiteral("@ResumenAsunto"), 1500, plantillas::QuitaBlancos(textos.resumen));
    cmd.appendVarChar(QStringLiteral("@Indicacion"), 300, plantillas::QuitaBlancos(textos.indicacion));
    cmd.appendVarChar(QStringLiteral("@ResumenRespuesta"), 500, plantillas::QuitaBlancos(textos.respuesta));
    // The search's version; the returned one is what the next store of this matter must name.
    llamadas::nombraVersion(cmd, version);
    cmd.execute();
    return llamadas::versionEscrita(cmd);
}

llamadas::EnvioDelAsunto envioDeTextos(const FolioAnio& asunto, qint64 version, const TextosDelAsunto& textos)
{
    // One write with the three trimmed texts and no stamped values.
    return {asunto.folio,
            asunto.anio,
            version,
            1,
            {{QStringLiteral("ResumenAsunto"), plantillas::QuitaBlancos(textos.resumen)},
             {QStringLiteral("Indicacion"), plantillas::QuitaBlancos(textos.indicacion)},
             {QStringLiteral("ResumenRespuesta"), plantillas::QuitaBlancos(textos.respuesta)}},
            {}};
}

TextosDelAsunto reaplicaTextos(const TextosDelAsunto& cargados, const TextosDelAsunto& tecleados,
                               const TextosDelAsunto& actuales)
{
    TextosDelAsunto r = actuales;
    // Member pointers let one loop handle the three texts. A text the clerk left as first loaded
    // takes the current value. If only the indication was edited, the result is the fresh row with
    // the clerk's indication.
    for (QString TextosDelAsunto::*t :
         {&TextosDelAsunto::resumen, &TextosDelAsunto::indicacion, &TextosDelAsunto::respuesta})
        if (tecleados.*t != cargados.*t)
            r.*t = tecleados.*t;
    return r;
}

}  // namespace informes
