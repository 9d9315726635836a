#include "platform/db/Error.h"
#include "registration/RegistroDeAsunto.h"
#include "server/Esquema.h"
#include "support/AsuntosDePrueba.h"
#include "support/PruebaTramiq.h"
#include "support/ServidorPropio.h"

#include <QHash>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kConexiones = 16;

// What the clerks were told, shared by their threads and the test.
class Avisos {
public:
    void dicho(const QString& folio, const QString& resumen)
    {
        const std::lock_guard<std::mutex> l(m_);
        if (folios_.contains(folio))
            ++repetidos_;
        folios_.insert(folio, resumen);
        cambio_.notify_all();
    }
    // A pause after a connection the server refused, while it restarts.
    void pausa()
    {
        std::unique_lock<std::mutex> l(m_);
        cambio_.wait_for(l, 50ms);
    }
    // Waits until this many more folios were told than when called; false when
    // the minutes ran out first. Counted from the call, so that the folios told
    // are ones the server gave after whatever the test did just before.
    bool esperaOtros(int cuantos)
    {
        std::unique_lock<std::mutex> l(m_);
        const qsizetype meta = folios_.size() + cuantos;
        return cambio_.wait_for(l, 3min, [&] { return folios_.size() >= meta; });
    }
    QHash<QString, QString> folios() const
    {
        const std::lock_guard<std::mutex> l(m_);
        return folios_;
    }
    // Folios told to two clerks.
    int repetidos() const
    {
        const std::lock_guard<std::mutex> l(m_);
        return repetidos_;
    }

private:
    mutable std::mutex m_;
    std::condition_variable cambio_;
    QHash<QString, QString> folios_;  // folio -> the summary of the matter captured under it
    int repetidos_ = 0;
};

// Sixteen clerks capture without pause on the server's default durability
// while backends are killed and the server stops dead; a clerk whose capture
// failed opens a new connection and goes on. Afterwards the year's folios run
// from 1 without a gap, and every folio a clerk was told holds that clerk's matter.
class CapturasTrasUnaCaida : public PruebaTramiq {
protected:
    // The server of this test, with the schema and the capturing user.
    db::ConnectionSettings preparaServidor()
    {
        if (!servidor_.arranca())
            return {};
        db::Connection c(servidor_.ajustes());
        c.open();
        servidor::actualiza(c);
        aseguraUsuario(c, QStringLiteral("captura"));
        return servidor_.ajustes();
    }
    // The year's stored matters: folio -> summary.
    static QHash<QString, QString> guardados(db::Connection& c)
    {
        QHash<QString, QString> r;
        for (db::Recordset rs = c.consulta(
                 QStringLiteral("SELECT Folio, ResumenAsunto FROM DetalleDelAsunto WHERE Anio = ?"), {prueba::kAnio});
             !rs.eof(); rs.moveNext())
            r.insert(rs.texto(QStringLiteral("Folio")), rs.texto(QStringLiteral("ResumenAsunto")));
        return r;
    }

    ServidorPropio servidor_;
};

TEST_F(CapturasTrasUnaCaida, LosFoliosDichosSeConservanYNoQuedanHuecos)
{
    const db::ConnectionSettings ajustes = preparaServidor();
    ASSERT_FALSE(ajustes.host.isEmpty());
    ServidorPropio& servidor = servidor_;

    Avisos avisos;
    std::atomic<bool> parar{false};
    std::vector<std::thread> capturistas;
    for (int h = 0; h < kConexiones; ++h) {
        capturistas.emplace_back([&, h] {
            std::unique_ptr<db::Connection> c;
            for (int vez = 0; !parar; ++vez) {
                NuevoAsunto a = prueba::nuevoAsunto();
                a.ResumenAsunto = QStringLiteral("Capturista %1, asunto %2").arg(h).arg(vez);
                if (!c) {
                    try {
                        c = std::make_unique<db::Connection>(ajustes);
                        c->open();
                    } catch (const db::Error&) {
                        c.reset();
                        avisos.pausa();
                        continue;
                    }
                }
                try {
                    avisos.dicho(RegistraAsunto(*c, a), a.ResumenAsunto);
                } catch (const db::Error&) {
                    // Not told: the server was killed or stopped under this capture.
                    c.reset();
                }
            }
        });
    }

    // A capturing backend killed: the server ends every session and recovers
    // from its log, as after a crash.
    const auto mataUnaSesion = [&] {
        db::Connection c(ajustes);
        c.open();
        const db::Recordset rs = c.consulta(QStringLiteral(
            "SELECT pid FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> pg_backend_pid() "
            "ORDER BY pid LIMIT 1"));
        ASSERT_FALSE(rs.vacio());
        ASSERT_EQ(::kill(pid_t(rs.campo(0).toInt()), SIGKILL), 0);
    };
    EXPECT_TRUE(avisos.esperaOtros(300));
    mataUnaSesion();
    EXPECT_TRUE(avisos.esperaOtros(300));
    servidor.detenDeGolpe();
    EXPECT_TRUE(servidor.arranca());
    EXPECT_TRUE(avisos.esperaOtros(300));
    mataUnaSesion();
    // Captures told after the kill: the server has recovered from it.
    EXPECT_TRUE(avisos.esperaOtros(300));
    parar = true;
    for (auto& t : capturistas)
        t.join();

    db::Connection c(ajustes);
    c.open();
    const QHash<QString, QString> guardados = CapturasTrasUnaCaida::guardados(c);
    const int ultimo =
        c.consulta(QStringLiteral("SELECT UltimoFolio FROM ContadorFolios WHERE Anio = ?"), {prueba::kAnio})
            .campo(0)
            .toInt();
    EXPECT_EQ(guardados.size(), ultimo);
    for (int n = 1; n <= ultimo; ++n)
        EXPECT_TRUE(guardados.contains(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')))) << n;
    const QHash<QString, QString> dichos = avisos.folios();
    EXPECT_GE(dichos.size(), 1200);
    EXPECT_EQ(avisos.repetidos(), 0);
    for (auto it = dichos.cbegin(); it != dichos.cend(); ++it)
        EXPECT_EQ(guardados.value(it.key()), it.value()) << it.key().toStdString();
}

// A clerk alone, the server stopping dead right after the last folio told:
// every folio told survives, the last one too.
TEST_F(CapturasTrasUnaCaida, UnCapturistaSoloConservaLoDichoAunqueElServidorCaigaEnSeguida)
{
    const db::ConnectionSettings ajustes = preparaServidor();
    ASSERT_FALSE(ajustes.host.isEmpty());
    QHash<QString, QString> dichos;
    {
        db::Connection c(ajustes);
        c.open();
        for (int vez = 0; vez < 40; ++vez) {
            NuevoAsunto a = prueba::nuevoAsunto();
            a.ResumenAsunto = QStringLiteral("Asunto %1").arg(vez);
            dichos.insert(RegistraAsunto(c, a), a.ResumenAsunto);
        }
        servidor_.detenDeGolpe();
    }
    ASSERT_TRUE(servidor_.arranca());
    db::Connection c(ajustes);
    c.open();
    const QHash<QString, QString> enLaBase = guardados(c);
    EXPECT_EQ(enLaBase.size(), 40);
    EXPECT_EQ(enLaBase.value(QStringLiteral("00001")), QStringLiteral("Asunto 0"));
    EXPECT_EQ(enLaBase.value(QStringLiteral("00040")), QStringLiteral("Asunto 39"));
    EXPECT_EQ(enLaBase, dichos);
}

}  // namespace
