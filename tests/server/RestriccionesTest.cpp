/*
 * Checks the database's integrity rules on each engine. Inserts naming a catalog key that does not
 * exist are refused, and the same rows are accepted once their parents exist. Deleting a catalog
 * row that is still referenced is refused. Text columns return their blanks and full width
 * unchanged. cuenta counts rows before and after a refused statement to show it stored or deleted
 * nothing. insertaAsunto writes a minimal matter to serve as the parent of attachments and copies.
 */
#include "platform/db/Error.h"
#include "support/BaseDePrueba.h"

#include <gtest/gtest.h>

namespace {

class RestriccionesTest : public PruebaConBase {
protected:
    int cuenta(const QString& tabla)
    {
        return conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).campo(0).toInt();
    }
    // A matter as the capture leaves it: routing keys Null, undecided, no history.
    void insertaAsunto(const QString& folio, const QString& anio)
    {
        conexion().ejecuta(
            QStringLiteral("INSERT INTO DetalleDelAsunto (Folio, Anio, CveEstatusSegui, CveEstatusAsunto, "
                           "CveFuncionario, CveArea, CveInstruccionAsunto, AsuntoAceptado, Antecedentes) "
                           "VALUES (?, ?, 'PARATURNAR', 'CAPTURADO', ?, ?, ?, '  ', ' ')"),
            {folio, anio, QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString)),
             QVariant(QMetaType(QMetaType::QString))});
    }
};

// One refused insert: the table whose row count must not change, the statement, and its bound
// values.
struct Huerfano {
    const char* tabla;
    const char* insercion;
    QVariantList valores;
};

// A row that names a catalog key that does not exist is refused, and nothing is stored.
TEST_P(RestriccionesTest, UnaClaveSinSuCatalogoSeRechaza)
{
    // Each case names one missing parent: category 99, role rol99, option MnuNoExiste,
    // municipality 999, area, position or dependency 999, or the matter 00001 of 2009, which this
    // case never inserts.
    const Huerfano casos[] = {
        {"TipoAsuntos",
         "INSERT INTO TipoAsuntos (CveTipoAsunto, CveCatAsunto, Descripcion) VALUES (?, ?, ?)",
         {"ZZ", "99", "Sin categoría"}},
        {"Rol_Opcion", "INSERT INTO Rol_Opcion (ClaveRol, Menu) VALUES (?, ?)", {"rol99", "MnuTips"}},
        {"Rol_Opcion", "INSERT INTO Rol_Opcion (ClaveRol, Menu) VALUES (?, ?)", {"rol02", "MnuNoExiste"}},
        {"Localidades",
         "INSERT INTO Localidades (CveLocalidad, CveMunicipio, Nombre) VALUES (?, ?, ?)",
         {"0001", "999", "NINGUNA"}},
        {"Funcionarios",
         "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, Activo) VALUES (?, ?, ?, ?)",
         {"900", "Sin área", "999", "SI"}},
        {"Funcionarios",
         "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveCargo, Activo) VALUES (?, ?, ?, ?)",
         {"901", "Sin cargo", "999", "SI"}},
        {"Funcionarios",
         "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveDependencia, Activo) VALUES (?, ?, ?, ?)",
         {"902", "Sin dependencia", "999", "SI"}},
        {"Usuarios", "INSERT INTO Usuarios (CveUsuario, CveArea, ClaveRol) VALUES (?, ?, ?)", {"ana", "012", "rol99"}},
        {"Usuarios", "INSERT INTO Usuarios (CveUsuario, CveArea, ClaveRol) VALUES (?, ?, ?)", {"ana", "999", "rol01"}},
        {"Delegaciones", "INSERT INTO Delegaciones (CveDeleg, Nombre, CveMun) VALUES (?, ?, ?)", {"09", "Otra", "999"}},
        {"ArchivosAdjuntos",
         "INSERT INTO ArchivosAdjuntos (Folio, Anio, NombreArchivo) VALUES (?, ?, ?)",
         {"00001", "2009", "oficio.jpg"}},
        {"CopiaFuncionario",
         "INSERT INTO CopiaFuncionario (Folio, Anio, CveFuncionario) VALUES (?, ?, ?)",
         {"00001", "2009", "002"}},
    };
    for (const Huerfano& caso : casos) {
        SCOPED_TRACE(caso.insercion);
        // The count taken before the insert shows the refused statement left no row.
        const int antes = cuenta(QString::fromUtf8(caso.tabla));
        EXPECT_THROW(conexion().ejecuta(QString::fromUtf8(caso.insercion), caso.valores), db::Error);
        EXPECT_EQ(cuenta(QString::fromUtf8(caso.tabla)), antes);
    }
}

// The same rows are accepted once their catalog rows exist.
TEST_P(RestriccionesTest, ConSuCatalogoLaFilaSeAcepta)
{
    // The parent matter comes first, so the attachment and copies below have a row to refer to.
    insertaAsunto(QStringLiteral("00001"), QStringLiteral("2009"));
    conexion().ejecuta(QStringLiteral("INSERT INTO Usuarios (CveUsuario, CveArea, Clave, Nombre, ClaveRol, Alias) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {"ana", "012", QString(97, '$'), "Ana", "rol02", "Ana"});
    conexion().ejecuta(QStringLiteral("INSERT INTO Rol_Opcion (ClaveRol, Menu) VALUES (?, ?)"), {"rol02", "MnuTips"});
    conexion().ejecuta(QStringLiteral("INSERT INTO ArchivosAdjuntos (Folio, Anio, NombreArchivo) VALUES (?, ?, ?)"),
                       {"00001", "2009", "oficio.jpg"});
    // A matter routed twice may copy the same official twice.
    for (int i = 0; i < 2; ++i)
        conexion().ejecuta(
            QStringLiteral("INSERT INTO CopiaFuncionario (Folio, Anio, CveFuncionario) VALUES (?, ?, ?)"),
            {"00001", "2009", "002"});
    // Both identical copies are stored, so folio, year and official together need not be unique.
    EXPECT_EQ(cuenta(QStringLiteral("CopiaFuncionario")), 2);
    // The same file twice on one matter is refused.
    EXPECT_THROW(conexion().ejecuta(QStringLiteral("INSERT INTO ArchivosAdjuntos (Folio, Anio, NombreArchivo) "
                                                   "VALUES (?, ?, ?)"),
                                    {"00001", "2009", "oficio.jpg"}),
                 db::Error);
    // An official may be stored before being given an area or a position.
    conexion().ejecuta(QStringLiteral("INSERT INTO Funcionarios (CveFuncionario, Nombre, Activo) VALUES (?, ?, ?)"),
                       {"903", "Nuevo", "NO"});
}

// A catalog row still named elsewhere cannot be deleted.
TEST_P(RestriccionesTest, UnaFilaEnUsoNoSeBorra)
{
    // Each key is expected to be referenced by the base's existing rows, so every delete must fail
    // and the count stay the same.
    const char* casos[][2] = {
        {"DELETE FROM CategoriaAsuntos WHERE CveCatAsunto = '01'", "CategoriaAsuntos"},
        {"DELETE FROM Municipios WHERE CveMunicipio = '001'", "Municipios"},
        {"DELETE FROM Areas WHERE CveArea = '002'", "Areas"},
        {"DELETE FROM Roles WHERE ClaveRol = 'rol01'", "Roles"},
        {"DELETE FROM Opciones WHERE Menu = 'MnuTips'", "Opciones"},
        {"DELETE FROM Genero WHERE CveGenero = 'M'", "Genero"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso[0]);
        const int antes = cuenta(QString::fromUtf8(caso[1]));
        EXPECT_THROW(conexion().ejecuta(QString::fromUtf8(caso[0])), db::Error);
        EXPECT_EQ(cuenta(QString::fromUtf8(caso[1])), antes);
    }
}

// Texts keep their blanks and their full width on both engines.
TEST_P(RestriccionesTest, LosTextosVuelvenComoSeGuardaron)
{
    insertaAsunto(QStringLiteral("00001"), QStringLiteral("2009"));
    db::Recordset rs = conexion().consulta(
        QStringLiteral("SELECT AsuntoAceptado, Antecedentes FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"),
        {"00001", "2009"});
    // Stored blanks must come back untrimmed.
    EXPECT_EQ(rs.texto(QStringLiteral("AsuntoAceptado")), QStringLiteral("  "));
    EXPECT_EQ(rs.texto(QStringLiteral("Antecedentes")), QStringLiteral(" "));
    // Exact key comparison: the two blanks are not an empty text.
    EXPECT_TRUE(conexion()
                    .consulta(QStringLiteral("SELECT Folio FROM DetalleDelAsunto WHERE AsuntoAceptado = ?"), {""})
                    .vacio());

    // The width each column must hold, counted in characters.
    const struct {
        const char* tabla;
        const char* columna;
        int ancho;
    } casos[] = {
        {"DetalleDelAsunto", "ResumenAsunto", 1500},
        {"DetalleDelAsunto", "Indicacion", 300},
        {"DetalleDelAsunto", "ComenActEdoAsunto", 300},
        {"DetalleDelAsunto", "InstrucComenSec", 300},
        {"DetalleDelAsunto", "CveDependencia", 10},
        {"Areas", "Nombre", 100},
        {"SuscriptorFrecuente", "Cargo", 100},
        {"Localidades", "Nombre", 80},
        {"InstruccionAsunto", "Descripcion", 60},
        {"Preferencias", "NombreEntidad", 60},
        {"Funcionarios", "Correo", 40},
        {"Opciones", "Descripcion", 50},
    };
    // The matter's dependency key names a row of its catalog.
    conexion().ejecuta(QStringLiteral("INSERT INTO Dependencias (CveDependencia, Nombre) VALUES (?, 'Ancha')"),
                       {QStringLiteral("ñ").repeated(9) + QLatin1Char(' ')});
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.tabla) + "." + caso.columna);
        // Accents and a trailing blank count as characters like any other.
        const QString valor = QStringLiteral("ñ").repeated(caso.ancho - 1) + QLatin1Char(' ');
        // The UPDATE has no WHERE and changes every row of the table. The check below requires the
        // table to have at least one row.
        conexion().ejecuta(QStringLiteral("UPDATE %1 SET %2 = ?").arg(caso.tabla, caso.columna), {valor});
        db::Recordset leido = conexion().consulta(QStringLiteral("SELECT %2 FROM %1").arg(caso.tabla, caso.columna));
        ASSERT_FALSE(leido.vacio());
        EXPECT_EQ(leido.campo(0).toString(), valor);
    }
    // An Argon2id hash fits the password column.
    conexion().ejecuta(
        QStringLiteral("INSERT INTO Usuarios (CveUsuario, CveArea, Clave, ClaveRol) VALUES (?, ?, ?, ?)"),
        {"admin", "012", QString(128, 'x'), "rol01"});
    // All 128 characters come back.
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT Clave FROM Usuarios")).campo(0).toString().size(), 128);
}

}  // namespace

INSTANCIA_EN_MOTORES(RestriccionesTest);
