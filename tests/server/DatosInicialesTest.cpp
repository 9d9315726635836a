/*
 * Checks the seed rows that a freshly built database holds on each engine. These are the rows
 * behind fixed keys with their exact texts, the minimum contents of the catalogs, the year list,
 * capitalized place names, the menu options and the administrator's role, the absence of users and
 * comments, and the single preferences and configuration records. The helpers texto and cuenta run
 * a query and take the first column of its first row.
 */
#include "platform/db/Error.h"
#include "support/BaseDePrueba.h"

#include <gtest/gtest.h>

namespace {

class DatosInicialesTest : public PruebaConBase {
protected:
    // Returns "<sin fila>" when the query finds nothing. A missing row then fails the comparison
    // with a readable value instead of reading a field of an empty set.
    QString texto(const QString& sql, const QVariantList& valores = {})
    {
        db::Recordset rs = conexion().consulta(sql, valores);
        return rs.vacio() ? QStringLiteral("<sin fila>") : rs.campo(0).toString();
    }
    // Assumes the query always yields one row, as an aggregate such as COUNT does.
    int cuenta(const QString& sql, const QVariantList& valores = {})
    {
        return conexion().consulta(sql, valores).campo(0).toInt();
    }
};

struct Fila {
    const char* consulta;
    const char* clave;
    const char* esperado;
};

// The rows the screens rely on by their fixed keys, with the exact texts they show.
TEST_P(DatosInicialesTest, LasClavesFijasTienenSuFila)
{
    // Each text is compared exactly after UTF-8 decoding, so accents and punctuation must match
    // the stored row.
    const Fila casos[] = {
        {"SELECT Descripcion FROM InstruccionAsunto WHERE CveInstruccionAsunto = ?", "C",
         "Para su atención y/o resolución"},
        {"SELECT Descripcion FROM PrioridadAsunto WHERE CvePrioridadAsunto = ?", "1", "Normal"},
        {"SELECT Descripcion FROM Genero WHERE CveGenero = ?", "H", "Hombre"},
        {"SELECT Descripcion FROM Genero WHERE CveGenero = ?", "M", "Mujer"},
        {"SELECT Nombre FROM EstadosRepublica WHERE CveEstadoRepublica = ?", "QN", "Ostania"},
        {"SELECT TipoArea FROM Areas WHERE CveArea = ?", "012", "NORMAL"},
        {"SELECT ClaveRol FROM Roles WHERE ClaveRol = ?", "rol01", "rol01"},
        {"SELECT ClaveRol FROM Roles WHERE ClaveRol = ?", "rol02", "rol02"},
        {"SELECT ClaveRol FROM Roles WHERE ClaveRol = ?", "rol06", "rol06"},
    };
    for (const Fila& caso : casos) {
        SCOPED_TRACE(caso.consulta);
        EXPECT_EQ(texto(QString::fromUtf8(caso.consulta), {QString::fromUtf8(caso.clave)}),
                  QString::fromUtf8(caso.esperado));
    }
    // The three counts are summed, so each key must exist in exactly one of the three tables. A
    // key found in two of them sums to 2, and a key found in none sums to 0.
    for (const char* clave : {"D", "4", "S"}) {
        SCOPED_TRACE(clave);
        EXPECT_EQ(
            cuenta(QStringLiteral("SELECT (SELECT COUNT(*) FROM InstruccionAsunto WHERE CveInstruccionAsunto = ?) + "
                                  "(SELECT COUNT(*) FROM PrioridadAsunto WHERE CvePrioridadAsunto = ?) + "
                                  "(SELECT COUNT(*) FROM Genero WHERE CveGenero = ?)"),
                   {clave, clave, clave}),
            1);
    }
}

TEST_P(DatosInicialesTest, LosCatalogosTienenConQueTrabajar)
{
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Areas WHERE TipoArea = 'SP'")), 1);
    // Active officials in the private office and in at least one other area.
    EXPECT_GE(cuenta(QStringLiteral("SELECT COUNT(*) FROM Funcionarios f JOIN Areas a ON a.CveArea = f.CveArea "
                                    "WHERE f.Activo = 'SI' AND a.TipoArea = 'SP'")),
              1);
    // COUNT(DISTINCT f.CveArea) counts areas, not officials. Two active officials in the same
    // NORMAL area count once, so at least two different areas need one.
    EXPECT_GE(cuenta(QStringLiteral("SELECT COUNT(DISTINCT f.CveArea) FROM Funcionarios f JOIN Areas a "
                                    "ON a.CveArea = f.CveArea WHERE f.Activo = 'SI' AND a.TipoArea = 'NORMAL'")),
              2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM TipoDocto WHERE GeneroDocto NOT IN ('el', 'la')")), 0);
    EXPECT_GE(cuenta(QStringLiteral("SELECT COUNT(*) FROM TipoDocto")), 2);
    EXPECT_GE(cuenta(QStringLiteral("SELECT COUNT(*) FROM OrigenDocto")), 2);
    EXPECT_GE(cuenta(QStringLiteral("SELECT COUNT(*) FROM SuscriptorFrecuente")), 1);
    EXPECT_GE(cuenta(QStringLiteral("SELECT COUNT(*) FROM Delegaciones")), 1);
    // The count of 4 needs all four status keys to be present, given that each key has one row.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM EstatusAsunto WHERE CveEstatusAsunto IN "
                                    "('CAPTURADO', 'ENTRAMITE', 'TRAMITAREA', 'CONCLUIDO')")),
              4);
    // Every category offers types to choose from.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CategoriaAsuntos c WHERE NOT EXISTS "
                                    "(SELECT 1 FROM TipoAsuntos t WHERE t.CveCatAsunto = c.CveCatAsunto)")),
              0);
}

TEST_P(DatosInicialesTest, LosAniosVanDe2005A2030)
{
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT Anio FROM Anio ORDER BY Anio"));
    QStringList anios;
    for (; !rs.eof(); rs.moveNext())
        anios << rs.texto(QStringLiteral("Anio"));
    // 2030 − 2005 + 1 = 26 rows. Together with the ordered first and last values, this pins the
    // range.
    ASSERT_EQ(anios.size(), 26);
    EXPECT_EQ(anios.first(), QStringLiteral("2005"));
    EXPECT_EQ(anios.last(), QStringLiteral("2030"));
}

// The cascades read municipalities and localities of the home state in capitals.
TEST_P(DatosInicialesTest, MunicipiosYLocalidadesEnMayusculas)
{
    for (const char* sql : {"SELECT Nombre FROM Municipios", "SELECT Nombre FROM Localidades"}) {
        db::Recordset rs = conexion().consulta(QString::fromUtf8(sql));
        // A table with no rows fails here rather than passing the uppercase loop with nothing to
        // check.
        ASSERT_FALSE(rs.vacio()) << sql;
        for (; !rs.eof(); rs.moveNext()) {
            const QString nombre = rs.texto(QStringLiteral("Nombre"));
            EXPECT_EQ(nombre, nombre.toUpper()) << sql;
        }
    }
    // Every municipality must have at least one locality.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Municipios m WHERE NOT EXISTS "
                                    "(SELECT 1 FROM Localidades l WHERE l.CveMunicipio = m.CveMunicipio)")),
              0);
}

// Every menu control is an option, named exactly as the main window names it,
// and the administrator's role holds them all.
TEST_P(DatosInicialesTest, CadaMenuEsUnaOpcionDelAdministrador)
{
    // Exactly 51 options exist, the administrator role rol01 holds 51 of them, and no other role
    // holds any option.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Opciones")), 51);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Rol_Opcion WHERE ClaveRol = 'rol01'")), 51);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Rol_Opcion WHERE ClaveRol <> 'rol01'")), 0);
    for (const char* menu : {"MnuCatalogos", "MnuCapturaAsunto", "mnuRepDelegaciones", "MnuPanelDeConfig",
                             "MnuCambiarContrasenia", "MnuYahoo", "MnuInterrogacion", "MnuComentario"}) {
        // The returned Menu is compared exactly with the name asked for, so the stored spelling,
        // including the lowercase start of mnuRepDelegaciones, must match.
        EXPECT_EQ(texto(QStringLiteral("SELECT Menu FROM Rol_Opcion WHERE ClaveRol = 'rol01' AND Menu = ?"), {menu}),
                  QString::fromUtf8(menu));
    }
    // No option name may start with MnuGuion.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Opciones WHERE Menu LIKE 'MnuGuion%'")), 0);
}

// No built-in user: the first administrator chooses a password at first start.
TEST_P(DatosInicialesTest, NoHayUsuariosNiComentarios)
{
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Usuarios")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Comentario")), 0);
}

TEST_P(DatosInicialesTest, UnSoloRegistroDePreferenciasYDeConfiguracion)
{
    db::Recordset pref = conexion().consulta(QStringLiteral("SELECT * FROM Preferencias"));
    ASSERT_EQ(pref.cuenta(), 1);
    // RegsARecuperar must lie between 1 and 500 inclusive.
    const int regs = pref.campo(QStringLiteral("RegsARecuperar")).toInt();
    EXPECT_GE(regs, 1);
    EXPECT_LE(regs, 500);
    EXPECT_FALSE(pref.texto(QStringLiteral("NombreArea")).isEmpty());

    db::Recordset conf = conexion().consulta(QStringLiteral("SELECT * FROM Configuracion"));
    ASSERT_EQ(conf.cuenta(), 1);
    // Acceso is read here as the integer 1, while ConfiguracionTest reads the same column as a
    // boolean.
    EXPECT_EQ(conf.campo(QStringLiteral("Acceso")).toInt(), 1);
    EXPECT_EQ(conf.fecha(QStringLiteral("FechaUltimaVersion")), QDateTime(QDate(2009, 3, 18), QTime(0, 0)));
    EXPECT_EQ(conf.campo(QStringLiteral("Criticidad")).toInt(), 3);
    // A second record is refused.
    EXPECT_THROW(conexion().ejecuta(QStringLiteral("INSERT INTO Configuracion (Id, Acceso) VALUES (2, 1)")), db::Error);
}

}  // namespace

INSTANCIA_EN_MOTORES(DatosInicialesTest);
