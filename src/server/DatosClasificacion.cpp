/*
 * Gives the starter rows of the classification catalogs as table, columns and rows for
 * insertaFilas. The year catalog is generated rather than listed, and the list's order is the
 * order of insertion.
 */
#include "server/DatosIniciales.h"

namespace servidor {

namespace {

// Both bounds are inclusive, so anios() yields 26 rows, 2005 through 2030.
constexpr int kPrimerAnio = 2005;
constexpr int kUltimoAnio = 2030;

// Each year's key is its digits as text, and its description puts "Año " before them: 2005 becomes
// "2005" and "Año 2005".
QList<QVariantList> anios()
{
    QList<QVariantList> filas;
    for (int anio = kPrimerAnio; anio <= kUltimoAnio; ++anio)
        filas.append({QString::number(anio), QStringLiteral("Año %1").arg(anio)});
    return filas;
}

}  // namespace

// "D" is the instruction for information only; "C", priority "1" and the
// genders "H" and "M" are what the capture and routing screens preset.
QList<FilasIniciales> datosDeClasificacion()
{
    // Each row lists its values in the order of its columnas. CategoriaAsuntos comes before
    // TipoAsuntos, whose rows name the categories "01" to "03". Genero comes before
    // SuscriptorFrecuente, whose Genero values "H" and "M" are Genero keys. Keys are strings, so
    // leading zeros such as "01" and "001" survive. EsFrecuente holds "SI" or "NO", and the type
    // of document's GeneroDocto holds the article "el" or "la".
    return {
        {"CategoriaAsuntos",
         {"CveCatAsunto", "Descripcion"},
         {
             {"01", "Solicitudes ciudadanas"},
             {"02", "Asuntos institucionales"},
             {"03", "Invitaciones y eventos"},
         }},
        {"TipoAsuntos",
         {"CveTipoAsunto", "CveCatAsunto", "Descripcion"},
         {
             {"AP", "01", "Apoyo económico"},
             {"EM", "01", "Solicitud de empleo"},
             {"GS", "01", "Gestión de servicios públicos"},
             {"QJ", "01", "Queja"},
             {"IN", "02", "Informe"},
             {"CV", "02", "Convenio"},
             {"IV", "03", "Invitación"},
             {"EV", "03", "Evento público"},
         }},
        {"TipoDocto",
         {"CveTipoDocto", "Descripcion", "GeneroDocto"},
         {
             {"01", "Oficio", "el"},
             {"02", "Carta", "la"},
             {"03", "Tarjeta informativa", "la"},
             {"04", "Escrito libre", "el"},
             {"05", "Invitación", "la"},
             {"06", "Memorándum", "el"},
         }},
        {"OrigenDocto",
         {"CveOrigenDocto", "Descripcion"},
         {
             {"01", "Ciudadanía"},
             {"02", "Dependencia estatal"},
             {"03", "Dependencia federal"},
             {"04", "Ayuntamiento"},
             {"05", "Organización civil"},
         }},
        {"PrioridadAsunto",
         {"CvePrioridadAsunto", "Descripcion"},
         {
             {"1", "Normal"},
             {"2", "Importante"},
             {"3", "Urgente"},
             {"4", "Con copia"},
         }},
        {"InstruccionAsunto",
         {"CveInstruccionAsunto", "Descripcion"},
         {
             {"A", "Para su atención inmediata"},
             {"B", "Para su análisis y opinión"},
             {"C", "Para su atención y/o resolución"},
             {"D", "Para su conocimiento"},
             {"E", "Para su trámite correspondiente"},
         }},
        {"Genero",
         {"CveGenero", "Descripcion"},
         {
             {"H", "Hombre"},
             {"M", "Mujer"},
             {"S", "Sin género"},
         }},
        {"SuscriptorFrecuente",
         {"CveSuscriptorF", "Nombre", "Cargo", "Dependencia", "EsFrecuente", "Genero"},
         {
             {"001", "Lic. Ramón Treviño Salas", "Presidente Municipal", "Ayuntamiento de Villa de Arcos", "SI", "H"},
             {"002", "Dra. Lucía Montes Arriaga", "Secretaria de Salud", "Secretaría de Salud del Estado", "SI", "M"},
             {"003", "Ing. Tomás Ibarra Cuéllar", "Delegado Regional", "Comisión Estatal del Agua", "NO", "H"},
         }},
        {"Anio", {"Anio", "Descripcion"}, anios()},
        {"EstatusAsunto",
         {"CveEstatusAsunto", "Descripcion"},
         {
             {"CAPTURADO", "Capturado, en espera de ser turnado o aceptado"},
             {"ENTRAMITE", "En trámite"},
             {"TRAMITAREA", "Respuesta devuelta al área para complementarse"},
             {"CONCLUIDO", "Concluido"},
         }},
    };
}

}  // namespace servidor
