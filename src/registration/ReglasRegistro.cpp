/*
 * Checks a capture before it is stored and words the reasons for refusing it. RazonParaNoGuardar
 * walks the checks in a fixed order, stops at the first failure, and ends with RazonDeAncho.
 * ElegidosDeOtraLista only changes which reason a missing key gets. MensajeNoEsPosibleGuardar
 * wraps any reason in the screen's message.
 */
#include "registration/ReglasRegistro.h"

#include "nucleo/Generales.h"

namespace {

QString excede(const QString& que, int largo)
{
    // RazonDeAncho uses it: for "La referencia" and 50 it reads "La referencia no puede tener más
    // de 50 caracteres. :(".
    return QStringLiteral("%1 no puede tener más de %2 caracteres. :(").arg(que).arg(largo);
}

}  // namespace

QString RazonLocalidadDeOtroMunicipio(const QString& deQuien)
{
    return QStringLiteral(
               "La localidad %1 que se muestra no es del municipio elegido: no se pudieron leer las localidades de ese municipio. Elija de nuevo el municipio y después la localidad. :(")
        .arg(deQuien);
}

QString RazonTipoDeOtraCategoria()
{
    return QStringLiteral(
        "El tipo de asunto que se muestra no es de la categoría elegida: no se pudieron leer los tipos de esa categoría. Elija de nuevo la categoría y después el tipo de asunto. :(");
}

QString RazonParaNoGuardar(CapturaEnPantalla& c, const ElegidosDeOtraLista& ajenas)
{
    // A missing key of either kind fails here. The other-category reason is chosen only when
    // ajenas.tipo is set and a category key is present.
    if (c.CveCatAsunto.isEmpty() || c.CveTipoAsunto.isEmpty())
        return ajenas.tipo && !c.CveCatAsunto.isEmpty()
                   ? RazonTipoDeOtraCategoria()
                   : QStringLiteral(" Es necesario seleccionar la categoria y tipo de asunto :(");
    if (c.CveTipoDocto.isEmpty())
        return QStringLiteral("Falta seleccionar el tipo de documento. :(");
    if (c.CveOrigenDocto.isEmpty())
        return QStringLiteral("Falta seleccionar el origen del documento. :(");
    // This writes into the caller's capture, so the default reaches the store and also counts
    // toward the width check.
    if (c.ReferenciaAsunto.isEmpty())
        c.ReferenciaAsunto = kSinReferencia;
    // An invalid date gets the same message as an emission after reception; equal dates pass.
    if (!c.FechaEmision.isValid() || !c.FechaRecepcion.isValid() || c.FechaEmision > c.FechaRecepcion)
        return QStringLiteral("La fecha de emisión no puede ser mayor a la fecha de recepcion. :(");
    if (c.NombreSuscriptor.isEmpty())
        return QStringLiteral("Falta el nombre del suscriptor. :(");
    // Only H, M or S pass; empty or any other text fails.
    if (c.GeneroSuscriptor != QLatin1String("H") && c.GeneroSuscriptor != QLatin1String("M") &&
        c.GeneroSuscriptor != QLatin1String("S"))
        return QStringLiteral("Falta seleccionar el género del suscriptor. :(");
    if (c.CveLocaSuscriptor.isEmpty() || c.CveMuniSuscriptor.isEmpty())
        return ajenas.suscriptor && !c.CveMuniSuscriptor.isEmpty()
                   ? RazonLocalidadDeOtroMunicipio(QStringLiteral("del suscriptor"))
                   : kFaltaMuniLocaSuscriptor;
    if (c.NombreInteresado.isEmpty())
        return QStringLiteral("Falta el nombre del interesado. :(");
    if (c.CveEstadoRepublica.isEmpty())
        return QStringLiteral("Falta seleccionar el estado del interesado. :(");
    // Municipality and locality of the interested party are required only for kEstadoConMunicipio;
    // any other state skips them.
    if (c.CveEstadoRepublica == kEstadoConMunicipio && c.CveLocaInteresado.isEmpty())
        return ajenas.interesado && !c.CveMuniInteresado.isEmpty()
                   ? RazonLocalidadDeOtroMunicipio(QStringLiteral("del interesado"))
                   : kFaltaMuniLocaInteresado;
    if (c.ResumenAsunto.isEmpty())
        return QStringLiteral("Falta capturar el resumen del asunto. :(");
    return RazonDeAncho(c);
}

QString RazonDeAncho(const CapturaEnPantalla& c)
{
    // The boxes hold these widths; a text that reached the screen otherwise is refused here.
    const struct {
        const QString& texto;
        int largo;
        const char* que;
    } anchos[] = {
        {c.ReferenciaAsunto, kLargoReferencia, "La referencia"},
        {c.NombreSuscriptor, kLargoSuscriptor, "El nombre del suscriptor"},
        {c.CargoSuscriptor, kLargoCargo, "El cargo del suscriptor"},
        {c.DependenciaSuscriptor, kLargoDependencia, "La dependencia del suscriptor"},
        {c.NombreInteresado, 60, "El nombre del interesado"},
        {c.CalleYNumInteresado, 80, "La calle y número del interesado"},
        {c.ColoniaInteresado, 30, "La colonia del interesado"},
        {c.ResumenAsunto, kLargoResumen, "El resumen del asunto"},
    };
    for (const auto& a : anchos)
        if (a.texto.size() > a.largo)
            return excede(QString::fromUtf8(a.que), a.largo);
    return {};
}

QString MensajeNoEsPosibleGuardar(const QString& razon)
{
    return QStringLiteral("No es posible guardar el registro.") + Generales::DosEnter + razon;
}
