/*
 * Helpers for the registration tests. One seeds the routing catalogs, one registers a matter with
 * fixed data, and one reads a single column of a matter. capturaDePrueba makes sure its user
 * exists before it registers, so a test needs no other setup to get a folio.
 */
#include "registration/AsuntosDePrueba.h"

#include "platform/db/Recordset.h"
#include "registration/RegistroDeAsunto.h"
#include "support/AsuntosDePrueba.h"

// Statements run in list order, since the official rows name the dependency, position and areas
// inserted before them. Instruction and priority rows use ON CONFLICT DO NOTHING, so codes already
// in the catalog keep their rows.
void preparaCatalogosDeTurnado(db::Connection& c)
{
    const QStringList filas = {
        "INSERT INTO Dependencias (CveDependencia, Nombre) VALUES ('TD1', 'Dependencia de prueba')",
        "INSERT INTO Cargos (CveCargo, Descripcion) VALUES ('TC1', 'Director')",
        "INSERT INTO Areas (CveArea, Nombre, Domicilio, Telefono, TipoArea) "
        "VALUES ('T01', 'Area de prueba', 'Calle 1', '555', 'NORMAL')",
        "INSERT INTO Areas (CveArea, Nombre, Domicilio, Telefono, TipoArea) "
        "VALUES ('T02', 'Secretaria Particular', NULL, NULL, 'SP')",
        "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, CveCargo, Activo) "
        "VALUES ('TF1', 'Ana Turnado', 'T01', 'TD1', 'TC1', 'SI')",
        "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, CveCargo, Activo) "
        "VALUES ('TF2', 'Beto Secretario', 'T02', 'TD1', 'TC1', 'SI')",
        "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, CveCargo, Activo) "
        "VALUES ('TF3', 'Carla Inactiva', 'T01', 'TD1', 'TC1', 'NO')",
        "INSERT INTO InstruccionAsunto (CveInstruccionAsunto, Descripcion) VALUES ('C', 'Para su atención y/o resolución') "
        "ON CONFLICT (CveInstruccionAsunto) DO NOTHING",
        "INSERT INTO InstruccionAsunto (CveInstruccionAsunto, Descripcion) VALUES ('D', 'Para su conocimiento') "
        "ON CONFLICT (CveInstruccionAsunto) DO NOTHING",
        "INSERT INTO PrioridadAsunto (CvePrioridadAsunto, Descripcion) VALUES ('1', 'Normal') "
        "ON CONFLICT (CvePrioridadAsunto) DO NOTHING",
        "INSERT INTO PrioridadAsunto (CvePrioridadAsunto, Descripcion) VALUES ('4', 'Con copia') "
        "ON CONFLICT (CvePrioridadAsunto) DO NOTHING",
    };
    for (const QString& sql : filas)
        c.ejecuta(sql);
}

// Catalog codes, dates, people and user are fixed, and only the year and summary vary. It returns
// whatever RegistraAsunto returns.
QString capturaDePrueba(db::Connection& c, const QString& anio, const QString& resumen)
{
    NuevoAsunto a;
    a.Anio = anio;
    a.CveCatAsunto = QStringLiteral("01");
    a.CveTipoAsunto = QStringLiteral("AP");
    // The chained assignment sets both the document type and the origin to "01".
    a.CveTipoDocto = a.CveOrigenDocto = QStringLiteral("01");
    a.ReferenciaAsunto = QStringLiteral("S/R");
    a.FechaEmision = QDate(2026, 12, 1);
    a.FechaRecepcion = QDate(2026, 12, 2);
    a.NombreSuscriptor = QStringLiteral("Ana Pérez");
    a.GeneroSuscriptor = QStringLiteral("M");
    a.CveEstadoRepublica = QStringLiteral("QN");
    a.NombreInteresado = QStringLiteral("Juan López");
    a.ResumenAsunto = resumen;
    a.CveUsuario = QStringLiteral("captura");
    a.Momento = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    // Called on every capture, so a fresh database gets the user before its first registration.
    aseguraUsuario(c, a.CveUsuario);
    return RegistraAsunto(c, a);
}

// campo is pasted into the SQL with arg rather than bound, so it must be a column name of
// DetalleDelAsunto. Folio and year are bound parameters.
QString columna(db::Connection& c, const QString& folio, const QString& anio, const QString& campo)
{
    db::Recordset rs = c.consulta(QStringLiteral("SELECT %1 FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?").arg(campo),
                                  {folio, anio});
    // With no matching row, this returns "<sin asunto>", which lets a test tell a missing matter
    // from an empty column.
    return rs.eof() ? QStringLiteral("<sin asunto>") : rs.texto(campo);
}
