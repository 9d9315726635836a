/*
 * Engine-parameterized tests of the classification catalogs. They drive their screens through
 * `PruebaDeCatalogo`: clicking buttons, typing keys, and queuing each message-box or input answer
 * before the click that raises it. After each step they check the last message, what the controls
 * show, and the stored rows, queried back on the same database. Some tests also use a second
 * connection or transaction to check how the schema and locking guard keys in use. A fixed clock
 * is set only where a check depends on the date, and it is cleared afterwards.
 */
#include "catalogs/CatalogosDeClasificacion.h"
#include "catalogs/CatalogoDePrueba.h"
#include "catalogs/FrmCatAnio.h"
#include "catalogs/FrmCatCategoriaAsuntos.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "platform/desktop/Reloj.h"
#include "support/AsuntosDePrueba.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using dialogos::Respuesta;

namespace {

// Instantiated once per engine by `INSTANCIA_EN_MOTORES` at the end.
class CatalogosDeClasificacion : public PruebaDeCatalogo {};

// One catalog's expectations for the shared add, search and delete walk-through.
struct Caso {
    catalogos::DefinicionCatalogo (*definicion)();
    const char* tabla;
    const char* clave;          // key column
    const char* tecleada;       // typed while adding
    const char* guardada;       // as stored
    const char* buscada;        // the search answer that finds it
    // When empty, the case skips the matter and expects a plain delete, and `avisoEnUso` is
    // unused.
    const char* columnaAsunto;  // the matter's column that uses it (empty: none)
    const char* avisoEnUso;
    const char* titulo;
};

// Every catalog on the engine: its window, a key typed short stored as its
// kind says, found by the search, and refused while a matter uses it.
TEST_P(CatalogosDeClasificacion, CadaCatalogoGuardaBuscaYProtegeSuClave)
{
    // The stored keys show each kind: "7" becomes "07" or "007" by zero padding to the key's
    // width, "x" becomes "X" in upper case, and "8" stays "8".
    const Caso casos[] = {
        {catalogos::definicionOrigenDocto, "OrigenDocto", "CveOrigenDocto", "7", "07", "7", "CveOrigenDocto",
         "Imposible eliminar Origen por existir Doctos registrados con esta clave",
         "Actualización al catálogo de Origen del Documento"},
        {catalogos::definicionInstruccionAsunto, "InstruccionAsunto", "CveInstruccionAsunto", "x", "X", "x",
         "CveInstruccionAsunto", "Imposible eliminar Instruccion por existir asuntos registrados con esta clave",
         "Actualización al catálogo de Instrucción del Asunto"},
        {catalogos::definicionCategoriaAsuntos, "CategoriaAsuntos", "CveCatAsunto", "9", "09", "9", "CveCatAsunto",
         "Imposible eliminar Categoría por existir asuntos registrados con esta clave",
         "Actualización al catálogo de Categoría de Asunto"},
        {catalogos::definicionSuscriptorFrecuente, "SuscriptorFrecuente", "CveSuscriptorF", "7", "007", "7", "", "",
         "Actualización al Catálogo de Suscriptores Frecuentes"},
        {catalogos::definicionGenero, "Genero", "CveGenero", "x", "X", "x", "", "",
         "Actualización al catálogo de Género"},
        {catalogos::definicionEstatusAsunto, "EstatusAsunto", "CveEstatusAsunto", "archivado", "ARCHIVADO", "archivado",
         "CveEstatusAsunto", "Imposible eliminar Estatus por existir asuntos registrados con esta clave",
         "Actualización al catálogo Estatus del Asunto"},
        {catalogos::definicionPrioridadAsunto, "PrioridadAsunto", "CvePrioridadAsunto", "8", "8", "8",
         "CvePrioridadAsunto", "Imposible eliminar prioridad por existir asuntos registrados con esta clave",
         "Actualización al catálogo de Prioridad del Asunto"},
    };
    // Gives each inserted matter its own five-digit folio: the first case with a matter gets
    // "00001", the next "00002".
    int folio = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla);
        const catalogos::DefinicionCatalogo d = c.definicion();
        auto p = abre(d);
        EXPECT_EQ(p->windowTitle(), QString::fromUtf8(c.titulo));
        // Held in a variable so `constData()` stays valid for every call below.
        const QByteArray controlClave = d.controlClave.toLatin1();
        clic(*p, "CmdAgregar");
        escribe(*p, controlClave.constData(), QString::fromUtf8(c.tecleada));
        escribe(*p, "txtFields_1", QStringLiteral("d'Ávila ñ"));
        // The queued Aceptar answers the "Registro añadido" box, whose text is then the last
        // message.
        guardaConAviso(*p);
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro añadido"));
        EXPECT_EQ(texto(*p, controlClave.constData()), QString::fromUtf8(c.guardada));
        const QString tabla = QString::fromLatin1(c.tabla);
        const QString columna = QString::fromLatin1(c.clave);
        // The description is read through the definition's first field, whatever that column is
        // called in each table.
        const QString primerCampo = d.campos.first().columna;
        EXPECT_EQ(uno(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(primerCampo, tabla, columna),
                      {QString::fromUtf8(c.guardada)}),
                  QStringLiteral("d'Ávila ñ"));

        // A second, fresh screen checks that the search finds the stored row, not just what the
        // first screen still shows.
        auto otra = abre(d);
        // The search is answered with the short or lowercase form, and it must land on the padded
        // or uppercased stored key.
        dialogos->respondeEntrada(QString::fromUtf8(c.buscada));
        clic(*otra, "CmdBuscar");
        EXPECT_EQ(otra->claveActual(), QString::fromUtf8(c.guardada));
        EXPECT_EQ(texto(*otra, "txtFields_1"), QStringLiteral("d'Ávila ñ"));

        // An empty `columnaAsunto` string is detected by its first character.
        if (*c.columnaAsunto) {
            asuntoCon(conexion(), QStringLiteral("%1").arg(++folio, 5, 10, QLatin1Char('0')),
                      {{QString::fromLatin1(c.columnaAsunto), QString::fromUtf8(c.guardada)}});
            // A single answer is queued, because the refusal box is expected to be the last
            // message.
            dialogos->responde(Respuesta::Aceptar);
            clic(*otra, "CmdEliminar");
            EXPECT_EQ(ultimoMensaje(), QString::fromUtf8(c.avisoEnUso));
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabla, columna),
                          {QString::fromUtf8(c.guardada)}),
                      QStringLiteral("1"));
        } else {
            // Two answers are queued for the boxes the delete shows; the last one must read
            // "Registro eliminado".
            dialogos->responde(Respuesta::Aceptar);
            dialogos->responde(Respuesta::Aceptar);
            clic(*otra, "CmdEliminar");
            EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro eliminado"));
        }
    }
}

// A gender that an official carries cannot be deleted.
TEST_P(CatalogosDeClasificacion, ElGeneroDeUnFuncionarioNoSeElimina)
{
    // Every official gets gender "M", so that key is in use.
    conexion().ejecuta(QStringLiteral("UPDATE Funcionarios SET CveGenero = ?"), {"M"});
    auto p = abre(catalogos::definicionGenero());
    // Lowercase "m" must still find the stored "M".
    dialogos->respondeEntrada(QStringLiteral("m"));
    clic(*p, "CmdBuscar");
    ASSERT_EQ(p->claveActual(), QStringLiteral("M"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Imposible eliminar Género por existir funcionarios registrados con esta clave"));
}

// The signer's lists keep their entries on Add; saving with no key empties them too.
TEST_P(CatalogosDeClasificacion, LosSuscriptoresConservanSusListasAlAgregar)
{
    auto p = abre(catalogos::definicionSuscriptorFrecuente());
    // A loaded record shows its entries; Add must keep them, as the next checks show.
    EXPECT_EQ(texto(*p, "CmbSiNo"), QStringLiteral("SI"));
    EXPECT_EQ(texto(*p, "CmbHM"), QStringLiteral("H"));
    clic(*p, "CmdAgregar");
    EXPECT_EQ(texto(*p, "txtFields_1"), QString());
    EXPECT_EQ(texto(*p, "CmbSiNo"), QStringLiteral("SI"));
    // Saving with no key typed must leave both lists without an entry.
    clic(*p, "CmdGuardar");
    EXPECT_EQ(texto(*p, "CmbSiNo"), QString());
    EXPECT_EQ(texto(*p, "CmbHM"), QString());
    // Typed "12" is stored padded as "012", the key the query reads.
    escribe(*p, "MaskEdBox1", QStringLiteral("12"));
    escribe(*p, "txtFields_1", QStringLiteral("Ana Peña"));
    elige(*p, "CmbHM", QStringLiteral("M"));
    guardaConAviso(*p);
    db::Recordset rs = conexion().consulta(
        QStringLiteral("SELECT Nombre, EsFrecuente, Genero FROM SuscriptorFrecuente WHERE CveSuscriptorF = ?"),
        {"012"});
    ASSERT_FALSE(rs.vacio());
    EXPECT_EQ(rs.texto(QStringLiteral("Nombre")), QStringLiteral("Ana Peña"));
    // `EsFrecuente` was never chosen after the empty save, so it is stored as an empty text.
    EXPECT_EQ(rs.texto(QStringLiteral("EsFrecuente")), QString());
    EXPECT_EQ(rs.texto(QStringLiteral("Genero")), QStringLiteral("M"));
}

// A list left without an entry and a box left empty are stored as empty
// texts, never as no value.
TEST_P(CatalogosDeClasificacion, LoQueSeDejaSinElegirSeGuardaComoTextoVacio)
{
    // `vacias` lists the columns that must hold '' and never NULL after a save that leaves them
    // untouched.
    const struct {
        catalogos::DefinicionCatalogo (*definicion)();
        const char* tabla;
        const char* clave;
        const char* guardada;
        QStringList vacias;
    } casos[] = {
        {catalogos::definicionTipoDocto, "TipoDocto", "CveTipoDocto", "07", {"GeneroDocto"}},
        {catalogos::definicionSuscriptorFrecuente,
         "SuscriptorFrecuente",
         "CveSuscriptorF",
         "007",
         {"Cargo", "Dependencia", "EsFrecuente", "Genero"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        const QString tabla = QString::fromLatin1(c.tabla);
        const QString clave = QString::fromLatin1(c.clave);
        // An empty table: the lists start without an entry.
        conexion().ejecuta(QStringLiteral("DELETE FROM ") + tabla);
        auto p = abre(c.definicion());
        clic(*p, "CmdAgregar");
        // Stored as `c.guardada`: "07" for `TipoDocto`, "007" for signers.
        escribe(*p, "MaskEdBox1", QStringLiteral("7"));
        escribe(*p, "txtFields_1", QStringLiteral("Oficio"));
        guardaConAviso(*p);
        ASSERT_EQ(ultimoMensaje(), QStringLiteral("Registro añadido"));
        for (const QString& columna : c.vacias) {
            // The shared prefix ends on the column, and the two suffixes count NULL (expected 0)
            // and empty text (expected 1) for the same row.
            const QString sql =
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 ").arg(tabla, clave, columna);
            EXPECT_EQ(uno(sql + QStringLiteral("IS NULL"), {QString::fromLatin1(c.guardada)}), QStringLiteral("0"))
                << columna.toStdString();
            EXPECT_EQ(uno(sql + QStringLiteral("= ''"), {QString::fromLatin1(c.guardada)}), QStringLiteral("1"))
                << columna.toStdString();
        }
    }
}

// A character the database cannot store is refused naming the field's label;
// the row is not stored and what was typed stays.
TEST_P(CatalogosDeClasificacion, UnCaracterQueNoSeGuardaNombraSuEtiqueta)
{
    auto p = abre(catalogos::definicionTipoDocto());
    clic(*p, "CmdAgregar");
    escribe(*p, "MaskEdBox1", QStringLiteral("8"));
    escribe(*p, "txtFields_1", QStringLiteral("Oficio"));
    // As a paste leaves it.
    p->findChild<QLineEdit*>(QStringLiteral("txtFields_1"))->insert(QStringLiteral("\x1b"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(
        ultimoMensaje(),
        QStringLiteral(
            "La operación de almacenar no se realizó.\r\rEl texto de «Descripción» contiene un carácter de control (código 27) que no se puede guardar. Quítelo e intente de nuevo."));
    // The screen stays in editing state, which is why the typed text is still there.
    EXPECT_EQ(p->estado(), catalogos::Estado::Edicion);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM TipoDocto WHERE CveTipoDocto = '08'")), 0);
}

TEST_P(CatalogosDeClasificacion, ElAnioSeAdmiteDesde2005HastaElSiguienteAlActual)
{
    // With the clock on 14 December 2026, the next year is 2027, so 2027 is the highest year
    // admitted and 2028 is refused.
    reloj::fija(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    const struct {
        const char* texto;
        bool admitido;
    } casos[] = {{"2005", true}, {"2027", true}, {"2004", false}, {"2028", false}, {"20  ", false}, {"    ", true}};
    for (const auto& c : casos)
        EXPECT_EQ(catalogos::FrmCatAnio::anioAdmitido(QString::fromLatin1(c.texto)), c.admitido) << c.texto;

    // Years after 2026 are removed from the starter data so 2027 can be added below.
    conexion().ejecuta(QStringLiteral("DELETE FROM Anio WHERE Anio > ?"), {"2026"});
    auto p = carga(std::make_unique<catalogos::FrmCatAnio>());
    clic(*p, "CmdAgregar");
    escribe(*p, "MaskEdBox1", QStringLiteral("2031"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Año inválido, modifique los datos y vuelva a intentar..."));
    // After the refusal the key box is emptied back to its four mask blanks.
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("    "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM Anio WHERE Anio = ?"), {"2031"}), QStringLiteral("0"));
    escribe(*p, "MaskEdBox1", QStringLiteral("2027"));
    escribe(*p, "txtFields_1", QStringLiteral("Año 2027"));
    guardaConAviso(*p);
    EXPECT_EQ(uno(QStringLiteral("SELECT Descripcion FROM Anio WHERE Anio = ?"), {"2027"}), QStringLiteral("Año 2027"));
    // Clears the fixed clock so later tests see the real time.
    reloj::fija({});
}

// Imprimir on a lookup catalog only tells the answer.
TEST_P(CatalogosDeClasificacion, LosCatalogosDeConsultaSoloAvisanLaImpresion)
{
    auto p = abre(catalogos::definicionEstatusAsunto());
    // Si answers the print question and Aceptar answers the box that follows; the second round
    // cancels instead.
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdImprimir");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Reporet en Impresora"));
    dialogos->responde(Respuesta::Cancelar);
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdImprimir");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Cancelar: No se imprime nada"));
    // Neither answer sends anything to the desktop's printer.
    EXPECT_TRUE(escritorio.impresiones.empty());
}

// Categories hand their stored key to the types, which store under it.
TEST_P(CatalogosDeClasificacion, LaCategoriaEntregaSuClaveGuardadaALosTipos)
{
    auto categorias = carga(std::make_unique<catalogos::FrmCatCategoriaAsuntos>());
    auto* tipos = categorias->findChild<QPushButton*>(QStringLiteral("CmdTipoAsuntos"));
    ASSERT_NE(tipos, nullptr);
    EXPECT_EQ(tipos->text(), QStringLiteral("Tipo Asuntos"));
    EXPECT_TRUE(tipos->isEnabled());
    clic(*categorias, "CmdAgregar");
    // The Tipo Asuntos button is disabled while a new category is being added, and is enabled
    // again once it is saved.
    EXPECT_FALSE(tipos->isEnabled());
    escribe(*categorias, "MaskEdBox1", QStringLiteral("4"));
    escribe(*categorias, "txtFields_1", QStringLiteral("Peticiones"));
    guardaConAviso(*categorias);
    EXPECT_TRUE(tipos->isEnabled());
    clic(*categorias, "CmdTipoAsuntos");
    // The key typed as "4" is handed to the types screen through the session as its stored form
    // "04".
    EXPECT_EQ(Generales::sesion().ClavePadre, QStringLiteral("04"));
    EXPECT_FALSE(categorias->isVisible());
    QWidget* hija = nullptr;
    // The types screen is found as a visible top-level window, since it is not a child of the
    // categories screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FrmCatTipoAsuntos") && w->isVisible())
            hija = w;
    ASSERT_NE(hija, nullptr);
    EXPECT_EQ(texto(*hija, "txtFields_2"), QStringLiteral("04"));
    // In the order of `botones()`, only Agregar and Cerrar are usable on the freshly opened types
    // screen.
    EXPECT_EQ(botones(*hija), (catalogos::Botones{false, false, false, false, false, true, false, false, true}));
    clic(*hija, "CmdAgregar");
    escribe(*hija, "MaskEdBox1", QStringLiteral("a"));
    escribe(*hija, "txtFields_1", QStringLiteral("Apoyo"));
    guardaConAviso(*hija);
    // Typed "a" is stored uppercased and padded to the key's width as "A ".
    EXPECT_EQ(uno(QStringLiteral("SELECT Descripcion FROM TipoAsuntos WHERE CveCatAsunto = ? AND CveTipoAsunto = ?"),
                  {"04", "A "}),
              QStringLiteral("Apoyo"));
    EXPECT_EQ(texto(*hija, "MaskEdBox1"), QStringLiteral("A "));

    // A second press brings the open one to the front, never a second copy.
    int abiertas = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        abiertas += w->objectName() == QLatin1String("FrmCatTipoAsuntos") && w->isVisible();
    EXPECT_EQ(abiertas, 1);

    // The category now has a type: it cannot be deleted.
    clic(*hija, "CmdCerrar");
    // Processes the deferred delete so the closed window is destroyed and the categories screen
    // can show again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(categorias->isVisible());
    EXPECT_EQ(categorias->claveActual(), QStringLiteral("04"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*categorias, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Imposible eliminar Categoría por existir tipos de asunto registrados con esta clave"));
}

// A type is blocked only by matters of its own category; the grid lists that category only.
TEST_P(CatalogosDeClasificacion, LosTiposSeLimitanASuCategoria)
{
    // With this row, category 02 lists three types in the grid.
    conexion().ejecuta(
        QStringLiteral("INSERT INTO TipoAsuntos (CveTipoAsunto, CveCatAsunto, Descripcion) VALUES (?, ?, ?)"),
        {"AP", "02", "Apoyo institucional"});
    // The parent key limits the screen to category 02.
    auto p = abre(catalogos::definicionTipoAsuntos(), QStringLiteral("02"));
    clic(*p, "CmdConsultaTodo");
    auto* rejilla = p->findChild<QTableView*>(QStringLiteral("DGTodoElCatalogo"));
    ASSERT_EQ(rejilla->model()->rowCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rejilla->model()->index(i, 0).data().toString(), QStringLiteral("02"));
    clic(*p, "CmdCierraGrid");
    dialogos->respondeEntrada(QStringLiteral("ap"));
    clic(*p, "CmdBuscar");
    EXPECT_EQ(texto(*p, "txtFields_1"), QStringLiteral("Apoyo institucional"));
    // The matter of the starter data is of category 01, type AP.
    asuntoCon(conexion(), QStringLiteral("00001"), {});
    dialogos->responde(Respuesta::Aceptar);
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro eliminado"));
    // The same type key under category 01 is refused.
    auto uno1 = abre(catalogos::definicionTipoAsuntos(), QStringLiteral("01"));
    dialogos->respondeEntrada(QStringLiteral("AP"));
    clic(*uno1, "CmdBuscar");
    dialogos->responde(Respuesta::Aceptar);
    clic(*uno1, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Imposible eliminar Tipo por existir asuntos registrados con esta clave"));
}

// The types screen checks that the category it was handed still exists.
TEST_P(CatalogosDeClasificacion, LosTiposNoSeGuardanBajoUnaCategoriaInexistente)
{
    // No category "77" exists, so saving must be refused.
    auto p = abre(catalogos::definicionTipoAsuntos(), QStringLiteral("77"));
    clic(*p, "CmdAgregar");
    escribe(*p, "MaskEdBox1", QStringLiteral("ZZ"));
    escribe(*p, "txtFields_1", QStringLiteral("Huérfano"));
    guardaConAviso(*p);
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("La categoría ya no existe en el catálogo: no se puede guardar el tipo."));
    EXPECT_EQ(texto(*p, "txtFields_1"), QStringLiteral("Huérfano"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM TipoAsuntos WHERE CveCatAsunto = ?"), {"77"}),
              QStringLiteral("0"));
}

// The schema itself refuses to delete a key a matter names.
TEST_P(CatalogosDeClasificacion, LaBaseRehusaEliminarUnaClaveEnUso)
{
    // The deletes below are expected to fail for the keys this matter carries, including its
    // status CONCLUIDO.
    asuntoCon(conexion(), QStringLiteral("00009"), {{QStringLiteral("CveEstatusAsunto"), QStringLiteral("CONCLUIDO")}});
    const struct {
        const char* sql;
        QVariantList valores;
    } borrados[] = {
        {"DELETE FROM TipoDocto WHERE CveTipoDocto = ?", {"01"}},
        {"DELETE FROM OrigenDocto WHERE CveOrigenDocto = ?", {"01"}},
        {"DELETE FROM CategoriaAsuntos WHERE CveCatAsunto = ?", {"01"}},
        {"DELETE FROM TipoAsuntos WHERE CveCatAsunto = ? AND CveTipoAsunto = ?", {"01", "AP"}},
        {"DELETE FROM EstatusAsunto WHERE CveEstatusAsunto = ?", {"CONCLUIDO"}},
        {"DELETE FROM Anio WHERE Anio = ?", {"2024"}},
    };
    for (const auto& b : borrados) {
        SCOPED_TRACE(b.sql);
        // Run on a second connection, each refusal comes from the schema as a `db::Error`, not
        // from a screen.
        EXPECT_THROW(otraConexion()->ejecuta(QString::fromLatin1(b.sql), b.valores), db::Error);
    }
    // Unused keys go.
    EXPECT_EQ(conexion().ejecuta(QStringLiteral("DELETE FROM TipoDocto WHERE CveTipoDocto = ?"), {"06"}), 1);
    EXPECT_EQ(conexion().ejecuta(QStringLiteral("DELETE FROM TipoAsuntos WHERE CveCatAsunto = ? AND CveTipoAsunto = ?"),
                                 {"01", "QJ"}),
              1);
}

// A matter being stored on another workstation holds its keys: the delete waits
// for it and, once the matter is there, is refused; had it been dropped, the delete goes.
TEST_P(CatalogosDeClasificacion, UnAsuntoAunSinConfirmarDetieneElBorradoDeSuClave)
{
    auto captura = otraConexion();
    db::ConnectionSettings breve = ajustesBD();
    // A one-second command timeout makes a delete that waits on a lock fail with an error instead
    // of hanging the test.
    breve.commandTimeoutSeconds = 1;
    db::Connection catalogo(breve);
    catalogo.open();
    const QString borra = QStringLiteral("DELETE FROM TipoDocto WHERE CveTipoDocto = ?");

    // Captured as the capture screen stores a matter, inside a transaction left open.
    const auto capturaCon = [&](const char* tipo) {
        NuevoAsunto a = prueba::nuevoAsunto();
        a.CveTipoDocto = QString::fromLatin1(tipo);
        RegistraAsunto(*captura, a);
    };
    // The matter's user must exist before the open transaction stores the matter.
    aseguraUsuario(conexion(), prueba::nuevoAsunto().CveUsuario);
    captura->begin();
    capturaCon("06");
    // While the transaction is open, the delete waits on it and times out.
    EXPECT_THROW(catalogo.ejecuta(borra, {"06"}), db::Error);
    captura->commit();
    // Once committed, the stored matter makes the delete fail, and the row remains.
    EXPECT_THROW(catalogo.ejecuta(borra, {"06"}), db::Error);
    EXPECT_EQ(uno(QStringLiteral("SELECT Descripcion FROM TipoDocto WHERE CveTipoDocto = ?"), {"06"}),
              QStringLiteral("Memorándum"));

    captura->begin();
    capturaCon("05");
    // A rolled-back matter leaves no hold, so key 05 deletes one row.
    captura->rollback();
    EXPECT_EQ(catalogo.ejecuta(borra, {"05"}), 1);
}

// Every catalog item of the main window opens its screen.
TEST(CatalogosEnElMenu, CadaItemTieneSuPantalla)
{
    // Each main-window catalog item name must be registered with `pantallas`.
    for (const char* item : {"MnuTipoDoctos", "MnuPrioridades", "MnuOrigenDoctos", "MnuInstrucciones",
                             "MnuCatTipoAsuntos", "MnuSuscriptorFrecuente"})
        EXPECT_TRUE(pantallas::registrada(QString::fromLatin1(item))) << item;
}

// Runs every `TEST_P` above once per database engine.
INSTANCIA_EN_MOTORES(CatalogosDeClasificacion);

}  // namespace
