#include "platform/db/Command.h"
#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "support/BaseDePrueba.h"

#include <QSet>
#include <thread>

namespace {

// The insert with a new matter's values, as the capture sends it.
QString captura(db::Connection& c, const QString& anio)
{
    const QDateTime ahora(QDate(2026, 12, 14), QTime(10, 0));
    const QVariant nulo;
    const QVariantList valores = {
        QString(), anio, "01", "01", "01", "S/R", "01", QDate(2026, 12, 1), QDate(2026, 12, 2), "Ana Pérez",
        "Directora", "Ayuntamiento", "M", "001", "0001", "Luis Gómez", "Hidalgo 5", "Centro", "QN", "12345", "001",
        "0001", "Solicitud de apoyo", ahora, db::FechaNula(), nulo, nulo, nulo, nulo, nulo, nulo, "",
        db::FechaNula(), db::FechaNula(), db::FechaNula(), "", db::FechaNula(), "", "", db::FechaNula(), "", "",
        "", db::FechaNula(), "", "PARATURNAR", "CAPTURADO", "", "Asunto en espera de ser turnado por la QEM. Asunto en asignación",
        "NO", "admin", "AC", ahora, "  ", "admin", " ", db::FechaNula()};
    db::Command cmd(c);
    cmd.setProcedure(QStringLiteral("TMQIDetalleDelAsunto"));
    cmd.appendReturnValue();
    for (int i = 0; i < valores.size(); ++i)
        cmd.append(QStringLiteral("@P_%1").arg(i + 1),
                   valores[i].typeId() == QMetaType::QDateTime || valores[i].typeId() == QMetaType::QDate
                       ? db::ParamType::Date
                       : db::ParamType::VarChar,
                   db::Direction::Input, 1500, valores[i]);
    cmd.append(QStringLiteral("@SiguienteFolio"), db::ParamType::VarChar, db::Direction::Output, 5);
    cmd.execute();
    EXPECT_NE(cmd.valor(QStringLiteral("ValorDeRetorno")).toInt(), 0);
    return cmd.valor(QStringLiteral("@SiguienteFolio")).toString();
}

class Folios : public PruebaConBase {};

TEST_P(Folios, CadaAnioEmpiezaEnUnoYNoSeRepite)
{
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00001"));
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00002"));
    EXPECT_EQ(captura(conexion(), "2027"), QStringLiteral("00001"));
    db::Recordset rs = conexion().consulta(
        QStringLiteral("SELECT Folio, Anio, CveEstatusSegui, AsuntoAceptado, Antecedentes, FechaVencimiento, CveArea "
                       "FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"),
        {"00002", "2026"});
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.texto("AsuntoAceptado"), QStringLiteral("  "));
    EXPECT_EQ(rs.texto("Antecedentes"), QStringLiteral(" "));
    EXPECT_EQ(rs.fecha("FechaVencimiento"), db::FechaNula());
    EXPECT_TRUE(rs.campo("CveArea").isNull());
}

TEST_P(Folios, UnaCapturaDeshechaDevuelveSuNumero)
{
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00001"));
    {
        db::Transaction t(conexion());
        EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00002"));
    }
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00002"));
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT Folio FROM DetalleDelAsunto")).cuenta(), 2);
}

TEST_P(Folios, PasadoElMaximoLaCapturaFallaSinDejarRastro)
{
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00001"));
    conexion().ejecuta(QStringLiteral("UPDATE ContadorFolios SET UltimoFolio = ? WHERE Anio = ?"), {99998, "2026"});
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("99999"));
    try {
        captura(conexion(), "2026");
        FAIL() << "el folio 100000 no cabe";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrorFoliosAgotados);
        EXPECT_TRUE(e.description().contains(QStringLiteral("2026")));
    }
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT Folio FROM DetalleDelAsunto")).cuenta(), 2);
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT UltimoFolio FROM ContadorFolios WHERE Anio = ?"), {"2026"})
                  .campo(0).toInt(), 99999);
}

TEST_P(Folios, OchoConexionesAlMismoTiempoNoRepitenNiSaltanFolios)
{
    constexpr int kConexiones = 8;
    constexpr int kCapturas = 200;
    std::vector<QStringList> obtenidos(kConexiones);
    std::vector<QString> errores(kConexiones);
    std::vector<std::thread> hilos;
    for (int h = 0; h < kConexiones; ++h) {
        hilos.emplace_back([&, h] {
            try {
                db::Connection c(ajustesBD());
                c.open();
                for (int i = 0; i < kCapturas; ++i)
                    obtenidos[h] << captura(c, "2026");
            } catch (const db::Error& e) {
                errores[h] = e.description();
            }
        });
    }
    for (auto& h : hilos)
        h.join();
    QSet<QString> todos;
    for (int h = 0; h < kConexiones; ++h) {
        EXPECT_TRUE(errores[h].isEmpty()) << errores[h].toStdString();
        for (const QString& f : obtenidos[h])
            todos.insert(f);
    }
    ASSERT_EQ(todos.size(), kConexiones * kCapturas);
    for (int n = 1; n <= kConexiones * kCapturas; ++n)
        EXPECT_TRUE(todos.contains(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')))) << n;
}

INSTANCIA_EN_MOTORES(Folios);

}  // namespace
