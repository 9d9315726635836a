#include "catalogs/CatalogoDePrueba.h"
#include "catalogs/DatosCatalogo.h"
#include "controls/BuscarReg.h"
#include "controls/FrmBuscarReg.h"
#include "nucleo/Generales.h"
#include "nucleo/MenuPrincipal.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Espera.h"
#include "security/CatalogosDeSeguridad.h"
#include "security/FrmCatPreferencias.h"
#include "startup/Sesion.h"
#include "startup/UsuariosDePrueba.h"
#include "support/AsuntosDePrueba.h"
#include "support/FallaInesperada.h"
#include "support/MientrasTrabaja.h"
#include "support/SesionPorElPaso.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

using catalogos::Estado;
using dialogos::Respuesta;

const QString kArea = QStringLiteral("Unidad Receptora de Correspondencia - 012");
const QString kCapturista = QStringLiteral("Capturista - rol03");
const QString kContraseniaNoValida =
    QStringLiteral("La contraseña debe tener de 1 a 10 letras o números, sin acentos, espacios ni signos. :(");
const QString kSinAdministrador = QStringLiteral(
    "Imposible hacer el cambio: ningún usuario podría entrar a los catálogos de usuarios y de roles y opciones");

class PantallasDeSeguridad : public PruebaDeCatalogo {
protected:
    void SetUp() override
    {
        PruebaDeCatalogo::SetUp();
        creaUsuario(conexion(), QStringLiteral("admin"), QStringLiteral("adm1"), QStringLiteral("rol01"));
        iniciaSesion(QStringLiteral("admin"), QStringLiteral("012"), QStringLiteral("rol01"));
    }
    // A list of the users screen is filled when it takes the focus.
    static void enfoca(QWidget& p, const char* lista)
    {
        QFocusEvent entra(QEvent::FocusIn);
        QApplication::sendEvent(p.findChild<QComboBox*>(QString::fromLatin1(lista)), &entra);
    }
    QString hash(const QString& usuario)
    {
        return conexion()
            .consulta(QStringLiteral("SELECT Clave FROM Usuarios WHERE CveUsuario = ?"), {usuario})
            .campo(0)
            .toString();
    }
    bool entra(const QString& usuario, const QString& contrasenia)
    {
        return sesion::Autentica(conexion(), usuario, contrasenia).has_value();
    }
    void guarda(QWidget& p, const QString& aviso)
    {
        dialogos->responde(Respuesta::Aceptar);
        clic(p, "CmdGuardar");
        EXPECT_EQ(ultimoMensaje(), aviso);
    }
    void busca(QWidget& p, const QString& clave)
    {
        dialogos->respondeEntrada(clave);
        clic(p, "CmdBuscar");
    }
    // The next question is answered "Aceptar" once another administrator, on
    // a workstation of its own, took the user's role away through the users
    // screen's data.
    void aceptaMientrasOtroQuitaElRol(const QString& usuario)
    {
        dialogos->respondeTras(
            [this, usuario] {
                auto otra = otraConexion();
                const catalogos::DefinicionCatalogo usuarios = catalogos::definicionUsuarios();
                catalogos::DatosCatalogo datos(*otra, usuarios);
                std::optional<catalogos::Fila> ahora;
                datos.corrige(usuario, {{QStringLiteral("ClaveRol"), QStringLiteral("rol03")}},
                              datos.busca(usuario).value(), ahora);
            },
            Respuesta::Aceptar);
    }
};

TEST_P(PantallasDeSeguridad, UnUsuarioCreadoEntraConSuContraseniaYNadieLaVe)
{
    auto p = carga(std::make_unique<catalogos::FrmCatUsuarios>());
    auto* contrasenia = p->findChild<QLineEdit*>(QStringLiteral("txtFields_1"));
    EXPECT_EQ(contrasenia->echoMode(), QLineEdit::Password);
    EXPECT_EQ(texto(*p, "MaskEdBox1").trimmed(), QStringLiteral("admin"));
    EXPECT_EQ(contrasenia->text(), QString());

    clic(*p, "CmdAgregar");
    escribe(*p, "MaskEdBox1", QStringLiteral("ana"));
    enfoca(*p, "cboArea");
    elige(*p, "cboArea", kArea);
    enfoca(*p, "cboRol");
    elige(*p, "cboRol", kCapturista);
    escribe(*p, "txtFields_2", QStringLiteral("Ana Ruiz"));
    escribe(*p, "txtFields_3", QStringLiteral("Ana"));
    // A new user needs a password of letters and digits.
    guarda(*p, kContraseniaNoValida);
    escribe(*p, "txtFields_1", QStringLiteral("abc-1"));
    guarda(*p, kContraseniaNoValida);
    EXPECT_EQ(p->estado(), Estado::Edicion);
    escribe(*p, "txtFields_1", QStringLiteral("Clave9"));
    {
        // The hash is made off the window thread, once, before the row is written.
        int filasMientras = -1;
        const MientrasTrabaja clerk(
            [&] { filasMientras = filas(QStringLiteral("SELECT * FROM Usuarios WHERE CveUsuario = ?"), {"ana"}); });
        guarda(*p, QStringLiteral("Registro añadido"));
        EXPECT_EQ(clerk.trabajos(), 1);
        EXPECT_TRUE(clerk.huboAccion());
        EXPECT_EQ(filasMientras, 0);
    }
    EXPECT_EQ(p->estado(), Estado::Consulta);
    EXPECT_EQ(contrasenia->text(), QString());

    const QString guardado = hash(QStringLiteral("ana"));
    EXPECT_TRUE(guardado.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(guardado.contains(QStringLiteral("Clave9")));
    EXPECT_TRUE(entra(QStringLiteral("ana"), QStringLiteral("Clave9")));
    EXPECT_FALSE(entra(QStringLiteral("ana"), QStringLiteral("clave9")));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Usuarios WHERE CveUsuario = ? AND CveArea = ? AND ClaveRol = ? "
                                   "AND Nombre = ? AND Alias = ?"),
                    {"ana", "012", "rol03", "Ana Ruiz", "Ana"}),
              1);

    // Correcting without typing a password keeps the one stored.
    clic(*p, "CmdCorregir");
    EXPECT_EQ(contrasenia->text(), QString());
    escribe(*p, "txtFields_2", QStringLiteral("Ana Ruiz Paz"));
    guarda(*p, QStringLiteral("Registro actualizado"));
    EXPECT_EQ(hash(QStringLiteral("ana")), guardado);
    EXPECT_TRUE(entra(QStringLiteral("ana"), QStringLiteral("Clave9")));
    // Typing one changes it.
    clic(*p, "CmdCorregir");
    escribe(*p, "txtFields_1", QStringLiteral("Nueva1"));
    guarda(*p, QStringLiteral("Registro actualizado"));
    EXPECT_TRUE(entra(QStringLiteral("ana"), QStringLiteral("Nueva1")));
    EXPECT_FALSE(entra(QStringLiteral("ana"), QStringLiteral("Clave9")));

    // Back from the grid the password box stays empty, and the grid has no password column.
    clic(*p, "CmdConsultaTodo");
    auto* modelo = p->findChild<QTableView*>(QStringLiteral("DGTodoElCatalogo"))->model();
    QStringList titulos;
    for (int c = 0; c < modelo->columnCount(); ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Clave", "Área", "Nombre", "Rol", "Alias"}));
    for (int f = 0; f < modelo->rowCount(); ++f)
        for (int c = 0; c < modelo->columnCount(); ++c)
            EXPECT_FALSE(modelo->index(f, c).data().toString().contains(QStringLiteral("$argon2")));
    clic(*p, "CmdCierraGrid");
    EXPECT_EQ(contrasenia->text(), QString());

    // Print tells the answer and prints nothing.
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdImprimir");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Reporet en Impresora"));
    EXPECT_TRUE(escritorio.impresiones.isEmpty());
}

TEST_P(PantallasDeSeguridad, NoSeEliminaAlUsuarioDeLaSesionNiAlUltimoAdministradorNiAQuienCapturo)
{
    creaUsuario(conexion(), QStringLiteral("capturo"), QStringLiteral("c1"), QStringLiteral("rol03"));
    creaUsuario(conexion(), QStringLiteral("luis"), QStringLiteral("l1"), QStringLiteral("rol03"));
    AsuntoDePrueba()
        .con(QStringLiteral("UsuarioCaptura"), QStringLiteral("capturo"))
        .con(QStringLiteral("CveUsuario"), QStringLiteral("capturo"))
        .inserta(conexion());
    auto p = carga(std::make_unique<catalogos::FrmCatUsuarios>());

    busca(*p, QStringLiteral("admin"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Imposible eliminar al usuario con el que se inició esta sesión"));

    busca(*p, QStringLiteral("capturo"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Imposible eliminar Usuario por existir asuntos registrados con esta clave"));

    // Another session: admin is still the last user who can administer.
    Generales::sesion().CveUsuarioSesion = QStringLiteral("luis");
    busca(*p, QStringLiteral("admin"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(), kSinAdministrador);
    // Nor may the last administrator's role change.
    clic(*p, "CmdCorregir");
    enfoca(*p, "cboRol");
    elige(*p, "cboRol", kCapturista);
    guarda(*p, kSinAdministrador);
    clic(*p, "CmdCancelar");
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Usuarios WHERE CveUsuario = ? AND ClaveRol = ?"), {"admin", "rol01"}),
              1);

    Generales::sesion().CveUsuarioSesion = QStringLiteral("admin");
    busca(*p, QStringLiteral("luis"));
    dialogos->responde(Respuesta::Aceptar);  // the question
    dialogos->responde(Respuesta::Aceptar);  // "Registro eliminado"
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro eliminado"));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Usuarios")), 2);
}

// Two administrators at once: while "admin" confirms the delete of "luis",
// "luis" takes away the role of "admin" from another workstation. The delete,
// checked again after the confirmation, would leave nobody able to administer.
TEST_P(PantallasDeSeguridad, LaEliminacionConfirmadaSeRevisaDeNuevoTrasLaPregunta)
{
    creaUsuario(conexion(), QStringLiteral("luis"), QStringLiteral("l1"), QStringLiteral("rol01"));
    auto p = carga(std::make_unique<catalogos::FrmCatUsuarios>());
    busca(*p, QStringLiteral("luis"));
    aceptaMientrasOtroQuitaElRol(QStringLiteral("admin"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(), kSinAdministrador);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Usuarios WHERE CveUsuario = ? AND ClaveRol = ?"), {"luis", "rol01"}),
              1);
}

// The same with a grant: the role that gives "luis" his way in loses an item
// while "luis" demotes "admin".
TEST_P(PantallasDeSeguridad, QuitarUnPermisoSeRevisaDeNuevoTrasLaPregunta)
{
    creaUsuario(conexion(), QStringLiteral("luis"), QStringLiteral("l1"), QStringLiteral("rol02"));
    otorga(conexion(), QStringLiteral("rol02"),
           {QStringLiteral("MnuAdministrar"), QStringLiteral("MnuUsuarioRol"), QStringLiteral("MnuRolOpcion")});
    Generales::sesion().ClavePadre = QStringLiteral("rol02");
    auto p = carga(std::make_unique<catalogos::FrmCatRol_Opcion>());
    busca(*p, QStringLiteral("MnuRolOpcion"));
    aceptaMientrasOtroQuitaElRol(QStringLiteral("admin"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(), kSinAdministrador);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Rol_Opcion WHERE ClaveRol = ?"), {"rol02"}), 3);
}

// The option chosen is deleted on another workstation before the grant is
// saved: the grant is refused naming the option, in the catalogs' words,
// never in the database's.
TEST_P(PantallasDeSeguridad, UnPermisoDeUnaOpcionBorradaEntretantoLaNombra)
{
    conexion().ejecuta(QStringLiteral("INSERT INTO Opciones (Menu, Descripcion) VALUES ('MnuPrueba', 'Prueba')"));
    Generales::sesion().ClavePadre = QStringLiteral("rol02");
    auto p = carga(std::make_unique<catalogos::FrmCatRol_Opcion>());
    clic(*p, "CmdAgregar");
    elige(*p, "cboMenu", QStringLiteral("MnuPrueba"));
    otraConexion()->ejecuta(QStringLiteral("DELETE FROM Opciones WHERE Menu = 'MnuPrueba'"));
    guarda(
        *p,
        QStringLiteral(
            "La opción MnuPrueba ya no existe en el catálogo de opciones: no se puede guardar el permiso. Cierre esta pantalla y vuelva a abrirla para ver las opciones que hay."));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Rol_Opcion WHERE Menu = ?"), {"MnuPrueba"}), 0);
    EXPECT_EQ(p->estado(), Estado::Edicion);
}

TEST_P(PantallasDeSeguridad, UnRolConDosPermisosHabilitaSoloEsosItemsAlEntrar)
{
    auto p = carga(std::make_unique<catalogos::FrmCatRoles>());
    clic(*p, "CmdAgregar");
    escribe(*p, "txtFields_0", QStringLiteral("rol07"));
    escribe(*p, "txtFields_1", QStringLiteral("Mesa de ayuda"));
    guarda(*p, QStringLiteral("Registro añadido"));

    dialogos->respondePantalla([this](QDialog& d) {
        auto& g = static_cast<catalogos::FrmCatRol_Opcion&>(d);
        EXPECT_EQ(texto(g, "txtFields_2"), QStringLiteral("rol07"));
        EXPECT_EQ(g.estado(), Estado::Vacio);
        for (const char* menu : {"MnuProcesos", "MnuCapturaAsunto"}) {
            clic(g, "CmdAgregar");
            elige(g, "cboMenu", QString::fromLatin1(menu));
            guarda(g, QStringLiteral("Registro añadido"));
            EXPECT_FALSE(habilitado(g, "CmdCorregir"));
        }
        // The same option twice is refused.
        clic(g, "CmdAgregar");
        elige(g, "cboMenu", QStringLiteral("MnuProcesos"));
        guarda(g, QStringLiteral("Clave existente en el catálogo, modifique los datos y vuelva a intentar..."));
        clic(g, "CmdCancelar");
        clic(g, "CmdCerrar");
    });
    clic(*p, "CmdMenu");
    ASSERT_EQ(dialogos->pantallas.size(), 1);

    creaUsuario(conexion(), QStringLiteral("pepe"), QStringLiteral("p1"), QStringLiteral("rol07"));
    const menuPrincipal::Derechos d = menuPrincipal::LeeDerechos(conexion(), QStringLiteral("pepe"));
    EXPECT_FALSE(d.todos);
    EXPECT_EQ(d.menus, QSet<QString>({"MnuProcesos", "MnuCapturaAsunto"}));

    // A role with grants or users stays.
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Imposible eliminar Rol por existir asuntos registrados con esta clave"));
}

TEST_P(PantallasDeSeguridad, SinElPermisoDeSuRolLaPantallaNoAbre)
{
    creaUsuario(conexion(), QStringLiteral("rosa"), QStringLiteral("r1"), QStringLiteral("rol03"));
    otorga(conexion(), QStringLiteral("rol03"), {QStringLiteral("MnuAdministrar"), QStringLiteral("MnuModulos")});
    iniciaSesion(QStringLiteral("rosa"), QStringLiteral("012"), QStringLiteral("rol03"));
    for (const char* item : {"MnuUsuarioRol", "MnuRolOpcion", "MnuPreferencias"}) {
        dialogos->responde(Respuesta::Aceptar);
        pantallas::abre(QString::fromLatin1(item), nullptr);
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("rosa\r\rSu rol no tiene permiso para entrar a esta pantalla."))
            << item;
    }
    EXPECT_TRUE(dialogos->pantallas.isEmpty());
    dialogos->respondePantalla([](QDialog& d) { d.reject(); });
    pantallas::abre(QStringLiteral("MnuModulos"), nullptr);
    EXPECT_EQ(dialogos->pantallas, QStringList({"Actualización al catálogo de Opciones"}));
}

// The screens with no report only tell where it would have gone, in a box
// that bears the program's title.
TEST_P(PantallasDeSeguridad, ImprimirSoloAvisaConElTituloDelPrograma)
{
    for (auto definicion : {catalogos::definicionUsuarios, catalogos::definicionRoles, catalogos::definicionOpciones}) {
        auto p = abre(definicion());
        SCOPED_TRACE(p->objectName().toStdString());
        dialogos->responde(Respuesta::No);
        dialogos->responde(Respuesta::Aceptar);
        clic(*p, "CmdImprimir");
        ASSERT_FALSE(dialogos->mensajes.empty());
        EXPECT_EQ(dialogos->mensajes.back().texto, QStringLiteral("Reporte en Pantalla"));
        EXPECT_EQ(dialogos->mensajes.back().titulo, QStringLiteral("TramiqNV"));
        EXPECT_EQ(dialogos->mensajes.back().icono, dialogos::Icono::Ninguno);
    }
    auto g = abre(catalogos::definicionRol_Opcion(), QStringLiteral("rol01"));
    dialogos->responde(Respuesta::Cancelar);
    dialogos->responde(Respuesta::Aceptar);
    clic(*g, "CmdImprimir");
    EXPECT_EQ(dialogos->mensajes.back().texto, QStringLiteral("Cancelar: No se imprime nada"));
    EXPECT_EQ(dialogos->mensajes.back().titulo, QStringLiteral("TramiqNV"));
    EXPECT_TRUE(escritorio.impresiones.isEmpty());
}

// The grants' grid names its columns "Rol" and "Menu".
TEST_P(PantallasDeSeguridad, LaRejillaDePermisosDiceRolYMenu)
{
    auto g = abre(catalogos::definicionRol_Opcion(), QStringLiteral("rol01"));
    clic(*g, "CmdConsultaTodo");
    auto* modelo = g->findChild<QTableView*>(QStringLiteral("DGTodoElCatalogo"))->model();
    ASSERT_EQ(modelo->columnCount(), 2);
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Rol"));
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Menu"));
    EXPECT_EQ(modelo->index(0, 0).data().toString(), QStringLiteral("rol01"));
}

// A key that exists: the user's boxes and both lists are emptied; a grant
// already given keeps its option chosen, to be changed for another.
TEST_P(PantallasDeSeguridad, UnaClaveRepetidaVaciaAlUsuarioYConservaElPermiso)
{
    auto u = carga(std::make_unique<catalogos::FrmCatUsuarios>());
    clic(*u, "CmdAgregar");
    escribe(*u, "MaskEdBox1", QStringLiteral("admin"));
    escribe(*u, "txtFields_1", QStringLiteral("Clave1"));
    escribe(*u, "txtFields_2", QStringLiteral("Otro Admin"));
    enfoca(*u, "cboArea");
    elige(*u, "cboArea", kArea);
    enfoca(*u, "cboRol");
    elige(*u, "cboRol", kCapturista);
    dialogos->responde(Respuesta::Aceptar);
    clic(*u, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Clave existente en el catálogo, modifique los datos y vuelva a intentar..."));
    EXPECT_EQ(u->estado(), Estado::Edicion);
    for (const char* campo : {"txtFields_1", "txtFields_2", "cboArea", "cboRol"})
        EXPECT_EQ(texto(*u, campo), QString()) << campo;

    otorga(conexion(), QStringLiteral("rol03"), {QStringLiteral("MnuProcesos")});
    auto g = abre(catalogos::definicionRol_Opcion(), QStringLiteral("rol03"));
    clic(*g, "CmdAgregar");
    elige(*g, "cboMenu", QStringLiteral("MnuProcesos"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*g, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Clave existente en el catálogo, modifique los datos y vuelva a intentar..."));
    EXPECT_EQ(g->estado(), Estado::Edicion);
    EXPECT_EQ(texto(*g, "cboMenu"), QStringLiteral("MnuProcesos"));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Rol_Opcion WHERE ClaveRol = 'rol03'")), 1);
}

// The users, roles, grants and options windows have a sizable border with
// minimise and maximise; their controls stay where they are.
TEST_P(PantallasDeSeguridad, LasVentanasDeSeguridadSeRedimensionan)
{
    const struct {
        catalogos::DefinicionCatalogo (*definicion)();
        const char* padre;
    } casos[] = {{catalogos::definicionUsuarios, ""},
                 {catalogos::definicionRoles, ""},
                 {catalogos::definicionRol_Opcion, "rol01"},
                 {catalogos::definicionOpciones, ""}};
    for (const auto& c : casos) {
        auto p = abre(c.definicion(), QString::fromLatin1(c.padre));
        SCOPED_TRACE(p->objectName().toStdString());
        const Qt::WindowFlags banderas = p->windowFlags();
        EXPECT_TRUE(banderas.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(banderas.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(banderas.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_LT(p->minimumWidth(), p->maximumWidth());
        EXPECT_LT(p->minimumHeight(), p->maximumHeight());
        auto* cerrar = p->findChild<QWidget*>(QStringLiteral("CmdCerrar"));
        const QPoint antes = cerrar->pos();
        p->resize(p->minimumSize() + QSize(200, 100));
        QApplication::processEvents();
        EXPECT_EQ(p->size(), p->minimumSize() + QSize(200, 100));
        EXPECT_EQ(cerrar->pos(), antes);
    }
}

// Deleting the last role or the role's last grant leaves nothing in sight;
// the last option deleted stays in its boxes.
TEST_P(PantallasDeSeguridad, AlEliminarElUltimoRolOPermisoSeVacianLasCajas)
{
    conexion().ejecuta(QStringLiteral("DELETE FROM Rol_Opcion WHERE ClaveRol <> ?"), {QStringLiteral("rol01")});
    conexion().ejecuta(QStringLiteral("DELETE FROM Usuarios WHERE ClaveRol <> ?"), {QStringLiteral("rol01")});
    conexion().ejecuta(QStringLiteral("DELETE FROM Roles WHERE ClaveRol <> ?"), {QStringLiteral("rol01")});
    conexion().ejecuta(QStringLiteral("INSERT INTO Roles (ClaveRol, Descripcion) VALUES (?, ?)"),
                       {QStringLiteral("rol09"), QStringLiteral("Temporal")});
    otorga(conexion(), QStringLiteral("rol09"), {QStringLiteral("MnuProcesos")});

    auto g = abre(catalogos::definicionRol_Opcion(), QStringLiteral("rol09"));
    EXPECT_EQ(texto(*g, "cboMenu"), QStringLiteral("MnuProcesos"));
    dialogos->responde(Respuesta::Aceptar);  // the question
    dialogos->responde(Respuesta::Aceptar);  // "Registro eliminado"
    clic(*g, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro eliminado"));
    EXPECT_EQ(g->estado(), Estado::Vacio);
    EXPECT_EQ(texto(*g, "cboMenu"), QString());

    // Only rol09 can go: rol01 is the administrators'.
    conexion().ejecuta(QStringLiteral("DELETE FROM Rol_Opcion"));
    conexion().ejecuta(QStringLiteral("DELETE FROM Usuarios"));
    conexion().ejecuta(QStringLiteral("DELETE FROM Roles WHERE ClaveRol <> ?"), {QStringLiteral("rol09")});
    auto r = abre(catalogos::definicionRoles());
    EXPECT_EQ(texto(*r, "txtFields_0"), QStringLiteral("rol09"));
    dialogos->responde(Respuesta::Aceptar);
    dialogos->responde(Respuesta::Aceptar);
    clic(*r, "CmdEliminar");
    EXPECT_EQ(r->estado(), Estado::Vacio);
    EXPECT_EQ(texto(*r, "txtFields_0"), QString());
    EXPECT_EQ(texto(*r, "txtFields_1"), QString());

    conexion().ejecuta(QStringLiteral("DELETE FROM Opciones WHERE Menu <> ?"), {QStringLiteral("MnuYahoo")});
    auto o = abre(catalogos::definicionOpciones());
    dialogos->responde(Respuesta::Aceptar);
    dialogos->responde(Respuesta::Aceptar);
    clic(*o, "CmdEliminar");
    EXPECT_EQ(o->estado(), Estado::Vacio);
    EXPECT_EQ(texto(*o, "txtFields_0"), QStringLiteral("MnuYahoo"));
}

class Preferencias : public PantallasDeSeguridad {
protected:
    std::unique_ptr<FrmCatPreferencias> abrePreferencias()
    {
        auto p = std::make_unique<FrmCatPreferencias>();
        p->show();
        p->carga();
        return p;
    }
    // The starter row and, when `otra` names an entity, a second row of its own.
    void dejaFilas(const char* otra)
    {
        conexion().ejecuta(QStringLiteral("DELETE FROM Preferencias"));
        const QString agrega = QStringLiteral("INSERT INTO Preferencias (NombreEntidad, NombreArea, NombreTitularEnt, "
                                              "NombreSecretarioTit, RegsARecuperar) VALUES (?, ?, ?, ?, ?)");
        conexion().ejecuta(agrega, {"GOBIERNO DEL ESTADO DE OSTANIA", "Unidad Receptora de Correspondencia",
                                    "Lic. Eduardo Serna Villalobos", "Lic. Andrés Villarreal Ochoa", 100});
        if (otra)
            conexion().ejecuta(agrega, {otra, "Otra área", "Otro titular", "Otro secretario", 30});
    }
};

TEST_P(Preferencias, ElNumeroDeAsuntosVaDeUnoAQuinientos)
{
    struct Caso {
        const char* texto;
        const char* aviso;
        int guardado;  // 0: nothing stored
    };
    const Caso casos[] = {
        {"", "Falta especificar valor", 0}, {" ", "Falta especificar valor", 0},  {"0", "Dato no válido", 0},
        {"1", "Registro actualizado", 1},   {"500", "Registro actualizado", 500}, {"501", "Dato no válido", 0},
        {"abc", "Dato no válido", 0},       {"1.5", "Dato no válido", 0},
    };
    std::unique_ptr<FrmCatPreferencias> p;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        Generales::sesion().PrefRegsARecuperar = 100;
        conexion().ejecuta(QStringLiteral("UPDATE Preferencias SET RegsARecuperar = ?"), {100});
        // Opened on the record as it now is: a correction is written only over what the screen read.
        p = abrePreferencias();
        if (habilitado(*p, "CmdCorregir"))
            clic(*p, "CmdCorregir");
        escribe(*p, "txtFields_4", QString::fromUtf8(c.texto));
        guarda(*p, QString::fromUtf8(c.aviso));
        const int esperado = c.guardado ? c.guardado : 100;
        EXPECT_EQ(Generales::sesion().PrefRegsARecuperar, esperado);
        EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT RegsARecuperar FROM Preferencias")).campo(0).toInt(),
                  esperado);
    }
    // Letters typed into the entity's name are capitals.
    clic(*p, "CmdCorregir");
    escribe(*p, "txtFields_0", QStringLiteral("gobierno de ostania"));
    EXPECT_EQ(texto(*p, "txtFields_0"), QStringLiteral("GOBIERNO DE OSTANIA"));
    clic(*p, "CmdCancelar");
    EXPECT_EQ(texto(*p, "txtFields_0"), QStringLiteral("GOBIERNO DEL ESTADO DE OSTANIA"));
}

TEST_P(Preferencias, SinFilaLaPrimeraCorreccionLaCreaYLaBusquedaListaElNuevoNumero)
{
    conexion().ejecuta(QStringLiteral("DELETE FROM Preferencias"));
    for (const char* folio : {"00001", "00002", "00003"})
        AsuntoDePrueba(QString::fromLatin1(folio), QStringLiteral("2024")).inserta(conexion());
    auto p = abrePreferencias();
    EXPECT_FALSE(habilitado(*p, "CmdImprimir"));
    clic(*p, "CmdCorregir");
    const char* valores[] = {"ENTIDAD", "Área de prueba", "Titular", "Secretario", "2"};
    for (int i = 0; i < 5; ++i)
        escribe(*p, QStringLiteral("txtFields_%1").arg(i).toLatin1().constData(), QString::fromUtf8(valores[i]));
    guarda(*p, QStringLiteral("Registro actualizado"));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Preferencias WHERE NombreArea = ? AND RegsARecuperar = ?"),
                    {"Área de prueba", 2}),
              1);

    FrmBuscarReg busqueda(nullptr);
    busqueda.buscarReg()->findChild<QPushButton*>(QStringLiteral("CmdAsuntosRecientes"))->click();
    EXPECT_EQ(busqueda.buscarReg()->filasListadas(), 2);
}

// Another administrator changes the titular's name while this screen
// corrects the area's: the store is refused, the record is shown as it is now
// with the area typed over it, and the next store keeps both.
TEST_P(Preferencias, UnaCorreccionNoBorraLoQueOtroGuardoEntretanto)
{
    auto p = abrePreferencias();
    clic(*p, "CmdCorregir");
    escribe(*p, "txtFields_1", QStringLiteral("Área nueva"));
    otraConexion()->ejecuta(QStringLiteral("UPDATE Preferencias SET NombreTitularEnt = 'Otro Titular'"));

    guarda(
        *p,
        QStringLiteral(
            "Otro usuario cambió las preferencias mientras usted las corregía: se muestran como quedaron, con lo que usted tecleó encima. Revíselas y vuelva a guardar."));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Preferencias WHERE NombreTitularEnt = ? AND NombreArea <> ?"),
                    {"Otro Titular", "Área nueva"}),
              1);
    EXPECT_EQ(texto(*p, "txtFields_1"), QStringLiteral("Área nueva"));
    EXPECT_EQ(texto(*p, "txtFields_2"), QStringLiteral("Otro Titular"));

    guarda(*p, QStringLiteral("Registro actualizado"));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Preferencias WHERE NombreTitularEnt = ? AND NombreArea = ?"),
                    {"Otro Titular", "Área nueva"}),
              1);
}

// A table that holds two rows: the screen shows, and the login reads, the
// first in the order of their values, wherever it was added; Guardar rewrites
// both, and the screen opened again and the next login show what was stored.
TEST_P(Preferencias, GuardarReescribeCadaFilaYTodosLeenLaMisma)
{
    const struct {
        const char* entidad;  // of the second row
        const char* primera;  // the entity shown
    } casos[] = {
        {"AYUNTAMIENTO DE OSTANIA", "AYUNTAMIENTO DE OSTANIA"},
        {"ZONA NORTE DE OSTANIA", "GOBIERNO DEL ESTADO DE OSTANIA"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.entidad);
        dejaFilas(caso.entidad);
        sesion::LeePreferencias(conexion());
        EXPECT_EQ(Generales::sesion().PrefNombreEntidad, QString::fromUtf8(caso.primera));
        auto p = abrePreferencias();
        EXPECT_EQ(texto(*p, "txtFields_0"), QString::fromUtf8(caso.primera));

        clic(*p, "CmdCorregir");
        escribe(*p, "txtFields_1", QStringLiteral("Área nueva"));
        escribe(*p, "txtFields_4", QStringLiteral("250"));
        const QStringList guardados{texto(*p, "txtFields_0"), QStringLiteral("Área nueva"), texto(*p, "txtFields_2"),
                                    texto(*p, "txtFields_3"), QStringLiteral("250")};
        guarda(*p, QStringLiteral("Registro actualizado"));
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Preferencias")), 2);
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Preferencias WHERE NombreEntidad = ? AND NombreArea = ? AND "
                                       "NombreTitularEnt = ? AND NombreSecretarioTit = ? AND RegsARecuperar = ?"),
                        {guardados[0], guardados[1], guardados[2], guardados[3], 250}),
                  2);

        p = abrePreferencias();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(texto(*p, QStringLiteral("txtFields_%1").arg(i).toLatin1().constData()), guardados[i]);
        sesion::LeePreferencias(conexion());
        EXPECT_EQ(Generales::sesion().PrefNombreArea, QStringLiteral("Área nueva"));
        EXPECT_EQ(Generales::sesion().PrefRegsARecuperar, 250);
    }
}

// Another workstation's Guardar, over a table of two rows, is still on its
// way when this one stores: this one waits for it, finds the row it shows
// changed, and is refused as any correction of what another stored meanwhile;
// never do both stores succeed. The next Guardar stores both changes.
TEST_P(Preferencias, DosEquiposQueGuardanALaVezNoGuardanAmbos)
{
    dejaFilas("ZONA NORTE DE OSTANIA");
    auto p = abrePreferencias();
    clic(*p, "CmdCorregir");
    escribe(*p, "txtFields_1", QStringLiteral("Área nueva"));

    // The other workstation's store, its transaction open until this one waits for it.
    auto otra = otraConexion();
    std::optional<db::Transaction> suya;
    suya.emplace(*otra);
    otra->ejecuta(QStringLiteral("UPDATE Preferencias SET NombreTitularEnt = 'Titular del otro equipo'"));
    struct TerminaAlEsperar : db::ObservadorDeEspera {
        std::function<void()> termina;
        bool sigueEsperando(qint64) override
        {
            if (termina)
                std::exchange(termina, {})();
            return true;
        }
        void terminoLaEspera() override {}
    } alEsperar;
    alEsperar.termina = [&] { suya->commit(); };
    conexion().observaEsperas(&alEsperar);
    guarda(
        *p,
        QStringLiteral(
            "Otro usuario cambió las preferencias mientras usted las corregía: se muestran como quedaron, con lo que usted tecleó encima. Revíselas y vuelva a guardar."));
    conexion().observaEsperas(nullptr);
    EXPECT_FALSE(alEsperar.termina);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Preferencias WHERE NombreTitularEnt = ? AND NombreArea <> ?"),
                    {"Titular del otro equipo", "Área nueva"}),
              2);
    EXPECT_EQ(texto(*p, "txtFields_1"), QStringLiteral("Área nueva"));
    EXPECT_EQ(texto(*p, "txtFields_2"), QStringLiteral("Titular del otro equipo"));

    guarda(*p, QStringLiteral("Registro actualizado"));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Preferencias WHERE NombreTitularEnt = ? AND NombreArea = ?"),
                    {"Titular del otro equipo", "Área nueva"}),
              2);
}

// Stored into a table renamed away: the clerk reads that nothing was stored,
// the typing stays, and the engine's words go to the administrator's line only.
TEST_P(Preferencias, UnGuardadoQueFallaSinCausaConocidaDiceQueNoSeHizo)
{
    auto p = abrePreferencias();
    clic(*p, "CmdCorregir");
    escribe(*p, "txtFields_1", QStringLiteral("Área nueva"));
    comoDuenioDelEsquema(
        [](db::Connection& c) { c.ejecuta(QStringLiteral("ALTER TABLE Preferencias RENAME TO Preferencias_fuera")); });
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_TRUE(diceQueNoSeHizo(ultimoMensaje(),
                                Generales::sesion().Saludo +
                                    QStringLiteral("La operación de almacenar no se realizó. Inténtelo nuevamente.")));
    EXPECT_EQ(texto(*p, "txtFields_1"), QStringLiteral("Área nueva"));
    EXPECT_TRUE(p->findChild<QWidget*>(QStringLiteral("CmdGuardar"))->isVisible());
}

class PreferenciasSinRespuesta : public Preferencias {};

// A correction of the preferences reaches the server, which commits it or
// not, and its answer is lost on the way back. Guardar again finds out first:
// stored, nothing is written again; not stored, it is written now; never
// blamed on another user, also when the table holds a second row, which the
// store rewrites with the first: it landed only when every row holds what it
// wrote, even where the second row held that already.
TEST_P(PreferenciasSinRespuesta, ElSiguienteGuardarAveriguaSinCulparAOtroUsuario)
{
    const struct {
        bool llega;
        bool otraFila;
        bool otraComoLoTecleado;  // the second row holds already what is typed
    } casos[] = {
        {true, false, false}, {false, false, false}, {true, true, false}, {false, true, false}, {false, true, true}};
    SesionPorElPaso sesion(ajustesBD());
    int perdidas = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.llega) + std::to_string(caso.otraFila) +
                     std::to_string(caso.otraComoLoTecleado));
        const QString area = caso.llega ? QStringLiteral("Área guardada") : QStringLiteral("Área perdida");
        dejaFilas(caso.otraFila && !caso.otraComoLoTecleado ? "OTRA ENTIDAD" : nullptr);
        if (caso.otraComoLoTecleado)
            conexion().ejecuta(QStringLiteral("INSERT INTO Preferencias (NombreEntidad, NombreArea, NombreTitularEnt, "
                                              "NombreSecretarioTit, RegsARecuperar) SELECT NombreEntidad, ?, "
                                              "NombreTitularEnt, NombreSecretarioTit, 250 FROM Preferencias"),
                               {area});
        auto p = abrePreferencias();
        clic(*p, "CmdCorregir");
        escribe(*p, "txtFields_1", area);
        escribe(*p, "txtFields_4", QStringLiteral("250"));
        sesion.paso.pierdeLaRespuesta("COMMIT", caso.llega);
        dialogos->responde(Respuesta::Aceptar);
        clic(*p, "CmdGuardar");
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas);
        EXPECT_TRUE(ultimoMensaje().startsWith(
            Generales::sesion().Saludo +
            QStringLiteral(
                "No se sabe si las preferencias se guardaron: la conexión con la base de datos se perdió antes de que contestara.\rOprima «Guardar» de nuevo: Tramiq revisará primero lo que quedó guardado y no lo guardará dos veces.\r\rDetalle para el administrador: ")))
            << ultimoMensaje().toStdString();
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Preferencias WHERE NombreArea = ?"), {area}),
                  caso.llega                ? (caso.otraFila ? 2 : 1)
                  : caso.otraComoLoTecleado ? 1
                                            : 0);
        EXPECT_TRUE(p->findChild<QWidget*>(QStringLiteral("CmdGuardar"))->isVisible());

        // Stored already, the record is not written again: such a write would lose its way.
        if (caso.llega)
            sesion.paso.pierdeLaRespuesta("UPDATE Preferencias", false);
        guarda(*p, QStringLiteral("Registro actualizado"));
        EXPECT_EQ(sesion.paso.respuestasPerdidas(), perdidas);
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Preferencias")), caso.otraFila ? 2 : 1);
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Preferencias WHERE NombreArea = ? AND RegsARecuperar = ?"),
                        {area, 250}),
                  caso.otraFila ? 2 : 1);
        EXPECT_EQ(Generales::sesion().PrefRegsARecuperar, 250);
        EXPECT_FALSE(p->findChild<QWidget*>(QStringLiteral("CmdGuardar"))->isVisible());
    }
}

class UsuarioSinRespuesta : public PantallasDeSeguridad {};

// A user's correction with a new password reaches the server, which commits
// it or not, and its answer is lost on the way back. Guardar again finds out
// first, by the row and its password's hash: stored, nothing is written
// again; not stored, it is written now, never blamed on another user.
TEST_P(UsuarioSinRespuesta, ElSiguienteGuardarAveriguaPorLaFilaYSuHash)
{
    creaUsuario(conexion(), QStringLiteral("luis"), QStringLiteral("l1"), QStringLiteral("rol03"));
    SesionPorElPaso sesion(ajustesBD());
    auto p = carga(std::make_unique<catalogos::FrmCatUsuarios>());
    int perdidas = 0;
    for (const bool llega : {true, false}) {
        const QString nueva = llega ? QStringLiteral("Nueva1") : QStringLiteral("Nueva2");
        busca(*p, QStringLiteral("luis"));
        clic(*p, "CmdCorregir");
        escribe(*p, "txtFields_1", nueva);
        escribe(*p, "txtFields_2", QStringLiteral("Luis ") + nueva);
        sesion.paso.pierdeLaRespuesta("COMMIT", llega);
        dialogos->responde(Respuesta::Aceptar);
        clic(*p, "CmdGuardar");
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas);
        EXPECT_TRUE(ultimoMensaje().contains(QStringLiteral("No se sabe si el registro se guardó: ")))
            << ultimoMensaje().toStdString();
        EXPECT_EQ(entra(QStringLiteral("luis"), nueva), llega);
        EXPECT_EQ(p->estado(), Estado::Edicion);
        const QString antes = hash(QStringLiteral("luis"));

        // Stored already, the row is not written again: such a write would lose its way.
        if (llega)
            sesion.paso.pierdeLaRespuesta("Usuarios SET", false);
        guarda(*p, QStringLiteral("Registro actualizado"));
        EXPECT_EQ(sesion.paso.respuestasPerdidas(), perdidas);
        EXPECT_EQ(p->estado(), Estado::Consulta);
        EXPECT_TRUE(entra(QStringLiteral("luis"), nueva));
        EXPECT_EQ(hash(QStringLiteral("luis")) == antes, llega);
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Usuarios WHERE CveUsuario = ? AND Nombre = ?"),
                        {"luis", QStringLiteral("Luis ") + nueva}),
                  1);
    }
}

INSTANCIA_EN_POSTGRES(UsuarioSinRespuesta);
INSTANCIA_EN_POSTGRES(PreferenciasSinRespuesta);
INSTANCIA_EN_MOTORES(PantallasDeSeguridad);
INSTANCIA_EN_MOTORES(Preferencias);

}  // namespace
