#include "platform/db/Causa.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"
#include "platform/reportengine/Reporte.h"
#include "platform/reportengine/ReportesDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/Fuentes.h"

using namespace reportes;

namespace {

const QString kAgrupadas =
    QStringLiteral("SELECT Area, Folio, Fecha, Resumen, Importe FROM PruebaReporte ORDER BY Area, Folio");
// By folio the areas come apart: Este, Oeste, Sur, then Este again.
const QString kPorFolio =
    QStringLiteral("SELECT Area, Folio, Fecha, Resumen, Importe FROM PruebaReporte ORDER BY Folio");
// The other way round Este comes back in the second chunk, with a third still to read.
const QString kPorFolioAlReves =
    QStringLiteral("SELECT Area, Folio, Fecha, Resumen, Importe FROM PruebaReporte ORDER BY Folio DESC");

// A report of 2 505 matters in six areas, read a chunk at a time: pages of
// some forty rows, so an area runs over many pages and over chunks.
class LecturaPorTramos : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        ASSERT_TRUE(fuentesDePrueba::hayLaDeLosReportes());
        comoDuenioDelEsquema(reportesprueba::creaTabla);
        conexion().ejecuta(QStringLiteral(
            "INSERT INTO PruebaReporte (Area, Folio, Resumen, Importe) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
            "SELECT CASE WHEN i <= 700 THEN 'Este' WHEN i <= 1600 THEN 'Oeste' WHEN i <= 2400 THEN 'Sur' "
            "ELSE 'Este' END, CAST(10000 + i AS VARCHAR(5)), 'Asunto número ' || CAST(i AS VARCHAR(5)), i FROM n"));
        conexion().ejecuta(QStringLiteral("UPDATE PruebaReporte SET Fecha = ? WHERE Fecha IS NULL"),
                           {QDateTime(QDate(2026, 6, 1), QTime(9, 0))});
        reloj::fija(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    }

    static Seleccion seleccion(const QString& consulta, bool porGrupo)
    {
        Seleccion s{{QStringLiteral("*"), QDate(2026, 1, 1)}, consulta, {}};
        s.porGrupo = porGrupo;
        return s;
    }

    static QStringList todos(const Documento& d)
    {
        QStringList t;
        for (const Pagina& p : d.paginas)
            t << p.textos();
        return t;
    }

    // Every page of the report read a chunk at a time is that of the report read whole.
    static void mismasPaginas(Composicion& r, const Documento& completo)
    {
        ASSERT_EQ(r.paginasConocidas(), completo.paginas.size());
        for (int i = 0; i < r.paginasConocidas(); ++i)
            EXPECT_EQ(r.pagina(i).textos(), completo.paginas[i].textos()) << "página " << i + 1;
    }

    const QString ruta = reportesprueba::rutaFixture(reportesprueba::Plantilla);
};

}  // namespace

TEST_P(LecturaPorTramos, LaPrimeraPaginaSaleDeLasPrimerasFilasYCadaPaginaEsLaDeLeerTodo)
{
    const Documento completo = generaReporte(conexion(), ruta, seleccion(kAgrupadas, false));
    ASSERT_EQ(completo.paginas.size(), 65);
    const QStringList t = todos(completo);
    for (const char* s :
         {"Área: Oeste (continúa)", "Asuntos del área: 900", "Asuntos del área: 800", "Total de asuntos: 2505"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;

    const auto r = abreReporte(conexion(), ruta, seleccion(kAgrupadas, true));
    r->cuenta(1);
    EXPECT_EQ(r->totalFilas(), 1000);
    EXPECT_FALSE(r->datosCompletos());
    QStringList primera = completo.paginas[0].textos();
    primera.last() = QStringLiteral("Página 1");
    EXPECT_EQ(r->pagina(0).textos(), primera);
    // Nothing else uses the connection while rows remain unread.
    try {
        conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM PruebaReporte"));
        ADD_FAILURE() << "la conexión atendió otra consulta a mitad de la lectura";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.causa(), db::Causa::BaseOcupada) << e.description().toStdString();
    }
    while (!r->cuenta(10)) {}
    EXPECT_TRUE(r->datosCompletos());
    EXPECT_EQ(r->totalFilas(), 2505);
    EXPECT_EQ(r->reinicios(), 0);
    mismasPaginas(*r, completo);
    reportesprueba::revisaConexionLibre(conexion(), *otraConexion());
}

TEST_P(LecturaPorTramos, DejarElReporteAMitadCierraLaLectura)
{
    auto r = abreReporte(conexion(), ruta, seleccion(kAgrupadas, true));
    EXPECT_FALSE(r->cuenta(3));
    EXPECT_FALSE(r->datosCompletos());
    r.reset();
    reportesprueba::revisaConexionLibre(conexion(), *otraConexion());
    // The next report reads from the start.
    EXPECT_EQ(generaReporte(conexion(), ruta, seleccion(kAgrupadas, true)).paginas.size(), 65);
}

TEST_P(LecturaPorTramos, UnaFallaAMitadDeLaLecturaLaCierraYNoDaMasPaginas)
{
    // Past folio 11500 a value overflows on both engines, after the first chunk came.
    const QString conFalla = QStringLiteral(
        "SELECT Area, Folio, Fecha, Resumen, "
        "Importe + abs(CASE WHEN Folio > ? THEN -9223372036854775807 - 1 ELSE 0 END) AS Importe FROM PruebaReporte");
    Seleccion s = seleccion(conFalla, true);
    s.valoresConsulta = {QStringLiteral("11500")};
    const auto r = abreReporte(conexion(), ruta, s);
    EXPECT_FALSE(r->cuenta(1));
    EXPECT_EQ(r->totalFilas(), 1000);
    EXPECT_THROW(while (!r->cuenta(10)){}, db::Error);
    // Its pages stop where the rows did: asked again, it fails again.
    EXPECT_FALSE(r->datosCompletos());
    EXPECT_THROW(r->cuenta(10), db::Error);
    EXPECT_FALSE(r->completa());
    reportesprueba::revisaConexionLibre(conexion(), *otraConexion());
}

TEST_P(LecturaPorTramos, UnasFilasQueNoLleganPorGrupoSeJuntanPorGrupo)
{
    const Documento juntas = generaReporte(conexion(), ruta, seleccion(kPorFolio, false));
    const QStringList t = todos(juntas);
    EXPECT_EQ(t.count(QStringLiteral("Área: Este")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Asuntos del área: 800")));
    EXPECT_EQ(t.count(QStringLiteral("Asuntos del área: 100")), 0);
    EXPECT_TRUE(t.contains(QStringLiteral("Total de asuntos: 2505")));

    // Said to come by group, they do not: once a group comes back the pages
    // are laid out again from the first, as if gathered from the start.
    const auto r = abreReporte(conexion(), ruta, seleccion(kPorFolio, true));
    r->cuenta(1);
    EXPECT_FALSE(r->datosCompletos());
    EXPECT_EQ(r->reinicios(), 0);
    while (!r->cuenta(10)) {}
    EXPECT_EQ(r->reinicios(), 1);
    mismasPaginas(*r, juntas);
    reportesprueba::revisaConexionLibre(conexion(), *otraConexion());
}

// Rows said to come by group that bring one back are read and gathered in
// slices of the count: meanwhile the pages counted so far stay as they were,
// then the count begins again from the first.
TEST_P(LecturaPorTramos, LasFilasQueRegresanSeJuntanEnTramosSinPerderLasPaginasContadas)
{
    const Documento juntas = generaReporte(conexion(), ruta, seleccion(kPorFolioAlReves, false));
    const auto r = abreReporte(conexion(), ruta, seleccion(kPorFolioAlReves, true));
    while (!r->agrupando())
        ASSERT_FALSE(r->cuentaDurante(std::chrono::milliseconds(0)));
    EXPECT_FALSE(r->datosCompletos());
    const int contadas = r->paginasConocidas();
    ASSERT_GT(contadas, 20);
    const QStringList primera = r->pagina(0).textos();
    const QStringList ultima = r->pagina(contadas - 1).textos();
    int tramos = 0;
    for (; r->agrupando(); ++tramos) {
        EXPECT_EQ(r->paginasConocidas(), contadas);
        EXPECT_EQ(r->pagina(0).textos(), primera);
        EXPECT_EQ(r->pagina(contadas - 1).textos(), ultima);
        EXPECT_EQ(r->reinicios(), 0);
        r->cuentaDurante(std::chrono::milliseconds(0));
    }
    // The last chunk, then the 2 505 rows numbered a thousand at a time.
    EXPECT_EQ(tramos, 1 + 3);
    EXPECT_TRUE(r->datosCompletos());
    EXPECT_EQ(r->reinicios(), 1);
    EXPECT_EQ(r->paginasConocidas(), 0);
    while (!r->cuenta(10)) {}
    mismasPaginas(*r, juntas);
    reportesprueba::revisaConexionLibre(conexion(), *otraConexion());
}

TEST_P(LecturaPorTramos, DejarElReporteAMitadDeJuntarLasFilasCierraLaLectura)
{
    auto r = abreReporte(conexion(), ruta, seleccion(kPorFolioAlReves, true));
    while (!r->agrupando())
        ASSERT_FALSE(r->cuentaDurante(std::chrono::milliseconds(0)));
    ASSERT_FALSE(r->datosCompletos());
    r.reset();
    reportesprueba::revisaConexionLibre(conexion(), *otraConexion());
}

INSTANCIA_EN_MOTORES(LecturaPorTramos);
