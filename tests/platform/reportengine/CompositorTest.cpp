#include "platform/reportengine/Compositor.h"
#include "platform/db/Dates.h"
#include "platform/desktop/Memoria.h"
#include "platform/reportengine/Dibujo.h"
#include "platform/reportengine/Error.h"
#include "platform/reportengine/Fuentes.h"
#include "platform/reportengine/Plantilla.h"
#include "platform/reportengine/ReportesDePrueba.h"
#include "platform/reportengine/TextoFormado.h"
#include "support/Fuentes.h"
#include "support/TestigoDeHilo.h"
#include "support/TextoDePdf.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace reportes;

namespace {

const QDateTime kMomento(QDate(2026, 12, 14), QTime(9, 30));

class ComposicionDeReporte : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fuentesDePrueba::hayLaDeLosReportes()); }

    Documento compon(const db::Recordset& datos) { return compone(plantilla, datos, seleccion, kMomento); }

    // Every text of the document, page after page.
    static QStringList todos(const Documento& d)
    {
        QStringList t;
        for (const Pagina& p : d.paginas)
            t << p.textos();
        return t;
    }

    Plantilla plantilla = cargaPlantilla(reportesprueba::rutaFixture(reportesprueba::Plantilla));
    Seleccion seleccion{{QStringLiteral("*"), QDate(2026, 1, 1)}, std::nullopt, {}};
};

}  // namespace

TEST_F(ComposicionDeReporte, AgrupaCuentaYSumaPorGrupoYEnTotal)
{
    const Documento d = compon(reportesprueba::filas(5, {QStringLiteral("Centro"), QStringLiteral("Norte")}));
    ASSERT_EQ(d.paginas.size(), 1);
    EXPECT_EQ(d.orientacion, QPageLayout::Landscape);
    EXPECT_GT(d.tamano.width(), d.tamano.height());
    const QStringList t = d.paginas[0].textos();
    for (const char* esperado : {"14/12/2026 09:30", "Asuntos de prueba por área", "Área: * · desde el 01/01/2026",
                                 "Folio", "Recepción", "Asunto", "Importe", "Página 1 de 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // In reading order: each group's header, its rows, its count and sum; then the total.
    const QStringList orden = {QStringLiteral("Área: Centro"),
                               QStringLiteral("00001"),
                               QStringLiteral("01/01/2026"),
                               QStringLiteral("00003"),
                               QStringLiteral("Asuntos del área: 3"),
                               QStringLiteral("300.00"),
                               QStringLiteral("Área: Norte"),
                               QStringLiteral("00004"),
                               QStringLiteral("00005"),
                               QStringLiteral("Asuntos del área: 2"),
                               QStringLiteral("200.00"),
                               QStringLiteral("Total de asuntos: 5"),
                               QStringLiteral("500.00")};
    qsizetype desde = 0;
    for (const QString& s : orden) {
        const qsizetype i = t.indexOf(s, desde);
        ASSERT_GE(i, desde) << s.toStdString() << " falta o está fuera de orden";
        desde = i + 1;
    }
}

TEST_F(ComposicionDeReporte, ReparteLasFilasEnPaginasConEncabezadoYPie)
{
    const Documento d = compon(reportesprueba::filas(200, {QStringLiteral("Centro"), QStringLiteral("Norte")}));
    const int total = int(d.paginas.size());
    ASSERT_GT(total, 3);
    const double margen = 0.25 * UnidadesPorPulgada;
    for (int i = 0; i < total; ++i) {
        SCOPED_TRACE(i);
        const QStringList t = d.paginas[i].textos();
        EXPECT_TRUE(t.contains(reportesprueba::Titulo));
        EXPECT_TRUE(t.contains(QStringLiteral("Recepción")));
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(total)));
        for (const Elemento& e : d.paginas[i].elementos) {
            EXPECT_GE(e.caja.left(), margen);
            EXPECT_GE(e.caja.top(), margen);
            EXPECT_LE(e.caja.right(), d.tamano.width() - margen);
            EXPECT_LE(e.caja.bottom(), d.tamano.height() - margen);
        }
    }
    // Every row once, in order, and a group that goes on shows its header again.
    QStringList folios;
    for (const QString& s : todos(d))
        if (s.size() == 5 && s.startsWith(QStringLiteral("00")))
            folios << s;
    ASSERT_EQ(folios.size(), 200);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(folios[i], QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
    EXPECT_TRUE(d.paginas[1].textos().contains(QStringLiteral("Área: Centro (continúa)")));
    EXPECT_TRUE(todos(d).contains(QStringLiteral("Total de asuntos: 200")));
    EXPECT_TRUE(todos(d).contains(QStringLiteral("20,000.00")));
}

TEST_F(ComposicionDeReporte, LosTextosLargosSeAjustanAlAnchoDeSuColumna)
{
    const Documento d = compon(reportesprueba::filas(1, {QStringLiteral("Centro")}, 120));
    ASSERT_EQ(d.paginas.size(), 1);
    QStringList lineas;
    double ancho = 0;
    for (const Elemento& e : d.paginas[0].elementos)
        if (e.tipo == Elemento::Tipo::Texto && e.texto.startsWith(QStringLiteral("palabra"))) {
            lineas << e.texto;
            ancho = e.caja.width();
            EXPECT_LE(QFontMetricsF(fuente(e.estilo)).horizontalAdvance(e.texto), e.caja.width());
        }
    ASSERT_GT(lineas.size(), 3);
    QStringList palabras;
    for (int p = 0; p < 120; ++p)
        palabras << QStringLiteral("palabra%1").arg(p + 1);
    EXPECT_EQ(lineas.join(' '), palabras.join(' '));
    EXPECT_GT(ancho, 0);
}

// A word too wide for its column breaks after the last separator that fits
// (a slash, hyphen, stop or comma), never inside a number; a word without one
// breaks after the last letter that fits.
TEST_F(ComposicionDeReporte, UnaPalabraAnchaSeParteTrasElUltimoSeparadorQueCabe)
{
    const struct {
        QString texto;
        bool porSeparador;
    } casos[] = {
        {QStringLiteral("SOP/DGO/0457/2026/").repeated(12) + QStringLiteral("2027"), true},
        {QStringLiteral("SP-1234-2026,OF.").repeated(14) + QStringLiteral("FIN"), true},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(8), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const Documento d =
            compon(db::Recordset({QStringLiteral("Area"), QStringLiteral("Folio"), QStringLiteral("Fecha"),
                                  QStringLiteral("Resumen"), QStringLiteral("Importe")},
                                 {{QStringLiteral("Centro"), QStringLiteral("00001"),
                                   db::aBD(QDateTime(QDate(2026, 1, 1), QTime(9, 0))), c.texto, 100}}));
        ASSERT_EQ(d.paginas.size(), 1);
        // The summary column's lines: the row's texts standing where its first line stands.
        const QVector<Elemento>& elementos = d.paginas[0].elementos;
        const auto primera = std::find_if(elementos.begin(), elementos.end(), [&c](const Elemento& e) {
            return e.estilo == Estilo::Fila && e.texto.size() > 8 && c.texto.startsWith(e.texto);
        });
        ASSERT_NE(primera, elementos.end());
        const double ancho = primera->caja.width();
        QStringList lineas;
        for (const Elemento& e : elementos)
            if (e.tipo == Elemento::Tipo::Texto && e.estilo == Estilo::Fila && e.caja.x() == primera->caja.x())
                lineas << e.texto;
        ASSERT_GT(lineas.size(), 2);
        EXPECT_EQ(lineas.join(QString()), c.texto);
        const QFontMetricsF fm(fuente(Estilo::Fila));
        QString resto = c.texto;
        for (int i = 0; i < lineas.size(); ++i) {
            const QString& linea = lineas[i];
            EXPECT_LE(fm.horizontalAdvance(linea), ancho) << linea.toStdString();
            resto = resto.mid(linea.size());
            if (i + 1 == lineas.size())
                break;
            // What comes next, up to and including its separator, would not have fitted.
            qsizetype corte = 1;
            if (c.porSeparador) {
                EXPECT_TRUE(QStringLiteral("/-.,").contains(linea.back())) << linea.toStdString();
                while (corte < resto.size() && !QStringLiteral("/-.,").contains(resto.at(corte - 1)))
                    ++corte;
            }
            EXPECT_GT(fm.horizontalAdvance(linea + resto.left(corte)), ancho) << linea.toStdString();
        }
    }
}

// The lines of the summary column, page after page.
static QStringList lineasDelResumen(const Documento& d, QVector<int>* paginas = nullptr)
{
    QStringList lineas;
    for (int i = 0; i < d.paginas.size(); ++i)
        for (const Elemento& e : d.paginas[i].elementos)
            if (e.tipo == Elemento::Tipo::Texto && e.estilo == Estilo::Fila &&
                e.texto.startsWith(QStringLiteral("p"))) {
                lineas << e.texto;
                if (paginas)
                    *paginas << i;
            }
    return lineas;
}

// A row taller than a page starts where the last one ended and goes on over
// the next pages, every word in its place; the group says it goes on.
TEST_F(ComposicionDeReporte, UnTextoMasLargoQueUnaPaginaSigueEnLaSiguiente)
{
    const Documento d = compon(reportesprueba::filas(2, {QStringLiteral("Centro")}, 1500));
    QStringList palabras;
    for (int p = 0; p < 1500; ++p)
        palabras << QStringLiteral("palabra%1").arg(p + 1);
    QVector<int> paginas;
    const QStringList lineas = lineasDelResumen(d, &paginas);
    EXPECT_EQ(lineas.join(' '), palabras.join(' ') + QLatin1Char(' ') + palabras.join(' '));
    ASSERT_GE(d.paginas.size(), 3);
    // The second row begins on the page where the first one ends.
    const QStringList primera = d.paginas[0].textos();
    EXPECT_TRUE(primera.contains(QStringLiteral("00001")));
    int finDeLaPrimera = -1;
    for (int i = 0; i < lineas.size(); ++i)
        if (lineas[i].endsWith(QStringLiteral("palabra1500"))) {
            finDeLaPrimera = paginas[i];
            break;
        }
    ASSERT_GE(finDeLaPrimera, 1);
    EXPECT_TRUE(d.paginas[finDeLaPrimera].textos().contains(QStringLiteral("00002")));
    EXPECT_TRUE(d.paginas[1].textos().contains(QStringLiteral("Área: Centro (continúa)")));
    for (const Pagina& p : d.paginas)
        for (const Elemento& e : p.elementos)
            EXPECT_FALSE(e.texto.contains(QStringLiteral("…"))) << e.texto.toStdString();
}

// A row that does not fit in what is left of a page goes on to the next
// when at least two of its lines fit on each side; a shorter row moves whole.
TEST_F(ComposicionDeReporte, UnRenglonQueNoCabeSeParteSinDejarLineasSueltas)
{
    for (const int palabras : {3, 70, 400}) {
        SCOPED_TRACE(palabras);
        const Documento d = compon(reportesprueba::filas(60, {QStringLiteral("Centro")}, palabras));
        QVector<int> paginas;
        const QStringList lineas = lineasDelResumen(d, &paginas);
        QStringList esperadas;
        for (int f = 0; f < 60; ++f)
            for (int p = 0; p < palabras; ++p)
                esperadas << QStringLiteral("palabra%1").arg(p + 1);
        EXPECT_EQ(lineas.join(' '), esperadas.join(' '));
        // Lines of one row on one page: never just one of them.
        QMap<std::pair<int, int>, int> porRenglonYPagina;
        int renglon = -1;
        for (int i = 0; i < lineas.size(); ++i) {
            if (lineas[i].startsWith(QStringLiteral("palabra1 ")) || lineas[i] == QStringLiteral("palabra1"))
                ++renglon;
            ++porRenglonYPagina[{renglon, paginas[i]}];
        }
        int partidos = 0;
        for (auto it = porRenglonYPagina.cbegin(); it != porRenglonYPagina.cend(); ++it) {
            const bool partido = porRenglonYPagina.contains({it.key().first, it.key().second + 1}) ||
                                 porRenglonYPagina.contains({it.key().first, it.key().second - 1});
            if (partido) {
                ++partidos;
                EXPECT_GE(it.value(), 2) << "renglón " << it.key().first << ", página " << it.key().second;
            }
        }
        if (palabras == 3)
            EXPECT_EQ(partidos, 0);
        else
            EXPECT_GT(partidos, 0);
    }
}

// A row that goes on over later pages names itself at the top of each: its
// key cells again, the first one followed by "(continúa)", level with the
// first line of the part that goes on. A template that names no key shows
// nothing there.
TEST_F(ComposicionDeReporte, UnRenglonQueSigueEnOtraPaginaRepiteSuClave)
{
    for (const bool conClave : {true, false}) {
        SCOPED_TRACE(conClave);
        plantilla.columnas[0].clave = conClave;
        const Documento d = compon(reportesprueba::filas(2, {QStringLiteral("Centro")}, 1500));
        ASSERT_GE(d.paginas.size(), 4);
        // The row each page begins with: the first, until its last word.
        QVector<int> paginas;
        const QStringList lineas = lineasDelResumen(d, &paginas);
        QStringList esperadas(d.paginas.size());
        for (int i = 0, renglon = 1; i < lineas.size(); ++i) {
            if (esperadas[paginas[i]].isEmpty())
                esperadas[paginas[i]] = QStringLiteral("0000%1").arg(renglon);
            if (lineas[i].endsWith(QStringLiteral("palabra1500")))
                ++renglon;
        }
        QStringList folios = lineasDeColumna(d, QStringLiteral("Folio"));
        if (conClave) {
            EXPECT_EQ(primeraLineaDeColumna(d, QStringLiteral("Folio")).values(), esperadas);
            // On a line of its own, under the folio, on every page but the first;
            // the folios are each row's own and one on every later page.
            EXPECT_EQ(folios.removeAll(QStringLiteral("(continúa)")), d.paginas.size() - 1);
            EXPECT_EQ(folios.size(), d.paginas.size() + 1);
        } else {
            EXPECT_EQ(folios, (QStringList{"00001", "00002"}));
        }
    }
}

TEST_F(ComposicionDeReporte, SinDatosLoDiceEnUnaPagina)
{
    const Documento d = compon(db::Recordset({QStringLiteral("Area"), QStringLiteral("Folio"), QStringLiteral("Fecha"),
                                              QStringLiteral("Resumen"), QStringLiteral("Importe")},
                                             {}));
    ASSERT_EQ(d.paginas.size(), 1);
    const QStringList t = d.paginas[0].textos();
    EXPECT_TRUE(t.contains(QStringLiteral("No hay información que mostrar.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de asuntos: 0")));
    EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1")));
}

TEST_F(ComposicionDeReporte, UnCampoQueFaltaEnLosDatosEsUnError)
{
    try {
        compon(db::Recordset({QStringLiteral("Area"), QStringLiteral("Folio")}, {}));
        FAIL() << "se esperaba un error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorCampo);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Fecha")));
    }
}

TEST_F(ComposicionDeReporte, LasFilasDeUnGrupoSeJuntanAunqueLleguenSeparadas)
{
    const db::Recordset datos(
        {QStringLiteral("Area"), QStringLiteral("Folio"), QStringLiteral("Fecha"), QStringLiteral("Resumen"),
         QStringLiteral("Importe")},
        {{QStringLiteral("Norte"), QStringLiteral("00001"), QVariant(), QStringLiteral("a"), 1},
         {QStringLiteral("Centro"), QStringLiteral("00002"), QVariant(), QStringLiteral("b"), 2},
         {QStringLiteral("Norte"), QStringLiteral("00003"), QVariant(), QStringLiteral("c"), 4},
         {QStringLiteral("Centro"), QStringLiteral("00004"), QVariant(), QStringLiteral("d"), 8},
         {QStringLiteral("Norte"), QStringLiteral("00005"), QVariant(), QStringLiteral("e"), 16}});
    QStringList t = compon(datos).paginas[0].textos();
    t = t.filter(QRegularExpression(QStringLiteral("^(Área: [A-Za-z]+$|Asuntos del área|Total|000|\\d+\\.00$)")));
    EXPECT_EQ(t, (QStringList{"Área: Norte", "00001", "1.00", "00003", "4.00", "00005", "16.00", "Asuntos del área: 3",
                              "21.00", "Área: Centro", "00002", "2.00", "00004", "8.00", "Asuntos del área: 2", "10.00",
                              "Total de asuntos: 5", "31.00"}));
}

TEST_F(ComposicionDeReporte, CadaPaginaPedidaEsLaDelDibujoCompletoEnCualquierOrden)
{
    const db::Recordset datos = reportesprueba::filas(600, {QStringLiteral("Centro"), QStringLiteral("Norte")}, 30);
    const Documento completo = compon(datos);
    const int total = int(completo.paginas.size());
    ASSERT_GT(total, 10);
    const auto textos = [](const Pagina& p) { return p.textos(); };
    const auto cajas = [](const Pagina& p) {
        QVector<QRectF> r;
        for (const Elemento& e : p.elementos)
            r << e.caja;
        return r;
    };

    Composicion c(plantilla, datos, seleccion, kMomento);
    EXPECT_EQ(c.paginasConocidas(), 0);
    EXPECT_FALSE(c.cuenta(3));
    EXPECT_EQ(c.paginasConocidas(), 3);
    EXPECT_LT(c.filasContadas(), c.totalFilas());
    // Before the count ends a page lacks only the total at its foot.
    for (const int i : {2, 0, 1}) {
        QStringList esperados = textos(completo.paginas[i]);
        esperados.last() = QStringLiteral("Página %1").arg(i + 1);
        EXPECT_EQ(textos(c.pagina(i)), esperados) << i;
        EXPECT_EQ(cajas(c.pagina(i)), cajas(completo.paginas[i])) << i;
    }
    EXPECT_TRUE(c.pagina(3).elementos.isEmpty());
    while (!c.cuenta(7)) {}
    EXPECT_EQ(c.paginasConocidas(), total);
    EXPECT_EQ(c.filasContadas(), 600);
    for (const int i : {total - 1, 5, 0, total / 2}) {
        EXPECT_EQ(textos(c.pagina(i)), textos(completo.paginas[i])) << i;
        EXPECT_EQ(cajas(c.pagina(i)), cajas(completo.paginas[i])) << i;
    }
}

// A count in slices never passes more than one row past its time: with no
// time at all each slice lays out one row (the last one the closing lines),
// once the rows were gathered by group, a thousand at most in a slice; the
// pages are those of the whole count.
TEST_F(ComposicionDeReporte, CadaTramoDelConteoPasaUnaFilaMasAllaDeSuTiempo)
{
    const struct {
        int filas;
        int tramosAgrupando;
    } casos[] = {{600, 1}, {2500, 3}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.filas);
        const db::Recordset datos =
            reportesprueba::filas(caso.filas, {QStringLiteral("Centro"), QStringLiteral("Norte")}, 3);
        const Documento completo = compon(datos);
        Composicion c(plantilla, datos, seleccion, kMomento);
        int agrupando = 0;
        while (c.agrupando()) {
            const int antes = c.filasContadas();
            EXPECT_FALSE(c.cuentaDurante(std::chrono::milliseconds(0)));
            EXPECT_EQ(c.paginasConocidas(), 0);
            if (c.agrupando()) {
                EXPECT_EQ(c.filasContadas(), antes + 1000);
            }
            ++agrupando;
        }
        EXPECT_EQ(agrupando, caso.tramosAgrupando);
        EXPECT_EQ(c.filasContadas(), 0);
        int tramos = 1;
        EXPECT_FALSE(c.cuentaDurante(std::chrono::milliseconds(0)));
        EXPECT_EQ(c.filasContadas(), 1);
        while (!c.cuentaDurante(std::chrono::milliseconds(0)))
            ++tramos;
        ++tramos;
        EXPECT_EQ(tramos, caso.filas + 1);
        ASSERT_EQ(c.paginasConocidas(), completo.paginas.size());
        for (const int i : {0, c.paginasConocidas() / 2, c.paginasConocidas() - 1})
            EXPECT_EQ(c.pagina(i).textos(), completo.paginas[i].textos()) << i;
        EXPECT_TRUE(c.cuentaDurante(std::chrono::milliseconds(0)));
    }
}

// Three areas taking turns over 3 000 rows are gathered in slices: each area
// once, in the order it first came, with its rows in their order, its count
// and its sum; then the total. The first page waits for the whole gathering.
TEST_F(ComposicionDeReporte, LasFilasQueLleganSeparadasSeJuntanEnTramos)
{
    const QStringList areas = {QStringLiteral("Norte"), QStringLiteral("Centro"), QStringLiteral("Sur")};
    QVector<QVariantList> filas;
    for (int i = 0; i < 3000; ++i)
        filas << QVariantList{areas[i % 3], QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), QVariant(),
                              QStringLiteral("a"), i % 3 + 1};
    Composicion c(plantilla,
                  db::Recordset({QStringLiteral("Area"), QStringLiteral("Folio"), QStringLiteral("Fecha"),
                                 QStringLiteral("Resumen"), QStringLiteral("Importe")},
                                filas),
                  seleccion, kMomento);
    int tramos = 0;
    for (; c.paginasConocidas() < 1; ++tramos) {
        EXPECT_EQ(c.agrupando(), tramos < 3) << tramos;
        c.cuentaDurante(std::chrono::milliseconds(0), 1);
    }
    // Three slices of gathering, then the rows of the first page one by one.
    EXPECT_GT(tramos, 3 + 10);
    EXPECT_EQ(c.paginasConocidas(), 1);
    while (!c.cuentaDurante(std::chrono::milliseconds(0))) {}

    QStringList t;
    for (int i = 0; i < c.paginasConocidas(); ++i)
        t << c.pagina(i).textos();
    QStringList folios;
    QStringList cierres;
    for (const QString& s : t) {
        if (s.size() == 5 && s.startsWith(QStringLiteral("0")))
            folios << s;
        else if (s.startsWith(QStringLiteral("Área: ")) && !s.contains(QStringLiteral("*")) &&
                 !s.endsWith(QStringLiteral("(continúa)")))
            cierres << s;
        else if (s.startsWith(QStringLiteral("Asuntos del área")) || s.startsWith(QStringLiteral("Total")) ||
                 s.endsWith(QStringLiteral(",000.00")))
            cierres << s;
    }
    EXPECT_EQ(cierres, (QStringList{"Área: Norte", "Asuntos del área: 1000", "1,000.00", "Área: Centro",
                                    "Asuntos del área: 1000", "2,000.00", "Área: Sur", "Asuntos del área: 1000",
                                    "3,000.00", "Total de asuntos: 3000", "6,000.00"}));
    QStringList esperados;
    for (int area = 0; area < 3; ++area)
        for (int i = area; i < 3000; i += 3)
            esperados << QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
    EXPECT_EQ(folios, esperados);
}

// A report let go in the middle of its gathering leaves its rows to the
// memory's thread, as one let go at any other point.
TEST_F(ComposicionDeReporte, DejarloAMitadDeJuntarLasFilasLasSueltaFueraDelHilo)
{
    TestigoDeHilo testigo;
    const db::Recordset base = reportesprueba::filas(2500, {QStringLiteral("Centro"), QStringLiteral("Norte")}, 1);
    QVector<QVariantList> filas = base.filas();
    for (QVariantList& fila : filas)
        fila << testigo.campo();
    {
        Composicion c(plantilla,
                      db::Recordset({QStringLiteral("Area"), QStringLiteral("Folio"), QStringLiteral("Fecha"),
                                     QStringLiteral("Resumen"), QStringLiteral("Importe"), QStringLiteral("Testigo")},
                                    std::move(filas)),
                      seleccion, kMomento);
        c.cuentaDurante(std::chrono::milliseconds(0));
        ASSERT_TRUE(c.agrupando());
        EXPECT_EQ(c.filasContadas(), 1000);
    }
    memoria::esperaLoPendiente();
    const QList<Qt::HANDLE> hilos = testigo.hilos();
    ASSERT_EQ(hilos.size(), 2500);
    EXPECT_EQ(hilos.count(QThread::currentThreadId()), 0);
}

// Each text of a report is shaped once: the shaping that measured it to lay
// it out is the one drawn, on paper and on the screen, and a text met again
// (an area, a sum, the same summary) is not shaped again.
TEST_F(ComposicionDeReporte, CadaTextoSeFormaUnaSolaVezParaMedirloYDibujarlo)
{
    const Documento d = compon(reportesprueba::filas(200, {QStringLiteral("Centro"), QStringLiteral("Norte")}, 3));
    // Every text carries its shape; the same text in the same style, the same one.
    QHash<QString, const TextoFormado*> formas;
    int textos = 0;
    for (const Pagina& p : d.paginas)
        for (const Elemento& e : p.elementos) {
            if (e.tipo != Elemento::Tipo::Texto)
                continue;
            ASSERT_TRUE(e.forma) << e.texto.toStdString();
            ++textos;
            const QString clave = QString::number(int(e.estilo)) + QLatin1Char(' ') + e.texto;
            EXPECT_EQ(formas.value(clave, e.forma.get()), e.forma.get()) << e.texto.toStdString();
            formas.insert(clave, e.forma.get());
        }
    ASSERT_GT(formas.size(), 400);
    EXPECT_GT(textos, formas.size() + 400);

    // What is drawn is the shape the text carries, never the text shaped again:
    // a text that carries another's shape shows that other, on paper and on the screen.
    const auto conUnTexto = [&](const QString& texto, Forma forma) {
        Documento uno;
        static_cast<Hoja&>(uno) = d;
        Elemento e;
        e.caja = QRectF(QPointF(100, 100), QSizeF(1000, 60));
        e.texto = texto;
        e.forma = std::move(forma);
        uno.paginas = {Pagina{{e}}};
        return uno;
    };
    const Documento ajeno = conUnTexto(QStringLiteral("Centro"), formaDe(Estilo::Fila, QStringLiteral("Norte")));
    EXPECT_EQ(textoDeDocumento(ajeno).simplified(), QStringLiteral("Norte"));
    const QImage dibujada = imagenDePagina(ajeno, ajeno.paginas[0], 96);
    EXPECT_EQ(dibujada, imagenDePagina(ajeno, conUnTexto(QStringLiteral("Norte"), {}).paginas[0], 96));
    EXPECT_NE(dibujada, imagenDePagina(ajeno, conUnTexto(QStringLiteral("Centro"), {}).paginas[0], 96));
}
