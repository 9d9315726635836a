/*
 * Loads a matter for the correction screen and writes back its captured data. LeeAsunto fills the
 * loaded matter, whose version later guards the write, and the screen's copy without its stamp.
 * The AsuntoCargado accessors pick which stored answer columns the follow-up status makes
 * meaningful. One table of captured columns drives both the parameters ReescribeAsunto sends to
 * TMQUDatosCapturaInicial and the columns EnvioDeLaCorreccion lists.
 */
#include "corrections/CorreccionDeAsunto.h"

#include "llamadas/ComandoDelAsunto.h"

#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace {

// Users of this area key get no area condition and may load a matter of any area.
const QString kPrivilegiada = QStringLiteral("012");

// The area rule as a condition on the matter and its value.
QString condicionDeArea(const QString& areaUsuario, QVariantList& valores)
{
    if (areaUsuario == kPrivilegiada)
        return {};
    valores << areaUsuario;
    return QStringLiteral(" AND a.CveArea = ?");
}

}  // namespace

bool LeeAsunto(db::Connection& c, const QString& folio, const QString& anio, const QString& areaUsuario,
               AsuntoCargado& asunto, CapturaEnPantalla& captura)
{
    // Folio and year come first, matching the order of the placeholders before the area condition
    // appended after them.
    QVariantList valores{folio, anio};
    const QString area = condicionDeArea(areaUsuario, valores);
    // Inner joins: a matter whose catalog keys lost their rows is not offered for correction.
    db::Recordset rs = c.consulta(
        QStringLiteral("SELECT a.* FROM DetalleDelAsunto a "
                       "JOIN TipoAsuntos b ON a.CveCatAsunto = b.CveCatAsunto AND a.CveTipoAsunto = b.CveTipoAsunto "
                       "JOIN CategoriaAsuntos c ON b.CveCatAsunto = c.CveCatAsunto "
                       "JOIN TipoDocto d ON a.CveTipoDocto = d.CveTipoDocto "
                       "JOIN OrigenDocto e ON a.CveOrigenDocto = e.CveOrigenDocto "
                       "JOIN EstadosRepublica g ON a.CveEstadoRepublica = g.CveEstadoRepublica "
                       "JOIN Genero h ON a.GeneroSuscriptor = h.CveGenero "
                       "WHERE a.Folio = ? AND a.Anio = ?") +
            area,
        valores);
    if (rs.eof())
        return false;
    // The loaded matter keeps the user's area alongside the row; the screen's copy starts from the
    // same data.
    asunto = AsuntoCargado{leeFilaDelAsunto(rs), areaUsuario};
    captura = asunto;
    // What the capture screen holds: the data without its stamp.
    captura.CveUsuario.clear();
    captura.Momento = {};
    return true;
}

bool AsuntoCargado::EsAsuntoParaArea() const
{
    // Only these two statuses come from an area's answer; the accessors below build on this.
    return CveEstatusSegui == QLatin1String("CONRESPUESTA") || CveEstatusSegui == QLatin1String("CONCLUIDOA");
}

// For example, CONRESPUESTA gives ReferDoctoRespuesta, CONCLUIDOS gives ReferDoctoSecretaria, and
// TURNADOA gives an empty string.
QString AsuntoCargado::ReferenciaDeLaRespuesta() const
{
    if (EsAsuntoParaArea())
        return ReferDoctoRespuesta;
    return CveEstatusSegui == QLatin1String("CONCLUIDOS") ? ReferDoctoSecretaria : QString();
}

QString AsuntoCargado::ComentarioDeLaConclusion() const
{
    return CveEstatusSegui == QLatin1String("CONCLUIDOA") ? ComenActEdoAsunto : QString();
}

QString AsuntoCargado::TipoDeLaRespuesta() const
{
    // The kind of answer is shown only for a concluded matter, whether by an area or by the
    // secretary level.
    const bool concluido =
        CveEstatusSegui == QLatin1String("CONCLUIDOA") || CveEstatusSegui == QLatin1String("CONCLUIDOS");
    return concluido ? TipoDeRespuesta : QString();
}

namespace {

// One captured column as the correction sends it and the row keeps it: a
// text trimmed and held to its width, a key of fixed width, a date (no width).
struct Capturado {
    // The procedure parameter is this name with "@" before it, and the row column is this name as
    // given.
    const char* columna;
    // A width of 0 marks a date and selects appendDate; otherwise it is the parameter width.
    int ancho;
    // True for keys, sent with appendChar; false for texts, sent with appendVarChar.
    bool fijo;
    QVariant valor;
};

QList<Capturado> capturados(const CapturaEnPantalla& k)
{
    // Trims first, then cuts to the width. For example, "  Juan  " with width 3 gives "Jua".
    const auto texto = [](const QString& s, int ancho) { return s.trimmed().left(ancho); };
    // Keys are passed as captured, without trimming; only texts go through the lambda.
    return {{"CveTipoDocto", 2, true, k.CveTipoDocto},
            {"ReferenciaAsunto", kLargoReferencia, false, texto(k.ReferenciaAsunto, kLargoReferencia)},
            {"CveCatAsunto", 2, true, k.CveCatAsunto},
            {"CveTipoAsunto", 2, true, k.CveTipoAsunto},
            {"CveOrigenDocto", 2, true, k.CveOrigenDocto},
            {"FechaEmision", 0, false, k.FechaEmision},
            {"FechaRecepcion", 0, false, k.FechaRecepcion},
            {"NombreSuscriptor", kLargoSuscriptor, false, texto(k.NombreSuscriptor, kLargoSuscriptor)},
            {"CargoSuscriptor", kLargoCargo, false, texto(k.CargoSuscriptor, kLargoCargo)},
            {"DependenciaSuscriptor", kLargoDependencia, false, texto(k.DependenciaSuscriptor, kLargoDependencia)},
            {"GeneroSuscriptor", 1, true, k.GeneroSuscriptor},
            {"CveMuniSuscriptor", 3, true, k.CveMuniSuscriptor},
            {"CveLocaSuscriptor", 4, true, k.CveLocaSuscriptor},
            {"NombreInteresado", 60, false, texto(k.NombreInteresado, 60)},
            {"CalleYNumInteresado", 80, false, texto(k.CalleYNumInteresado, 80)},
            {"ColoniaInteresado", 30, false, texto(k.ColoniaInteresado, 30)},
            {"CveMuniInteresado", 3, true, k.CveMuniInteresado},
            {"CveLocaInteresado", 4, true, k.CveLocaInteresado},
            {"CveEstadoRepublica", 2, true, k.CveEstadoRepublica},
            {"CPInteresado", 5, false, texto(k.CPInteresado, 5)},
            {"ResumenAsunto", kLargoResumen, false, texto(k.ResumenAsunto, kLargoResumen)}};
}

}  // namespace

qint64 ReescribeAsunto(db::Connection& c, const AsuntoCargado& asunto, const CapturaEnPantalla& k,
                       const QString& usuario, const QDateTime& momento)
{
    db::Command cmd =
        llamadas::comandoDelAsunto(c, QStringLiteral("TMQUDatosCapturaInicial"), asunto.Folio, asunto.Anio);
    // Each column becomes one parameter, so adding a row to capturados changes both the write and
    // its description.
    for (const Capturado& campo : capturados(k)) {
        const QString parametro = QLatin1Char('@') + QLatin1String(campo.columna);
        if (campo.ancho == 0)
            cmd.appendDate(parametro, campo.valor);
        else if (campo.fijo)
            cmd.appendChar(parametro, campo.ancho, campo.valor);
        else
            cmd.appendVarChar(parametro, campo.ancho, campo.valor);
    }
    // The stamp is not in capturados: here it is two extra parameters, and in EnvioDeLaCorreccion
    // it is the stamp with operation AA.
    cmd.appendVarChar(QStringLiteral("@CveUsuario"), 10, usuario);
    cmd.appendDate(QStringLiteral("@FechaOperacion"), momento);
    // The version the matter was loaded with goes to the command, and the version read back after
    // execute is returned.
    llamadas::nombraVersion(cmd, asunto.Version);
    cmd.execute();
    return llamadas::versionEscrita(cmd);
}

llamadas::EnvioDelAsunto EnvioDeLaCorreccion(const AsuntoCargado& asunto, const CapturaEnPantalla& k,
                                             const QString& usuario, const QDateTime& momento)
{
    llamadas::Columnas escribe;
    for (const Capturado& campo : capturados(k))
        escribe << qMakePair(QString::fromLatin1(campo.columna), campo.valor);
    return {asunto.Folio,   asunto.Anio,
            asunto.Version, 1,
            escribe,        llamadas::selloDelAsunto(usuario, QStringLiteral("AA"), momento)};
}
