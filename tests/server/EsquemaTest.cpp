/*
 * Checks the database schema on each engine the parameterized suite runs on. For every table in
 * kTablas it reads the result columns of an empty query and compares their count and order with
 * the expected list, ignoring case. It also requires that the version stored in the database
 * equals the program's version.
 */
#include "server/Esquema.h"
#include "platform/db/Error.h"
#include "support/BaseDePrueba.h"

#include <gtest/gtest.h>

namespace {

class EsquemaTest : public PruebaConBase {};

// Every table of the system, with the columns the screens name.
const std::vector<std::pair<QString, QStringList>> kTablas = {
    {"CategoriaAsuntos", {"CveCatAsunto", "Descripcion"}},
    {"TipoAsuntos", {"CveTipoAsunto", "CveCatAsunto", "Descripcion"}},
    {"TipoDocto", {"CveTipoDocto", "Descripcion", "GeneroDocto"}},
    {"OrigenDocto", {"CveOrigenDocto", "Descripcion"}},
    {"PrioridadAsunto", {"CvePrioridadAsunto", "Descripcion"}},
    {"InstruccionAsunto", {"CveInstruccionAsunto", "Descripcion"}},
    {"SuscriptorFrecuente", {"CveSuscriptorF", "Nombre", "Cargo", "Dependencia", "EsFrecuente", "Genero"}},
    {"Genero", {"CveGenero", "Descripcion"}},
    {"Anio", {"Anio", "Descripcion"}},
    {"EstatusAsunto", {"CveEstatusAsunto", "Descripcion"}},
    {"Dependencias", {"CveDependencia", "Nombre"}},
    {"Areas", {"CveArea", "Nombre", "Domicilio", "Telefono", "TipoArea"}},
    {"Cargos", {"CveCargo", "Descripcion"}},
    {"Funcionarios",
     {"CveFuncionario", "Nombre", "CveArea", "CveDependencia", "CveCargo", "CveGenero", "Correo", "Activo"}},
    {"EstadosRepublica", {"CveEstadoRepublica", "Nombre"}},
    {"Municipios", {"CveMunicipio", "Nombre"}},
    {"Localidades", {"CveLocalidad", "CveMunicipio", "Nombre"}},
    {"Delegaciones", {"CveDeleg", "Nombre", "CveMun"}},
    {"Roles", {"ClaveRol", "Descripcion"}},
    {"Opciones", {"Menu", "Descripcion"}},
    {"Usuarios", {"CveUsuario", "CveArea", "Clave", "Nombre", "ClaveRol", "Alias"}},
    {"Rol_Opcion", {"ClaveRol", "Menu"}},
    {"Usuario_Opcion", {"CveUsuario", "Menu"}},
    {"Preferencias", {"NombreEntidad", "NombreArea", "NombreTitularEnt", "NombreSecretarioTit", "RegsARecuperar"}},
    {"ContadorFolios", {"Anio", "UltimoFolio"}},
    {"ArchivosAdjuntos", {"Folio", "Anio", "NombreArchivo"}},
    {"CopiaFuncionario", {"IdCopia", "Folio", "Anio", "CveFuncionario"}},
    {"Configuracion", {"Id", "Acceso", "FechaUltimaVersion", "Criticidad"}},
    {"Comentario", {"IdComentario", "CveUsuario", "NombreUsuario", "Comentario", "FechaComentario"}},
};

// The catalog screens read rows by position, so the order of the columns matters.
TEST_P(EsquemaTest, CadaTablaTieneSusColumnasEnOrden)
{
    for (const auto& [tabla, columnas] : kTablas) {
        SCOPED_TRACE(tabla.toStdString());
        // WHERE 1 = 0 returns no rows but still describes the columns, so the check works on empty
        // tables.
        db::Recordset rs = conexion().consulta(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabla));
        // A fatal assertion ends the test at the first table whose column count differs, so
        // columnas[i] below is only read when both lists have the same length.
        ASSERT_EQ(rs.numCampos(), columnas.size());
        // Names are lowercased on both sides because engines may report identifiers in another
        // case; PostgreSQL, for instance, folds unquoted names to lower case.
        for (int i = 0; i < columnas.size(); ++i)
            EXPECT_EQ(rs.nombreCampo(i).toLower(), columnas[i].toLower());
    }
}

TEST_P(EsquemaTest, LaBaseQuedaEnLaVersionDelPrograma)
{
    // Equality is required, so a database that is either behind or ahead of the program fails.
    EXPECT_EQ(servidor::versionBD(conexion()), servidor::versionPrograma());
}

}  // namespace

INSTANCIA_EN_MOTORES(EsquemaTest);
