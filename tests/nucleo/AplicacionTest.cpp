#include "nucleo/Aplicacion.h"
#include "nucleo/Generales.h"
#include "nucleo/RegistroDeFallas.h"
#include "platform/db/Causa.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"
#include "platform/settings/Ajustes.h"
#include "support/CasaPropia.h"
#include "support/Escucha.h"
#include "support/PruebaTramiq.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest-spi.h>
#include <stdexcept>

namespace {

using dialogos::Respuesta;

// A window whose button's handler fails as the test says, over a box the
// clerk typed in.
struct Ventana {
    QDialog dialogo;
    QLineEdit* caja = new QLineEdit(&dialogo);
    QPushButton* boton = new QPushButton(QStringLiteral("Guardar"), &dialogo);

    explicit Ventana(std::function<void()> falla)
    {
        dialogo.setObjectName(QStringLiteral("FrmPrueba"));
        dialogo.setWindowTitle(QStringLiteral("Pantalla de prueba"));
        boton->setObjectName(QStringLiteral("CmdGuardar"));
        auto* l = new QVBoxLayout(&dialogo);
        l->addWidget(caja);
        l->addWidget(boton);
        QObject::connect(boton, &QPushButton::clicked, &dialogo, std::move(falla));
        dialogo.show();
        QTest::keyClicks(caja, QStringLiteral("lo tecleado"));
    }
};

class RedDelPrograma : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        pruebaLaRed();
        ASSERT_TRUE(dynamic_cast<Aplicacion*>(QCoreApplication::instance()));
        Generales::sesion().Saludo = QStringLiteral("Ana\r\r");
    }
};

// A handler that lets a failure through: the program shows it as the screens
// show theirs, and the window, with what was typed, stays as it was.
TEST_F(RedDelPrograma, UnaFallaQueSaleDeSuManejadorSeMuestraYLaVentanaSigue)
{
    const struct {
        const char* que;
        std::function<void()> falla;
        QString texto;
    } casos[] = {
        {"de la base",
         [] {
             throw db::Error(db::ErrorConexionPerdida, QStringLiteral("server closed the connection unexpectedly"))
                 .conCausa(db::Causa::ConexionPerdida);
         },
         QStringLiteral(
             "Ana\r\rSe perdió la conexión con la base de datos.\rTramiq se volverá a conectar en la siguiente operación. Si el problema continúa, revise la red de este equipo o avise al administrador del servidor.\r\rDetalle para el administrador: server closed the connection unexpectedly")},
        {"otra", [] { throw std::runtime_error("No se pudo leer la plantilla."); },
         QStringLiteral("Ana\r\rNo se pudo leer la plantilla.")},
        {"sin texto", [] { throw 7; }, QStringLiteral("Ana\r\rSucedió un error inesperado.")},
    };
    for (const auto& caso : casos) {
        Ventana v(caso.falla);
        const int antes = Aplicacion::fallasAtrapadas();
        dialogos->responde(Respuesta::Aceptar);
        QTest::mouseClick(v.boton, Qt::LeftButton);
        EXPECT_EQ(Aplicacion::fallasAtrapadas(), antes + 1) << caso.que;
        ASSERT_EQ(dialogos->mensajes.size(), 1u) << caso.que;
        EXPECT_EQ(dialogos->mensajes[0].texto, caso.texto) << caso.que;
        EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error) << caso.que;
        dialogos->mensajes.clear();
        EXPECT_TRUE(v.dialogo.isVisible()) << caso.que;
        EXPECT_EQ(v.caja->text(), QStringLiteral("lo tecleado")) << caso.que;
        // And it goes on: the next key reaches the box.
        QTest::keyClicks(v.caja, QStringLiteral("!"));
        EXPECT_EQ(v.caja->text(), QStringLiteral("lo tecleado!")) << caso.que;
    }
}

// A failure while a modal window runs is caught in its own loop: the modal
// window stays open and is closed by the clerk as usual.
TEST_F(RedDelPrograma, UnaFallaDentroDeUnaVentanaModalNoLaCierra)
{
    Ventana v([] { throw db::Error(db::ErrorConsulta, QStringLiteral("no existe la tabla Anio")); });
    v.dialogo.hide();
    bool seguiaAbierta = false;
    QTimer::singleShot(0, &v.dialogo, [&] {
        dialogos->responde(Respuesta::Aceptar);
        QTest::mouseClick(v.boton, Qt::LeftButton);
        seguiaAbierta = v.dialogo.isVisible();
        v.dialogo.accept();
    });
    EXPECT_EQ(v.dialogo.exec(), QDialog::Accepted);
    EXPECT_TRUE(seguiaAbierta);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(
        dialogos->mensajes[0].texto,
        QStringLiteral(
            "Ana\r\rLa base de datos respondió con un error que Tramiq no esperaba.\rSi vuelve a suceder, avise al administrador del sistema.\r\rDetalle para el administrador: error 1002: no existe la tabla Anio"));
}

// What the net caught is written beside the workstation's settings, with the
// screen and the widget whose handler let it through, for the technician.
TEST_F(RedDelPrograma, LoQueAtrapaQuedaEscritoJuntoALosAjustes)
{
    const QString archivo = QFileInfo(qEnvironmentVariable("TRAMIQ_CONFIG")).dir().filePath("Tramiq-fallas.log");
    EXPECT_EQ(Aplicacion::archivoDeFallas(), archivo);
    reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(9, 30, 15)));
    Ventana v([] {
        throw db::Error(db::ErrorConexionPerdida, QStringLiteral("server closed the connection\n\tunexpectedly"));
    });
    dialogos->responde(Respuesta::Aceptar);
    QTest::mouseClick(v.boton, Qt::LeftButton);

    const QString linea = QStringLiteral(
        "2026-03-05 09:30:15 Falla que ningún manejador reportó. Pantalla: FrmPrueba «Pantalla de prueba». Widget: CmdGuardar (QPushButton). Evento: MouseButtonRelease. Falla: error de la base de datos 1008: server closed the connection unexpectedly");
    EXPECT_EQ(Aplicacion::ultimaFalla(), linea);
    QFile log(archivo);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lineas = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_EQ(lineas.last(), linea);
    // Only the workstation's user reads it.
    EXPECT_EQ(QFileInfo(archivo).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

// A connection's failure let through: the line names none of the
// workstation's connection settings, which the client's own text does; and a
// full log becomes the previous one.
TEST_F(RedDelPrograma, UnaFallaDeConexionSeAnotaSinLosAjustesEnUnRegistroAcotado)
{
    CasaPropia casa;
    ASSERT_TRUE(casa.valida());
    const int puerto = puertoLibre();
    ajustes::guarda(QStringLiteral("BaseDeDatos/Motor"), QStringLiteral("postgresql"));
    ajustes::guarda(QStringLiteral("BaseDeDatos/Servidor"), QStringLiteral("localhost"));
    ajustes::guarda(QStringLiteral("BaseDeDatos/Puerto"), puerto);
    ajustes::guarda(QStringLiteral("BaseDeDatos/Nombre"), QStringLiteral("oficialia_central"));
    ajustes::guarda(QStringLiteral("BaseDeDatos/Usuario"), QStringLiteral("ana_lopez"));
    const QString archivo = Aplicacion::archivoDeFallas();
    ASSERT_TRUE(archivo.startsWith(casa.ruta())) << archivo.toStdString();
    // The log as a long run left it: full.
    const QByteArray lleno(registroDeFallas::LargoMaximo, 'x');
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(archivo).path()));
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(lleno), lleno.size());
    }

    Ventana v([] {
        db::Connection c(ajustes::conexion());
        c.open();
    });
    dialogos->responde(Respuesta::Aceptar);
    QTest::mouseClick(v.boton, Qt::LeftButton);

    const QString linea = Aplicacion::ultimaFalla();
    EXPECT_TRUE(linea.contains(QStringLiteral("failed: Connection refused"))) << linea.toStdString();
    for (const QString& ajuste :
         {QStringLiteral("localhost"), QString::number(puerto), QStringLiteral("oficialia_central"),
          QStringLiteral("ana_lopez"), QStringLiteral("127.0.0.1")})
        EXPECT_FALSE(linea.contains(ajuste)) << linea.toStdString();
    const auto lee = [](const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se pudo leer)");
    };
    EXPECT_EQ(lee(archivo), (linea + QLatin1Char('\n')).toUtf8());
    EXPECT_EQ(lee(registroDeFallas::anterior(archivo)), lleno);

    // Any failure's text: the workstation's settings are hidden wherever they stand.
    Ventana otra([] { throw std::runtime_error("ana_lopez no entra a oficialia_central en localhost"); });
    dialogos->responde(Respuesta::Aceptar);
    QTest::mouseClick(otra.boton, Qt::LeftButton);
    EXPECT_TRUE(Aplicacion::ultimaFalla().endsWith(QStringLiteral("Falla: … no entra a … en …")))
        << Aplicacion::ultimaFalla().toStdString();
}

// The tests' own base fails a test in which the net caught something, so that
// a handler that leaves its failure to the net cannot pass unseen; a handler
// that reports its own failure passes, and so does a test of the net that says so.
TEST(BaseDeLasPruebas, FallaLaPruebaEnLaQueLaRedAtrapoAlgo)
{
    struct Prueba : PruebaTramiqBase {
        using PruebaTramiqBase::dialogos;
        using PruebaTramiqBase::iniciaPrueba;
        using PruebaTramiqBase::pruebaLaRed;
        using PruebaTramiqBase::terminaPrueba;
    };
    const auto sinReportar = [] { throw db::Error(db::ErrorConsulta, QStringLiteral("no such table: Anio")); };
    const auto reportada = [] {
        try {
            throw db::Error(db::ErrorConsulta, QStringLiteral("no such table: Anio"));
        } catch (const db::Error& e) {
            Generales::MensajeErrorBD(e, QStringLiteral("No se pudo llenar la lista de años."));
        }
    };
    const auto pulsa = [](Prueba& p, std::function<void()> falla) {
        Ventana v(std::move(falla));
        p.dialogos->responde(Respuesta::Aceptar);
        QTest::mouseClick(v.boton, Qt::LeftButton);
    };
    {
        Prueba p;
        p.iniciaPrueba();
        pulsa(p, sinReportar);
        EXPECT_NONFATAL_FAILURE(p.terminaPrueba(), "La red del programa atrapó una falla");
    }
    {
        Prueba p;
        p.iniciaPrueba();
        pulsa(p, reportada);
        p.terminaPrueba();
    }
    {
        Prueba p;
        p.iniciaPrueba();
        p.pruebaLaRed();
        pulsa(p, sinReportar);
        p.terminaPrueba();
    }
}

}  // namespace
