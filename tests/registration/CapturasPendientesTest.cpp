#include "registration/CapturasPendientes.h"
#include "support/BaseDePrueba.h"
#include "support/PasoAlServidor.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace {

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

    const CapturaPendiente enviada{QStringLiteral("6f1c2a4e-0b7d-4c35-9a51-2e8d3f70c1aa"),
                                   QDateTime(QDate(2026, 12, 14), QTime(10, 15, 30, 250)), QStringLiteral("OF/123"),
                                   QStringLiteral("a1b2"), 4321};
    const QString suyo = capturasPendientes::login(esta, QStringLiteral("captura"));
    ASSERT_TRUE(capturasPendientes::anota(suyo, enviada));
    EXPECT_EQ(capturasPendientes::de(suyo), enviada);
    EXPECT_EQ(capturasPendientes::de(capturasPendientes::login(esta, QStringLiteral("otra"))), std::nullopt);
    EXPECT_EQ(capturasPendientes::de(capturasPendientes::login(otra, QStringLiteral("captura"))), std::nullopt);
    ASSERT_TRUE(capturasPendientes::quita(suyo));
    EXPECT_EQ(capturasPendientes::de(suyo), std::nullopt);
}

INSTANCIA_EN_MOTORES(CapturasPendientes);

}  // namespace
