/*
 * Defines the six follow-up templates and, for each one, the function that maps a matter's data
 * and today's date to an ordered list of field actions. The shared pieces (heading, signer clause,
 * signer/interested/official block) are built by helpers and appended with insert, so each map's
 * order is the order the fields are filled. The same maps also give every field name a template
 * must hold, by running on empty data. The template table is a static built once, and buttons are
 * resolved against it by name.
 */
#include "followup/MapasDePlantillas.h"

#include "controls/TextoFechas.h"
#include "followup/PalabrasDePlantilla.h"

namespace plantillas {

namespace {

// An action that writes. Even empty text is kept in the optional, so the field is written empty
// rather than deleted.
AccionDeCampo escribe(const char* campo, const QString& texto)
{
    return {QString::fromLatin1(campo), texto};
}

// An action with no text, which LlenaPlantillaWord turns into deleting the field.
AccionDeCampo elimina(const char* campo)
{
    return {QString::fromLatin1(campo), std::nullopt};
}

// Capitalisation comes first because CorrigeLocalidad only matches capitalised forms. For example,
// "OAXACA DE JUAREZ" becomes "Oaxaca de juarez", which is then corrected to "Oaxaca de Juárez".
QString localidadEscrita(const ValoresCapturaInicial& c)
{
    return CorrigeLocalidad(Capitaliza(c.LocalidadSuscriptor));
}

// Folio, today's date and the official the matter is turned over to.
Acciones encabezadoDeOficio(const DatosDePlantilla& d, const QDate& hoy)
{
    // Text2 to Text4 spell out today. For 5 March 2009 they are "5", "marzo" and "2009".
    return {escribe("Text1", d.FolioCompleto()),
            escribe("Text2", QString::number(hoy.day())),
            escribe("Text3", NombreDelMes(hoy.month())),
            escribe("Text4", QString::number(hoy.year())),
            escribe("Text5", d.DatosAcuerdo.NombreFuncionario),
            escribe("Text6", d.DatosAcuerdo.DescripCargo),
            escribe("Text7", d.DatosAcuerdo.NombreDependencia)};
}

QString prioridadEnMinusculas(const DatosDePlantilla& d)
{
    // Only spaces are trimmed before the priority is lowered, so " URGENTE " becomes "urgente".
    return QuitaBlancos(d.DatosAcuerdo.PrioridadAsunto).toLower();
}

// Ignores the date: this agreement carries no heading, only the folio, reference, indication key,
// signer and interested party.
Acciones asuntosDelSecretario(const DatosDePlantilla& d, const QDate&)
{
    const auto& c = d.DatosCapturaInicial;
    return {escribe("Text1", d.FolioCompleto()),
            escribe("Text2", c.ReferenciaAsunto),
            escribe("TextInd", d.DatosAcuerdo.CveInstruccionAsunto),
            escribe("Text11", c.NombreSuscriptor),
            escribe("Text12", c.CargoSuscriptor),
            escribe("Text13", c.DependenciaSuscriptor),
            escribe("Text16", c.NombreInteresado)};
}

// Starts from the seven heading fields, then adds the document, signer and priority fields. The
// signer's origin is written into Text13 to Text15 in place. The field names Texto28 and Texto29
// are used as they stand.
Acciones turnoConCaracter(const DatosDePlantilla& d, const QDate& hoy)
{
    const auto& c = d.DatosCapturaInicial;
    Acciones a = encabezadoDeOficio(d, hoy);
    a.insert(a.end(), {escribe("Text8", c.GeneroDocto), escribe("Text9", c.TipoDocto.toLower()),
                       escribe("Text12", c.NombreSuscriptor), escribe("Text27", prioridadEnMinusculas(d)),
                       escribe("Texto28", d.PrefNombreTitularEnt), escribe("Texto29", d.PrefNombreSecretarioTit),
                       escribe("Text10", PalabraSignado(c.GeneroDocto)),
                       escribe("Text11", ArticuloSuscriptor(c.GeneroSuscriptor)),
                       escribe("Text13", PalabraOriginario(c.GeneroSuscriptor)), escribe("Text14", localidadEscrita(c)),
                       escribe("Text15", ClausulaMunicipio(c))});
    return a;
}

// Shares the heading and most fields with turnoConCaracter, but adds the instruction in Text36 and
// leaves Text14 and Text15 to ClausulaSuscriptor, which is appended last.
Acciones turnoConInstruccion(const DatosDePlantilla& d, const QDate& hoy)
{
    const auto& c = d.DatosCapturaInicial;
    Acciones a = encabezadoDeOficio(d, hoy);
    a.insert(a.end(), {escribe("Text36", d.DatosAcuerdo.InstruccionAsunto.toLower()), escribe("Text8", c.GeneroDocto),
                       escribe("Text9", c.TipoDocto.toLower()), escribe("Text27", prioridadEnMinusculas(d)),
                       escribe("Text12", c.NombreSuscriptor), escribe("Texto28", d.PrefNombreTitularEnt),
                       escribe("Texto29", d.PrefNombreSecretarioTit), escribe("Text10", PalabraSignado(c.GeneroDocto)),
                       escribe("Text11", ArticuloSuscriptor(c.GeneroSuscriptor))});
    const Acciones suscriptor = ClausulaSuscriptor(c);
    a.insert(a.end(), suscriptor.begin(), suscriptor.end());
    return a;
}

// Dates the letter with today in Text2 to Text4, but writes the reception date of the matter, in
// words, into Text11.
Acciones acuseDeRecibo(const DatosDePlantilla& d, const QDate& hoy)
{
    const auto& c = d.DatosCapturaInicial;
    const auto& t = d.DatosAcuerdo;
    return {escribe("Text1", d.FolioCompleto()),
            escribe("Text2", QString::number(hoy.day())),
            escribe("Text3", NombreDelMes(hoy.month())),
            escribe("Text4", QString::number(hoy.year())),
            escribe("Text5", c.NombreSuscriptor),
            escribe("Text28", c.CargoSuscriptor),
            escribe("Text29", c.DependenciaSuscriptor),
            escribe("Text9", c.TipoDocto.toLower()),
            escribe("Text12", t.NombreFuncionario),
            escribe("Text13", t.DescripCargo),
            escribe("Text14", t.NombreDependencia),
            escribe("Text15", t.Domicilio),
            escribe("Text27", t.Telefono),
            escribe("Text30", d.PrefNombreTitularEnt),
            escribe("Text31", d.PrefNombreSecretarioTit),
            escribe("Text10", PalabraRecibido(c.GeneroDocto)),
            escribe("Text11", FechaEnPalabras(c.FechaRecepcion.date()))};
}

// The signer, the interested party and the official, as the agreement and the interested party's notice
// both show them.
Acciones suscriptorInteresadoYFuncionario(const DatosDePlantilla& d)
{
    // Both the agreement and the interested party's notice append these eleven actions right after
    // their own opening fields.
    const auto& c = d.DatosCapturaInicial;
    const auto& t = d.DatosAcuerdo;
    return {escribe("Text11", c.NombreSuscriptor),      escribe("Text12", c.CargoSuscriptor),
            escribe("Text13", c.DependenciaSuscriptor), escribe("Text14", c.MunicipioSuscriptor),
            escribe("Text15", c.LocalidadSuscriptor),   escribe("Text16", c.NombreInteresado),
            escribe("Text17", c.MunicipioInteresado),   escribe("Text18", c.LocalidadInteresado),
            escribe("Text31", t.NombreFuncionario),     escribe("Text32", t.DescripCargo),
            escribe("Text33", t.NombreDependencia)};
}

// Short dates for emission and reception, the general format for sending and for the agreement
// date; the shared block sits between Text9 and Text34.
Acciones acuerdo(const DatosDePlantilla& d, const QDate&)
{
    const auto& c = d.DatosCapturaInicial;
    const auto& t = d.DatosAcuerdo;
    Acciones a{escribe("Text1", d.FolioCompleto()),
               escribe("Text2", c.ReferenciaAsunto),
               escribe("Text3", textoFechas::corta(c.FechaEmision)),
               escribe("Text4", textoFechas::corta(c.FechaRecepcion)),
               escribe("Text5", textoFechas::general(c.FechaEnvioALaQEM)),
               escribe("Text6", c.CategoriaAsunto),
               escribe("Text7", c.TipoAsunto),
               escribe("Text8", c.TipoDocto),
               escribe("Text9", c.OrigenDocto)};
    const Acciones comunes = suscriptorInteresadoYFuncionario(d);
    a.insert(a.end(), comunes.begin(), comunes.end());
    a.insert(a.end(), {escribe("Text34", t.PrioridadAsunto), escribe("Text35", t.InstruccionAsunto),
                       escribe("Text36", textoFechas::general(t.FechaDeAcuerdo))});
    return a;
}

// Only the folio and reference come before the shared block. The official's address and telephone
// go last, under their own field names.
Acciones interesado(const DatosDePlantilla& d, const QDate&)
{
    const auto& t = d.DatosAcuerdo;
    Acciones a{escribe("Text1", d.FolioCompleto()), escribe("Text2", d.DatosCapturaInicial.ReferenciaAsunto)};
    const Acciones comunes = suscriptorInteresadoYFuncionario(d);
    a.insert(a.end(), comunes.begin(), comunes.end());
    a.insert(a.end(), {escribe("TxtDomicilio", t.Domicilio), escribe("TxtTel", t.Telefono)});
    return a;
}

// The range is inclusive, so ("Text", 21, 25) gives Text21 to Text25, five names. It is empty when
// desde is greater than hasta.
QStringList nombres(const char* prefijo, int desde, int hasta)
{
    QStringList lista;
    for (int i = desde; i <= hasta; ++i)
        lista << QString::fromLatin1(prefijo) + QString::number(i);
    return lista;
}

}  // namespace

// The test is a case-sensitive substring check. An empty municipality is contained in any
// locality, so it yields the single space. Otherwise, municipality "ABC" gives " municipio de Abc,
// ".
QString ClausulaMunicipio(const ValoresCapturaInicial& c)
{
    if (c.LocalidadSuscriptor.contains(c.MunicipioSuscriptor))
        return QStringLiteral(" ");
    return QStringLiteral(" municipio de ") + Capitaliza(c.MunicipioSuscriptor) + QStringLiteral(", ");
}

Acciones ClausulaSuscriptor(const ValoresCapturaInicial& c)
{
    // A post that is exactly one space takes the origin branch. Any other post, including empty
    // text, writes "post, unit" and deletes Text15.
    if (c.CargoSuscriptor != QLatin1String(" "))
        return {escribe("Text14", c.CargoSuscriptor + QStringLiteral(", ") + c.DependenciaSuscriptor),
                elimina("Text15")};
    Acciones a{escribe("Text14", PalabraOriginario(c.GeneroSuscriptor) + QStringLiteral(" de ") + localidadEscrita(c))};
    // Like ClausulaMunicipio, but the field is deleted instead of written with a space, and the
    // clause has no leading blank.
    if (c.LocalidadSuscriptor.contains(c.MunicipioSuscriptor))
        a.push_back(elimina("Text15"));
    else
        a.push_back(escribe("Text15", QStringLiteral("municipio de ") + Capitaliza(c.MunicipioSuscriptor) +
                                          QStringLiteral(", ")));
    return a;
}

// Runs the map on empty data and a fixed date only to collect field names. This holds because
// every branch in the maps names the same fields; ClausulaSuscriptor always names Text14 and then
// Text15.
QStringList Plantilla::camposDelMapa() const
{
    QStringList lista;
    for (const AccionDeCampo& a : mapa(DatosDePlantilla{}, QDate(2000, 1, 1)))
        lista << a.campo;
    return lista;
}

QStringList Plantilla::campos() const
{
    // Plain concatenation in this order: map, summary, indication, leftovers. Nothing is
    // deduplicated.
    return camposDelMapa() + camposDelResumen + camposDeIndicacion + camposSobrantes;
}

const std::vector<Plantilla>& Plantillas()
{
    // The lambda runs once, on first call, and the vector lives until the program ends.
    static const std::vector<Plantilla> plantillas = [] {
        // Both summary lists hold six names, matching pieces 1 to 6: the long one is Text10 then
        // Text21 to Text25, and the short one is Text16 to Text21. Each leftover list holds five.
        const QStringList resumenLargo = QStringList{QStringLiteral("Text10")} + nombres("Text", 21, 25);
        const QStringList resumenCorto = nombres("Text", 16, 21);
        const QStringList sobrantesLargo = nombres("Text", 26, 30);
        const QStringList sobrantesCorto = nombres("Text", 22, 26);
        // Fields in declaration order: button, file, summary, indication, leftovers, map, and
        // optionally resumenEnUnaFrase. CmdPlantilla1 and CmdPlantilla5 leave that last one false.
        // Only CmdPlantilla5 has indication fields.
        return std::vector<Plantilla>{
            {QStringLiteral("CmdPlantilla1"),
             QStringLiteral("PlantillaAcuerdo2SPOK.dotx"),
             resumenLargo,
             {},
             sobrantesLargo,
             &asuntosDelSecretario},
            {QStringLiteral("CmdPlantilla2"),
             QStringLiteral("PlantillaOficio01.dotx"),
             resumenCorto,
             {},
             sobrantesCorto,
             &turnoConCaracter,
             true},
            {QStringLiteral("CmdPlantilla3"),
             QStringLiteral("PlantillaOficio01V02.dotx"),
             resumenCorto,
             {},
             sobrantesCorto,
             &turnoConInstruccion,
             true},
            {QStringLiteral("CmdPlantilla4"),
             QStringLiteral("PlantillaAcuseRecibo.dotx"),
             resumenCorto,
             {},
             sobrantesCorto,
             &acuseDeRecibo,
             true},
            {QStringLiteral("CmdPlantilla5"),
             QStringLiteral("PlantillaAcuerdo2.dotx"),
             resumenLargo,
             {QStringLiteral("Text37"), QStringLiteral("Text38")},
             sobrantesLargo,
             &acuerdo},
            {QStringLiteral("CmdPlantillaInteresado"),
             QStringLiteral("PlantillaInteresadoSuscriptor.dotx"),
             resumenLargo,
             {},
             sobrantesLargo,
             &interesado,
             true},
        };
    }();
    return plantillas;
}

const Plantilla* PlantillaDelBoton(const QString& boton)
{
    // A linear search over six entries. The pointer returned refers into the static vector, so it
    // stays valid for the program's lifetime.
    for (const Plantilla& p : Plantillas())
        if (p.boton == boton)
            return &p;
    return nullptr;
}

}  // namespace plantillas
