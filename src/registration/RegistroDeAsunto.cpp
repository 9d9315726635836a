/*
 * Stores a newly captured matter and lets the caller recover from a store whose answer was lost.
 * Each capture carries a random identifier that RegistraAsunto writes with the matter.
 * FolioDeLaCaptura finds the matter by that identifier later, and AbandonaCaptura claims it so
 * that it can no longer be stored. HuellaDeLaCaptura digests the typed values with the identifier,
 * so a later send can be compared with the first without keeping the first.
 */
#include "registration/RegistroDeAsunto.h"

#include "llamadas/ComandoDelAsunto.h"
#include "llamadas/SeguimientoVacio.h"
#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "server/SentenciasDeCaptura.h"

#include <QCryptographicHash>
#include <QUuid>

QString NuevoIdDeCaptura()
{
    // The braceless text form is 36 characters, the width of @IdCaptura_58.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString RegistraAsunto(db::Connection& c, const NuevoAsunto& a)
{
    const QDateTime nula = db::FechaNula();
    const QString& vacio = kTextoVacio;
    db::Command cmd = llamadas::comandoDelAsunto(c, QStringLiteral("TMQIDetalleDelAsunto"), vacio, a.Anio);
    cmd.appendChar(QStringLiteral("@CveCatAsunto_3"), 2, a.CveCatAsunto);
    cmd.appendChar(QStringLiteral("@CveTipoDocto_4"), 2, a.CveTipoDocto);
    cmd.appendChar(QStringLiteral("@CveTipoAsunto_5"), 2, a.CveTipoAsunto);
    cmd.appendVarChar(QStringLiteral("@ReferenciaAsunto_6"), 50, a.ReferenciaAsunto);
    cmd.appendChar(QStringLiteral("@CveOrigenDocto_7"), 2, a.CveOrigenDocto);
    cmd.appendDate(QStringLiteral("@FechaEmision_8"), a.FechaEmision);
    cmd.appendDate(QStringLiteral("@FechaRecepcion_9"), a.FechaRecepcion);
    cmd.appendVarChar(QStringLiteral("@NombreSuscriptor_10"), 60, a.NombreSuscriptor);
    cmd.appendVarChar(QStringLiteral("@CargoSuscriptor_11"), 100, a.CargoSuscriptor);
    cmd.appendVarChar(QStringLiteral("@DependenciaSuscriptor_12"), 80, a.DependenciaSuscriptor);
    cmd.appendChar(QStringLiteral("@GeneroSuscriptor_13"), 1, a.GeneroSuscriptor);
    cmd.appendChar(QStringLiteral("@CveMuniSuscriptor_14"), 3, a.CveMuniSuscriptor);
    cmd.appendChar(QStringLiteral("@CveLocaSuscriptor_15"), 4, a.CveLocaSuscriptor);
    cmd.appendVarChar(QStringLiteral("@NombreInteresado_16"), 60, a.NombreInteresado);
    cmd.appendVarChar(QStringLiteral("@CalleYNumInteresado_17"), 80, a.CalleYNumInteresado);
    cmd.appendVarChar(QStringLiteral("@ColoniaInteresado_18"), 30, a.ColoniaInteresado);
    cmd.appendChar(QStringLiteral("@CveEstadoRepublica_19"), 2, a.CveEstadoRepublica);
    cmd.appendChar(QStringLiteral("@CPInteresado_20"), 5, a.CPInteresado);
    cmd.appendChar(QStringLiteral("@CveMuniInteresado_21"), 3, a.CveMuniInteresado);
    cmd.appendChar(QStringLiteral("@CveLocaInteresado_22"), 4, a.CveLocaInteresado);
    cmd.appendVarChar(QStringLiteral("@ResumenAsunto_23"), 1500, a.ResumenAsunto);
    // a.Momento fills both the send date here and the operation date below, so both hold the same
    // instant.
    cmd.appendDate(QStringLiteral("@FechaEnvioALaQEM_24"), a.Momento);
    // This call adds the parameters numbered from 25; the explicit ones resume at 51.
    llamadas::agregaSeguimientoVacio(cmd, 25);
    cmd.appendVarChar(QStringLiteral("@CveUsuario_51"), 10, a.CveUsuario);
    cmd.appendVarChar(QStringLiteral("@TipoOperacion_52"), 2, QStringLiteral("AC"));
    cmd.appendDate(QStringLiteral("@FechaOperacion_53"), a.Momento);
    cmd.appendChar(QStringLiteral("@AsuntoAceptado_54"), 2, QStringLiteral("  "));
    cmd.appendVarChar(QStringLiteral("@UsuarioCaptura_55"), 10, a.CveUsuario);
    cmd.appendVarChar(QStringLiteral("@Antecedentes_56"), 1000, QStringLiteral(" "));
    // The reminder starts as the null date, because the matter has no routing yet.
    cmd.appendDate(QStringLiteral("@FechaRecordatorio_57"), nula);
    cmd.appendVarChar(QStringLiteral("@IdCaptura_58"), 36, a.IdCaptura);
    // This output holds up to 5 characters and is read back after execute.
    cmd.append(QStringLiteral("@SiguienteFolio"), db::ParamType::VarChar, db::Direction::Output, 5);
    cmd.execute();
    const QString folio = cmd.valor(QStringLiteral("@SiguienteFolio")).toString();
    // A zero return value and a blank folio both count as failure, so a caller never gets an empty
    // folio back.
    if (cmd.valor(QStringLiteral("ValorDeRetorno")).toInt() == 0 || folio.trimmed().isEmpty())
        throw db::Error(db::ErrorSinCambio, QStringLiteral("El servidor no asignó un folio al asunto."));
    return folio;
}

QString FolioDeLaCaptura(db::Connection& c, const QString& idCaptura)
{
    const db::Recordset rs =
        c.consulta(QStringLiteral("SELECT Folio FROM DetalleDelAsunto WHERE IdCaptura = ?"), {idCaptura});
    // No row gives empty text, which AbandonaCaptura passes on unchanged.
    return rs.vacio() ? QString() : rs.campo(0).toString();
}

QString AbandonaCaptura(db::Connection& c, const QString& idCaptura)
{
    // Success means the identifier was free and is now claimed without a matter, so the result is
    // empty.
    try {
        c.ejecuta(servidor::reclamaCaptura(), {idCaptura});
        return {};
    } catch (const db::Error& e) {
        // Claimed before: by its matter, or given up already.
        if (e.estadoSql() != QLatin1String("23505"))
            throw;
    }
    // The identifier was claimed earlier: a stored matter yields its folio, and a capture given up
    // before yields empty text.
    return FolioDeLaCaptura(c, idCaptura);
}

QString HuellaDeLaCaptura(const NuevoAsunto& a, const QString& id)
{
    // Momento and a.IdCaptura are left out, and the identifier comes from id, so the same typed
    // values under two identifiers give two digests.
    QCryptographicHash huella(QCryptographicHash::Sha256);
    // Each value after its length, so that no two captures give the same text.
    for (const QString& valor : {id,
                                 a.CveUsuario,
                                 a.Anio,
                                 a.CveCatAsunto,
                                 a.CveTipoDocto,
                                 a.CveTipoAsunto,
                                 a.ReferenciaAsunto,
                                 a.CveOrigenDocto,
                                 a.FechaEmision.toString(Qt::ISODate),
                                 a.FechaRecepcion.toString(Qt::ISODate),
                                 a.NombreSuscriptor,
                                 a.CargoSuscriptor,
                                 a.DependenciaSuscriptor,
                                 a.GeneroSuscriptor,
                                 a.CveMuniSuscriptor,
                                 a.CveLocaSuscriptor,
                                 a.NombreInteresado,
                                 a.CalleYNumInteresado,
                                 a.ColoniaInteresado,
                                 a.CveEstadoRepublica,
                                 a.CPInteresado,
                                 a.CveMuniInteresado,
                                 a.CveLocaInteresado,
                                 a.ResumenAsunto}) {
        const QByteArray texto = valor.toUtf8();
        // Lengths are counted in UTF-8 bytes. "ab","c" feeds "2:ab1:c" while "a","bc" feeds
        // "1:a2:bc", so moving text between fields changes the digest.
        huella.addData(QByteArray::number(texto.size()) + ':' + texto);
    }
    // The result is 64 lowercase hex characters, from the 32-byte SHA-256 result.
    return QString::fromLatin1(huella.result().toHex());
}
