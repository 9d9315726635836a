/*
 * Exercises the record search on every database engine at two levels: the buscarReg query builders
 * run straight on a seeded connection, and the BuscarReg widget driven through its named child
 * controls. Both fixtures seed the same matters, so an expected list of "folio/year" strings
 * checks both which matters match and the order they come back in, which is highest folio first
 * whatever the year. The window fixture fixes the clock before building the widget, so reset dates
 * are known. It answers message boxes through the dialogos double and then inspects the messages
 * it recorded. The last test opens FrmBuscarReg over a DatosCapturaInicial panel and checks that
 * the chosen folio reaches that panel.
 */
#include "controls/BotonesComunes.h"
#include "controls/BuscarReg.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/ConsultaBuscarReg.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/Folio.h"
#include "controls/FrmBuscarReg.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Reloj.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace {

using buscarReg::Criterios;
using buscarReg::Operador;

// Every 2024 matter is stamped through here, so date criteria are tried against one year. For
// example, momento(3, 17, 23, 59) is the last minute of 17 March, which a search for that day must
// still include.
QDateTime momento(int mes, int dia, int hora = 0, int minuto = 0)
{
    return QDateTime(QDate(2024, mes, dia), QTime(hora, minuto));
}

// Four matters that the criteria tell apart, and one of an earlier year.
void asuntosDeBusqueda(db::Connection& c)
{
    // Accented name, a literal percent sign in the reference, all three dates (delivery at 10:00)
    // and officer 002. A search for "100%" must match only this matter. If % were a wildcard it
    // would also match "OF_100".
    AsuntoDePrueba(QStringLiteral("00001"))
        .con("NombreSuscriptor", QStringLiteral("José Pérez"))
        .con("ReferenciaAsunto", QStringLiteral("OF-100%"))
        .con("DependenciaSuscriptor", QStringLiteral("Secretaría de Salud"))
        .con("NombreInteresado", QStringLiteral("Ana Ruiz"))
        .con("ResumenAsunto", QStringLiteral("Pide agua potable"))
        .con("FechaRecepcion", momento(3, 18))
        .con("FechaDeAcuerdo", momento(3, 19, 15, 30))
        .con("FechaEntregaFisica", momento(3, 20, 10))
        .con("CveFuncionario", QStringLiteral("002"))
        .con("CveMuniInteresado", QStringLiteral("001"))
        .con("CveLocaInteresado", QStringLiteral("0002"))
        .inserta(c);
    // Its upper-case name begins with "JOSE PEREZ", so IgualA "jose perez" must skip it while
    // Contenga and ComienceCon find it. The underscore is literal: as a wildcard, "_1" would also
    // match "OF-100%" and "OF\1". It has no delivery date.
    AsuntoDePrueba(QStringLiteral("00002"))
        .con("NombreSuscriptor", QStringLiteral("JOSE PEREZ LUNA"))
        .con("ReferenciaAsunto", QStringLiteral("OF_100"))
        .con("DependenciaSuscriptor", QStringLiteral("Ayuntamiento"))
        .con("NombreInteresado", QStringLiteral("Luis Soto"))
        .con("ResumenAsunto", QStringLiteral("Pide luz"))
        .con("FechaRecepcion", momento(3, 19))
        .con("FechaDeAcuerdo", momento(3, 20))
        .con("CveFuncionario", QStringLiteral("003"))
        .con("CveMuniInteresado", QStringLiteral("001"))
        .con("CveLocaInteresado", QStringLiteral("0003"))
        .inserta(c);
    // Received at 23:59 on the 17th to test the end of the day range. It has a backslash in its
    // reference, no officer and municipality 002.
    AsuntoDePrueba(QStringLiteral("00003"))
        .con("NombreSuscriptor", QStringLiteral("María Pérez"))
        .con("ReferenciaAsunto", QStringLiteral("OF\\1"))
        .con("ResumenAsunto", QStringLiteral("Invitación"))
        .con("FechaRecepcion", momento(3, 17, 23, 59))
        .con("CveMuniInteresado", QStringLiteral("002"))
        .con("CveLocaInteresado", QStringLiteral("0001"))
        .inserta(c);
    // Year 2023 but the highest folio, so it leads every unfiltered listing. Its receipt on 18
    // March shows that a date criterion also compares the year.
    AsuntoDePrueba(QStringLiteral("00010"), QStringLiteral("2023"))
        .con("NombreSuscriptor", QStringLiteral("José Luna"))
        .con("ReferenciaAsunto", QStringLiteral("S/R"))
        .con("FechaRecepcion", QDateTime(QDate(2023, 3, 18), QTime(0, 0)))
        .con("CveMuniInteresado", QStringLiteral("004"))
        .inserta(c);
}

// Joins the first two columns of each row, so the queries must return Folio then Anio first. Row
// order is kept so that comparisons also check the ordering.
QStringList folios(const db::Recordset& rs)
{
    QStringList r;
    for (const QVariantList& f : rs.filas())
        r << f.value(0).toString() + QLatin1Char('/') + f.value(1).toString();
    return r;
}

// Parameterised by engine; SetUp seeds the matters through the connection the base fixture
// provides.
class ConsultaDeBusqueda : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        asuntosDeBusqueda(conexion());
    }
    // Builds the query with the fixture's engine and current limit, fails the test if any
    // criterion is reported incomplete, and returns the rows as "folio/year".
    QStringList busca(const Criterios& c)
    {
        const buscarReg::Consulta q = buscarReg::busqueda(c, motor(), limite);
        EXPECT_TRUE(q.incompletos.isEmpty());
        return folios(conexion().consulta(q.texto, q.valores));
    }
    // 100 is above the four seeded matters, so only tests that lower it see rows cut off.
    int limite = 100;
    // Text rows 0 to 4 are reference, subscriber name, subscriber dependency, interested party and
    // summary, in the order of the index names and text boxes used below.
    static Criterios texto(int fila, Operador op, const QString& valor)
    {
        Criterios c;
        c.textos[fila] = {op, valor};
        return c;
    }
    // Date rows 0 to 2 are reception, agreement and physical delivery, as the date cases show.
    static Criterios fecha(int fila, QDate dia)
    {
        Criterios c;
        c.fechas[fila] = dia;
        return c;
    }
};

// No criteria return all four matters. 00010/2023 comes first because ordering is by folio before
// year.
TEST_P(ConsultaDeBusqueda, SinCriteriosListaTodoDelFolioMasAltoAlMasBajo)
{
    EXPECT_EQ(busca({}), QStringList({"00010/2023", "00003/2024", "00002/2024", "00001/2024"}));
}

// Values are trimmed and compared without case or accents. "PÉREZ" finds the three Pérez/PEREZ
// names but not "José Luna", and ComienceCon "jose" leaves out "María Pérez".
TEST_P(ConsultaDeBusqueda, CadaCriterioDeTextoSinDistinguirMayusculasNiAcentos)
{
    const struct {
        int fila;
        Operador op;
        const char* valor;
        QStringList esperados;
    } casos[] = {
        {1, Operador::IgualA, "jose perez", {"00001/2024"}},
        {1, Operador::IgualA, "  JOSÉ PÉREZ  ", {"00001/2024"}},
        {1, Operador::Contenga, "PÉREZ", {"00003/2024", "00002/2024", "00001/2024"}},
        {1, Operador::ComienceCon, "jose", {"00010/2023", "00002/2024", "00001/2024"}},
        {0, Operador::Contenga, "100%", {"00001/2024"}},
        {0, Operador::Contenga, "_1", {"00002/2024"}},
        {0, Operador::ComienceCon, "of\\", {"00003/2024"}},
        {0, Operador::IgualA, "s/r", {"00010/2023"}},
        {2, Operador::Contenga, "secretaria", {"00001/2024"}},
        {3, Operador::ComienceCon, "luis", {"00002/2024"}},
        {4, Operador::Contenga, "PIDE", {"00002/2024", "00001/2024"}},
        {4, Operador::IgualA, "invitacion", {"00003/2024"}},
        {1, Operador::IgualA, "nadie", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(busca(texto(c.fila, c.op, QString::fromUtf8(c.valor))), c.esperados) << c.fila << " " << c.valor;
}

// On PostgreSQL a "contains" on any of the five texts reads its trigram index
// instead of every matter.
TEST_P(ConsultaDeBusqueda, CadaTextoContenidoSeLeePorSuIndiceDeTrigramas)
{
    if (motor() == db::Engine::SQLite)
        GTEST_SKIP() << "en SQLite lo estrecha la tabla de trigramas";
    if (conexion()
            .consulta(QStringLiteral("SELECT COUNT(*) FROM pg_extension WHERE extname = 'pg_trgm'"))
            .campo(0)
            .toInt() == 0)
        GTEST_SKIP() << "el servidor no tiene pg_trgm";
    // So few matters are read whole whatever the indexes: asked not to, the planner takes the index.
    conexion().ejecuta(QStringLiteral("SET enable_seqscan = off"));
    // One index per text row, in row order. The EXPLAIN lines are joined and searched without
    // regard to case.
    const char* indices[] = {"ix_asunto_trigramasreferenciaasunto", "ix_asunto_trigramasnombresuscriptor",
                             "ix_asunto_trigramasdependenciasuscriptor", "ix_asunto_trigramasnombreinteresado",
                             "ix_asunto_trigramasresumenasunto"};
    for (int fila = 0; fila < 5; ++fila) {
        const buscarReg::Consulta q =
            buscarReg::busqueda(texto(fila, Operador::Contenga, QStringLiteral("agua")), motor(), limite);
        QStringList plan;
        const db::Recordset explicado = conexion().consulta(QStringLiteral("EXPLAIN ") + q.texto, q.valores);
        for (const QVariantList& linea : explicado.filas())
            plan << linea.first().toString();
        EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QString::fromLatin1(indices[fila]), Qt::CaseInsensitive))
            << plan.join(QLatin1Char('\n')).toStdString();
    }
    // Puts the planner setting back so later statements on this connection plan as usual.
    conexion().ejecuta(QStringLiteral("SET enable_seqscan = on"));
}

// Checks that contains-searches see edits. After the summary changes, "agua" finds nothing and
// "drenaje" finds 00001. Once 00002's detail row is deleted, "pide" finds only 00001.
TEST_P(ConsultaDeBusqueda, UnTextoCorregidoOBorradoSeBuscaComoQuedo)
{
    conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET ResumenAsunto = ? WHERE Folio = ? AND Anio = ?"),
                       {QStringLiteral("Pide drenaje"), "00001", "2024"});
    EXPECT_EQ(busca(texto(4, Operador::Contenga, QStringLiteral("agua"))), QStringList());
    EXPECT_EQ(busca(texto(4, Operador::Contenga, QStringLiteral("DRENAJE"))), QStringList({"00001/2024"}));
    conexion().ejecuta(QStringLiteral("DELETE FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"), {"00002", "2024"});
    EXPECT_EQ(busca(texto(4, Operador::Contenga, QStringLiteral("pide"))), QStringList({"00001/2024"}));
    // A double quote in the value must reach the query as plain text. No name holds one, so the
    // result is empty.
    EXPECT_EQ(busca(texto(1, Operador::Contenga, QStringLiteral("\"pérez"))), QStringList());
}

// A date selects the whole day. 00003 at 23:59 counts for the 17th, 00001 delivered at 10:00
// counts for the 20th, the 21st is empty, and 00010's 2023 receipt is skipped for 2024-03-18.
TEST_P(ConsultaDeBusqueda, UnaFechaAbarcaElDiaCompleto)
{
    const struct {
        int fila;
        QDate dia;
        QStringList esperados;
    } casos[] = {
        {0, QDate(2024, 3, 18), {"00001/2024"}}, {0, QDate(2024, 3, 17), {"00003/2024"}},
        {1, QDate(2024, 3, 19), {"00001/2024"}}, {1, QDate(2024, 3, 20), {"00002/2024"}},
        {2, QDate(2024, 3, 20), {"00001/2024"}}, {2, QDate(2024, 3, 21), {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(busca(fecha(c.fila, c.dia)), c.esperados) << c.fila << " " << c.dia.toString().toStdString();
}

// An officer key set to an empty string is still a criterion and matches nothing, unlike leaving
// it unset.
TEST_P(ConsultaDeBusqueda, FuncionarioMunicipioLocalidadYCombinados)
{
    Criterios c;
    c.cveFuncionario = QStringLiteral("002");
    EXPECT_EQ(busca(c), QStringList({"00001/2024"}));
    c.cveFuncionario = QString();
    EXPECT_EQ(busca(c), QStringList());

    Criterios m;
    m.cveMunicipio = QStringLiteral("001");
    EXPECT_EQ(busca(m), QStringList({"00002/2024", "00001/2024"}));
    m.cveLocalidad = QStringLiteral("0003");
    EXPECT_EQ(busca(m), QStringList({"00002/2024"}));
    // A locality without its municipality is not a criterion.
    m.cveMunicipio.clear();
    // With the municipality cleared, all four matters come back even though the locality is still
    // set.
    EXPECT_EQ(busca(m).size(), 4);

    // Criteria are combined with AND. "perez" plus municipality 001 leaves 00002 and 00001. Adding
    // officer 003 and receipt on 19 March leaves 00002.
    Criterios juntos = texto(1, Operador::Contenga, QStringLiteral("perez"));
    juntos.cveMunicipio = QStringLiteral("001");
    EXPECT_EQ(busca(juntos), QStringList({"00002/2024", "00001/2024"}));
    juntos.cveFuncionario = QStringLiteral("003");
    juntos.fechas[0] = QDate(2024, 3, 19);
    EXPECT_EQ(busca(juntos), QStringList({"00002/2024"}));
}

// The limit keeps the first rows of the usual order. A limit of 2 gives 00010 and 00003, a limit
// of 1 with "perez" gives 00003, and 0 gives no rows.
TEST_P(ConsultaDeBusqueda, UnaBusquedaTraeComoMuchoSuLimiteDeLosMasRecientes)
{
    limite = 2;
    EXPECT_EQ(busca({}), QStringList({"00010/2023", "00003/2024"}));
    limite = 1;
    EXPECT_EQ(busca(texto(1, Operador::Contenga, QStringLiteral("perez"))), QStringList({"00003/2024"}));
    limite = 0;
    EXPECT_TRUE(busca({}).isEmpty());
}

// A word is first looked for among the newest matters; when they hold fewer
// than the limit, in every matter. Either way the answer is the same.
TEST_P(ConsultaDeBusqueda, LaBusquedaEmpiezaPorLosRecientesYSigueConTodos)
{
    const Criterios perez = texto(1, Operador::Contenga, QStringLiteral("perez"));
    // The two newest matters are 00010 and 00003, and only 00003 is a Pérez. The three newest add
    // 00002, which alone meets the combined criteria.
    const buscarReg::Consulta dos = buscarReg::entreLosRecientes(perez, 2, 10);
    EXPECT_EQ(folios(conexion().consulta(dos.texto, dos.valores)), QStringList({"00003/2024"}));
    Criterios juntos = perez;
    juntos.cveMunicipio = QStringLiteral("001");
    juntos.cveFuncionario = QStringLiteral("003");
    juntos.fechas[0] = QDate(2024, 3, 19);
    const buscarReg::Consulta tres = buscarReg::entreLosRecientes(juntos, 3, 10);
    EXPECT_EQ(folios(conexion().consulta(tres.texto, tres.valores)), QStringList({"00002/2024"}));

    const struct {
        Criterios criterios;
        int limite;
        int recientes;
        QStringList esperados;
    } casos[] = {
        {perez, 1, 2, {"00003/2024"}},
        {perez, 2, 2, {"00003/2024", "00002/2024"}},
        {perez, 10, 2, {"00003/2024", "00002/2024", "00001/2024"}},
        {texto(4, Operador::ComienceCon, QStringLiteral("pide")), 1, 1, {"00002/2024"}},
        {juntos, 1, 3, {"00002/2024"}},
        {{}, 2, 1, {"00010/2023", "00003/2024"}},
    };
    // With perez, limit 1 and recientes 2, the newest two already hold one match, so the answer is
    // 00003. With limit 2 they hold fewer than the limit, so every matter is searched and the
    // answer is 00003 and 00002.
    for (const auto& c : casos)
        EXPECT_EQ(folios(buscarReg::busca(conexion(), c.criterios, c.limite, c.recientes)), c.esperados)
            << c.limite << " " << c.recientes;
}

TEST_P(ConsultaDeBusqueda, LosRecientesRespetanElNumeroYElOrden)
{
    // Uses the same folio order as the search. Asking for 10 is capped at the four seeded matters,
    // and 0 gives none.
    const auto recientes = [&](int n) {
        const buscarReg::Consulta q = buscarReg::recientes(n);
        return folios(conexion().consulta(q.texto, q.valores));
    };
    EXPECT_EQ(recientes(2), QStringList({"00010/2023", "00003/2024"}));
    EXPECT_EQ(recientes(10).size(), 4);
    EXPECT_TRUE(recientes(0).isEmpty());
}

// Built with no connection. An operator with an empty value (rows 0 and 3) is incomplete, while
// blanks (row 2) or SinContemplar (row 4) are not. The rows are reported in ascending order.
TEST(ConsultaDeBusquedaSinBase, UnOperadorSinValorEsIncompletoYUnoDeBlancosNo)
{
    Criterios c;
    c.textos[0] = {Operador::IgualA, QString()};
    c.textos[2] = {Operador::Contenga, QStringLiteral("   ")};
    c.textos[3] = {Operador::ComienceCon, QString()};
    c.textos[4] = {Operador::SinContemplar, QString()};
    EXPECT_EQ(buscarReg::busqueda(c, db::Engine::SQLite, 10).incompletos, QVector<int>({0, 3}));
}

// The clock is fixed before the widget exists, so New Query resets the dates to 10 June 2024. Ten
// records to retrieve exceeds the four matters, so no "more than listed" notice appears unless a
// test lowers it.
class VentanaDeBusqueda : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        reloj::fija(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
        asuntosDeBusqueda(conexion());
        busqueda = new BuscarReg(&anfitrion);
        anfitrion.show();
        busqueda->PreparaMpioLocaInteres();
        busqueda->setRegsARecuperar(10);
    }
    template <typename T>
    T* hijo(const QString& nombre) const
    {
        // Looks the child up by object name. Callers dereference the result directly, so a renamed
        // control fails as a crash rather than an assertion.
        return busqueda->findChild<T*>(nombre);
    }
    void pulsa(const char* boton) { hijo<QPushButton>(QString::fromLatin1(boton))->click(); }
    void criterio(int fila, Operador op, const QString& valor)
    {
        // Sets the operator by its enum value, which must line up with the combo's item order. The
        // row picks the text box in the same order as the query's text rows.
        hijo<QComboBox>(QStringLiteral("CmbCriterio_%1").arg(fila))->setCurrentIndex(int(op));
        const char* cajas[] = {"TxtReferenciaAsunto", "TxtNombreSuscriptor", "TxtDependenciaSuscriptor",
                               "TxtNombreInteresado", "TxtAsunto"};
        hijo<QLineEdit>(QString::fromLatin1(cajas[fila]))->setText(valor);
    }
    QColor colorDe(int fila) const
    {
        // Reads the Button colour, which is the role the widget repaints to mark an incomplete
        // criterion.
        return hijo<QComboBox>(QStringLiteral("CmbCriterio_%1").arg(fila))->palette().color(QPalette::Button);
    }
    QString resumen() const { return hijo<QTextEdit>(QStringLiteral("TxtResumenAsunto"))->toPlainText(); }
    bool habilitado(const char* boton) const { return hijo<QPushButton>(QString::fromLatin1(boton))->isEnabled(); }

    QWidget anfitrion;
    BuscarReg* busqueda = nullptr;
};

TEST_P(VentanaDeBusqueda, UnCriterioIncompletoSeMarcaYNoSeConsulta)
{
    criterio(1, Operador::Contenga, QString());
    // Queues the answer for the next message box; the double records every message in mensajes.
    dialogos->responde(dialogos::Respuesta::Aceptar);
    pulsa("CmdBuscar");
    // The error text is compared character for character. The criterion is marked, nothing is
    // listed and the temporary message stays hidden.
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(
        dialogos->mensajes[0].texto,
        QStringLiteral("No esposible recuperar los datos debido a que algún criterio esta incompleto. verifique."));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
    EXPECT_EQ(colorDe(1), BuscarReg::kColorIncompleto);
    EXPECT_EQ(busqueda->filasListadas(), 0);
    EXPECT_TRUE(hijo<QWidget>(QStringLiteral("MensajeTemporal"))->isHidden());

    // Filled, it keeps the mark; left out, it gets its colour back.
    criterio(1, Operador::Contenga, QStringLiteral("perez"));
    pulsa("CmdBuscar");
    // The filled criterion searches normally (three Pérez matters) but keeps its mark. Only a
    // search with the row set to SinContemplar restores the colour.
    EXPECT_EQ(busqueda->filasListadas(), 3);
    EXPECT_EQ(colorDe(1), BuscarReg::kColorIncompleto);
    pulsa("CmdNuevaConsulta");
    criterio(1, Operador::SinContemplar, QString());
    pulsa("CmdBuscar");
    EXPECT_NE(colorDe(1), BuscarReg::kColorIncompleto);
}

TEST_P(VentanaDeBusqueda, SinResultadosAvisaYPermiteBuscarDeNuevo)
{
    criterio(0, Operador::IgualA, QStringLiteral("no existe"));
    dialogos->responde(dialogos::Respuesta::Aceptar);
    pulsa("CmdBuscar");
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(dialogos->mensajes[0].texto, QStringLiteral("No existen registros con los criterios seleccionados."));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Informacion);
    EXPECT_EQ(busqueda->filasListadas(), 0);
    // Buscar stays enabled and Seleccionar disabled, so the user can retry without pressing New
    // Query.
    EXPECT_TRUE(habilitado("CmdBuscar"));
    EXPECT_FALSE(habilitado("CmdSeleccionar"));
}

TEST_P(VentanaDeBusqueda, BuscarMuestraResultadosYNuevaConsultaLimpiaLosCriterios)
{
    criterio(1, Operador::Contenga, QStringLiteral("PÉREZ"));
    criterio(4, Operador::Contenga, QStringLiteral("pide"));
    pulsa("CmdBuscar");
    // Both criteria must hold, leaving 00002 and 00001. The summary shows the first row, 00002.
    EXPECT_EQ(busqueda->filasListadas(), 2);
    EXPECT_EQ(resumen(), QStringLiteral("Pide luz"));
    // After a search the criteria frame and Buscar are disabled, and New Query and Seleccionar are
    // enabled.
    EXPECT_FALSE(habilitado("CmdBuscar"));
    EXPECT_TRUE(habilitado("CmdNuevaConsulta"));
    EXPECT_TRUE(habilitado("CmdSeleccionar"));
    EXPECT_FALSE(hijo<QGroupBox>(QStringLiteral("FraCriterios"))->isEnabled());
    EXPECT_FALSE(hijo<QWidget>(QStringLiteral("FraOtraConsulta"))->isHidden());

    // The current row's summary follows the grid.
    auto* grid = hijo<QTableView>(QStringLiteral("DGBusqueda"));
    // The delivery date with its four-digit year; "not delivered" is the marker itself.
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Entrega Física"));
    // Row 0 is 00002, which has no delivery date, so it shows the 9999 marker without a time. Row
    // 1 is 00001, delivered at 10:00.
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), QStringLiteral("01/01/9999"));
    EXPECT_EQ(grid->model()->index(1, 3).data().toString(), QStringLiteral("20/03/2024 10:00:00"));
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_EQ(resumen(), QStringLiteral("Pide agua potable"));

    // The reception date is moved away so the test can check that New Query puts it back to the
    // clock's day.
    hijo<QDateEdit>(QStringLiteral("DTPFechaRecepcion"))->setDate(QDate(2020, 1, 1));
    pulsa("CmdNuevaConsulta");
    EXPECT_EQ(hijo<QLineEdit>(QStringLiteral("TxtNombreSuscriptor"))->text(), QString());
    // New Query blanks the subscriber box but leaves the summary text as typed. It also empties
    // the grid and the summary and restores the buttons and frames.
    EXPECT_EQ(hijo<QLineEdit>(QStringLiteral("TxtAsunto"))->text(), QStringLiteral("pide"));
    EXPECT_EQ(hijo<QDateEdit>(QStringLiteral("DTPFechaRecepcion"))->date(), QDate(2024, 6, 10));
    EXPECT_EQ(busqueda->filasListadas(), 0);
    EXPECT_EQ(resumen(), QString());
    EXPECT_TRUE(habilitado("CmdBuscar"));
    EXPECT_FALSE(habilitado("CmdSeleccionar"));
    EXPECT_TRUE(hijo<QGroupBox>(QStringLiteral("FraCriterios"))->isEnabled());
    EXPECT_TRUE(hijo<QWidget>(QStringLiteral("FraOtraConsulta"))->isHidden());
}

TEST_P(VentanaDeBusqueda, UnaBusquedaQueEncuentraMasDeLasQueListaLoDice)
{
    // With no criteria every matter meets them: the newest are listed.
    busqueda->setRegsARecuperar(2);
    dialogos->responde(dialogos::Respuesta::Aceptar);
    pulsa("CmdBuscar");
    // With a limit of 2 and all four matching, the newest two are listed and an informational
    // message gives the count.
    ASSERT_EQ(busqueda->filasListadas(), 2);
    auto* grid = hijo<QTableView>(QStringLiteral("DGBusqueda"));
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("00010"));
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), QStringLiteral("00003"));
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(dialogos->mensajes[0].texto,
              QStringLiteral("Se muestran los 2 asuntos más recientes; precise la búsqueda para ver los demás."));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Informacion);
    EXPECT_TRUE(hijo<QWidget>(QStringLiteral("MensajeTemporal"))->isHidden());
    EXPECT_FALSE(habilitado("CmdBuscar"));
    EXPECT_TRUE(habilitado("CmdSeleccionar"));

    // Exactly as many as it lists: nothing to say.
    pulsa("CmdNuevaConsulta");
    criterio(1, Operador::Contenga, QStringLiteral("perez"));
    busqueda->setRegsARecuperar(3);
    pulsa("CmdBuscar");
    EXPECT_EQ(busqueda->filasListadas(), 3);
    // Three Pérez matters with a limit of 3 give no new message, so the count stays at the earlier
    // one.
    EXPECT_EQ(dialogos->mensajes.size(), 1u);
}

TEST_P(VentanaDeBusqueda, LosRecientesYLaSeleccionDeUnaFila)
{
    busqueda->setRegsARecuperar(2);
    // Lists the two newest matters, 00010 and 00003.
    pulsa("CmdAsuntosRecientes");
    ASSERT_EQ(busqueda->filasListadas(), 2);
    QSignalSpy seleccion(busqueda, &BuscarReg::ClickEnBtnSeleccionar);
    auto* grid = hijo<QTableView>(QStringLiteral("DGBusqueda"));
    grid->setCurrentIndex(grid->model()->index(1, 0));
    // Selecting row 1 emits ClickEnBtnSeleccionar once and exposes its folio and year.
    hijo<CmdSeleccionar>(QStringLiteral("CmdSeleccionar"))->click();
    ASSERT_EQ(seleccion.count(), 1);
    EXPECT_EQ(busqueda->Folio(), QStringLiteral("00003"));
    EXPECT_EQ(busqueda->Anio(), QStringLiteral("2024"));

    // A double click on a row selects it too.
    anfitrion.resize(900, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&anfitrion));
    const QPoint centro = grid->visualRect(grid->model()->index(0, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centro);
    ASSERT_EQ(seleccion.count(), 2);
    EXPECT_EQ(busqueda->Folio(), QStringLiteral("00010"));
    EXPECT_EQ(busqueda->Anio(), QStringLiteral("2023"));
}

TEST_P(VentanaDeBusqueda, SinFilasSeleccionarNoHaceNada)
{
    // With no rows listed, Seleccionar emits nothing.
    busqueda->setRegsARecuperar(0);
    pulsa("CmdAsuntosRecientes");
    EXPECT_EQ(busqueda->filasListadas(), 0);
    QSignalSpy seleccion(busqueda, &BuscarReg::ClickEnBtnSeleccionar);
    hijo<CmdSeleccionar>(QStringLiteral("CmdSeleccionar"))->click();
    EXPECT_EQ(seleccion.count(), 0);
}

TEST_P(VentanaDeBusqueda, TurnadoIgualAListaATodosLosFuncionarios)
{
    auto* turnado = hijo<QComboBox>(QStringLiteral("CmbTurnado"));
    turnado->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the signal is raised by hand to fill the
    // officer list.
    emit turnado->activated(1);
    auto* funcionarios = hijo<CmbClaveDescrip>(QStringLiteral("CmbFuncionario"));
    ASSERT_EQ(funcionarios->ListCount(), 7);
    EXPECT_EQ(funcionarios->combo()->itemText(4), QStringLiteral("005 Ing. Héctor Garza Leal"));
    // Choosing officer 002 narrows the search to 00001.
    funcionarios->EstableceElemento(QStringLiteral("002"), 3);
    pulsa("CmdBuscar");
    EXPECT_EQ(busqueda->filasListadas(), 1);
}

// The dialog callback runs while the window is shown. It lists the recent matters, makes row 0
// (00010/2023) current and selects it, and the panel receives that folio and year without
// ExisteFolio being emitted.
TEST_P(VentanaDeBusqueda, EntregaElFolioAlPanelDeQuienLaAbrio)
{
    QWidget pantalla;
    auto* panel = new DatosCapturaInicial(&pantalla);
    pantalla.show();
    panel->EstableceAnio();
    QSignalSpy existe(panel, &DatosCapturaInicial::ExisteFolio);
    // Another screen named itself since; the search still serves its opener.
    Generales::sesion().ModuloActivo = QStringLiteral("Seguimiento");

    std::unique_ptr<FrmBuscarReg> ventana;
    dialogos->respondePantalla([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Búsqueda de registro"));
        auto* b = d.findChild<BuscarReg*>();
        b->findChild<QPushButton*>(QStringLiteral("CmdAsuntosRecientes"))->click();
        auto* grid = b->findChild<QTableView*>(QStringLiteral("DGBusqueda"));
        grid->setCurrentIndex(grid->model()->index(0, 0));
        b->findChild<CmdSeleccionar*>()->click();
    });
    // The opener is passed explicitly, so the result reaches the panel regardless of ModuloActivo.
    FrmBuscarReg::muestra(ventana, panel, &pantalla);
    ASSERT_TRUE(ventana);
    EXPECT_EQ(panel->cajaFolio()->folio(), QStringLiteral("00010"));
    EXPECT_EQ(panel->listaAnio()->Text(), QStringLiteral("2023"));
    EXPECT_EQ(existe.count(), 0);

    // Shown again with its results; its own "&Cerrar" unloads it.
    dialogos->respondePantalla([](QDialog& d) {
        EXPECT_EQ(d.findChild<BuscarReg*>()->filasListadas(), 4);
        d.findChild<CmdCerrar*>()->click();
    });
    FrmBuscarReg::muestra(ventana, panel, &pantalla);
    EXPECT_EQ(dialogos->pantallas.size(), 2);
    EXPECT_FALSE(ventana);
}

// Each fixture runs once for every database engine.
INSTANCIA_EN_MOTORES(ConsultaDeBusqueda);
INSTANCIA_EN_MOTORES(VentanaDeBusqueda);

}  // namespace
