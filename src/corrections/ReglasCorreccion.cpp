/*
 * Checks a corrected matter's captured data, and merges refused typing back onto a reloaded copy.
 * RevisaCorreccion returns the first failing field with its message, in check order, or an empty
 * result once every check passes. ReaplicaTecleado, HayTecleado and TextosTecleados compare the
 * data as loaded (cargada) with the data as typed (tecleada). They use member pointers, so one
 * table of groups drives both the merge and the change test.
 */
#include "corrections/ReglasCorreccion.h"

#include <algorithm>
#include <vector>

FallaCorreccion RevisaCorreccion(CapturaEnPantalla& c, const ElegidosDeOtraLista& ajenas)
{
    using C = CampoCorreccion;
    // A blank reference is overwritten with kSinReferencia in the caller's data, and the failure
    // carries an empty message.
    if (c.ReferenciaAsunto.trimmed().isEmpty()) {
        c.ReferenciaAsunto = kSinReferencia;
        return {C::Referencia, {}};
    }
    // When the category is set but the type was chosen from another list, the message explains the
    // category mismatch instead of asking for a type.
    if (c.CveCatAsunto.isEmpty() || c.CveTipoAsunto.isEmpty())
        return {C::TipoAsunto, ajenas.tipo && !c.CveCatAsunto.isEmpty()
                                   ? RazonTipoDeOtraCategoria()
                                   : QStringLiteral("Selecciona el tipo de asunto.")};
    // Only a reception date earlier than the emission date fails; equal dates pass.
    if (c.FechaRecepcion < c.FechaEmision)
        return {C::FechaRecepcion, QStringLiteral("La fecha de recepción no puede ser menor a la fecha de emisión")};
    if (c.GeneroSuscriptor.isEmpty())
        return {C::GeneroSuscriptor, QStringLiteral("Selecciona un género del suscriptor.")};
    if (c.CveLocaSuscriptor.isEmpty())
        return {C::LocalidadSuscriptor, ajenas.suscriptor && !c.CveMuniSuscriptor.isEmpty()
                                            ? RazonLocalidadDeOtroMunicipio(QStringLiteral("del suscriptor"))
                                            : QStringLiteral("Selecciona una localidad.")};
    if (c.NombreInteresado.trimmed().isEmpty())
        return {C::NombreInteresado, QStringLiteral("Debe proporcionar un nombre de interesado.")};
    // The interested party's locality is required only for the state kEstadoConMunicipio; any
    // other state may leave it empty.
    if (c.CveEstadoRepublica == kEstadoConMunicipio && c.CveLocaInteresado.isEmpty())
        return {C::LocalidadInteresado, ajenas.interesado && !c.CveMuniInteresado.isEmpty()
                                            ? RazonLocalidadDeOtroMunicipio(QStringLiteral("del interesado"))
                                            : QStringLiteral("Selecciona una localidad.")};
    if (c.ResumenAsunto.trimmed().isEmpty())
        return {C::Resumen, QStringLiteral("Debes introducir el asunto.")};
    // A key typed over a list is no key: the matter keeps no empty catalog key.
    if (c.CveTipoDocto.isEmpty())
        return {C::TipoDocto, QStringLiteral("Falta seleccionar el tipo de documento. :(")};
    if (c.CveOrigenDocto.isEmpty())
        return {C::OrigenDocto, QStringLiteral("Falta seleccionar el origen del documento. :(")};
    if (c.CveEstadoRepublica.isEmpty())
        return {C::EstadoInteresado, QStringLiteral("Falta seleccionar el estado del interesado. :(")};
    // The width check runs last and points at no field (Ninguno).
    if (const QString ancho = RazonDeAncho(c); !ancho.isEmpty())
        return {C::Ninguno, ancho};
    return {};
}

namespace {

using Texto = QString CapturaEnPantalla::*;
using Fecha = QDate CapturaEnPantalla::*;

// The groups of fields that are put back whole.
const std::vector<std::vector<Texto>>& gruposDeTexto()
{
    using C = CapturaEnPantalla;
    static const std::vector<std::vector<Texto>> grupos = {
        {&C::CveTipoDocto},
        {&C::ReferenciaAsunto},
        {&C::CveCatAsunto, &C::CveTipoAsunto},
        {&C::CveOrigenDocto},
        {&C::NombreSuscriptor, &C::CargoSuscriptor, &C::DependenciaSuscriptor, &C::GeneroSuscriptor},
        {&C::CveMuniSuscriptor, &C::CveLocaSuscriptor},
        {&C::NombreInteresado},
        {&C::CalleYNumInteresado},
        {&C::ColoniaInteresado},
        {&C::CveEstadoRepublica, &C::CveMuniInteresado, &C::CveLocaInteresado},
        {&C::CPInteresado},
        {&C::ResumenAsunto},
    };
    return grupos;
}

}  // namespace

// Starts from the reloaded data and copies a whole group from the typing when any of its fields
// differs from what was loaded. For example, if only CveMuniSuscriptor was typed,
// CveLocaSuscriptor is copied with it even though it was not changed, so a new municipality never
// keeps another municipality's locality. Each date is resolved on its own by
// tecleadoRehusado::vuelve.
CapturaEnPantalla ReaplicaTecleado(const CapturaEnPantalla& cargada, const CapturaEnPantalla& tecleada,
                                   const CapturaEnPantalla& actual)
{
    CapturaEnPantalla r = actual;
    for (const std::vector<Texto>& grupo : gruposDeTexto()) {
        const bool cambio =
            std::any_of(grupo.begin(), grupo.end(), [&](Texto campo) { return tecleada.*campo != cargada.*campo; });
        if (cambio)
            for (Texto campo : grupo)
                r.*campo = tecleada.*campo;
    }
    for (Fecha campo : {&CapturaEnPantalla::FechaEmision, &CapturaEnPantalla::FechaRecepcion})
        r.*campo = tecleadoRehusado::vuelve(cargada.*campo, tecleada.*campo, actual.*campo);
    return r;
}

// Returns true as soon as any grouped text field or either date differs; fields outside the groups
// are never compared.
bool HayTecleado(const CapturaEnPantalla& cargada, const CapturaEnPantalla& tecleada)
{
    for (const std::vector<Texto>& grupo : gruposDeTexto())
        for (Texto campo : grupo)
            if (tecleada.*campo != cargada.*campo)
                return true;
    return tecleada.FechaEmision != cargada.FechaEmision || tecleada.FechaRecepcion != cargada.FechaRecepcion;
}

// Lists only free-text fields, not catalog keys or dates. Each changed field is passed to anota
// with its title and the typed text, in table order.
QList<tecleadoRehusado::TextoNoDevuelto> TextosTecleados(const CapturaEnPantalla& cargada,
                                                         const CapturaEnPantalla& tecleada)
{
    using C = CapturaEnPantalla;
    const struct {
        Texto campo;
        const char* titulo;
    } textos[] = {{&C::ReferenciaAsunto, "Referencia"},
                  {&C::NombreSuscriptor, "Suscriptor"},
                  {&C::CargoSuscriptor, "Cargo del suscriptor"},
                  {&C::DependenciaSuscriptor, "Dependencia del suscriptor"},
                  {&C::NombreInteresado, "Nombre del interesado"},
                  {&C::CalleYNumInteresado, "Calle y número del interesado"},
                  {&C::ColoniaInteresado, "Colonia del interesado"},
                  {&C::CPInteresado, "Código postal del interesado"},
                  {&C::ResumenAsunto, "Asunto"}};
    QList<tecleadoRehusado::TextoNoDevuelto> r;
    for (const auto& t : textos)
        if (tecleada.*t.campo != cargada.*t.campo)
            tecleadoRehusado::anota(r, QString::fromUtf8(t.titulo), tecleada.*t.campo);
    return r;
}
