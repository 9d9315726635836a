#include "controls/CmbCatTipoAsunto.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/CmbMuniLoca.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/Folio.h"
#include "corrections/FrmFoliosATrabajar.h"
#include "nucleo/Aplicacion.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "platform/desktop/Reloj.h"
#include "startup/UsuariosDePrueba.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/PasoAlServidor.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

// Every SQLite failure of the process, wherever it is met: SQLite tells its
// log of each one. It takes the log only before it starts, hence a static.
std::atomic<int> fallasDeSqlite{0};
void anotaFallaDeSqlite(void*, int codigo, const char*)
{
    const int primario = codigo & 0xff;
    if (primario != SQLITE_NOTICE && primario != SQLITE_WARNING && primario != SQLITE_SCHEMA)
        ++fallasDeSqlite;
}
const bool kLogDeSqlite = sqlite3_config(SQLITE_CONFIG_LOG, &anotaFallaDeSqlite, nullptr) == SQLITE_OK;

// A clerk who says yes to every question, so that each action goes as far as
// it can: every message is kept, a screen that opens is closed at once.
class DialogosDelRecorrido : public dialogos::Manejador {
public:
    std::vector<dialogos::Mensaje> mensajes;

    dialogos::Respuesta mensaje(const dialogos::Mensaje& m) override
    {
        mensajes.push_back(m);
        return m.botones == dialogos::Botones::Aceptar || m.botones == dialogos::Botones::AceptarCancelar
                   ? dialogos::Respuesta::Aceptar
                   : dialogos::Respuesta::Si;
    }
    int mensajePropio(const dialogos::Mensaje& m) override
    {
        mensajes.push_back(m);
        return 0;
    }
    std::optional<QString> entrada(const QString&, const QString&, const QString&, bool) override
    {
        return QStringLiteral("1");
    }
    QStringList abrirArchivos(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString guardarArchivo(const QString&, const QString&, const QString&) override { return {}; }
    // A screen that an action opens is walked too, once; one that it opens is closed at once.
    int modal(QDialog& pantalla) override
    {
        if (alAbrir && !abierta_) {
            abierta_ = true;
            pantalla.show();
            alAbrir(pantalla);
            pantalla.hide();
            abierta_ = false;
        }
        return QDialog::Rejected;
    }
    std::function<void(QDialog&)> alAbrir;

private:
    bool abierta_ = false;
};

// The session's connection, and a way to make every call of it fail as a
// workstation meets a database gone: on PostgreSQL the server no longer
// answers (its link dropped, a new one refused); on SQLite every table of the
// file is taken away. Counts the calls that failed.
class BaseQueFalla {
public:
    virtual ~BaseQueFalla() = default;
    // A new session connection to the database as it is.
    virtual db::Connection& abre() = 0;
    virtual void falla() = 0;
    // And back, as it was.
    virtual void vuelve() = 0;
    virtual int fallas() const = 0;
};

class ServidorQueFalla : public BaseQueFalla {
public:
    explicit ServidorQueFalla(const db::ConnectionSettings& ajustes) : paso_(ajustes) {}
    db::Connection& abre() override
    {
        paso_.reanuda();
        conexion_ = std::make_unique<db::Connection>(paso_.ajustes());
        conexion_->open();
        return *conexion_;
    }
    void falla() override
    {
        paso_.corta();
        // The dropped link is found by the first call: from then on every call
        // asks for a new one, and is refused.
        try {
            conexion_->consulta(QStringLiteral("SELECT 1"));
        } catch (const db::Error&) {
        }
    }
    void vuelve() override { paso_.reanuda(); }
    int fallas() const override { return paso_.rechazadas(); }

private:
    PasoAlServidor paso_;
    std::unique_ptr<db::Connection> conexion_;
};

class ArchivoQueFalla : public BaseQueFalla {
public:
    explicit ArchivoQueFalla(const db::ConnectionSettings& ajustes) : ajustes_(ajustes) {}
    db::Connection& abre() override
    {
        conexion_ = std::make_unique<db::Connection>(ajustes_);
        conexion_->open();
        return *conexion_;
    }
    // Every table renamed out of the way, the search indexes first (their own
    // tables go with them), and back again.
    void falla() override
    {
        renombra({"sql LIKE 'CREATE VIRTUAL%'", "name NOT LIKE '%fuera%'"},
                 [](const QString& n) { return n + QStringLiteral("_fuera"); });
    }
    void vuelve() override
    {
        renombra({"name LIKE '%\\_fuera' ESCAPE '\\'"}, [](const QString& n) { return n.chopped(6); });
    }
    int fallas() const override { return fallasDeSqlite; }

private:
    // The tables each condition picks, in its turn, in one transaction.
    void renombra(std::initializer_list<const char*> condiciones, const std::function<QString(const QString&)>& nombre)
    {
        db::Transaction t(*conexion_);
        for (const char* condicion : condiciones) {
            const db::Recordset tablas = conexion_->consulta(
                QStringLiteral(
                    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND %1")
                    .arg(QLatin1String(condicion)));
            for (const QVariantList& fila : tablas.filas())
                conexion_->ejecuta(
                    QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(fila[0].toString(), nombre(fila[0].toString())));
        }
        t.commit();
    }

    db::ConnectionSettings ajustes_;
    std::unique_ptr<db::Connection> conexion_;
};

// What the clerk can press or type in: the buttons, and the fields that take Enter.
bool esBoton(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) != nullptr;
}

bool esBotonDeSalida(const QWidget* w)
{
    static const QRegularExpression salida(QStringLiteral("Cerrar|Salir|Cancelar|CambiarRegistro|Limpia|Nuevo"));
    return esBoton(w) && salida.match(w->objectName()).hasMatch();
}

bool esBotonQueSeQueda(const QWidget* w)
{
    return esBoton(w) && !esBotonDeSalida(w);
}

bool esCampo(const QWidget* w)
{
    // A list's or a spin box's own line is pressed through it.
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(w->parentWidget()) &&
               !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Brings the tab pages that hold the widget to the front, as the clerk would.
void traeAlFrente(QWidget* w, QDialog& pantalla)
{
    for (QWidget* p = w; p && p != &pantalla; p = p->parentWidget())
        if (auto* pila = qobject_cast<QStackedWidget*>(p->parentWidget())) {
            if (auto* pestanias = qobject_cast<QTabWidget*>(pila->parentWidget())) {
                const int i = pestanias->indexOf(p);
                if (i >= 0 && pestanias->isTabVisible(i))
                    pestanias->setCurrentIndex(i);
            }
        }
}

QString nombre(const QObject* o)
{
    QString n = o->objectName();
    for (const QObject* p = o->parent(); p && !qobject_cast<const QDialog*>(p); p = p->parent())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            n = p->objectName() + QLatin1Char('/') + n;
    return n.isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : n;
}

class PantallasConLaBaseCaida : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(kLogDeSqlite);
        ASSERT_TRUE(dynamic_cast<Aplicacion*>(QCoreApplication::instance()));
        creaUsuario(conexion(), QStringLiteral("admin"), QStringLiteral("adm1"), QStringLiteral("rol01"),
                    QStringLiteral("Administrador del sistema"), QStringLiteral("Administrador"));
        iniciaSesion(QStringLiteral("admin"), Generales::CveAreaPrivilegiada, QStringLiteral("rol01"));
        Generales::sesion().PrefNombreArea = QStringLiteral("Secretaría Particular");
        if (motor() == db::Engine::PostgreSQL)
            base_ = std::make_unique<ServidorQueFalla>(ajustesBD());
        else
            base_ = std::make_unique<ArchivoQueFalla>(ajustesBD());
        anterior_ = dialogos::instala(recorrido_);
        recorrido_->alAbrir = [this](QDialog& pantalla) {
            const QString item = item_;
            item_ += QStringLiteral(" > ") + pantalla.objectName();
            recorre(pantalla);
            item_ = item;
        };
        // The year lists show the year of the test's matters.
        reloj::fija(QDateTime(QDate(2026, 12, 4), QTime(11, 0)));
    }

    void TearDown() override
    {
        dialogos::instala(anterior_);
        Generales::sesion().Conexion = nullptr;
        base_.reset();
        PruebaConBase::TearDown();
    }

    // Runs what the clerk does and checks what that did: no failure left its
    // handler (none reached the program's net), and a call that failed was told.
    void revisa(const QString& que, const std::function<void()>& accion)
    {
        const int red = Aplicacion::fallasAtrapadas();
        const int fallas = base_->fallas();
        const size_t mensajes = recorrido_->mensajes.size();
        bool salio = false;
        try {
            accion();
            QCoreApplication::processEvents();
        } catch (...) {
            salio = true;
        }
        if (salio || Aplicacion::fallasAtrapadas() != red)
            problemas_ << que + QStringLiteral(": una falla salió de su manejador");
        else if (base_->fallas() != fallas && recorrido_->mensajes.size() == mensajes)
            problemas_ << que + QStringLiteral(": una falla de la base no se dijo");
    }

    // The action on the widget, as the clerk would reach it.
    void acciona(QWidget* w, QDialog& pantalla, const std::function<void(QWidget*)>& accion)
    {
        traeAlFrente(w, pantalla);
        if (w->isVisibleTo(&pantalla) && w->isEnabled())
            revisa(item_ + QStringLiteral(": ") + nombre(w), [&] { accion(w); });
    }

    // Each widget of the screen that `es` takes, as long as it is there.
    void aCada(QDialog& pantalla, bool (*es)(const QWidget*), const std::function<void(QWidget*)>& accion)
    {
        QList<QPointer<QWidget>> destinos;
        for (QWidget* w : pantalla.findChildren<QWidget*>())
            if (es(w))
                destinos << w;
        for (const QPointer<QWidget>& w : destinos) {
            if (!w)
                continue;
            // A button that closed the screen: the clerk opens it again.
            if (!pantalla.isVisible())
                pantalla.show();
            acciona(w, pantalla, accion);
        }
    }

    // Something typed in every empty box and a choice in every list that has
    // none, then Enter in every field, then every button pressed.
    void recorre(QDialog& pantalla)
    {
        aCada(pantalla, esCampo, [](QWidget* w) {
            w->setFocus();
            if (auto* lista = qobject_cast<QComboBox*>(w)) {
                if (lista->currentText().isEmpty() && lista->count() > 0)
                    QTest::keyClick(w, Qt::Key_Down);
            } else if (auto* linea = qobject_cast<QLineEdit*>(w)) {
                if (linea->text().isEmpty() && !linea->isReadOnly())
                    QTest::keyClicks(w, QStringLiteral("1"));
            } else if (auto* texto = qobject_cast<QPlainTextEdit*>(w)) {
                if (texto->toPlainText().isEmpty() && !texto->isReadOnly())
                    QTest::keyClicks(w, QStringLiteral("Texto"));
            }
        });
        // The buttons that leave or empty the screen, and Enter (which may look
        // another matter up), after the others: those first meet what it shows.
        const auto pulsa = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
        aCada(pantalla, esBotonQueSeQueda, pulsa);
        aCada(pantalla, esCampo, [](QWidget* w) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
        });
        aCada(pantalla, esBotonDeSalida, pulsa);
        // The menu's commands, where a screen has them.
        for (QAction* a : pantalla.findChildren<QAction*>())
            if (a->isEnabled() && !a->menu() && !a->isSeparator())
                revisa(item_ + QStringLiteral(": menú ") + a->text(), [a] { a->trigger(); });
    }

    QString item_;
    QStringList problemas_;
    std::unique_ptr<BaseQueFalla> base_;
    std::shared_ptr<DialogosDelRecorrido> recorrido_ = std::make_shared<DialogosDelRecorrido>();
    std::shared_ptr<dialogos::Manejador> anterior_;
};

// Every screen the main window opens, opened while the database answers (with
// a matter on it where it shows one), then the database gone under it: every
// button pressed and Enter in every field. Nothing ends the program, no
// failure leaves its handler, and every failure is told.
TEST_P(PantallasConLaBaseCaida, NingunaFallaTerminaElProgramaYCadaUnaSeDice)
{
    const seguimiento::Llave capturado = prueba::capturaAsunto(conexion());
    const seguimiento::Llave turnado = prueba::asuntoTurnado(conexion());
    // The routing screen with a matter to route; the others with a routed one.
    const std::map<QString, seguimiento::Llave> asuntos{{QStringLiteral("MnuTurnarAsunto"), capturado}};
    // Where a screen shows what it read only after a button, the button is pressed first.
    const std::map<QString, std::function<void(QDialog&)>> preparaciones{
        {QStringLiteral("MnuModificaDatosAsunto"),
         [&](QDialog& d) {
             d.findChild<QLineEdit*>(QStringLiteral("TxtFolio"))->setText(turnado.folio);
             d.findChild<QPushButton*>(QStringLiteral("CmdValidaFolio"))->click();
         }},
        {QStringLiteral("MnuRespuestaInteresado"),
         [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("CmdBuscar"))->click(); }},
    };
    const QStringList items = pantallas::items();
    ASSERT_FALSE(items.isEmpty());
    int falladas = 0;
    for (const QString& item : items) {
        item_ = item;
        Generales::sesion().Conexion = &base_->abre();
        std::unique_ptr<QDialog> pantalla(pantallas::crea(item, nullptr));
        ASSERT_TRUE(pantalla) << item.toStdString();
        pantalla->show();
        QCoreApplication::processEvents();
        if (auto* panel = pantalla->findChild<DatosCapturaInicial*>()) {
            const auto a = asuntos.find(item);
            const seguimiento::Llave& llave = a == asuntos.end() ? turnado : a->second;
            panel->AsignaFolioAControl(llave.folio);
            panel->AsignaAnioACombo(llave.anio);
            panel->RecuperaDatos();
        }
        if (const auto p = preparaciones.find(item); p != preparaciones.end())
            p->second(*pantalla);
        QCoreApplication::processEvents();
        recorrido_->mensajes.clear();
        base_->falla();
        const int antes = base_->fallas();
        recorre(*pantalla);
        falladas += base_->fallas() != antes;
        pantalla.reset();
        base_->vuelve();
    }
    EXPECT_TRUE(problemas_.isEmpty()) << problemas_.join(QLatin1Char('\n')).toStdString();
    // The walk met the database gone, screen after screen.
    EXPECT_GT(falladas, items.size() / 2);
}

// "&Otro Reg" on the routing and follow-up screens with the database gone:
// the window stays, says which list could not be filled and why (on
// PostgreSQL, that the server did not answer), keeps the years the list had
// and is ready for the next folio; once the database is back the clerk looks a
// matter up and goes on, without starting the program again.
TEST_P(PantallasConLaBaseCaida, OtroRegConLaBaseCaidaLoDiceYLaPantallaSigueCuandoVuelve)
{
    const seguimiento::Llave turnado = prueba::asuntoTurnado(conexion());
    for (const char* item : {"MnuTurnarAsunto", "MnuSeguimientoAsunto"}) {
        SCOPED_TRACE(item);
        db::Connection& sesion = base_->abre();
        Generales::sesion().Conexion = &sesion;
        std::unique_ptr<QDialog> pantalla(pantallas::crea(QString::fromLatin1(item), nullptr));
        ASSERT_TRUE(pantalla);
        pantalla->show();
        auto* panel = pantalla->findChild<DatosCapturaInicial*>();
        auto* otroReg = pantalla->findChild<QWidget*>(QStringLiteral("CmdCambiarRegistro"));
        const auto busca = [&] {
            panel->AsignaFolioAControl(turnado.folio);
            QTest::keyClick(panel->cajaFolio()->caja(), Qt::Key_Return);
        };
        busca();
        ASSERT_TRUE(otroReg->isVisible());
        QStringList anios;
        for (int i = 0; i < panel->listaAnio()->ListCount(); ++i)
            anios << panel->listaAnio()->combo()->itemText(i);
        ASSERT_TRUE(anios.contains(QStringLiteral("2026")));
        recorrido_->mensajes.clear();

        base_->falla();
        QTest::mouseClick(otroReg, Qt::LeftButton);
        ASSERT_EQ(recorrido_->mensajes.size(), 1u);
        const QString porQue = motor() == db::Engine::PostgreSQL
                                   ? QStringLiteral("El servidor de la base de datos («%1», puerto %2) no respondió.")
                                         .arg(sesion.settings().host)
                                         .arg(sesion.settings().port)
                                   : QStringLiteral("La base de datos respondió con un error que Tramiq no esperaba.");
        const QString texto = recorrido_->mensajes[0].texto;
        EXPECT_TRUE(
            texto.startsWith("admin\r\rNo se pudo llenar la lista de años: conserva los que tenía.\r\r" + porQue))
            << texto.toStdString();
        EXPECT_EQ(recorrido_->mensajes[0].icono, dialogos::Icono::Error);
        EXPECT_TRUE(pantalla->isVisible());
        EXPECT_FALSE(otroReg->isVisible());
        QStringList quedan;
        for (int i = 0; i < panel->listaAnio()->ListCount(); ++i)
            quedan << panel->listaAnio()->combo()->itemText(i);
        EXPECT_EQ(quedan, anios);
        EXPECT_EQ(panel->listaAnio()->Text(), QStringLiteral("2026"));
        EXPECT_TRUE(panel->cajaFolio()->caja()->isEnabled());

        base_->vuelve();
        recorrido_->mensajes.clear();
        busca();
        EXPECT_TRUE(otroReg->isVisible());
        QTest::mouseClick(otroReg, Qt::LeftButton);
        EXPECT_TRUE(recorrido_->mensajes.empty()) << recorrido_->mensajes.front().texto.toStdString();
        EXPECT_EQ(panel->listaAnio()->ListCount(), anios.size());
        pantalla.reset();
    }
}

// Three actions that open another screen after reading the database: the
// roles catalog's "Menu" (the role's rights), F4 in the correction screen
// before the agenda was built (the agenda's users) and the agenda's "Mostrar
// Folios". With the database gone each one says, itself, what it could not
// do and why, and the screen stays as it was; once the database is back the
// same action does what it does.
TEST_P(PantallasConLaBaseCaida, LasAccionesQueAbrenOtraPantallaDicenQueNoPudieron)
{
    AsuntoDePrueba(QStringLiteral("00005"), QStringLiteral("2025")).inserta(conexion());
    QString abierta;
    recorrido_->alAbrir = [&abierta](QDialog& pantalla) { abierta = pantalla.objectName(); };
    QDialog* agenda = nullptr;
    const struct {
        const char* que;
        const char* item;
        std::function<void(QDialog&)> accion;
        QString noSeHizo;
        const char* seAbre;  // once the database is back
    } casos[] = {
        {"Menu del catálogo de roles", "MnuRolOpcion",
         [](QDialog& d) { QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("CmdMenu")), Qt::LeftButton); },
         QStringLiteral("No se pudieron abrir las opciones del menú del rol rol01."), "FrmCatRol_Opcion"},
        {"F4 de la corrección", "MnuModificaDatosAsunto",
         [](QDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("TxtFolio")), Qt::Key_F4); },
         QStringLiteral("No se pudo abrir la agenda de folios a dar seguimiento."), "FrmFoliosATrabajar"},
        {"Mostrar Folios de la agenda", "MnuModificaDatosAsunto",
         [&agenda](QDialog&) {
             agenda->findChild<QRadioButton*>(QStringLiteral("OptalcanceUsuarios_1"))->setChecked(true);
             agenda->findChild<QRadioButton*>(QStringLiteral("OptAlcanceDias_2"))->setChecked(true);
             QTest::mouseClick(agenda->findChild<QWidget*>(QStringLiteral("CmdMostrarFolios")), Qt::LeftButton);
         },
         QStringLiteral("No se pudieron buscar los folios con los criterios elegidos."), nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        db::Connection& sesion = base_->abre();
        Generales::sesion().Conexion = &sesion;
        std::unique_ptr<QDialog> pantalla(pantallas::crea(QString::fromLatin1(caso.item), nullptr));
        ASSERT_TRUE(pantalla);
        pantalla->show();
        pantalla->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
        if (!caso.seAbre) {
            agenda = &FrmFoliosATrabajar::instancia();
            agenda->show();
        }
        recorrido_->mensajes.clear();
        abierta.clear();
        const int antes = base_->fallas();

        base_->falla();
        caso.accion(*pantalla);
        EXPECT_NE(base_->fallas(), antes);
        ASSERT_EQ(recorrido_->mensajes.size(), 1u);
        const QString texto = recorrido_->mensajes[0].texto;
        const QString porQue = motor() == db::Engine::PostgreSQL
                                   ? QStringLiteral("El servidor de la base de datos («%1», puerto %2) no respondió.")
                                         .arg(sesion.settings().host)
                                         .arg(sesion.settings().port)
                                   : QStringLiteral("La base de datos respondió con un error que Tramiq no esperaba.");
        EXPECT_TRUE(texto.startsWith(QStringLiteral("admin\r\r") + caso.noSeHizo + QStringLiteral("\r\r") + porQue))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("\r\rDetalle para el administrador: "))) << texto.toStdString();
        EXPECT_EQ(recorrido_->mensajes[0].icono, dialogos::Icono::Error);
        EXPECT_TRUE(abierta.isEmpty()) << abierta.toStdString();
        EXPECT_TRUE(pantalla->isVisible());

        base_->vuelve();
        recorrido_->mensajes.clear();
        caso.accion(*pantalla);
        if (caso.seAbre) {
            EXPECT_EQ(abierta, QString::fromLatin1(caso.seAbre));
            EXPECT_TRUE(recorrido_->mensajes.empty()) << recorrido_->mensajes.front().texto.toStdString();
        } else {
            EXPECT_TRUE(recorrido_->mensajes.empty()) << recorrido_->mensajes.front().texto.toStdString();
            EXPECT_EQ(agenda->findChild<QLabel*>(QStringLiteral("LblTotalDeFolios"))->text(), QStringLiteral("1"));
        }
        pantalla.reset();
    }
}

// The subscriber's municipality and locality on the capture screen with the
// database gone: leaving the municipality box as it was reads nothing and
// keeps both; choosing another municipality says that its localities could
// not be read and keeps the list and the locality chosen, which count again
// back on their own municipality (and never for another); once the database
// is back the new municipality brings its own localities.
TEST_P(PantallasConLaBaseCaida, UnaListaQueNoSePuedeRellenarConservaLoQueTenia)
{
    const QString porQue = motor() == db::Engine::PostgreSQL
                               ? QStringLiteral("El servidor de la base de datos")
                               : QStringLiteral("La base de datos respondió con un error que Tramiq no esperaba.");
    Generales::sesion().Conexion = &base_->abre();
    std::unique_ptr<QDialog> pantalla(pantallas::crea(QStringLiteral("MnuCapturaAsunto"), nullptr));
    ASSERT_TRUE(pantalla);
    pantalla->show();
    pantalla->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
    auto* muniLoca = pantalla->findChild<CmbMuniLoca*>(QStringLiteral("CmbMuniLocaSuscriptor"));
    ASSERT_TRUE(muniLoca);
    const auto localidades = [muniLoca] {
        QStringList r;
        for (int i = 0; i < muniLoca->localidades()->ListCount(); ++i)
            r << muniLoca->localidades()->combo()->itemText(i);
        return r;
    };
    muniLoca->municipios()->EstableceElementoDerecha(QStringLiteral("001"), 3);
    muniLoca->localidades()->EstableceElementoDerecha(QStringLiteral("0003"), 4);
    const QStringList delPrimero{"EL ENCINAL - 0002", "LA ESPERANZA - 0003", "SANTA ELVIRA DEL MONTE - 0001"};
    ASSERT_EQ(localidades(), delPrimero);
    recorrido_->mensajes.clear();

    base_->falla();
    const int fallas = base_->fallas();
    muniLoca->municipios()->combo()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(base_->fallas(), fallas);
    EXPECT_TRUE(recorrido_->mensajes.empty()) << recorrido_->mensajes.front().texto.toStdString();
    EXPECT_EQ(localidades(), delPrimero);
    EXPECT_EQ(muniLoca->LocalidadDelTexto(), QStringLiteral("0003"));

    muniLoca->municipios()->EstableceElementoDerecha(QStringLiteral("005"), 3);
    EXPECT_NE(base_->fallas(), fallas);
    ASSERT_EQ(recorrido_->mensajes.size(), 1u);
    const QString texto = recorrido_->mensajes[0].texto;
    EXPECT_TRUE(texto.startsWith(
        QStringLiteral(
            "admin\r\rNo se pudieron leer las localidades del municipio elegido: la lista conserva las que tenía. Cuando la base de datos responda, elija de nuevo el municipio.\r\r") +
        porQue))
        << texto.toStdString();
    EXPECT_EQ(localidades(), delPrimero);
    EXPECT_EQ(muniLoca->localidades()->Text(), QStringLiteral("LA ESPERANZA - 0003"));
    EXPECT_EQ(muniLoca->LocalidadDelTexto(), QString());
    EXPECT_EQ(muniLoca->ClaveLocalidad(), QString());
    muniLoca->municipios()->EstableceElementoDerecha(QStringLiteral("001"), 3);
    EXPECT_EQ(recorrido_->mensajes.size(), 1u);
    EXPECT_EQ(muniLoca->LocalidadDelTexto(), QStringLiteral("0003"));

    base_->vuelve();
    recorrido_->mensajes.clear();
    muniLoca->municipios()->EstableceElementoDerecha(QStringLiteral("005"), 3);
    EXPECT_TRUE(recorrido_->mensajes.empty()) << recorrido_->mensajes.front().texto.toStdString();
    EXPECT_EQ(localidades(), QStringList({"PLAYA DORADA - 0002", "PUERTO ALBOR - 0001"}));
    muniLoca->localidades()->EstableceElementoDerecha(QStringLiteral("0001"), 4);
    EXPECT_EQ(muniLoca->LocalidadDelTexto(), QStringLiteral("0001"));
}

// One Enter in a list whose dependent list cannot be read says so once:
// Enter chooses, and then leaves the box, and the leaving does not read the
// same choice again. "Guardar" then says that the locality (or the type)
// shown is not one of the municipality (or category) chosen, never that none
// was chosen.
TEST_P(PantallasConLaBaseCaida, UnEnterEnUnaListaQueNoSePuedeRellenarLoDiceUnaVez)
{
    const struct {
        const char* cascada;
        const char* antes;  // the key chosen while the database answers
        const char* elegida;
        const char* noSeHizo;
        const char* razon;
    } casos[] = {
        {"CmbMuniLocaSuscriptor", "001", "005",
         "No se pudieron leer las localidades del municipio elegido: la lista conserva las que tenía. Cuando la base de datos responda, elija de nuevo el municipio.",
         "La localidad del suscriptor que se muestra no es del municipio elegido: no se pudieron leer las localidades de ese municipio. Elija de nuevo el municipio y después la localidad. :("},
        {"CmbMuniLocaInteresado", "001", "005",
         "No se pudieron leer las localidades del municipio elegido: la lista conserva las que tenía. Cuando la base de datos responda, elija de nuevo el municipio.",
         "La localidad del interesado que se muestra no es del municipio elegido: no se pudieron leer las localidades de ese municipio. Elija de nuevo el municipio y después la localidad. :("},
        {"CmbCatTipoAsuntos", "01", "03",
         "No se pudieron leer los tipos de asunto de la categoría elegida: la lista conserva los que tenía. Cuando la base de datos responda, elija de nuevo la categoría.",
         "El tipo de asunto que se muestra no es de la categoría elegida: no se pudieron leer los tipos de esa categoría. Elija de nuevo la categoría y después el tipo de asunto. :("},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.cascada);
        Generales::sesion().Conexion = &base_->abre();
        std::unique_ptr<QDialog> pantalla(pantallas::crea(QStringLiteral("MnuCapturaAsunto"), nullptr));
        ASSERT_TRUE(pantalla);
        pantalla->show();
        pantalla->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
        const auto lista = [&](const char* nombre) {
            return pantalla->findChild<CmbClaveDescrip*>(QString::fromLatin1(nombre));
        };
        // Everything "Guardar" checks before the localities, with one of each municipality's.
        auto* categoria = pantalla->findChild<CmbCatTipoAsunto*>(QStringLiteral("CmbCatTipoAsuntos"));
        categoria->categorias()->EstableceElemento(QStringLiteral("01"), 2);
        categoria->tipos()->EstableceElemento(QStringLiteral("QJ"), 2);
        lista("CmbTipoDocto")->setListIndex(1);
        lista("CmbOrigenDocto")->setListIndex(2);
        pantalla->findChild<QComboBox*>(QStringLiteral("CmbNombreSuscriptor"))->setEditText(QStringLiteral("Zoe"));
        lista("CmbGenero")->setListIndex(1);
        pantalla->findChild<QLineEdit*>(QStringLiteral("TxtNombre"))->setText(QStringLiteral("Juan"));
        for (const char* nombre : {"CmbMuniLocaSuscriptor", "CmbMuniLocaInteresado"}) {
            auto* muniLoca = pantalla->findChild<CmbMuniLoca*>(QString::fromLatin1(nombre));
            muniLoca->municipios()->EstableceElementoDerecha(QStringLiteral("001"), 3);
            muniLoca->localidades()->EstableceElementoDerecha(QStringLiteral("0003"), 4);
        }
        QWidget* cascada = pantalla->findChild<QWidget*>(QString::fromLatin1(caso.cascada));
        ASSERT_TRUE(cascada);
        auto* padre = cascada->findChildren<CmbClaveDescrip*>().value(0);
        ASSERT_TRUE(padre);
        const bool porLaDerecha = QByteArray(caso.cascada).startsWith("CmbMuniLoca");
        const auto textoDe = [&](const char* clave) {
            for (int i = 0; i < padre->ListCount(); ++i) {
                const QString texto = padre->combo()->itemText(i);
                if ((porLaDerecha ? texto.right(3) : texto.left(2)) == QLatin1String(clave))
                    return texto;
            }
            return QString();
        };
        ASSERT_EQ(padre->Text(), textoDe(caso.antes));
        recorrido_->mensajes.clear();

        base_->falla();
        const int fallas = base_->fallas();
        padre->combo()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return padre->isAncestorOf(QApplication::focusWidget()); }));
        padre->combo()->setEditText(textoDe(caso.elegida));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !padre->isAncestorOf(QApplication::focusWidget()); }));
        EXPECT_NE(base_->fallas(), fallas);
        ASSERT_EQ(recorrido_->mensajes.size(), 1u)
            << (recorrido_->mensajes.empty() ? std::string() : recorrido_->mensajes.back().texto.toStdString());
        EXPECT_TRUE(recorrido_->mensajes[0].texto.startsWith(QStringLiteral("admin\r\r") +
                                                             QString::fromUtf8(caso.noSeHizo) + QStringLiteral("\r\r")))
            << recorrido_->mensajes[0].texto.toStdString();

        recorrido_->mensajes.clear();
        QTest::mouseClick(pantalla->findChild<QWidget*>(QStringLiteral("CmdGuardar")), Qt::LeftButton);
        ASSERT_EQ(recorrido_->mensajes.size(), 2u);
        EXPECT_EQ(recorrido_->mensajes[1].texto.toStdString(),
                  "No es posible guardar el registro.\r\r" + std::string(caso.razon));
        pantalla.reset();
        base_->vuelve();
    }
}

// The correction screen shares the capture's fields: a category chosen with
// Enter whose types cannot be read leaves the former category's type in
// sight, and "Guardar" says that it is not of the category chosen and sends
// the focus to the type, correcting nothing.
TEST_P(PantallasConLaBaseCaida, LaCorreccionDiceQueElTipoNoEsDeLaCategoriaElegida)
{
    const seguimiento::Llave turnado = prueba::asuntoTurnado(conexion());
    const auto tipoGuardado = [&] {
        return conexion()
            .consulta(QStringLiteral("SELECT CveTipoAsunto FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"),
                      {turnado.folio, turnado.anio})
            .texto(QStringLiteral("CveTipoAsunto"));
    };
    const QString antes = tipoGuardado();
    Generales::sesion().Conexion = &base_->abre();
    std::unique_ptr<QDialog> pantalla(pantallas::crea(QStringLiteral("MnuModificaDatosAsunto"), nullptr));
    ASSERT_TRUE(pantalla);
    pantalla->show();
    pantalla->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
    pantalla->findChild<QLineEdit*>(QStringLiteral("TxtFolio"))->setText(turnado.folio);
    pantalla->findChild<QPushButton*>(QStringLiteral("CmdValidaFolio"))->click();
    auto* categoria = pantalla->findChild<CmbCatTipoAsunto*>(QStringLiteral("CmbCatTipoAsunto"));
    ASSERT_TRUE(categoria);
    CmbClaveDescrip* padre = categoria->categorias();
    ASSERT_EQ(categoria->ClaveCatAsunto(), QStringLiteral("01"));
    ASSERT_FALSE(categoria->TipoDelTexto().isEmpty());
    QString otra;
    for (int i = 0; i < padre->ListCount(); ++i)
        if (padre->combo()->itemText(i).left(2) == QLatin1String("03"))
            otra = padre->combo()->itemText(i);
    ASSERT_FALSE(otra.isEmpty());
    recorrido_->mensajes.clear();

    base_->falla();
    padre->combo()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return padre->isAncestorOf(QApplication::focusWidget()); }));
    padre->combo()->setEditText(otra);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorrido_->mensajes.empty(); }));
    ASSERT_EQ(recorrido_->mensajes.size(), 1u);
    EXPECT_TRUE(recorrido_->mensajes[0].texto.startsWith(QStringLiteral(
        "admin\r\rNo se pudieron leer los tipos de asunto de la categoría elegida: la lista conserva los que tenía. Cuando la base de datos responda, elija de nuevo la categoría.\r\r")))
        << recorrido_->mensajes[0].texto.toStdString();
    EXPECT_FALSE(categoria->tipos()->Text().isEmpty());

    recorrido_->mensajes.clear();
    QTest::mouseClick(pantalla->findChild<QWidget*>(QStringLiteral("CmdGuardar")), Qt::LeftButton);
    ASSERT_EQ(recorrido_->mensajes.size(), 1u);
    EXPECT_EQ(
        recorrido_->mensajes[0].texto,
        QStringLiteral(
            "El tipo de asunto que se muestra no es de la categoría elegida: no se pudieron leer los tipos de esa categoría. Elija de nuevo la categoría y después el tipo de asunto. :("));
    EXPECT_TRUE(categoria->tipos()->isAncestorOf(QApplication::focusWidget()));
    pantalla.reset();
    base_->vuelve();
    EXPECT_EQ(tipoGuardado(), antes);
}

// The correction screen's "Turnar" with the database gone: the routing
// screen cannot be opened, and that is all the clerk is told; nothing was
// routed, so the matter is not read again after it.
TEST_P(PantallasConLaBaseCaida, TurnarSinLaPantallaDelTurnoNoLeeElAsuntoDeNuevo)
{
    const seguimiento::Llave capturado = prueba::capturaAsunto(conexion());
    Generales::sesion().Conexion = &base_->abre();
    std::unique_ptr<QDialog> pantalla(pantallas::crea(QStringLiteral("MnuModificaDatosAsunto"), nullptr));
    ASSERT_TRUE(pantalla);
    pantalla->show();
    pantalla->findChild<QLineEdit*>(QStringLiteral("TxtFolio"))->setText(capturado.folio);
    pantalla->findChild<QPushButton*>(QStringLiteral("CmdValidaFolio"))->click();
    auto* turnar = pantalla->findChild<QPushButton*>(QStringLiteral("CmdTurnar"));
    ASSERT_TRUE(turnar);
    ASSERT_FALSE(turnar->isHidden());
    recorrido_->mensajes.clear();

    base_->falla();
    turnar->click();
    ASSERT_EQ(recorrido_->mensajes.size(), 1u);
    EXPECT_TRUE(recorrido_->mensajes[0].texto.startsWith(
        QStringLiteral("admin\r\rNo se pudo abrir la pantalla «Turnar Asunto».")))
        << recorrido_->mensajes[0].texto.toStdString();
    pantalla.reset();
    base_->vuelve();
}

INSTANCIA_EN_MOTORES(PantallasConLaBaseCaida);

}  // namespace
