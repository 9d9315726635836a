/*
 * Registers a read-only procedure that looks up one official by the trimmed key in its first
 * input.
 */
#include "platform/db/Procedures.h"

namespace {

// An official with the descriptions of their position, area and organisation,
// and the area's address, telephones and type.
db::Recordset TMQSDatosFuncionario(db::Connection& c, db::Llamada& llamada)
{
    // The left joins keep the official when the position, area or organisation key is missing from
    // its catalog, and those columns come back Null. An unknown key gives no rows.
    return c.consulta(
        QStringLiteral("SELECT f.CveFuncionario, f.Nombre AS NombreFuncionario, f.CveCargo, "
                       "cg.Descripcion AS DescripCargo, f.CveArea, ar.Nombre AS NombreArea, f.CveDependencia, "
                       "dp.Nombre AS NombreDependencia, ar.Domicilio, ar.Telefono, ar.TipoArea "
                       "FROM Funcionarios f "
                       "LEFT JOIN Cargos cg ON cg.CveCargo = f.CveCargo "
                       "LEFT JOIN Areas ar ON ar.CveArea = f.CveArea "
                       "LEFT JOIN Dependencias dp ON dp.CveDependencia = f.CveDependencia "
                       "WHERE f.CveFuncionario = ?"),
        {llamada.texto(0).trimmed()});
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQSDatosFuncionario"), &TMQSDatosFuncionario, db::Acceso::Lectura);

}  // namespace
