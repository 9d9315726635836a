#include "registration/RegistroDeAsunto.h"

#include "llamadas/ComandoDelAsunto.h"
#include "llamadas/SeguimientoVacio.h"
#include "platform/db/Dates.h"
#include "platform/db/Error.h"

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
    cmd.appendDate(QStringLiteral("@FechaEnvioALaQEM_24"), a.Momento);
    llamadas::agregaSeguimientoVacio(cmd, 25);
    cmd.appendVarChar(QStringLiteral("@CveUsuario_51"), 10, a.CveUsuario);
    cmd.appendVarChar(QStringLiteral("@TipoOperacion_52"), 2, QStringLiteral("AC"));
    cmd.appendDate(QStringLiteral("@FechaOperacion_53"), a.Momento);
    cmd.appendChar(QStringLiteral("@AsuntoAceptado_54"), 2, QStringLiteral("  "));
    cmd.appendVarChar(QStringLiteral("@UsuarioCaptura_55"), 10, a.CveUsuario);
    cmd.appendVarChar(QStringLiteral("@Antecedentes_56"), 1000, QStringLiteral(" "));
    cmd.appendDate(QStringLiteral("@FechaRecordatorio_57"), nula);
    cmd.append(QStringLiteral("@SiguienteFolio"), db::ParamType::VarChar, db::Direction::Output, 5);
    cmd.execute();
    const QString folio = cmd.valor(QStringLiteral("@SiguienteFolio")).toString();
    if (cmd.valor(QStringLiteral("ValorDeRetorno")).toInt() == 0 || folio.trimmed().isEmpty())
        throw db::Error(db::ErrorSinCambio, QStringLiteral("El servidor no asignó un folio al asunto."));
    return folio;
}

namespace {

const QString kTablaDeLaCaptura = QStringLiteral("DetalleDelAsunto");

QVariant valorEnviado(const llamadas::Guardado& enviada, const QString& columna)
{
    for (const auto& [nombre, valor] : enviada.fila)
        if (nombre == columna)
            return valor;
    return {};
}

}  // namespace

llamadas::Guardado GuardadoDeLaCaptura(const NuevoAsunto& a)
{
    // The user first: its index finds the few rows to compare.
    return {kTablaDeLaCaptura,
            {{QStringLiteral("UsuarioCaptura"), a.CveUsuario},
             {QStringLiteral("FechaEnvioALaQEM"), a.Momento},
             {QStringLiteral("Anio"), a.Anio},
             {QStringLiteral("CveCatAsunto"), a.CveCatAsunto},
             {QStringLiteral("CveTipoDocto"), a.CveTipoDocto},
             {QStringLiteral("CveTipoAsunto"), a.CveTipoAsunto},
             {QStringLiteral("ReferenciaAsunto"), a.ReferenciaAsunto},
             {QStringLiteral("CveOrigenDocto"), a.CveOrigenDocto},
             {QStringLiteral("FechaEmision"), a.FechaEmision},
             {QStringLiteral("FechaRecepcion"), a.FechaRecepcion},
             {QStringLiteral("NombreSuscriptor"), a.NombreSuscriptor},
             {QStringLiteral("CargoSuscriptor"), a.CargoSuscriptor},
             {QStringLiteral("DependenciaSuscriptor"), a.DependenciaSuscriptor},
             {QStringLiteral("GeneroSuscriptor"), a.GeneroSuscriptor},
             {QStringLiteral("CveMuniSuscriptor"), a.CveMuniSuscriptor},
             {QStringLiteral("CveLocaSuscriptor"), a.CveLocaSuscriptor},
             {QStringLiteral("NombreInteresado"), a.NombreInteresado},
             {QStringLiteral("CalleYNumInteresado"), a.CalleYNumInteresado},
             {QStringLiteral("ColoniaInteresado"), a.ColoniaInteresado},
             {QStringLiteral("CveEstadoRepublica"), a.CveEstadoRepublica},
             {QStringLiteral("CPInteresado"), a.CPInteresado},
             {QStringLiteral("CveMuniInteresado"), a.CveMuniInteresado},
             {QStringLiteral("CveLocaInteresado"), a.CveLocaInteresado},
             {QStringLiteral("ResumenAsunto"), a.ResumenAsunto}},
            {},
            {},
            true};
}

std::optional<llamadas::Guardado> CapturaPendiente(const QString& usuario)
{
    return llamadas::pendienteQueAgrega(kTablaDeLaCaptura, {{QStringLiteral("UsuarioCaptura"), usuario}});
}

QString FolioDeLaCaptura(db::Connection& c, const llamadas::Guardado& enviada)
{
    QVariantList valores;
    const QString donde = llamadas::condicionDeLaFila(enviada, valores);
    const db::Recordset rs = c.consulta(QStringLiteral("SELECT Folio FROM DetalleDelAsunto WHERE ") + donde, valores);
    return rs.vacio() ? QString() : rs.campo(0).toString();
}

bool EsLaCapturaEnviada(const llamadas::Guardado& enviada, NuevoAsunto a)
{
    a.Momento = valorEnviado(enviada, QStringLiteral("FechaEnvioALaQEM")).toDateTime();
    return GuardadoDeLaCaptura(a) == enviada;
}

QString ReferenciaEnviada(const llamadas::Guardado& enviada)
{
    return valorEnviado(enviada, QStringLiteral("ReferenciaAsunto")).toString();
}
