/*
 * Gives the starter rows for the office's organization and geography as table groups for
 * insertaFilas, ordered so that each table follows the ones whose keys its rows name. Keys are
 * strings that keep their leading zeros, such as "001" and "0001".
 */
#include "server/DatosIniciales.h"

namespace servidor {

// Area "012" is the receiving unit; the one area of type "SP" is the
// secretary's private office. Municipalities and localities are those of
// the home state "QN", in capitals as the catalog keeps them.
QList<FilasIniciales> datosDeOrganizacion()
{
    // Funcionarios comes after Dependencias, Areas and Cargos because each official names one of
    // each by key. Its CveGenero takes "H" or "M" from the Genero catalog of the classification
    // group, which goes in first, and Activo is "SI" or "NO". Localities repeat keys across
    // municipalities, with "0001" under each of "001" to "005", so only the pair of municipality
    // and locality names one. Delegaciones likewise repeats a delegation key, one row per
    // municipality it covers: "01" covers "001" and "002".
    return {
        {"Dependencias",
         {"CveDependencia", "Nombre"},
         {
             {"001", "Oficina del Titular del Ejecutivo"},
             {"002", "Secretaría General de Gobierno"},
             {"003", "Secretaría de Desarrollo Social"},
         }},
        {"Areas",
         {"CveArea", "Nombre", "Domicilio", "Telefono", "TipoArea"},
         {
             {"001", "Secretaría Particular", "Palacio de Gobierno, planta alta", "800 100 0001", "SP"},
             {"002", "Dirección Jurídica", "Palacio de Gobierno, ala norte", "800 100 0002", "NORMAL"},
             {"003", "Dirección Administrativa", "Edificio Anexo, piso 1", "800 100 0003", "NORMAL"},
             {"004", "Dirección de Desarrollo Social", "Edificio Anexo, piso 2", "800 100 0004", "NORMAL"},
             {"005", "Dirección de Obras Públicas", "Edificio Anexo, piso 3", "800 100 0005", "NORMAL"},
             {"012", "Unidad Receptora de Correspondencia", "Palacio de Gobierno, planta baja", "800 100 0012",
              "NORMAL"},
         }},
        {"Cargos",
         {"CveCargo", "Descripcion"},
         {
             {"001", "Secretario Particular"},
             {"002", "Director de Área"},
             {"003", "Subdirector"},
             {"004", "Jefe de Departamento"},
             {"005", "Coordinador de la Unidad Receptora"},
         }},
        {"Funcionarios",
         {"CveFuncionario", "Nombre", "CveArea", "CveDependencia", "CveCargo", "CveGenero", "Correo", "Activo"},
         {
             {"001", "Lic. Andrés Villarreal Ochoa", "001", "001", "001", "H", "avillarreal@ejemplo.org", "SI"},
             {"002", "Lic. Patricia Salinas Mora", "002", "002", "002", "M", "psalinas@ejemplo.org", "SI"},
             {"003", "C.P. Jorge Luis Cantú Reyna", "003", "002", "002", "H", "jcantu@ejemplo.org", "SI"},
             {"004", "Mtra. Claudia Elizondo Paz", "004", "003", "002", "M", "celizondo@ejemplo.org", "SI"},
             {"005", "Ing. Héctor Garza Leal", "005", "002", "003", "H", "hgarza@ejemplo.org", "NO"},
             {"006", "Ing. Fernanda Rivas Olmedo", "005", "002", "002", "M", "frivas@ejemplo.org", "SI"},
             {"007", "Lic. Rosa María Quintero Díaz", "012", "001", "005", "M", "rquintero@ejemplo.org", "SI"},
         }},
        {"EstadosRepublica",
         {"CveEstadoRepublica", "Nombre"},
         {
             {"QN", "Ostania"},
             {"VL", "Valdoria"},
             {"MR", "Marenza"},
             {"TZ", "Tezmora"},
         }},
        {"Municipios",
         {"CveMunicipio", "Nombre"},
         {
             {"001", "SANTA ELVIRA DEL MONTE"},
             {"002", "VILLA DE ARCOS"},
             {"003", "LAS CUMBRES"},
             {"004", "RÍO SERENO"},
             {"005", "PUERTO ALBOR"},
         }},
        {"Localidades",
         {"CveLocalidad", "CveMunicipio", "Nombre"},
         {
             {"0001", "001", "SANTA ELVIRA DEL MONTE"},
             {"0002", "001", "EL ENCINAL"},
             {"0003", "001", "LA ESPERANZA"},
             {"0001", "002", "VILLA DE ARCOS"},
             {"0002", "002", "SAN MIGUEL DE LAS PEÑAS"},
             {"0001", "003", "LAS CUMBRES"},
             {"0002", "003", "EL MIRADOR"},
             {"0001", "004", "RÍO SERENO"},
             {"0002", "004", "LOS SAUCES"},
             {"0001", "005", "PUERTO ALBOR"},
             {"0002", "005", "PLAYA DORADA"},
         }},
        {"Delegaciones",
         {"CveDeleg", "Nombre", "CveMun"},
         {
             {"01", "Delegación Norte", "001"},
             {"01", "Delegación Norte", "002"},
             {"02", "Delegación Centro", "003"},
             {"03", "Delegación Costa", "004"},
             {"03", "Delegación Costa", "005"},
         }},
    };
}

}  // namespace servidor
