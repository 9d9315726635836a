#include "catalogs/CatalogoDePrueba.h"
#include "catalogs/CatalogosDeClasificacion.h"
#include "security/CatalogosDeSeguridad.h"
#include "support/FallaInesperada.h"
#include "support/SesionPorElPaso.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

using catalogos::Botones;
using catalogos::Estado;
using dialogos::Respuesta;

namespace {

class PantallaCatalogo : public PruebaDeCatalogo {
protected:
    std::unique_ptr<catalogos::PantallaCatalogo> tiposVacios()
    {
        conexion().ejecuta(QStringLiteral("DELETE FROM TipoDocto"));
        return abre(catalogos::definicionTipoDocto());
    }
    // Adds a document type as a user would: the notice is answered.
    void agrega(QWidget& p, const QString& clave, const QString& descripcion, const QString& genero = {})
    {
        clic(p, "CmdAgregar");
        escribe(p, "MaskEdBox1", clave);
        escribe(p, "txtFields_1", descripcion);
        if (!genero.isEmpty())
            elige(p, "Combo1_0", genero);
        dialogos->responde(Respuesta::Aceptar);
        clic(p, "CmdGuardar");
    }
    QString descripcionTipo(const QString& clave)
    {
        db::Recordset rs =
            conexion().consulta(QStringLiteral("SELECT Descripcion FROM TipoDocto WHERE CveTipoDocto = ?"), {clave});
        return rs.vacio() ? QStringLiteral("<ninguno>") : rs.texto(QStringLiteral("Descripcion"));
    }
};

const Botones kVacio{false, false, false, false, false, true, false, false, true};
const Botones kConsulta{true, true, true, false, false, true, true, true, true};
const Botones kEdicion{false, false, false, false, true, false, false, false, false};
const Botones kRejilla{false, false, false, true, false, false, false, false, true};

TEST_P(PantallaCatalogo, AbreEnConsultaConLaPrimeraFilaOVacia)
{
    auto p = abre(catalogos::definicionTipoDocto());
    EXPECT_EQ(p->objectName(), QStringLiteral("FrmCatTipoDocto"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Actualización al catálogo de Tipo de Documento"));
    EXPECT_EQ(botones(*p), kConsulta);
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("01"));
    EXPECT_EQ(texto(*p, "txtFields_1"), QStringLiteral("Oficio"));
    EXPECT_EQ(texto(*p, "Combo1_0"), QStringLiteral("el"));
    EXPECT_FALSE(habilitado(*p, "MaskEdBox1"));
    EXPECT_FALSE(habilitado(*p, "txtFields_1"));
    EXPECT_FALSE(habilitado(*p, "Combo1_0"));

    auto vacia = tiposVacios();
    EXPECT_EQ(botones(*vacia), kVacio);
    EXPECT_EQ(texto(*vacia, "MaskEdBox1"), QStringLiteral("  "));
    EXPECT_EQ(texto(*vacia, "txtFields_1"), QString());
}

// "5" is stored "05", shown so, and that stored key is the one deleted afterwards.
TEST_P(PantallaCatalogo, UnaClaveCortaSeGuardaNormalizadaYEsLaQueSeElimina)
{
    auto p = tiposVacios();
    clic(*p, "CmdAgregar");
    EXPECT_EQ(botones(*p), kEdicion);
    EXPECT_TRUE(habilitado(*p, "MaskEdBox1"));
    escribe(*p, "MaskEdBox1", QStringLiteral("5"));
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("5 "));
    escribe(*p, "txtFields_1", QStringLiteral("Circular"));
    elige(*p, "Combo1_0", QStringLiteral("la"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro añadido"));
    EXPECT_EQ(botones(*p), kConsulta);
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("05"));
    EXPECT_EQ(p->claveActual(), QStringLiteral("05"));
    db::Recordset rs =
        conexion().consulta(QStringLiteral("SELECT CveTipoDocto, Descripcion, GeneroDocto FROM TipoDocto"));
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.texto(QStringLiteral("CveTipoDocto")), QStringLiteral("05"));
    EXPECT_EQ(rs.texto(QStringLiteral("Descripcion")), QStringLiteral("Circular"));
    EXPECT_EQ(rs.texto(QStringLiteral("GeneroDocto")), QStringLiteral("la"));

    dialogos->responde(Respuesta::Aceptar);  // the question
    dialogos->responde(Respuesta::Aceptar);  // "Registro eliminado"
    clic(*p, "CmdEliminar");
    EXPECT_EQ(dialogos->mensajes.at(dialogos->mensajes.size() - 2).texto,
              QStringLiteral("Confirma la eliminación de la clave 05 ?"));
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro eliminado"));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM TipoDocto")), 0);
    // The last row gone: nothing left to act on.
    EXPECT_EQ(botones(*p), kVacio);
}

TEST_P(PantallaCatalogo, CorregirReescribeLaDescripcionConApostrofosYAcentos)
{
    auto p = abre(catalogos::definicionTipoDocto());
    clic(*p, "CmdCorregir");
    EXPECT_EQ(botones(*p), kEdicion);
    EXPECT_FALSE(habilitado(*p, "MaskEdBox1"));
    const QString descripcion = QStringLiteral("Oficio d'Ñuñez «ü»");
    escribe(*p, "txtFields_1", descripcion);
    elige(*p, "Combo1_0", QStringLiteral("la"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro actualizado"));
    EXPECT_EQ(descripcionTipo(QStringLiteral("01")), descripcion);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM TipoDocto WHERE GeneroDocto = ? AND CveTipoDocto = ?"), {"la", "01"}),
              1);
    // Found again exactly.
    auto otra = abre(catalogos::definicionTipoDocto());
    dialogos->respondeEntrada(QStringLiteral("1"));
    clic(*otra, "CmdBuscar");
    EXPECT_EQ(texto(*otra, "txtFields_1"), descripcion);
}

TEST_P(PantallaCatalogo, UnaClaveExistenteSeRehusaYLaClaveVaciaNoGuardaNada)
{
    auto p = abre(catalogos::definicionTipoDocto());
    clic(*p, "CmdAgregar");
    escribe(*p, "txtFields_1", QStringLiteral("Sin clave"));
    clic(*p, "CmdGuardar");  // nothing typed in the key: no message
    EXPECT_TRUE(dialogos->mensajes.empty());
    EXPECT_EQ(botones(*p), kEdicion);
    EXPECT_EQ(texto(*p, "txtFields_1"), QString());

    escribe(*p, "MaskEdBox1", QStringLiteral("2"));
    escribe(*p, "txtFields_1", QStringLiteral("Repetida"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Clave existente en el catálogo, modifique los datos y vuelva a intentar..."));
    EXPECT_EQ(botones(*p), kEdicion);
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("  "));
    EXPECT_EQ(descripcionTipo(QStringLiteral("02")), QStringLiteral("Carta"));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM TipoDocto")), 6);
}

// Cancelar brings back what was shown and the state the edit began in.
TEST_P(PantallaCatalogo, CancelarVuelveAlEstadoYLaFilaDeAntes)
{
    auto p = abre(catalogos::definicionTipoDocto());
    clic(*p, "CmdAgregar");
    escribe(*p, "MaskEdBox1", QStringLiteral("9"));
    escribe(*p, "txtFields_1", QStringLiteral("Nuevo"));
    clic(*p, "CmdCancelar");
    EXPECT_EQ(botones(*p), kConsulta);
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("01"));
    EXPECT_EQ(texto(*p, "txtFields_1"), QStringLiteral("Oficio"));
    EXPECT_EQ(p->claveActual(), QStringLiteral("01"));

    auto vacia = tiposVacios();
    clic(*vacia, "CmdAgregar");
    escribe(*vacia, "MaskEdBox1", QStringLiteral("3"));
    clic(*vacia, "CmdCancelar");
    EXPECT_EQ(botones(*vacia), kVacio);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM TipoDocto")), 0);
}

TEST_P(PantallaCatalogo, BuscarNormalizaLaRespuestaComoUnaClaveTecleada)
{
    auto p = abre(catalogos::definicionTipoDocto());
    const struct {
        const char* respuesta;
        const char* descripcion;  // empty: not found
    } casos[] = {{"5", "Invitación"}, {" 3", "Tarjeta informativa"}, {"104", "Escrito libre"}, {"9", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        dialogos->mensajes.clear();
        dialogos->respondeEntrada(QString::fromUtf8(c.respuesta));
        if (!*c.descripcion)
            dialogos->responde(Respuesta::Aceptar);
        clic(*p, "CmdBuscar");
        if (*c.descripcion) {
            EXPECT_EQ(texto(*p, "txtFields_1"), QString::fromUtf8(c.descripcion));
            EXPECT_TRUE(dialogos->mensajes.empty());
        } else {
            EXPECT_EQ(ultimoMensaje(), QStringLiteral("Clave inexistente en el catálogo"));
            EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("04"));
        }
        EXPECT_EQ(botones(*p), kConsulta);
    }
    // Cancelled: nothing happens.
    dialogos->respondeEntrada(std::nullopt);
    clic(*p, "CmdBuscar");
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("04"));
}

// A search looks for the key as a store would have kept the same text: a key
// kept as typed is looked for exactly as answered, a role's key is filled
// with zeros without trimming.
TEST_P(PantallaCatalogo, BuscarUsaLaMismaReglaQueGuardar)
{
    const struct {
        catalogos::DefinicionCatalogo (*definicion)();
        const char* caja;      // the key box, as its screen names it
        const char* agregada;  // typed when adding (empty: the starter data has it)
        const char* respuesta;
        const char* mostrada;  // the key box after the search; empty: not found
    } casos[] = {
        {catalogos::definicionOpciones, "txtFields_0", " MnuX", " MnuX", " MnuX"},
        {catalogos::definicionOpciones, "txtFields_0", "", "MnuX", ""},
        {catalogos::definicionRoles, "txtFields_0", " ab", " ab", "00 ab"},
        {catalogos::definicionRoles, "txtFields_0", "", "ab", ""},
        {catalogos::definicionRoles, "txtFields_0", "", "xrol03", "rol03"},
        {catalogos::definicionPrioridadAsunto, "MaskEdBox1", "", "3", "3"},
        {catalogos::definicionPrioridadAsunto, "MaskEdBox1", "", "03", ""},
        {catalogos::definicionPrioridadAsunto, "MaskEdBox1", "", " 3", ""},
        {catalogos::definicionEstatusAsunto, "txtFields_0", " nvo", " nvo", " NVO"},
        {catalogos::definicionEstatusAsunto, "txtFields_0", "", "nvo", ""},
        {catalogos::definicionEstatusAsunto, "txtFields_0", "", "concluido", "CONCLUIDO"},
        {catalogos::definicionEstatusAsunto, "txtFields_0", "", "concluido ", ""},
        {catalogos::definicionEstatusAsunto, "txtFields_0", "", "CONCLUIDOXX", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caja) + " [" + c.respuesta + "]");
        auto p = abre(c.definicion());
        if (*c.agregada) {
            clic(*p, "CmdAgregar");
            escribe(*p, c.caja, QString::fromUtf8(c.agregada));
            escribe(*p, "txtFields_1", QStringLiteral("Para buscar"));
            guardaConAviso(*p);
            ASSERT_EQ(ultimoMensaje(), QStringLiteral("Registro añadido"));
        }
        const QString antes = texto(*p, c.caja);
        dialogos->respondeEntrada(QString::fromUtf8(c.respuesta));
        if (!*c.mostrada)
            dialogos->responde(Respuesta::Aceptar);
        dialogos->mensajes.clear();
        clic(*p, "CmdBuscar");
        if (*c.mostrada) {
            EXPECT_TRUE(dialogos->mensajes.empty());
            EXPECT_EQ(texto(*p, c.caja), QString::fromUtf8(c.mostrada));
        } else {
            EXPECT_EQ(ultimoMensaje(), QStringLiteral("Clave inexistente en el catálogo"));
            EXPECT_EQ(texto(*p, c.caja), antes);
        }
    }
}

TEST_P(PantallaCatalogo, LaRejillaEsDeSoloLecturaYRegresaConSuFilaActual)
{
    auto p = abre(catalogos::definicionTipoDocto());
    clic(*p, "CmdConsultaTodo");
    EXPECT_EQ(botones(*p), kRejilla);
    auto* rejilla = p->findChild<QTableView*>(QStringLiteral("DGTodoElCatalogo"));
    ASSERT_NE(rejilla, nullptr);
    EXPECT_TRUE(rejilla->isVisible());
    EXPECT_EQ(rejilla->editTriggers(), QAbstractItemView::NoEditTriggers);
    ASSERT_EQ(rejilla->model()->rowCount(), 6);
    EXPECT_EQ(rejilla->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Clave"));
    EXPECT_EQ(rejilla->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descripción"));
    EXPECT_EQ(rejilla->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Género"));
    rejilla->setCurrentIndex(rejilla->model()->index(2, 1));
    clic(*p, "CmdCierraGrid");
    EXPECT_EQ(botones(*p), kConsulta);
    EXPECT_FALSE(rejilla->isVisible());
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("03"));
    EXPECT_EQ(texto(*p, "txtFields_1"), QStringLiteral("Tarjeta informativa"));
    EXPECT_EQ(p->claveActual(), QStringLiteral("03"));

    // Back from an empty grid changes nothing.
    conexion().ejecuta(QStringLiteral("DELETE FROM TipoDocto"));
    clic(*p, "CmdConsultaTodo");
    EXPECT_EQ(rejilla->model()->rowCount(), 0);
    clic(*p, "CmdCierraGrid");
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("03"));
}

TEST_P(PantallaCatalogo, EliminarSeRehusaMientrasUnAsuntoUsaLaClave)
{
    asuntoCon(conexion(), QStringLiteral("00001"), {{QStringLiteral("CveTipoDocto"), QStringLiteral("01")}});
    auto p = abre(catalogos::definicionTipoDocto());
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Imposible eliminar tipo de documento por existir asuntos registrados con esta clave"));
    EXPECT_EQ(dialogos->mensajes.size(), 1u);  // nothing asked
    EXPECT_EQ(botones(*p), kConsulta);
    EXPECT_EQ(descripcionTipo(QStringLiteral("01")), QStringLiteral("Oficio"));
}

// The catalog's table renamed away under the screen, while the clerk
// confirms: the clerk is told that the key was not deleted, with the engine's
// words only in the administrator's line. Renamed before, the look-up of the
// key fails first, and nothing is asked.
TEST_P(PantallaCatalogo, EliminarQueFallaSinCausaConocidaDiceQueLaClaveNoSeElimino)
{
    const auto renombra = [this] {
        comoDuenioDelEsquema(
            [](db::Connection& c) { c.ejecuta(QStringLiteral("ALTER TABLE TipoDocto RENAME TO TipoDocto_fuera")); });
    };
    for (const bool alConfirmar : {true, false}) {
        auto p = abre(catalogos::definicionTipoDocto());
        dialogos->mensajes.clear();
        if (alConfirmar)
            dialogos->respondeTras(renombra, Respuesta::Aceptar);
        else
            renombra();
        dialogos->responde(Respuesta::Aceptar);
        clic(*p, "CmdEliminar");
        ASSERT_EQ(dialogos->mensajes.size(), alConfirmar ? 2u : 1u) << alConfirmar;
        EXPECT_TRUE(diceQueNoSeHizo(dialogos->mensajes.back().texto,
                                    alConfirmar
                                        ? QStringLiteral("La clave 01 no se eliminó.")
                                        : QStringLiteral("No se pudo revisar si la clave 01 sigue en el catálogo.")))
            << alConfirmar;
        EXPECT_EQ(botones(*p), kConsulta) << alConfirmar;
        EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("01")) << alConfirmar;
        comoDuenioDelEsquema(
            [](db::Connection& c) { c.ejecuta(QStringLiteral("ALTER TABLE TipoDocto_fuera RENAME TO TipoDocto")); });
    }
}

// A workstation that starts using the key after the screen checked it still stops the delete.
class TiposConUsoEntretanto : public catalogos::PantallaCatalogo {
public:
    explicit TiposConUsoEntretanto(std::function<void()> entretanto)
        : catalogos::PantallaCatalogo(catalogos::definicionTipoDocto()), entretanto_(std::move(entretanto))
    {
    }

protected:
    bool puedeEliminar(const QString&) override
    {
        entretanto_();
        return true;
    }

private:
    std::function<void()> entretanto_;
};

TEST_P(PantallaCatalogo, EliminarSeRehusaSiOtraEstacionEmpiezaAUsarLaClaveEntretanto)
{
    auto otra = otraConexion();
    auto p = carga(std::make_unique<TiposConUsoEntretanto>([&] {
        asuntoCon(*otra, QStringLiteral("00002"), {{QStringLiteral("CveTipoDocto"), QStringLiteral("01")}});
    }));
    dialogos->responde(Respuesta::Aceptar);  // the question
    dialogos->responde(Respuesta::Aceptar);  // the in-use notice
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Imposible eliminar tipo de documento por existir asuntos registrados con esta clave"));
    EXPECT_EQ(descripcionTipo(QStringLiteral("01")), QStringLiteral("Oficio"));
    EXPECT_EQ(botones(*p), kConsulta);
}

// A row another workstation deleted: the correction, or the delete, says so
// and the table is read again.
TEST_P(PantallaCatalogo, CorregirOEliminarUnaFilaQueYaNoExisteLoDiceYReleeLaTabla)
{
    auto p = abre(catalogos::definicionTipoDocto());
    clic(*p, "CmdCorregir");
    escribe(*p, "txtFields_1", QStringLiteral("Cambio"));
    otraConexion()->ejecuta(QStringLiteral("DELETE FROM TipoDocto WHERE CveTipoDocto = ?"), {"01"});
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("La clave 01 ya no existe en el catálogo; se muestra de nuevo el catálogo."));
    EXPECT_EQ(descripcionTipo(QStringLiteral("01")), QStringLiteral("<ninguno>"));
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("02"));
    EXPECT_EQ(botones(*p), kConsulta);

    // Nothing is asked of a key already gone.
    otraConexion()->ejecuta(QStringLiteral("DELETE FROM TipoDocto WHERE CveTipoDocto = ?"), {"02"});
    const size_t antes = dialogos->mensajes.size();
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(dialogos->mensajes.size(), antes + 1);
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("La clave 02 ya no existe en el catálogo; se muestra de nuevo el catálogo."));
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("03"));
}

// Another workstation changes the gender of the row this screen corrects:
// the correction is refused, the row is shown as it is now with the typed
// description over it, still being edited, and the next store keeps both.
TEST_P(PantallaCatalogo, UnaCorreccionNoBorraLoQueOtraEstacionGuardoEntretanto)
{
    auto p = abre(catalogos::definicionTipoDocto());
    clic(*p, "CmdCorregir");
    escribe(*p, "txtFields_1", QStringLiteral("Oficio circular"));
    otraConexion()->ejecuta(QStringLiteral("UPDATE TipoDocto SET GeneroDocto = 'la' WHERE CveTipoDocto = '01'"));

    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(
        ultimoMensaje(),
        QStringLiteral(
            "Otro usuario cambió la clave 01 mientras usted la corregía: se muestra como quedó, con lo que usted tecleó encima. Revísela y vuelva a guardar."));
    EXPECT_EQ(descripcionTipo(QStringLiteral("01")), QStringLiteral("Oficio"));
    EXPECT_EQ(texto(*p, "txtFields_1"), QStringLiteral("Oficio circular"));
    EXPECT_EQ(texto(*p, "Combo1_0"), QStringLiteral("la"));
    EXPECT_EQ(botones(*p), kEdicion);

    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro actualizado"));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM TipoDocto WHERE CveTipoDocto = ? AND Descripcion = ? AND "
                                   "GeneroDocto = ?"),
                    {"01", "Oficio circular", "la"}),
              1);
}

TEST_P(PantallaCatalogo, EliminarNoConfirmadoNoBorraNada)
{
    auto p = abre(catalogos::definicionTipoDocto());
    dialogos->responde(Respuesta::Cancelar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM TipoDocto")), 6);
    EXPECT_EQ(botones(*p), kConsulta);
}

// The priority key is used as typed: one digit.
TEST_P(PantallaCatalogo, LaPrioridadGuardaSuClaveTalCual)
{
    auto p = abre(catalogos::definicionPrioridadAsunto());
    EXPECT_EQ(p->findChild<QPushButton*>(QStringLiteral("CmdGuardar"))->text(), QStringLiteral("&Guargar"));
    clic(*p, "CmdAgregar");
    escribe(*p, "MaskEdBox1", QStringLiteral("7"));
    escribe(*p, "txtFields_1", QStringLiteral("Muy urgente"));
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdGuardar");
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM PrioridadAsunto WHERE CvePrioridadAsunto = ? AND Descripcion = ?"),
                    {"7", "Muy urgente"}),
              1);
    asuntoCon(conexion(), QStringLiteral("00003"), {{QStringLiteral("CvePrioridadAsunto"), QStringLiteral("7")}});
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Imposible eliminar prioridad por existir asuntos registrados con esta clave"));
}

// Esc closes only where Cerrar can be used.
TEST_P(PantallaCatalogo, EscSoloCierraCuandoCerrarEstaDisponible)
{
    auto p = abre(catalogos::definicionTipoDocto());
    clic(*p, "CmdAgregar");
    QTest::keyClick(p.get(), Qt::Key_Escape);
    EXPECT_TRUE(p->isVisible());
    clic(*p, "CmdCancelar");
    QTest::keyClick(p.get(), Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
}

INSTANCIA_EN_MOTORES(PantallaCatalogo);

class CatalogoSinRespuesta : public PantallaCatalogo {};

// A correction, or an add, reaches the server, which commits it or not, and
// its answer is lost on the way back: the clerk is told that nobody knows
// whether the row was stored, and what was typed stays. Guardar again finds
// out first, by the row: stored, nothing is written again; not stored, it is
// written now. Never "another user changed it", never "Clave existente".
TEST_P(CatalogoSinRespuesta, ElSiguienteGuardarAveriguaAntes)
{
    const QString sinDesenlace = QStringLiteral(
        "No se sabe si el registro se guardó: la conexión con la base de datos se perdió antes de que contestara.\rOprima «Guardar» de nuevo: Tramiq revisará primero si quedó guardado y no lo guardará dos veces.\r\rDetalle para el administrador: ");
    SesionPorElPaso sesion(ajustesBD());
    int perdidas = 0;
    for (const bool agrega : {false, true}) {
        for (const bool llega : {true, false}) {
            const QString que = (agrega ? QStringLiteral("alta") : QStringLiteral("corrección")) +
                                (llega ? QStringLiteral(" que llegó") : QStringLiteral(" que no llegó"));
            const QString clave = agrega ? (llega ? QStringLiteral("07") : QStringLiteral("08")) : QStringLiteral("01");
            const QString descripcion = QStringLiteral("Memorándum %1").arg(perdidas + 1);
            auto p = abre(catalogos::definicionTipoDocto());
            if (agrega) {
                clic(*p, "CmdAgregar");
                escribe(*p, "MaskEdBox1", clave);
                elige(*p, "Combo1_0", QStringLiteral("el"));
            } else {
                clic(*p, "CmdCorregir");
            }
            escribe(*p, "txtFields_1", descripcion);
            sesion.paso.pierdeLaRespuesta("COMMIT", llega);
            dialogos->responde(Respuesta::Aceptar);
            clic(*p, "CmdGuardar");
            ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas) << que.toStdString();
            EXPECT_TRUE(ultimoMensaje().contains(sinDesenlace)) << ultimoMensaje().toStdString();
            EXPECT_EQ(descripcionTipo(clave) == descripcion, llega) << que.toStdString();
            EXPECT_EQ(botones(*p), kEdicion) << que.toStdString();
            EXPECT_EQ(texto(*p, "txtFields_1"), descripcion) << que.toStdString();

            // Stored already, the row is not written again: such a write would lose its way.
            if (llega)
                sesion.paso.pierdeLaRespuesta("TipoDocto SET", false);
            dialogos->responde(Respuesta::Aceptar);
            clic(*p, "CmdGuardar");
            EXPECT_EQ(ultimoMensaje(),
                      agrega ? QStringLiteral("Registro añadido") : QStringLiteral("Registro actualizado"))
                << que.toStdString();
            EXPECT_EQ(sesion.paso.respuestasPerdidas(), perdidas) << que.toStdString();
            EXPECT_EQ(botones(*p), kConsulta) << que.toStdString();
            EXPECT_EQ(texto(*p, "MaskEdBox1"), clave) << que.toStdString();
            EXPECT_EQ(filas(QStringLiteral("SELECT * FROM TipoDocto WHERE CveTipoDocto = ? AND Descripcion = ? AND "
                                           "GeneroDocto = 'el'"),
                            {clave, descripcion}),
                      1)
                << que.toStdString();
        }
    }
}

// An add whose answer was lost finds its key with other values: its own add
// landed and another workstation corrected it, or another workstation added
// the key first. Never "Clave existente" with the typing emptied: the row is
// shown as it is now, to be corrected, with what was typed since over it.
TEST_P(CatalogoSinRespuesta, UnaAltaSinRespuestaCambiadaDespuesSeMuestraComoEstaAhora)
{
    struct Caso {
        const char* clave;
        bool llega;
        const char* otro;             // what another workstation does meanwhile
        const char* tecleadoDespues;  // the description typed again, or null
        const char* descripcion;      // shown, and stored by the next Guardar
        const char* genero;
        bool conTecleado;
    };
    const Caso casos[] = {
        {"07", true, "UPDATE TipoDocto SET GeneroDocto = 'la' WHERE CveTipoDocto = '07'", nullptr, "Memorándum", "la",
         false},
        {"08", true, "UPDATE TipoDocto SET GeneroDocto = 'la' WHERE CveTipoDocto = '08'", "Memorándum interno",
         "Memorándum interno", "la", true},
        {"09", false, "INSERT INTO TipoDocto (CveTipoDocto, Descripcion, GeneroDocto) VALUES ('09', 'Circular', 'la')",
         nullptr, "Circular", "la", false},
    };
    SesionPorElPaso sesion(ajustesBD());
    int perdidas = 0;
    for (const Caso& caso : casos) {
        const QString clave = QString::fromLatin1(caso.clave);
        auto p = abre(catalogos::definicionTipoDocto());
        clic(*p, "CmdAgregar");
        escribe(*p, "MaskEdBox1", clave);
        escribe(*p, "txtFields_1", QStringLiteral("Memorándum"));
        elige(*p, "Combo1_0", QStringLiteral("el"));
        sesion.paso.pierdeLaRespuesta("COMMIT", caso.llega);
        dialogos->responde(Respuesta::Aceptar);
        clic(*p, "CmdGuardar");
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas) << caso.clave;
        otraConexion()->ejecuta(QString::fromLatin1(caso.otro));
        if (caso.tecleadoDespues)
            escribe(*p, "txtFields_1", QString::fromUtf8(caso.tecleadoDespues));

        dialogos->responde(Respuesta::Aceptar);
        clic(*p, "CmdGuardar");
        EXPECT_EQ(
            ultimoMensaje(),
            "La clave " + clave +
                " ya está en el catálogo, pero no como usted la guardó: su alta anterior quedó guardada y otro usuario la cambió después (o dio de alta la misma clave antes que usted). Se muestra como está ahora" +
                (caso.conTecleado ? QStringLiteral(", con lo que usted tecleó encima") : QString()) +
                ". Revísela y vuelva a guardar.")
            << caso.clave;
        EXPECT_EQ(botones(*p), kEdicion) << caso.clave;
        EXPECT_EQ(texto(*p, "MaskEdBox1"), clave) << caso.clave;
        EXPECT_EQ(texto(*p, "txtFields_1"), QString::fromUtf8(caso.descripcion)) << caso.clave;
        EXPECT_EQ(texto(*p, "Combo1_0"), QString::fromLatin1(caso.genero)) << caso.clave;
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM TipoDocto WHERE CveTipoDocto = ?"), {clave}), 1) << caso.clave;

        dialogos->responde(Respuesta::Aceptar);
        clic(*p, "CmdGuardar");
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("Registro actualizado")) << caso.clave;
        EXPECT_EQ(botones(*p), kConsulta) << caso.clave;
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM TipoDocto WHERE CveTipoDocto = ? AND Descripcion = ? AND "
                                       "GeneroDocto = ?"),
                        {clave, QString::fromUtf8(caso.descripcion), QString::fromLatin1(caso.genero)}),
                  1)
            << caso.clave;
        EXPECT_EQ(sesion.paso.respuestasPerdidas(), perdidas) << caso.clave;
    }
}

// A delete whose answer is lost: the clerk is told that nobody knows whether
// the key was deleted, and Eliminar again says what became of it: gone
// already, the catalog says so, without asking to confirm, and is shown
// again; still there, it is confirmed and deleted now.
TEST_P(CatalogoSinRespuesta, EliminarSinRespuestaYDeNuevoDiceSiYaNoEsta)
{
    const QString sinDesenlace = QStringLiteral(
        "No se sabe si la clave 01 se eliminó: la conexión con la base de datos se perdió antes de que contestara.\rOprima «Eliminar» de nuevo: si ya no está en el catálogo, Tramiq se lo dirá.\r\rDetalle para el administrador: ");
    SesionPorElPaso sesion(ajustesBD());
    int perdidas = 0;
    for (const bool llega : {true, false}) {
        const char* que = llega ? "llegó" : "no llegó";
        if (descripcionTipo(QStringLiteral("01")) == QStringLiteral("<ninguno>"))
            conexion().ejecuta(QStringLiteral("INSERT INTO TipoDocto (CveTipoDocto, Descripcion, GeneroDocto) "
                                              "VALUES ('01', 'Oficio', 'el')"));
        auto p = abre(catalogos::definicionTipoDocto());
        ASSERT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("01")) << que;
        sesion.paso.pierdeLaRespuesta("COMMIT", llega);
        dialogos->responde(Respuesta::Aceptar);
        dialogos->responde(Respuesta::Aceptar);
        clic(*p, "CmdEliminar");
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas) << que;
        EXPECT_TRUE(ultimoMensaje().startsWith(sinDesenlace)) << ultimoMensaje().toStdString();
        EXPECT_EQ(descripcionTipo(QStringLiteral("01")), llega ? QStringLiteral("<ninguno>") : QStringLiteral("Oficio"))
            << que;
        EXPECT_EQ(botones(*p), kConsulta) << que;
        EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("01")) << que;

        const size_t antes = dialogos->mensajes.size();
        dialogos->responde(Respuesta::Aceptar);
        if (!llega)
            dialogos->responde(Respuesta::Aceptar);
        clic(*p, "CmdEliminar");
        QStringList dichos;
        for (size_t i = antes; i < dialogos->mensajes.size(); ++i)
            dichos << dialogos->mensajes[i].texto;
        const QStringList esperados =
            llega ? QStringList{QStringLiteral(
                        "La clave 01 ya no existe en el catálogo; se muestra de nuevo el catálogo.")}
                  : QStringList{QStringLiteral("Confirma la eliminación de la clave 01 ?"),
                                QStringLiteral("Registro eliminado")};
        EXPECT_EQ(dichos, esperados) << que;
        EXPECT_EQ(sesion.paso.respuestasPerdidas(), perdidas) << que;
        EXPECT_EQ(descripcionTipo(QStringLiteral("01")), QStringLiteral("<ninguno>")) << que;
        EXPECT_EQ(botones(*p), kConsulta) << que;
        EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("02")) << que;
    }
}

// The server goes away right after the delete's answer came back, while
// "Registro eliminado" is on screen: the read of the catalog that follows
// fails, and the clerk is told that the key was deleted all the same. With
// the server back, Eliminar again says that the key is gone.
TEST_P(CatalogoSinRespuesta, EliminarQueNoPuedeReleerDiceQueLaClaveSeElimino)
{
    SesionPorElPaso sesion(ajustesBD());
    auto p = abre(catalogos::definicionTipoDocto());
    dialogos->responde(Respuesta::Aceptar);
    dialogos->respondeTras([&] { sesion.paso.corta(); }, Respuesta::Aceptar);
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    ASSERT_EQ(dialogos->mensajes.size(), 3u);
    EXPECT_EQ(dialogos->mensajes[1].texto, QStringLiteral("Registro eliminado"));
    EXPECT_TRUE(dialogos->mensajes[2].texto.startsWith(
        QStringLiteral("La clave 01 se eliminó, pero no se pudo volver a leer el catálogo.\r\r")))
        << dialogos->mensajes[2].texto.toStdString();
    EXPECT_GT(sesion.paso.rechazadas(), 0);
    EXPECT_EQ(descripcionTipo(QStringLiteral("01")), QStringLiteral("<ninguno>"));

    sesion.paso.reanuda();
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    ASSERT_EQ(dialogos->mensajes.size(), 4u);
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("La clave 01 ya no existe en el catálogo; se muestra de nuevo el catálogo."));
    EXPECT_EQ(botones(*p), kConsulta);
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("02"));
}

// The link of a delete is cut once its COMMIT reached the server, where the
// server cannot see it: the server's session that was sent it goes on, and
// until it ends what the catalog holds tells nothing. Eliminar again waits for
// it and, when it is still there, says that it cannot tell yet, without
// asking anything; once it has ended, it says that the key is gone.
TEST_P(CatalogoSinRespuesta, EliminarDeNuevoEsperaQueTermineLaSesionDeLaBajaPerdida)
{
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 2;
    SesionPorElPaso sesion(ajustes);
    auto p = abre(catalogos::definicionTipoDocto());
    sesion.paso.cortaAlLlegar("COMMIT", false);
    dialogos->responde(Respuesta::Aceptar);
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    ASSERT_EQ(sesion.paso.respuestasPerdidas(), 1);
    ASSERT_EQ(dialogos->mensajes.size(), 2u);
    EXPECT_TRUE(dialogos->mensajes[1].texto.startsWith(QStringLiteral("No se sabe si la clave 01 se eliminó: ")))
        << dialogos->mensajes[1].texto.toStdString();

    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    ASSERT_EQ(dialogos->mensajes.size(), 3u);
    EXPECT_TRUE(dialogos->mensajes[2].texto.startsWith(QStringLiteral(
        "No se pudo revisar si la clave 01 sigue en el catálogo.\r\rEl servidor de la base de datos todavía no termina la conexión de este equipo que se perdió")))
        << dialogos->mensajes[2].texto.toStdString();
    EXPECT_EQ(botones(*p), kConsulta);
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("01"));

    // The way is cut where the server sees it: the session ends.
    sesion.paso.corta();
    sesion.paso.reanuda();
    dialogos->responde(Respuesta::Aceptar);
    clic(*p, "CmdEliminar");
    ASSERT_EQ(dialogos->mensajes.size(), 4u);
    EXPECT_EQ(dialogos->mensajes[3].texto,
              QStringLiteral("La clave 01 ya no existe en el catálogo; se muestra de nuevo el catálogo."));
    EXPECT_EQ(descripcionTipo(QStringLiteral("01")), QStringLiteral("<ninguno>"));
    EXPECT_EQ(texto(*p, "MaskEdBox1"), QStringLiteral("02"));
}

INSTANCIA_EN_POSTGRES(CatalogoSinRespuesta);

}  // namespace
