/*
 * Reads one official through the TMQSDatosFuncionario procedure, passing the key as a
 * three-character parameter. It fills a FichaFuncionario from the first row of the result, or
 * returns none when the result is empty.
 */
#include "controls/FichaFuncionario.h"

#include "nucleo/Generales.h"
#include "platform/db/Command.h"

std::optional<FichaFuncionario> FichaFuncionario::lee(const QString& cveFuncionario)
{
    db::Command cmd(Generales::conexion());
    cmd.setProcedure(QStringLiteral("TMQSDatosFuncionario"));
    cmd.appendChar(QStringLiteral("@CveFuncionario_1"), 3, cveFuncionario);
    const db::Recordset rs = cmd.execute();
    // Only the first row is read; any further rows are ignored.
    if (rs.eof())
        return std::nullopt;
    // Joins a key column and a text column with one space: key "A1" and text "Jefe" give "A1
    // Jefe".
    const auto conClave = [&rs](const QString& clave, const QString& texto) {
        return rs.texto(clave) + QLatin1Char(' ') + rs.texto(texto);
    };
    FichaFuncionario f;
    f.CveFuncionario = rs.texto(QStringLiteral("CveFuncionario"));
    f.CveCargo = rs.texto(QStringLiteral("CveCargo"));
    f.CveArea = rs.texto(QStringLiteral("CveArea"));
    f.CveDependencia = rs.texto(QStringLiteral("CveDependencia"));
    f.TipoArea = rs.texto(QStringLiteral("TipoArea"));
    f.Cargo = conClave(QStringLiteral("CveCargo"), QStringLiteral("DescripCargo"));
    f.Area = conClave(QStringLiteral("CveArea"), QStringLiteral("NombreArea"));
    f.Dependencia = conClave(QStringLiteral("CveDependencia"), QStringLiteral("NombreDependencia"));
    f.Domicilio = rs.texto(QStringLiteral("Domicilio"));
    f.Telefono = rs.texto(QStringLiteral("Telefono"));
    return f;
}
