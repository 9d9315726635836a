#include "corrections/CorreccionDeAsunto.h"

#include "llamadas/ComandoDelAsunto.h"

#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace {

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
    asunto = AsuntoCargado{leeFilaDelAsunto(rs), areaUsuario};
    captura = asunto;
    // What the capture screen holds: the data without its stamp.
    captura.CveUsuario.clear();
    captura.Momento = {};
    return true;
}

bool AsuntoCargado::EsAsuntoParaArea() const
{
    return CveEstatusSegui == QLatin1String("CONRESPUESTA") || CveEstatusSegui == QLatin1String("CONCLUIDOA");
}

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
    const bool concluido =
        CveEstatusSegui == QLatin1String("CONCLUIDOA") || CveEstatusSegui == QLatin1String("CONCLUIDOS");
    return concluido ? TipoDeRespuesta : QString();
}

qint64 ReescribeAsunto(db::Connection& c, const AsuntoCargado& asunto, const CapturaEnPantalla& k,
                       const QString& usuario, const QDateTime& momento)
{
    const auto texto = [](const QString& s, int ancho) { return s.trimmed().left(ancho); };
    db::Command cmd =
        llamadas::comandoDelAsunto(c, QStringLiteral("TMQUDatosCapturaInicial"), asunto.Folio, asunto.Anio);
    cmd.appendChar(QStringLiteral("@CveTipoDocto"), 2, k.CveTipoDocto);
    cmd.appendVarChar(QStringLiteral("@ReferenciaAsunto"), kLargoReferencia,
                      texto(k.ReferenciaAsunto, kLargoReferencia));
    cmd.appendChar(QStringLiteral("@CveCatAsunto"), 2, k.CveCatAsunto);
    cmd.appendChar(QStringLiteral("@CveTipoAsunto"), 2, k.CveTipoAsunto);
    cmd.appendChar(QStringLiteral("@CveOrigenDocto"), 2, k.CveOrigenDocto);
    cmd.appendDate(QStringLiteral("@FechaEmision"), k.FechaEmision);
    cmd.appendDate(QStringLiteral("@FechaRecepcion"), k.FechaRecepcion);
    cmd.appendVarChar(QStringLiteral("@NombreSuscriptor"), kLargoSuscriptor,
                      texto(k.NombreSuscriptor, kLargoSuscriptor));
    cmd.appendVarChar(QStringLiteral("@CargoSuscriptor"), kLargoCargo, texto(k.CargoSuscriptor, kLargoCargo));
    cmd.appendVarChar(QStringLiteral("@DependenciaSuscriptor"), kLargoDependencia,
                      texto(k.DependenciaSuscriptor, kLargoDependencia));
    cmd.appendChar(QStringLiteral("@GeneroSuscriptor"), 1, k.GeneroSuscriptor);
    cmd.appendChar(QStringLiteral("@CveMuniSuscriptor"), 3, k.CveMuniSuscriptor);
    cmd.appendChar(QStringLiteral("@CveLocaSuscriptor"), 4, k.CveLocaSuscriptor);
    cmd.appendVarChar(QStringLiteral("@NombreInteresado"), 60, texto(k.NombreInteresado, 60));
    cmd.appendVarChar(QStringLiteral("@CalleYNumInteresado"), 80, texto(k.CalleYNumInteresado, 80));
    cmd.appendVarChar(QStringLiteral("@ColoniaInteresado"), 30, texto(k.ColoniaInteresado, 30));
    cmd.appendChar(QStringLiteral("@CveMuniInteresado"), 3, k.CveMuniInteresado);
    cmd.appendChar(QStringLiteral("@CveLocaInteresado"), 4, k.CveLocaInteresado);
    cmd.appendChar(QStringLiteral("@CveEstadoRepublica"), 2, k.CveEstadoRepublica);
    cmd.appendVarChar(QStringLiteral("@CPInteresado"), 5, texto(k.CPInteresado, 5));
    cmd.appendVarChar(QStringLiteral("@ResumenAsunto"), kLargoResumen, texto(k.ResumenAsunto, kLargoResumen));
    cmd.appendVarChar(QStringLiteral("@CveUsuario"), 10, usuario);
    cmd.appendDate(QStringLiteral("@FechaOperacion"), momento);
    llamadas::nombraVersion(cmd, asunto.Version);
    cmd.execute();
    return llamadas::versionEscrita(cmd);
}
