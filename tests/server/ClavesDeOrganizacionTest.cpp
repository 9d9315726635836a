/*
 * Checks the schema's catalog protections on every engine. A matter that names an area, position,
 * dependency, state, official, municipality or locality keeps that catalog row from being deleted.
 * Tables that refer by foreign key also block deletes, and an area's TipoArea takes only two exact
 * values. The first test is driven by a case table: insert a catalog row, insert a matter naming
 * it, try the delete, then remove the matter and delete again. The upgrade test starts with no
 * schema, builds version 2, stores loose types there, and then upgrades.
 */
#include "platform/db/Error.h"
#include "server/Esquema.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <gtest/gtest.h>

namespace {

class ClavesDeOrganizacion : public PruebaConBase {
protected:
    // Callers pass queries that return rows, such as SELECT *, so the number compared is how many
    // rows matched, as the recordset's cuenta() gives it.
    int cuenta(const QString& sql, const QVariantList& valores = {})
    {
        return conexion().consulta(sql, valores).cuenta();
    }
};

// One catalog key in use. It holds the insert that creates it, the delete that must be refused
// while a matter names it, the key bound to that delete, the matter's columns to set, and part of
// the refusal text.
struct CasoEnUso {
    const char* alta;  // the catalog row the matter will name
    QVariantList valoresAlta;
    const char* baja;  // deleting it
    // Bound both to the delete that must be refused and to the later one that must succeed.
    QVariantList clave;
    QVariantList columnasDelAsunto;  // column, value, column, value...
    // Looked for inside the error's description, not compared whole, so other text around it does
    // not fail the case.
    const char* aviso;
};

// A matter that names a catalog key keeps that row from being deleted, each
// column on its own; once the matter is gone the delete goes through.
TEST_P(ClavesDeOrganizacion, UnAsuntoQueNombraLaClaveImpideBorrarla)
{
    // Municipality and locality each appear twice, once through the interested party's columns and
    // once through the subscriber's. They use different keys (090/091, 0090/0091), so each case
    // creates its own row. Locality cases set the municipality column too, since a locality key is
    // protected only together with its municipality.
    const CasoEnUso casos[] = {
        {"INSERT INTO Areas (CveArea, Nombre, Domicilio, Telefono, TipoArea) VALUES (?, ?, '', '', 'NORMAL')",
         {"090", "Archivo"},
         "DELETE FROM Areas WHERE CveArea = ?",
         {"090"},
         {"CveArea", "090"},
         "Imposible eliminar Area por existir registros almacenados con esta clave en otras tablas"},
        {"INSERT INTO Cargos (CveCargo, Descripcion) VALUES (?, ?)",
         {"090", "Asesor"},
         "DELETE FROM Cargos WHERE CveCargo = ?",
         {"090"},
         {"CveCargo", "090"},
         "Imposible eliminar Cargo por existir registros almacenados con esta clave en otras tablas"},
        {"INSERT INTO Dependencias (CveDependencia, Nombre) VALUES (?, ?)",
         {"090", "Contraloría"},
         "DELETE FROM Dependencias WHERE CveDependencia = ?",
         {"090"},
         {"CveDependencia", "090"},
         "Imposible eliminar Dependencia por existir registros almacenados con esta clave en otras tablas"},
        {"INSERT INTO EstadosRepublica (CveEstadoRepublica, Nombre) VALUES (?, ?)",
         {" Q", "Quelmar"},
         "DELETE FROM EstadosRepublica WHERE CveEstadoRepublica = ?",
         {" Q"},
         {"CveEstadoRepublica", " Q"},
         "Imposible eliminar Estado por existir asuntos registrados con esta clave"},
        {"INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, CveCargo, CveGenero, Correo, "
         "Activo) VALUES (?, ?, '002', '002', '002', 'M', '', 'SI')",
         {"090", "Lic. Eva Ríos"},
         "DELETE FROM Funcionarios WHERE CveFuncionario = ?",
         {"090"},
         {"CveFuncionario", "090"},
         "Imposible eliminar Funcionario por existir registros almacenados con esta clave en otras tablas"},
        {"INSERT INTO Municipios (CveMunicipio, Nombre) VALUES (?, ?)",
         {"090", "VALLE ALTO"},
         "DELETE FROM Municipios WHERE CveMunicipio = ?",
         {"090"},
         {"CveMuniInteresado", "090", "CveLocaInteresado", ""},
         "Imposible eliminar Municipio por existir asuntos registrados con esta clave"},
        {"INSERT INTO Municipios (CveMunicipio, Nombre) VALUES (?, ?)",
         {"091", "VALLE BAJO"},
         "DELETE FROM Municipios WHERE CveMunicipio = ?",
         {"091"},
         {"CveMuniSuscriptor", "091", "CveLocaSuscriptor", ""},
         "Imposible eliminar Municipio por existir asuntos registrados con esta clave"},
        {"INSERT INTO Localidades (CveLocalidad, CveMunicipio, Nombre) VALUES (?, '003', ?)",
         {"0090", "EL ROBLE"},
         "DELETE FROM Localidades WHERE CveLocalidad = ? AND CveMunicipio = '003'",
         {"0090"},
         {"CveMuniInteresado", "003", "CveLocaInteresado", "0090"},
         "Imposible eliminar Localidad por existir asuntos registrados con esta clave"},
        {"INSERT INTO Localidades (CveLocalidad, CveMunicipio, Nombre) VALUES (?, '003', ?)",
         {"0091", "EL SABINO"},
         "DELETE FROM Localidades WHERE CveLocalidad = ? AND CveMunicipio = '003'",
         {"0091"},
         {"CveMuniSuscriptor", "003", "CveLocaSuscriptor", "0091"},
         "Imposible eliminar Localidad por existir asuntos registrados con esta clave"},
    };
    // Each case's matter gets its own folio: ++folio turns 100 into 101 and rightJustified gives
    // "00101", so the nine cases use 00101 to 00109.
    int folio = 100;
    for (const CasoEnUso& caso : casos) {
        SCOPED_TRACE(caso.baja);
        // The catalog row is created first, so the matter inserted next names a key that exists.
        conexion().ejecuta(QString::fromUtf8(caso.alta), caso.valoresAlta);
        AsuntoDePrueba asunto(QString::number(++folio).rightJustified(5, QLatin1Char('0')));
        // columnasDelAsunto holds column/value pairs, so i steps by two;
        // {"CveMuniInteresado","090","CveLocaInteresado",""} sets two columns.
        for (int i = 0; i < caso.columnasDelAsunto.size(); i += 2)
            asunto.con(caso.columnasDelAsunto[i].toString(), caso.columnasDelAsunto[i + 1]);
        asunto.inserta(conexion());
        try {
            // While the matter exists this delete must throw; reaching the next line is a failure.
            conexion().ejecuta(QString::fromUtf8(caso.baja), caso.clave);
            ADD_FAILURE() << "se borró una clave en uso";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(caso.aviso))) << e.description().toStdString();
        }
        // Removing the matter frees the key, so the same delete that was refused must now remove
        // exactly one row.
        conexion().ejecuta(QStringLiteral("DELETE FROM DetalleDelAsunto WHERE Folio = ?"), {asunto.folio()});
        EXPECT_EQ(conexion().ejecuta(QString::fromUtf8(caso.baja), caso.clave), 1);
    }
}

// A locality is in use only together with its municipality: the same key
// under another municipality is free.
TEST_P(ClavesDeOrganizacion, LaLocalidadSeProtegeSoloEnSuMunicipio)
{
    // The starter matter's interested party lives in locality 0002 of 001.
    AsuntoDePrueba().inserta(conexion());
    // The delete names both municipality and locality, so only the 001/0002 pair is meant.
    EXPECT_THROW(
        conexion().ejecuta(QStringLiteral("DELETE FROM Localidades WHERE CveMunicipio = ? AND CveLocalidad = ?"),
                           {"001", "0002"}),
        db::Error);
    // Exactly one row goes, so the key 0002 does exist under 002 and only its use under 001 was
    // protected.
    EXPECT_EQ(conexion().ejecuta(QStringLiteral("DELETE FROM Localidades WHERE CveMunicipio = ? AND CveLocalidad = ?"),
                                 {"002", "0002"}),
              1);
}

// The tables that refer through their own foreign keys also keep their rows:
// an official's area, a copy's official, a municipality's localities.
TEST_P(ClavesDeOrganizacion, LasFilasQueRefierenPorLlaveTambienImpidenBorrar)
{
    // No matter exists yet when these run, so each refusal comes from rows that refer by key, not
    // from a matter.
    const char* bajas[] = {
        "DELETE FROM Areas WHERE CveArea = '005'",            // officials 005 and 006
        "DELETE FROM Areas WHERE CveArea = '012'",            // the first administrator's area, official 007
        "DELETE FROM Municipios WHERE CveMunicipio = '003'",  // two localities, one delegation
        "DELETE FROM Cargos WHERE CveCargo = '003'",         "DELETE FROM Dependencias WHERE CveDependencia = '003'",
    };
    for (const char* baja : bajas) {
        SCOPED_TRACE(baja);
        EXPECT_THROW(conexion().ejecuta(QString::fromUtf8(baja)), db::Error);
    }
    AsuntoDePrueba().inserta(conexion());
    // The copy makes official 004 referred to through CopiaFuncionario for matter 00001 of 2024.
    conexion().ejecuta(QStringLiteral("INSERT INTO CopiaFuncionario (Folio, Anio, CveFuncionario) VALUES (?, ?, ?)"),
                       {"00001", "2024", "004"});
    EXPECT_THROW(conexion().ejecuta(QStringLiteral("DELETE FROM Funcionarios WHERE CveFuncionario = '004'")),
                 db::Error);
    // The refused delete left the official's row in place.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Funcionarios WHERE CveFuncionario = '004'")), 1);
}

// An area's type is "SP" or "NORMAL", exactly: routing decides by it.
TEST_P(ClavesDeOrganizacion, ElTipoDeAreaSoloEsSPoNORMAL)
{
    const QString alta =
        QStringLiteral("INSERT INTO Areas (CveArea, Nombre, Domicilio, Telefono, TipoArea) VALUES (?, 'X', '', '', ?)");
    // A null QString variant, so TipoArea is bound as SQL NULL rather than as an empty string;
    // NULL is refused too.
    const QVariant nulo(QMetaType(QMetaType::QString));
    // Lowercase, a trailing blank, mixed case, empty and another word are all refused, so the
    // check neither trims nor folds case.
    const QVariantList malos = {"sp", "SP ", "Normal", "", "SECRETARIA", nulo};
    // Keys 061 to 066, one for each bad value.
    int n = 60;
    for (const QVariant& tipo : malos) {
        SCOPED_TRACE(tipo.toString().toStdString());
        EXPECT_THROW(conexion().ejecuta(alta, {QString::number(++n).rightJustified(3, QLatin1Char('0')), tipo}),
                     db::Error);
    }
    // The range strictly between 060 and 070 covers every key tried above, so none of the refused
    // inserts left a row.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Areas WHERE CveArea > '060' AND CveArea < '070'")), 0);
    conexion().ejecuta(alta, {"070", "SP"});
    conexion().ejecuta(alta, {"071", "NORMAL"});
    // The rule also holds on UPDATE: changing SP to Sp is refused, and the row keeps SP.
    EXPECT_THROW(conexion().ejecuta(QStringLiteral("UPDATE Areas SET TipoArea = ? WHERE CveArea = ?"), {"Sp", "070"}),
                 db::Error);
    EXPECT_EQ(conexion()
                  .consulta(QStringLiteral("SELECT TipoArea FROM Areas WHERE CveArea = ?"), {"070"})
                  .campo(0)
                  .toString(),
              QStringLiteral("SP"));
}

INSTANCIA_EN_MOTORES(ClavesDeOrganizacion);

class TipoDeAreaAlActualizar : public PruebaConBase {
protected:
    void SetUp() override
    {
        // Set before the base SetUp so the database starts without schema, letting the test build
        // an earlier version first.
        sinEsquema = true;
        PruebaConBase::SetUp();
    }
};

// An older database's types that routing took for ordinary areas become
// "NORMAL"; "SP" stays.
TEST_P(TipoDeAreaAlActualizar, LosTiposSueltosQuedanNORMAL)
{
    // At version 2 these inserts go through, including lowercase and NULL, which the full schema
    // refuses.
    servidor::actualiza(conexion(), 2);
    const QString alta = QStringLiteral("INSERT INTO Areas (CveArea, Nombre, TipoArea) VALUES (?, 'X', ?)");
    conexion().ejecuta(alta, {"080", "sp"});
    conexion().ejecuta(alta, {"081", QVariant(QMetaType(QMetaType::QString))});
    conexion().ejecuta(alta, {"082", "SP"});
    // The full upgrade rewrites the stored values. Read in key order 080, 081, 082, the values
    // "sp" and NULL become NORMAL, and the exact SP is kept.
    servidor::actualiza(conexion());
    db::Recordset rs =
        conexion().consulta(QStringLiteral("SELECT TipoArea FROM Areas WHERE CveArea >= '080' ORDER BY CveArea"));
    QStringList tipos;
    for (; !rs.eof(); rs.moveNext())
        tipos << rs.campo(0).toString();
    EXPECT_EQ(tipos, QStringList({"NORMAL", "NORMAL", "SP"}));
}

INSTANCIA_EN_MOTORES(TipoDeAreaAlActualizar);

}  // namespace
