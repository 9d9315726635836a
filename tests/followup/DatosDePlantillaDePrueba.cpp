/*
 * Supplies a fixed routed matter with every value the templates read, and reads back what a list
 * of template steps finally does to one field.
 */
#include "DatosDePlantillaDePrueba.h"

// Some values hold characters that markup would need escaped: the ampersand, angle brackets and
// double quotes. Others are a single blank for the post, a priority padded with blanks and an
// indication with a CRLF. The tests therefore see how the templates treat each of these.
plantillas::DatosDePlantilla datosDePlantillaDePrueba()
{
    plantillas::DatosDePlantilla d;
    auto& c = d.DatosCapturaInicial;
    c.Folio = QStringLiteral("00042");
    c.Anio = QStringLiteral("2026");
    c.ReferenciaAsunto = QStringLiteral("REF-7/2026");
    // `QTime()` leaves these dates without a time of day, while the sending and agreement dates
    // carry one.
    c.FechaEmision = QDateTime(QDate(2009, 3, 2), QTime());
    c.FechaRecepcion = QDateTime(QDate(2009, 3, 5), QTime());
    c.FechaEnvioALaQEM = QDateTime(QDate(2009, 3, 6), QTime(10, 30));
    c.CategoriaAsunto = QStringLiteral("Petición");
    c.TipoAsunto = QStringLiteral("Apoyo económico");
    c.TipoDocto = QStringLiteral("Oficio");
    c.OrigenDocto = QStringLiteral("Ciudadano");
    c.GeneroDocto = QStringLiteral("el");
    c.NombreSuscriptor = QStringLiteral("Juan Pérez & Hijos <SA>");
    c.CargoSuscriptor = QStringLiteral(" ");
    c.DependenciaSuscriptor = QStringLiteral("Particular");
    c.GeneroSuscriptor = QStringLiteral("H");
    c.MunicipioSuscriptor = QStringLiteral("TLALPAN");
    c.LocalidadSuscriptor = QStringLiteral("SAN JUAN");
    c.NombreInteresado = QStringLiteral("María \"La Güera\" López");
    c.MunicipioInteresado = QStringLiteral("CENTRO");
    c.LocalidadInteresado = QStringLiteral("VILLA CENTRO");
    c.ResumenAsunto = QStringLiteral("Solicita apoyo para la compra de medicamentos.");
    auto& a = d.DatosAcuerdo;
    a.FechaDeAcuerdo = QDateTime(QDate(2009, 3, 7), QTime(12, 15));
    a.CveInstruccionAsunto = QStringLiteral("A");
    a.InstruccionAsunto = QStringLiteral("Para su atención inmediata");
    a.PrioridadAsunto = QStringLiteral("  URGENTE  ");
    a.NombreFuncionario = QStringLiteral("Ana Ruiz");
    a.DescripCargo = QStringLiteral("Directora General");
    a.NombreDependencia = QStringLiteral("Secretaría de Salud");
    a.Domicilio = QStringLiteral("Av. Juárez 5");
    a.Telefono = QStringLiteral("555-1234");
    a.Indicacion = QStringLiteral("Atender\r\ncon prontitud");
    d.PrefNombreTitularEnt = QStringLiteral("Titular Ejemplo");
    d.PrefNombreSecretarioTit = QStringLiteral("Secretario Ejemplo");
    return d;
}

// Scans every step without stopping, and each step on the field overwrites the result. For a short
// summary in `CmdPlantilla2`, Text17 is first written empty and then deleted, so the answer is an
// engaged optional holding `nullopt`.
std::optional<std::optional<QString>> pasoDe(const plantillas::Acciones& acciones, const QString& campo)
{
    std::optional<std::optional<QString>> paso;
    for (const auto& a : acciones)
        if (a.campo == campo)
            paso = a.texto;
    return paso;
}
