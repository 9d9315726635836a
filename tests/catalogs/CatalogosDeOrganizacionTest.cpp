/*
 * Drives the organization catalog screens (areas, positions, dependencies, states, officials,
 * municipalities and localities) through their buttons and fields against a test database, then
 * checks what each stores, finds, refuses to delete and shows. The fixture CatalogosDeOrganizacion
 * extends PruebaDeCatalogo, is registered through INSTANCIA_EN_MOTORES, and adds lookups for
 * visible top-level screens and combo entries. Every question or message a click raises needs an
 * answer queued on `dialogos` before that click. The test then reads ultimoMensaje and queries the
 * database. The plain TEST cases check two pure rules: the area type and the first unchosen list
 * of an official.
 */
#include "catalogs/CatalogosDeOrganizacion.h"
#include "catalogs/CatalogoDePrueba.h"
#include "catalogs/ReglasDeOrganizacion.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "support/AsuntosDePrueba.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <functional>

using dialogos::Respuesta;

namespace {

// Adds two lookups to PruebaDeCatalogo: screens opened modelessly, which no test variable holds,
// and the texts of a combo's items.
class CatalogosDeOrganizacion : public PruebaDeCatalogo {
protected:
    // The visible top-level screen with that name, or null.
    static catalogos::PantallaCatalogo* ventana(const char* nombre)
    {
        // Only visible widgets count, so a screen that is closed but not yet deleted is skipped;
        // qobject_cast gives null when the widget with that name is not a PantallaCatalogo.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(nombre) && w->isVisible())
                return qobject_cast<catalogos::PantallaCatalogo*>(w);
        return nullptr;
    }
    // Returns the item texts of the named combo in order, or an empty list when no such combo
    // exists, because the null check ends the loop at once.
    static QStringList entradas(QWidget& p, const char* lista)
    {
        auto* c = p.findChild<QComboBox*>(QString::fromLatin1(lista));
        QStringList e;
        for (int i = 0; c && i < c->count(); ++i)
            e << c->itemText(i);
        return e;
    }
};

// A row that names the catalog key: put in with the stored key bound, taken out again.
struct Uso {
    // When this is empty, alta is run with its single `?` bound to the stored key. Either way baja
    // takes no parameters and must remove the row, so the next use starts from a key that can be
    // deleted again.
    const char* columnaAsunto;  // a matter's column; empty: the statements below
    const char* alta;
    const char* baja;
};

// One screen's case. crea builds a fresh screen each time because the test opens two. tecleada is
// typed into the key box. guardada is the normalized key expected in the table, e.g. "90" becomes
// "090" for areas and "q" becomes " Q" for states. buscada is answered to the search prompt. An
// empty avisoEnUso checks only the "Imposible eliminar" prefix.
struct CasoCatalogo {
    std::function<catalogos::PantallaCatalogo*()> crea;
    const char* tabla;
    const char* columnaClave;
    const char* tecleada;
    const char* guardada;
    const char* buscada;
    std::function<void(QWidget&)> llena;  // the other fields, while adding
    QVector<Uso> usos;
    const char* avisoEnUso;
    const char* titulo;
};

// Each screen stores a short key as its kind says, finds it by search, and
// refuses the delete while any one of the tables that refer to it names it.
TEST_P(CatalogosDeOrganizacion, CadaCatalogoGuardaBuscaYNoBorraLoQueSeUsa)
{
    // The CopiaFuncionario use of the officials' case names folio 99998, which this matter
    // supplies. borraAsunto removes the 99999 matter that asuntoCon creates for each matter-column
    // use.
    AsuntoDePrueba(QStringLiteral("99998")).inserta(conexion());
    const char* borraAsunto = "DELETE FROM DetalleDelAsunto WHERE Folio = '99999'";
    // The apostrophe and accented letters make the store bind or quote the name correctly; the
    // municipalities screen upper-cases it, as checked after the save.
    auto nombre = [](QWidget& p) { escribe(p, "txtFields_1", QStringLiteral("Nueva d'Ávila")); };
    const CasoCatalogo casos[] = {
        {[] { return new catalogos::FrmCatAreas; },
         "Areas",
         "CveArea",
         "90",
         "090",
         "90",
         [nombre](QWidget& p) {
             nombre(p);
             // An area also needs its type, since a save without one is refused.
             elige(p, "Combo1", QStringLiteral("NORMAL"));
         },
         {{"", "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, Activo) VALUES ('099', 'X', ?, 'SI')",
           "DELETE FROM Funcionarios WHERE CveFuncionario = '099'"},
          {"CveArea", "", borraAsunto},
          {"", "INSERT INTO Usuarios (CveUsuario, CveArea, ClaveRol) VALUES ('prueba', ?, 'rol01')",
           "DELETE FROM Usuarios WHERE CveUsuario = 'prueba'"}},
         "Imposible eliminar Area por existir registros almacenados con esta clave en otras tablas",
         "Actualización al Catálogo de Áreas"},
        {[] { return new catalogos::PantallaCatalogo(catalogos::definicionCargos()); },
         "Cargos",
         "CveCargo",
         "7",
         "007",
         "7",
         nombre,
         {{"", "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveCargo, Activo) VALUES ('099', 'X', ?, 'SI')",
           "DELETE FROM Funcionarios WHERE CveFuncionario = '099'"},
          {"CveCargo", "", borraAsunto}},
         "Imposible eliminar Cargo por existir registros almacenados con esta clave en otras tablas",
         "Actualización al catálogo de Cargos"},
        {[] { return new catalogos::PantallaCatalogo(catalogos::definicionDependencias()); },
         "Dependencias",
         "CveDependencia",
         "12",
         "012",
         "12",
         nombre,
         {{"", "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveDependencia, Activo) VALUES ('099', 'X', ?, 'SI')",
           "DELETE FROM Funcionarios WHERE CveFuncionario = '099'"},
          {"CveDependencia", "", borraAsunto}},
         "Imposible eliminar Dependencia por existir registros almacenados con esta clave en otras tablas",
         "Actualización al catálogo de Dependencias"},
        {[] { return new catalogos::PantallaCatalogo(catalogos::definicionEstadosRepublica()); },
         "EstadosRepublica",
         "CveEstadoRepublica",
         "q",
         " Q",
         "q",
         nombre,
         {{"CveEstadoRepublica", "", borraAsunto}},
         "Imposible eliminar Estado por existir asuntos registrados con esta clave",
         "Actualización al catálogo Estados de la República"},
        {[] { return new catalogos::FrmCatFuncionarios; },
         "Funcionarios",
         "CveFuncionario",
         "9",
         "009",
         "9",
         [nombre](QWidget& p) {
             // The officials screen refuses a save while any of its five lists has no entry, so
             // every one is chosen.
             nombre(p);
             elige(p, "Combo1_0", QStringLiteral("Dirección Jurídica - 002"));
             elige(p, "Combo1_1", QStringLiteral("Secretaría General de Gobierno - 002"));
             elige(p, "Combo1_2", QStringLiteral("Subdirector - 003"));
             elige(p, "Combo1_3", QStringLiteral("Hombre - H"));
             elige(p, "Combo1_4", QStringLiteral("SI"));
         },
         {{"", "INSERT INTO CopiaFuncionario (Folio, Anio, CveFuncionario) VALUES ('99998', '2024', ?)",
           "DELETE FROM CopiaFuncionario WHERE Folio = '99998'"},
          {"CveFuncionario", "", borraAsunto}},
         "Imposible eliminar Funcionario por existir registros almacenados con esta clave en otras tablas",
         "Actualización al catálogo de Funcionarios"},
        {[] { return new catalogos::FrmCatMunicipios; },
         "Municipios",
         "CveMunicipio",
         "90",
         "090",
         "90",
         nombre,
         {{"CveMuniInteresado", "", borraAsunto},
          {"CveMuniSuscriptor", "", borraAsunto},
          {"", "INSERT INTO Localidades (CveLocalidad, CveMunicipio, Nombre) VALUES ('0001', ?, 'X')",
           "DELETE FROM Localidades WHERE CveMunicipio = '090'"},
          {"", "INSERT INTO Delegaciones (CveDeleg, Nombre, CveMun) VALUES ('09', 'X', ?)",
           "DELETE FROM Delegaciones WHERE CveDeleg = '09'"}},
         "",
         "Actualización al catálogo de municipios"},
    };
    // For every case: add with the typed key and check the stored name, find it from a second
    // screen, show for each use that the delete is refused and the row stays, then delete once no
    // use remains.
    for (const CasoCatalogo& c : casos) {
        SCOPED_TRACE(c.tabla);
        auto p = carga(std::unique_ptr<catalogos::PantallaCatalogo>(c.crea()));
        EXPECT_EQ(p->windowTitle(), QString::fromUtf8(c.titulo));
        clic(*p, "CmdAgregar");
        escribe(*p, "MaskEdBox1", QString::fromUtf8(c.tecleada));
        c.llena(*p);
        guardaConAviso(*p);
        ASSERT_EQ(ultimoMensaje(), QStringLiteral("Registro añadido"));
        const QString tabla = QString::fromLatin1(c.tabla);
        const QString guardada = QString::fromUtf8(c.guardada);
        // Reused for the name check and both counts, with the key bound, e.g. " FROM Areas WHERE
        // CveArea = ?" with "090".
        const QString donde = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(tabla, QString::fromLatin1(c.columnaClave));
        // The first field of the screen's definition is read as the name column; only Municipios
        // upper-cases it.
        EXPECT_EQ(uno(QStringLiteral("SELECT ") + p->definicion().campos.first().columna + donde, {guardada}),
                  tabla == QLatin1String("Municipios") ? QStringLiteral("NUEVA D'ÁVILA")
                                                       : QStringLiteral("Nueva d'Ávila"));

        // A second screen does the search, so the key is found from the database rather than from
        // the screen that added it.
        auto otra = carga(std::unique_ptr<catalogos::PantallaCatalogo>(c.crea()));
        // The answer is queued before CmdBuscar asks for it; buscada goes in as typed, so "90"
        // must find "090".
        dialogos->respondeEntrada(QString::fromUtf8(c.buscada));
        clic(*otra, "CmdBuscar");
        ASSERT_EQ(otra->claveActual(), guardada);
        EXPECT_EQ(texto(*otra, "MaskEdBox1"), guardada);

        int i = 0;
        for (const Uso& u : c.usos) {
            SCOPED_TRACE(++i);
            // A non-empty column name, tested by its first character, means the use is a matter
            // row with that column set to the key.
            if (*u.columnaAsunto)
                asuntoCon(conexion(), QStringLiteral("99999"), {{QString::fromLatin1(u.columnaAsunto), guardada}});
            else
                conexion().ejecuta(QString::fromUtf8(u.alta), {guardada});
            // One answer for the refused delete, against two below when the delete goes ahead.
            dialogos->responde(Respuesta::Aceptar);
            clic(*otra, "CmdEliminar");
            EXPECT_TRUE(ultimoMensaje().startsWith(QStringLiteral("Imposible eliminar")))
                << ultimoMensaje().toStdString();
            if (*c.avisoEnUso) {
                EXPECT_EQ(ultimoMensaje(), QString::fromUtf8(c.avisoEnUso));
            }
            // The refusal leaves the catalog row in place.
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*)") + donde, {guardada}), QStringLiteral("1"));
            // Undoing the use tests each reference alone and leaves the key free for the final
            // delete.
            conexion().ejecuta(QString::fromUtf8(u.baja));
        }
        dialogos->responde(Respuesta::Aceptar);  // the question
        dialogos->responde(Respuesta::Aceptar);  // "Registro eliminado"
        clic(*otra, "CmdEliminar");
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro eliminado"));
        // With no use left, the row is gone.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*)") + donde, {guardada}), QStringLiteral("0"));
    }
}

TEST(TipoDeArea, SoloSPoNORMALTalCual)
{
    // Only the exact texts pass. Lower case, a trailing blank, a longer word and the empty text
    // all fail.
    const std::pair<const char*, bool> casos[] = {{"SP", true},       {"NORMAL", true},  {"sp", false},
                                                  {"SP ", false},     {"Normal", false}, {"", false},
                                                  {"NORMALES", false}};
    for (const auto& [tipo, valido] : casos)
        EXPECT_EQ(catalogos::esTipoDeArea(QString::fromLatin1(tipo)), valido) << tipo;
}

TEST(ListasDelFuncionario, SeAvisaLaPrimeraSinElegir)
{
    // The chosen keys go in list order: area, dependency, position, gender, active. The message
    // names the first empty one, and an empty string means all are chosen. With {"002", "", "", …}
    // the dependency is reported before the position, and with {} the area comes first.
    EXPECT_EQ(catalogos::listaSinElegir({"002", "002", "003", "H", "SI"}), QString());
    EXPECT_EQ(catalogos::listaSinElegir({"002", "", "", "H", "SI"}),
              QStringLiteral("Elija de la lista la dependencia del funcionario."));
    EXPECT_EQ(catalogos::listaSinElegir({"002", "002", "003", "H", ""}),
              QStringLiteral("Elija de la lista si el funcionario está activo (SI o NO)."));
    EXPECT_EQ(catalogos::listaSinElegir({}), QStringLiteral("Elija de la lista el área del funcionario."));
}

// The type is chosen anew for every area, from "SP" and "NORMAL" only.
TEST_P(CatalogosDeOrganizacion, ElTipoDeAreaSeEligeDeLaLista)
{
    auto p = carga(std::make_unique<catalogos::FrmCatAreas>());
    // The first area in the test data has key 001 and type SP, which the combo shows.
    ASSERT_EQ(p->claveActual(), QStringLiteral("001"));
    EXPECT_EQ(texto(*p, "Combo1"), QStringLiteral("SP"));
    EXPECT_EQ(entradas(*p, "Combo1"), QStringList({"SP", "NORMAL"}));
    // Not editable, so no text other than the two entries can be set.
    EXPECT_FALSE(p->findChild<QComboBox*>(QStringLiteral("Combo1"))->isEditable());
    clic(*p, "CmdAgregar");
    EXPECT_EQ(texto(*p, "Combo1"), QString());  // not carried over from the private office
    escribe(*p, "MaskEdBox1", QStringLiteral("40"));
    escribe(*p, "txtFields_1", QStringLiteral("Archivo"));
    // The answer is for the warning about the missing type.
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(), catalogos::kAvisoTipoDeArea);
    // The refused save keeps the screen editing with the typed name, and writes no row.
    EXPECT_EQ(p->estado(), catalogos::Estado::Edicion);
    EXPECT_EQ(texto(*p, "txtFields_1"), QStringLiteral("Archivo"));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Areas WHERE CveArea = '040'")), 0);
    elige(*p, "Combo1", QStringLiteral("SP"));
    guardaConAviso(*p);
    EXPECT_EQ(uno(QStringLiteral("SELECT TipoArea FROM Areas WHERE CveArea = '040'")), QStringLiteral("SP"));
    // Cancel after Add brings the row and its type back.
    clic(*p, "CmdCorregir");
    elige(*p, "Combo1", QStringLiteral("NORMAL"));
    // CmdCancelar restores SP from the stored row, discarding NORMAL chosen while correcting.
    clic(*p, "CmdCancelar");
    EXPECT_EQ(texto(*p, "Combo1"), QStringLiteral("SP"));
}

// A key that exists empties the key, the three boxes and the type; an
// address and a telephone left empty are stored as empty texts.
TEST_P(CatalogosDeOrganizacion, UnaClaveRepetidaVaciaElAreaConSuTipo)
{
    auto p = carga(std::make_unique<catalogos::FrmCatAreas>());
    ASSERT_EQ(p->claveActual(), QStringLiteral("001"));
    clic(*p, "CmdAgregar");
    // "1" normalizes to "001", the first area, so this save hits an existing key.
    escribe(*p, "MaskEdBox1", QStringLiteral("1"));
    escribe(*p, "txtFields_1", QStringLiteral("Archivo"));
    escribe(*p, "txtFields_2", QStringLiteral("Hidalgo 12"));
    escribe(*p, "txtFields_3", QStringLiteral("555 1234"));
    elige(*p, "Combo1", QStringLiteral("NORMAL"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Clave existente en el catálogo, modifique los datos y vuelva a intentar..."));
    EXPECT_EQ(p->estado(), catalogos::Estado::Edicion);
    // The key box goes back to its mask's three blank positions rather than to an empty text.
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("   "));
    for (const char* campo : {"txtFields_1", "txtFields_2", "txtFields_3", "Combo1"})
        EXPECT_EQ(texto(*p, campo), QString()) << campo;

    escribe(*p, "MaskEdBox1", QStringLiteral("41"));
    escribe(*p, "txtFields_1", QStringLiteral("Archivo"));
    elige(*p, "Combo1", QStringLiteral("NORMAL"));
    guardaConAviso(*p);
    // A NULL would not match `= ''`, so this row counts only if both fields were stored as empty
    // texts.
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Areas WHERE CveArea = '041' AND Domicilio = '' AND Telefono = ''")),
              1);
}

// An official is stored with the keys of the four entries chosen, shown again
// with them, and refused while a list has no entry.
TEST_P(CatalogosDeOrganizacion, UnFuncionarioSeGuardaConSusClavesYSeEncuentra)
{
    auto p = carga(std::make_unique<catalogos::FrmCatFuncionarios>());
    // Entries show as "name - key"; the stored key is the part after the dash.
    EXPECT_EQ(entradas(*p, "Combo1_3"), QStringList({"Hombre - H", "Mujer - M", "Sin género - S"}));
    clic(*p, "CmdAgregar");
    escribe(*p, "MaskEdBox1", QStringLiteral("31"));
    escribe(*p, "txtFields_1", QStringLiteral("Lic. Eva Ríos"));
    escribe(*p, "txtFields_2", QStringLiteral("erios@ejemplo.org"));
    elige(*p, "Combo1_0", QStringLiteral("Dirección Jurídica - 002"));
    // The dependency list is cleared first so that the typed text alone decides what is chosen.
    elige(*p, "Combo1_1", QString());
    // Typing a text that no entry begins with chooses nothing.
    QTest::keyClicks(p->findChild<QComboBox*>(QStringLiteral("Combo1_1")), QStringLiteral("zzz"));
    EXPECT_EQ(texto(*p, "Combo1_1"), QString());
    // The answer is for the warning about the unchosen dependency.
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Elija de la lista la dependencia del funcionario."));
    EXPECT_EQ(p->estado(), catalogos::Estado::Edicion);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Funcionarios WHERE CveFuncionario = '031'")), 0);

    elige(*p, "Combo1_1", QStringLiteral("Secretaría de Desarrollo Social - 003"));
    elige(*p, "Combo1_2", QStringLiteral("Jefe de Departamento - 004"));
    elige(*p, "Combo1_3", QStringLiteral("Mujer - M"));
    elige(*p, "Combo1_4", QStringLiteral("NO"));
    guardaConAviso(*p);
    // Each list stores the key of its entry, e.g. "Mujer - M" gives M and "Jefe de Departamento -
    // 004" gives 004.
    db::Recordset rs = conexion().consulta(
        QStringLiteral("SELECT CveArea, CveDependencia, CveCargo, CveGenero, Correo, Activo FROM Funcionarios "
                       "WHERE CveFuncionario = ?"),
        {"031"});
    ASSERT_FALSE(rs.vacio());
    EXPECT_EQ(QStringList({rs.texto("CveArea"), rs.texto("CveDependencia"), rs.texto("CveCargo"), rs.texto("CveGenero"),
                           rs.texto("Correo"), rs.texto("Activo")}),
              QStringList({"002", "003", "004", "M", "erios@ejemplo.org", "NO"}));

    // Found again twice: the lists show its entries and do not grow.
    auto otra = carga(std::make_unique<catalogos::FrmCatFuncionarios>());
    // Taken before the searches, so growth from refilling the lists on each search would show.
    const QStringList areas = entradas(*otra, "Combo1_0");
    for (int vez = 0; vez < 2; ++vez) {
        dialogos->respondeEntrada(QStringLiteral("31"));
        clic(*otra, "CmdBuscar");
    }
    EXPECT_EQ(texto(*otra, "Combo1_0"), QStringLiteral("Dirección Jurídica - 002"));
    EXPECT_EQ(texto(*otra, "Combo1_1"), QStringLiteral("Secretaría de Desarrollo Social - 003"));
    EXPECT_EQ(texto(*otra, "Combo1_2"), QStringLiteral("Jefe de Departamento - 004"));
    EXPECT_EQ(texto(*otra, "Combo1_3"), QStringLiteral("Mujer - M"));
    EXPECT_EQ(texto(*otra, "Combo1_4"), QStringLiteral("NO"));
    EXPECT_EQ(entradas(*otra, "Combo1_0"), areas);

    // The grid: each reference as key and name.
    clic(*otra, "CmdConsultaTodo");
    // The grid pairs each reference key with its name column, as the titles and the row of 031
    // check.
    auto* rejilla = otra->findChild<QTableView*>(QStringLiteral("DGTodoElCatalogo"));
    auto* modelo = rejilla->model();
    QStringList titulos;
    for (int c = 0; c < modelo->columnCount(); ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Clave", "Nombre", "Clave_Área", "Área", "Clave_Dep", "Dependencia", "Clave_Cargo",
                                    "Cargo", "Clave_Género", "Género", "Correo", "Activo"}));
    QStringList fila;
    // Only the row whose key column is 031 is collected, whatever the grid's order.
    for (int r = 0; r < modelo->rowCount(); ++r)
        if (modelo->index(r, 0).data().toString() == QLatin1String("031"))
            for (int c = 0; c < modelo->columnCount(); ++c)
                fila << modelo->index(r, c).data().toString();
    EXPECT_EQ(fila, QStringList({"031", "Lic. Eva Ríos", "002", "Dirección Jurídica", "003",
                                 "Secretaría de Desarrollo Social", "004", "Jefe de Departamento", "M", "Mujer",
                                 "erios@ejemplo.org", "NO"}));
}

// An official whose position has no row shows, with that list empty.
TEST_P(CatalogosDeOrganizacion, UnFuncionarioSinSuCargoSigueVisible)
{
    // CveCargo is left out, so the official has no position to look up.
    conexion().ejecuta(QStringLiteral("INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, "
                                      "CveGenero, Correo, Activo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {"040", "Ing. Luis Mora", "003", "002", "H", "", "SI"});
    auto p = carga(std::make_unique<catalogos::FrmCatFuncionarios>());
    dialogos->respondeEntrada(QStringLiteral("40"));
    clic(*p, "CmdBuscar");
    ASSERT_EQ(p->claveActual(), QStringLiteral("040"));
    EXPECT_EQ(texto(*p, "txtFields_1"), QStringLiteral("Ing. Luis Mora"));
    EXPECT_EQ(texto(*p, "Combo1_0"), QStringLiteral("Dirección Administrativa - 003"));
    // The missing position leaves its list with no entry, while the found area still shows.
    EXPECT_EQ(texto(*p, "Combo1_2"), QString());
}

// "Localidad" hands the stored municipality over; localities are stored
// under it, a repeated key only within one municipality is refused, and
// closing the municipalities closes the localities.
TEST_P(CatalogosDeOrganizacion, LasLocalidadesSeGuardanBajoElMunicipioGuardado)
{
    auto municipios = carga(std::make_unique<catalogos::FrmCatMunicipios>());
    // The button starts enabled and is disabled while adding, so localities cannot be opened under
    // a key that is not yet stored.
    auto* localidad = municipios->findChild<QPushButton*>(QStringLiteral("CmdLocalidad"));
    ASSERT_NE(localidad, nullptr);
    EXPECT_EQ(localidad->text(), QStringLiteral("Localidad"));
    EXPECT_TRUE(localidad->isEnabled());
    clic(*municipios, "CmdAgregar");
    EXPECT_FALSE(localidad->isEnabled());
    escribe(*municipios, "MaskEdBox1", QStringLiteral("7"));
    escribe(*municipios, "txtFields_1", QStringLiteral("san josé de la peña"));
    // Typed text is upper-cased as it is entered, before any save.
    EXPECT_EQ(texto(*municipios, "txtFields_1"), QStringLiteral("SAN JOSÉ DE LA PEÑA"));
    guardaConAviso(*municipios);
    EXPECT_EQ(uno(QStringLiteral("SELECT Nombre FROM Municipios WHERE CveMunicipio = '007'")),
              QStringLiteral("SAN JOSÉ DE LA PEÑA"));

    clic(*municipios, "CmdLocalidad");
    // The stored, normalized key, "7" padded to "007", is what the localities screen receives.
    EXPECT_EQ(Generales::sesion().ClavePadre, QStringLiteral("007"));
    // QPointer becomes null if the screen is deleted, which the closing check below relies on.
    QPointer<catalogos::PantallaCatalogo> hija = ventana("FrmCatLocalidades");
    ASSERT_NE(hija, nullptr);
    // The localities screen is modeless: the municipalities stay visible and usable.
    EXPECT_TRUE(municipios->isVisible());
    EXPECT_EQ(hija->windowTitle(), QStringLiteral("Actualización al catálogo de localidades"));
    EXPECT_EQ(texto(*hija, "txtFields_2"), QStringLiteral("007"));
    // The municipality is shown but cannot be changed in the localities screen.
    EXPECT_FALSE(habilitado(*hija, "txtFields_2"));
    // Of the nine button states, only two are enabled when the localities screen opens.
    EXPECT_EQ(botones(*hija), (catalogos::Botones{false, false, false, false, false, true, false, false, true}));

    // Keys "1" and "2" are stored padded, as "0001" and "0002".
    for (const char* clave : {"1", "2"}) {
        clic(*hija, "CmdAgregar");
        escribe(*hija, "MaskEdBox1", QString::fromLatin1(clave));
        escribe(*hija, "txtFields_1", QStringLiteral("el llano ") + QString::fromLatin1(clave));
        guardaConAviso(*hija);
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro añadido"));
    }
    EXPECT_EQ(
        uno(QStringLiteral("SELECT Nombre FROM Localidades WHERE CveMunicipio = '007' AND CveLocalidad = '0001'")),
        QStringLiteral("EL LLANO 1"));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Localidades WHERE CveMunicipio = '007'")), 2);
    // "0001" stands under other municipalities too; only this one's repeat is refused.
    clic(*hija, "CmdAgregar");
    // "0001" is the same stored key as "1" already under 007.
    escribe(*hija, "MaskEdBox1", QStringLiteral("0001"));
    escribe(*hija, "txtFields_1", QStringLiteral("otra"));
    guardaConAviso(*hija);
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Clave existente en el catálogo, modifique los datos y vuelva a intentar..."));
    EXPECT_EQ(hija->estado(), catalogos::Estado::Edicion);
    // The refusal leaves the six rows with key 0001 across all municipalities unchanged, one of
    // them under 007.
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Localidades WHERE CveLocalidad = '0001'")), 6);

    // The grid lists this municipality's localities only.
    clic(*hija, "CmdCancelar");
    clic(*hija, "CmdConsultaTodo");
    // Two rows: only the localities stored under 007.
    EXPECT_EQ(hija->findChild<QTableView*>(QStringLiteral("DGTodoElCatalogo"))->model()->rowCount(), 2);

    // Closed with its parent, even in the middle of an addition.
    clic(*hija, "CmdCierraGrid");
    // An addition is left open to show that closing the parent does not wait for it.
    clic(*hija, "CmdAgregar");
    clic(*municipios, "CmdCerrar");
    // Runs pending deleteLater calls, so a deleted screen leaves the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(hija.isNull() || !hija->isVisible());
    EXPECT_FALSE(municipios->isVisible());
}

// A locality is in use only with its municipality, as the interested party's
// or the signer's; nothing is stored under a municipality that is gone.
TEST_P(CatalogosDeOrganizacion, LaLocalidadSeProtegeEnSuMunicipioYNecesitaSuMunicipio)
{
    // The starter matter: interested party in 001/0002, signer in 002/0001.
    AsuntoDePrueba().inserta(conexion());
    // Each case gives a municipality, the locality typed to search and whether the delete should
    // succeed. The same 0002 is protected under 001 but free under 003, so the check uses the
    // pair.
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"001", "2", false}, {"002", "1", false}, {"003", "2", true}};
    for (const auto& [municipio, clave, libre] : casos) {
        SCOPED_TRACE(municipio);
        // abre opens the localities screen with that municipality as its parent key.
        auto p = abre(catalogos::definicionLocalidades(), QString::fromLatin1(municipio));
        dialogos->respondeEntrada(QString::fromLatin1(clave));
        clic(*p, "CmdBuscar");
        // A refusal raises one message; a delete that goes ahead needs a second answer for its
        // confirmation.
        dialogos->responde(Respuesta::Aceptar);
        if (libre)
            dialogos->responde(Respuesta::Aceptar);
        clic(*p, "CmdEliminar");
        EXPECT_EQ(ultimoMensaje(),
                  libre
                      ? QStringLiteral("Registro eliminado")
                      : QStringLiteral("Imposible eliminar Localidad por existir asuntos registrados con esta clave"));
    }
    // Only 003's 0002 was deleted, leaving four rows with that key.
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Localidades WHERE CveLocalidad = '0002'")), 4);

    // No municipality 999 exists, so the save below must be refused without writing.
    auto p = abre(catalogos::definicionLocalidades(), QStringLiteral("999"));
    clic(*p, "CmdAgregar");
    escribe(*p, "MaskEdBox1", QStringLiteral("1"));
    escribe(*p, "txtFields_1", QStringLiteral("huérfana"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("El municipio ya no existe en el catálogo: no se puede guardar la localidad."));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Localidades WHERE CveMunicipio = '999'")), 0);
}

// The name is upper-cased as typed; pasted text keeps its case.
TEST_P(CatalogosDeOrganizacion, ElNombreDelMunicipioSeEscribeEnMayusculasPeroNoLoPegado)
{
    auto p = carga(std::make_unique<catalogos::FrmCatMunicipios>());
    clic(*p, "CmdAgregar");
    escribe(*p, "MaskEdBox1", QStringLiteral("8"));
    // The trailing blank is kept, so the pasted text follows after a space.
    escribe(*p, "txtFields_1", QStringLiteral("ñuu "));
    QApplication::clipboard()->setText(QStringLiteral("Villa Nueva"));
    // Ctrl+V pastes "Villa Nueva" keeping its case, giving "ÑUU Villa Nueva".
    QTest::keyClick(p->findChild<QLineEdit*>(QStringLiteral("txtFields_1")), Qt::Key_V, Qt::ControlModifier);
    guardaConAviso(*p);
    EXPECT_EQ(uno(QStringLiteral("SELECT Nombre FROM Municipios WHERE CveMunicipio = '008'")),
              QStringLiteral("ÑUU Villa Nueva"));
}

// The main window opens each screen from its item; only the municipalities modeless.
TEST_P(CatalogosDeOrganizacion, CadaPantallaSeAbreDesdeSuMenu)
{
    iniciaSesion(QStringLiteral("admin"), QStringLiteral("012"), QStringLiteral("rol01"));
    const std::pair<const char*, const char*> modales[] = {{"MnuAreas", "FrmCatAreas"},
                                                           {"MnuCargosFun", "frmCatCargos"},
                                                           {"MnuDependencias", "FrmCatDependencias"},
                                                           {"MnuEstadosRep", "FrmCatEstadosRepublica"},
                                                           {"MnuFuncionarios", "FrmCatFuncionarios"}};
    for (const auto& [item, nombre] : modales) {
        SCOPED_TRACE(item);
        QString abierta;
        // The callback takes each modal screen as it runs, records its object name and rejects it,
        // so pantallas::abre returns.
        dialogos->respondePantalla([&abierta](QDialog& d) {
            abierta = d.objectName();
            d.reject();
        });
        pantallas::abre(QString::fromLatin1(item), nullptr);
        // The menu item decides the screen, including the lower-case "frmCatCargos".
        EXPECT_EQ(abierta, QString::fromLatin1(nombre));
    }
    // The municipalities open modeless, so the call returns with the screen still visible.
    pantallas::abre(QStringLiteral("MnuMuniLoca"), nullptr);
    QPointer<catalogos::PantallaCatalogo> municipios = ventana("FrmCatMunicipios");
    ASSERT_NE(municipios, nullptr);
    // A second open from the menu does not add another visible copy.
    pantallas::abre(QStringLiteral("MnuMuniLoca"), nullptr);
    int abiertas = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        abiertas += w->objectName() == QLatin1String("FrmCatMunicipios") && w->isVisible();
    EXPECT_EQ(abiertas, 1);
    clic(*municipios, "CmdCerrar");
    // Deferred deletions run now, so a screen deleted on close leaves the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(municipios.isNull());
}

// Registers this fixture's TEST_P cases through INSTANCIA_EN_MOTORES.
INSTANCIA_EN_MOTORES(CatalogosDeOrganizacion);

}  // namespace
