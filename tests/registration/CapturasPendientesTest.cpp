#include "registration/CapturasPendientes.h"
#include "support/BaseDePrueba.h"
#include "support/PasoAlServidor.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace {

using capturasPendientes::Cambio;

CapturaPendiente pendiente(const char* id, const char* referencia)
{
    return {QString::fromLatin1(id), QDateTime(QDate(2026, 12, 14), QTime(10, 15, 30, 250)),
            QString::fromLatin1(referencia), QStringLiteral("a1b2")};
}

QByteArray contenido()
{
    QFile f(capturasPendientes::archivo());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se pudo leer)");
}

void escribe(const QByteArray& texto)
{
    QFile f(capturasPendientes::archivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(texto), texto.size());
}

class CapturasPendientes : public PruebaConBase {};

// The workstation keeps a capture per user and per database, the database
// known by what its server says it is, not by how the settings name it: two
// ways to one database are one, and another database (another schema of the
// server, another file) is another, whose captures are never taken for this
// one's.
TEST_P(CapturasPendientes, CadaUsuarioTieneLasSuyasEnCadaBase)
{
    db::ConnectionSettings otraVia = ajustesBD();
    db::ConnectionSettings otraBase = ajustesBD();
    std::unique_ptr<PasoAlServidor> paso;
    QTemporaryDir carpeta;
    if (motor() == db::Engine::SQLite) {
        const QFileInfo archivo(ajustesBD().sqliteFile);
        otraVia.sqliteFile = archivo.absolutePath() + QStringLiteral("/./") + archivo.fileName();
        otraBase.sqliteFile = carpeta.filePath(QStringLiteral("otra.db"));
    } else {
        paso = std::make_unique<PasoAlServidor>(ajustesBD());
        otraVia = paso->ajustes();
        otraBase.schema = QStringLiteral("public");
    }
    ASSERT_NE(otraVia.sqliteFile + otraVia.host, ajustesBD().sqliteFile + ajustesBD().host);
    db::Connection via(otraVia);
    via.open();
    db::Connection base(otraBase);
    base.open();
    const QString esta = capturasPendientes::baseDeDatos(conexion());
    EXPECT_EQ(capturasPendientes::baseDeDatos(via), esta);
    const QString otra = capturasPendientes::baseDeDatos(base);
    EXPECT_NE(otra, esta);

    const CapturaPendiente enviada = pendiente("6f1c2a4e-0b7d-4c35-9a51-2e8d3f70c1aa", "OF/123");
    const QString suyo = capturasPendientes::login(esta, QStringLiteral("captura"));
    ASSERT_EQ(capturasPendientes::anota(suyo, enviada), Cambio::Hecho);
    EXPECT_EQ(capturasPendientes::de(suyo), QList<CapturaPendiente>{enviada});
    EXPECT_EQ(capturasPendientes::de(capturasPendientes::login(esta, QStringLiteral("otra"))),
              QList<CapturaPendiente>());
    EXPECT_EQ(capturasPendientes::de(capturasPendientes::login(otra, QStringLiteral("captura"))),
              QList<CapturaPendiente>());
    ASSERT_EQ(capturasPendientes::quita(suyo, enviada.IdCaptura), Cambio::Hecho);
    EXPECT_EQ(capturasPendientes::de(suyo), QList<CapturaPendiente>());
}

INSTANCIA_EN_MOTORES(CapturasPendientes);

class NotaDeCapturas : public PruebaTramiq {};

// A login keeps every capture of unknown outcome its screens and programs
// sent, each under its identifier: noted again, one takes its own place.
TEST_F(NotaDeCapturas, CadaLoginGuardaVariasCapturasPorSuIdentificador)
{
    const CapturaPendiente una = pendiente("6f1c2a4e-0b7d-4c35-9a51-2e8d3f70c1aa", "OF/1");
    const CapturaPendiente otra = pendiente("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "OF/2");
    ASSERT_EQ(capturasPendientes::anota(QStringLiteral("l"), una), Cambio::Hecho);
    ASSERT_EQ(capturasPendientes::anota(QStringLiteral("l"), otra), Cambio::Hecho);
    CapturaPendiente deNuevo = una;
    deNuevo.Momento = deNuevo.Momento.addSecs(60);
    ASSERT_EQ(capturasPendientes::anota(QStringLiteral("l"), deNuevo), Cambio::Hecho);
    EXPECT_EQ(capturasPendientes::de(QStringLiteral("l")), (QList<CapturaPendiente>{deNuevo, otra}));
    ASSERT_EQ(capturasPendientes::quita(QStringLiteral("l"), una.IdCaptura), Cambio::Hecho);
    EXPECT_EQ(capturasPendientes::de(QStringLiteral("l")), QList<CapturaPendiente>{otra});
}

// A note an earlier version wrote (one capture per login, with the server's
// session that was sent it) is read as a list of one, the session ignored;
// the next change keeps every login's.
TEST_F(NotaDeCapturas, UnaNotaAnteriorSeLeeSinSuSesion)
{
    ASSERT_NO_FATAL_FAILURE(escribe(QByteArrayLiteral(
        "{\"a\": {\"IdCaptura\": \"6f1c2a4e-0b7d-4c35-9a51-2e8d3f70c1aa\", \"Momento\": \"2026-12-14T10:15:30.250\", \"Referencia\": \"OF/1\", \"Huella\": \"a1b2\", \"Sesion\": 4321}, \"b\": {\"IdCaptura\": \"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d\", \"Momento\": \"2026-12-14T10:15:30.250\", \"Referencia\": \"OF/2\", \"Huella\": \"a1b2\", \"Sesion\": 0}}")));
    const CapturaPendiente deA = pendiente("6f1c2a4e-0b7d-4c35-9a51-2e8d3f70c1aa", "OF/1");
    const CapturaPendiente deB = pendiente("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "OF/2");
    EXPECT_EQ(capturasPendientes::de(QStringLiteral("a")), QList<CapturaPendiente>{deA});
    ASSERT_EQ(capturasPendientes::quita(QStringLiteral("a"), deA.IdCaptura), Cambio::Hecho);
    EXPECT_EQ(capturasPendientes::de(QStringLiteral("a")), QList<CapturaPendiente>());
    EXPECT_EQ(capturasPendientes::de(QStringLiteral("b")), QList<CapturaPendiente>{deB});
    EXPECT_FALSE(contenido().contains("Sesion"));
}

// A note that cannot be read is never written over: noting or forgetting a
// capture says so and leaves the file as it was, every login's in it.
TEST_F(NotaDeCapturas, UnaNotaIlegibleNoSeEscribeEncima)
{
    const QByteArray cortada = QByteArrayLiteral("{\"a\": [{\"IdCaptura\": \"6f1c2a4e-0b7d-4c35-9a51-2e8d");
    ASSERT_NO_FATAL_FAILURE(escribe(cortada));
    const CapturaPendiente una = pendiente("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "OF/2");
    EXPECT_EQ(capturasPendientes::de(QStringLiteral("a")), std::nullopt);
    EXPECT_EQ(capturasPendientes::anota(QStringLiteral("b"), una), Cambio::Ilegible);
    EXPECT_EQ(capturasPendientes::quita(QStringLiteral("a"), una.IdCaptura), Cambio::Ilegible);
    EXPECT_EQ(contenido(), cortada);
}

// A pending capture is held by one screen at a time, of this program or
// another: a second hold of it is refused until the first lets it go. Once
// settled, the note forgets it and its lock's file goes.
TEST_F(NotaDeCapturas, UnaCapturaLaRetieneUnaSolaPantalla)
{
    const CapturaPendiente una = pendiente("6f1c2a4e-0b7d-4c35-9a51-2e8d3f70c1aa", "OF/1");
    ASSERT_EQ(capturasPendientes::anota(QStringLiteral("l"), una), Cambio::Hecho);
    auto primera = capturasPendientes::Retenida::toma(una);
    ASSERT_TRUE(primera);
    EXPECT_FALSE(capturasPendientes::Retenida::toma(una));
    primera.reset();
    auto segunda = capturasPendientes::Retenida::toma(una);
    ASSERT_TRUE(segunda);
    EXPECT_EQ(segunda->captura(), una);
    const QString candado = capturasPendientes::archivo() + QLatin1Char('.') + una.IdCaptura;
    EXPECT_TRUE(QFileInfo::exists(candado));
    segunda->asienta(QStringLiteral("l"));
    EXPECT_EQ(capturasPendientes::de(QStringLiteral("l")), QList<CapturaPendiente>());
    EXPECT_FALSE(QFileInfo::exists(candado));
}

}  // namespace
