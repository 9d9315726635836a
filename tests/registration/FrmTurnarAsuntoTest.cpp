/*
 * Drives the routing screen FrmTurnarAsunto against a test database. Each test captures a matter,
 * looks it up through the panel, fills widgets found by object name, clicks Guardar, then checks
 * both the widgets and the stored columns. Replies to message boxes and modal screens are queued
 * on dialogos before the click that opens them and are consumed in order. Several tests change the
 * matter through a second connection between lookup and save, so the store refuses it; they then
 * check that what was typed is kept, put back on the next lookup, or shown when the screen closes.
 * A last suite loses the commit's answer and checks that the next Guardar finds out first.
 */
#include "registration/FrmTurnarAsunto.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/Folio.h"
#include "nucleo/TecleadoRehusado.h"
#include "platform/db/Dates.h"
#include "platform/desktop/Reloj.h"
#include "registration/CatalogosDeTurnado.h"
#include "registration/EntregaDeFolio.h"
#include "registration/EntregaFisica.h"
#include "registration/Turnado.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/SesionPorElPaso.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using dialogos::Respuesta;

// Fixture shared by every suite here; it owns the form f and gives helpers that reach widgets by
// object name and read stored columns for a folio.
class FrmTurnarAsuntoPrueba : public PruebaConBase {
protected:
    // The order matters: the base SetUp provides conexion(), the catalogs, session and user exist
    // before the form is built, and the clock is fixed at 2026-12-14 12:00 first, so every date
    // the form derives starts from that moment.
    void SetUp() override
    {
        PruebaConBase::SetUp();
        preparaCatalogosDeTurnado(conexion());
        iniciaSesion(QStringLiteral("turna"), QStringLiteral("012"), QStringLiteral("rol01"));
        aseguraUsuario(conexion(), QStringLiteral("otro"));
        reloj::fija(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        // Built last because the form reads the officials catalog when constructed; the test that
        // inserts officials has to build a new form to see them.
        f = std::make_unique<FrmTurnarAsunto>();
    }
    void TearDown() override
    {
        // The form is destroyed before the base TearDown runs, while its connection still exists,
        // and before the delivery flag and clock are reset.
        f.reset();
        // Lowers the ClicBotonTurnar delivery flag, so one raised by a test, as RecibeFolio's test
        // does, cannot reach the next test.
        entregaDeFolio::baja(entregaDeFolio::ClicBotonTurnar);
        reloj::fija(QDateTime());
        PruebaConBase::TearDown();
    }
    template <typename T>
    T* hijo(const char* nombre)
    {
        // findChild searches all descendants and returns null when no child has that name and
        // type; callers dereference the result directly, so a renamed widget crashes the test.
        return f->findChild<T*>(QString::fromLatin1(nombre));
    }
    // Mirrors a manual lookup: the year is set before the folio, then RecuperaDatos loads the
    // matter. The default year matches the one every capturaAsunto call here uses.
    void busca(const QString& folio, const QString& anio = QStringLiteral("2026"))
    {
        f->Panel()->AsignaAnioACombo(anio);
        f->Panel()->AsignaFolioAControl(folio);
        f->Panel()->RecuperaDatos();
    }
    void eligeFuncionario(const char* clave)
    {
        // Selects by the key read from the right of the item text with width 3, which fits the
        // three-character catalog keys such as TF1.
        hijo<CmbClaveDescrip>("CmbFuncionario")->EstableceElementoDerecha(clave, 3);
    }
    void guarda() { QTest::mouseClick(hijo<QPushButton>("CmdGuardar"), Qt::LeftButton); }
    // Opens the copy dialog, ticks these officials and accepts.
    void copiasA(const QStringList& claves)
    {
        // The screen reply is queued before the click because the copy dialog runs modally inside
        // it. Only the first three characters of each item are compared, so for "TF2 …" the key is
        // "TF2".
        dialogos->respondePantalla([claves](QDialog& d) {
            auto* lista = d.findChild<QListWidget*>(QStringLiteral("LstFuncionarios"));
            for (int i = 0; i < lista->count(); ++i)
                if (claves.contains(lista->item(i)->text().left(3)))
                    lista->item(i)->setCheckState(Qt::Checked);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
        });
        QTest::mouseClick(hijo<QPushButton>("CmdTurnarCopia"), Qt::LeftButton);
    }
    // Reads one column of the matter identified by folio and year 2026, as text.
    QString col(const QString& folio, const char* campo) { return prueba::columna(conexion(), {folio, "2026"}, campo); }
    int copias(const QString& folio)
    {
        // Counts copy rows by folio alone, with no year in the filter.
        return conexion()
            .consulta(QStringLiteral("SELECT COUNT(*) FROM CopiaFuncionario WHERE Folio = ?"), {folio})
            .campo(0)
            .toInt();
    }

    // Replaced mid-test where a fresh screen is needed; the old form is destroyed on assignment.
    std::unique_ptr<FrmTurnarAsunto> f;
};

// The whole routing path: defaults shown on lookup, an official, due date, reminder and two copies
// chosen, then one save whose columns and copy rows are checked.
TEST_P(FrmTurnarAsuntoPrueba, UnAsuntoCapturadoSeTurnaConVencimientoRecordatorioYCopia)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2026").folio;
    busca(folio);
    EXPECT_EQ(hijo<QLabel>("LblConsultaFolio")->text(), folio + "/2026/VOQ");
    EXPECT_TRUE(hijo<QTabWidget>("SSTTurnarAsunto")->isTabVisible(1));
    EXPECT_TRUE(hijo<QPushButton>("CmdGuardar")->isEnabled());
    // After lookup the instruction defaults to key C and the priority to key 1.
    EXPECT_EQ(hijo<CmbClaveDescrip>("CmbInstruccionAsunto")->Text().left(1), "C");
    EXPECT_EQ(hijo<CmbClaveDescrip>("CmbPrioridadAsunto")->Text().left(1), "1");
    EXPECT_EQ(hijo<QPlainTextEdit>("TxtIndicacion")->toPlainText(), IndicacionPredeterminada(folio));
    EXPECT_EQ(hijo<QLabel>("LblMensajeAUsuario")->text(),
              QStringLiteral("Asunto en espera de ser turnado por la QEM. Asunto en asignación"));

    eligeFuncionario("TF1");
    EXPECT_TRUE(hijo<QLabel>("LblArea")->text().startsWith("T01 "));
    // Clicking this box is what the tests do before touching the due date editor, in every test
    // that sets one.
    QTest::mouseClick(hijo<QLineEdit>("TxtEstablecerFechaVen"), Qt::LeftButton);
    hijo<QDateEdit>("DTPFechaVencimiento")->setDate(QDate(2026, 12, 24));
    // Index 4 with a due date of 2026-12-24 yields 2026-12-17, seven days earlier.
    hijo<QComboBox>("CmbFechaRecordatorio")->setCurrentIndex(4);
    EXPECT_EQ(f->FechaRecordatorio(), QDate(2026, 12, 17));
    copiasA({"TF2", "TF3"});
    EXPECT_TRUE(f->CopiaParaFuncionario());
    // Once due date, reminder and copies are set, the priority reads 4 instead of the default 1,
    // and column CvePrioridadAsunto stores 4.
    EXPECT_EQ(hijo<CmbClaveDescrip>("CmbPrioridadAsunto")->Text().left(1), "4");
    guarda();
    EXPECT_TRUE(dialogos->mensajes.empty());
    EXPECT_EQ(hijo<QLabel>("LblMensajeAUsuario")->text(), "El asunto fue turnado correctamente. ;)");
    EXPECT_FALSE(hijo<QPushButton>("CmdGuardar")->isEnabled());
    // A successful save clears the pending copies along with disabling Guardar.
    EXPECT_FALSE(f->CopiaParaFuncionario());
    EXPECT_EQ(col(folio, "CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(col(folio, "CvePrioridadAsunto"), "4");
    EXPECT_EQ(col(folio, "CveArea"), "T01");
    // Only the first ten characters are compared, so any time part the engine appends to the date
    // is ignored.
    EXPECT_EQ(prueba::columna(conexion(), {folio, "2026"}, "FechaVencimiento").left(10), "2026-12-24");
    EXPECT_EQ(prueba::columna(conexion(), {folio, "2026"}, "FechaRecordatorio").left(10), "2026-12-17");
    EXPECT_EQ(copias(folio), 2);
}

// Keys shorter than their width travel as the catalog holds them: the
// routing and its copies store them exactly, never a piece of the list's text.
TEST_P(FrmTurnarAsuntoPrueba, ElFuncionarioYSusCopiasSeGuardanConLaClaveDelCatalogo)
{
    // One-character keys, shorter than the width of 3 that eligeFuncionario reads from the right.
    for (const char* clave : {"7", "8"})
        conexion().ejecuta(QStringLiteral("INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, "
                                          "CveCargo, Activo) VALUES (?, ?, 'T01', 'TD1', 'TC1', 'SI')"),
                           {clave, QStringLiteral("Corto %1").arg(QString::fromLatin1(clave))});
    // Rebuilt so the new officials appear in the combo.
    f = std::make_unique<FrmTurnarAsunto>();
    const QString folio = prueba::capturaAsunto(conexion(), "2026").folio;
    busca(folio);
    auto* funcionario = hijo<CmbClaveDescrip>("CmbFuncionario");
    // Picked by the combo's full text rather than by a right-hand key of width 3.
    funcionario->setListIndex(funcionario->combo()->findText(QStringLiteral("Corto 7 - 7")));
    EXPECT_TRUE(hijo<QLabel>("LblArea")->text().startsWith("T01 "));
    dialogos->respondePantalla([](QDialog& d) {
        auto* lista = d.findChild<QListWidget*>(QStringLiteral("LstFuncionarios"));
        // copiasA would compare "8 C", the first three characters of "8 Corto 8", with "8" and
        // tick nothing, so the item is found by its exact text.
        lista->findItems(QStringLiteral("8 Corto 8"), Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    });
    QTest::mouseClick(hijo<QPushButton>("CmdTurnarCopia"), Qt::LeftButton);
    guarda();
    // If a message appeared, its text is printed with the failure.
    ASSERT_TRUE(dialogos->mensajes.empty()) << dialogos->mensajes.back().texto.toStdString();
    // The key is stored as the catalog holds it, "7", with no padding and no slice of "Corto 7 -
    // 7".
    EXPECT_EQ(col(folio, "CveFuncionario"), "7");
    EXPECT_EQ(conexion()
                  .consulta(QStringLiteral("SELECT CveFuncionario FROM CopiaFuncionario WHERE Folio = ?"), {folio})
                  .campo(0)
                  .toString(),
              QStringLiteral("8"));
}

// The stored reminder is recomputed from the stored due date: the offset is kept, not the date
// first shown.
TEST_P(FrmTurnarAsuntoPrueba, ElRecordatorioGuardadoSigueAlVencimientoQueSeGuarda)
{
    const QString movido = prueba::capturaAsunto(conexion(), "2026").folio;
    const QString deshecho = prueba::capturaAsunto(conexion(), "2026").folio;
    auto* vencimiento = hijo<QDateEdit>("DTPFechaVencimiento");

    // The reminder chosen first, the due date moved afterwards.
    busca(movido);
    eligeFuncionario("TF1");
    QTest::mouseClick(hijo<QLineEdit>("TxtEstablecerFechaVen"), Qt::LeftButton);
    vencimiento->setDate(QDate(2026, 12, 24));
    hijo<QComboBox>("CmbFechaRecordatorio")->setCurrentIndex(3);
    // Index 3 against 2026-12-24 would give 2026-12-21; after the move to 2027-01-08 the stored
    // reminder is 2027-01-05, the same three days earlier.
    vencimiento->setDate(QDate(2027, 1, 8));
    guarda();
    EXPECT_EQ(col(movido, "FechaVencimiento").left(10), "2027-01-08");
    EXPECT_EQ(col(movido, "FechaRecordatorio").left(10), "2027-01-05");

    // A due date undone takes its reminder with it.
    QTest::mouseClick(hijo<QPushButton>("CmdCambiarRegistro"), Qt::LeftButton);
    busca(deshecho);
    eligeFuncionario("TF1");
    QTest::mouseClick(hijo<QLineEdit>("TxtEstablecerFechaVen"), Qt::LeftButton);
    hijo<QComboBox>("CmbFechaRecordatorio")->setCurrentIndex(1);
    // Undoing the due date resets the reminder too; both stored values then begin with 9999,
    // whatever time or format follows.
    QTest::mouseClick(hijo<QPushButton>("CmdDeshacer"), Qt::LeftButton);
    guarda();
    EXPECT_EQ(col(deshecho, "FechaVencimiento").left(4), "9999");
    EXPECT_EQ(col(deshecho, "FechaRecordatorio").left(4), "9999");
    EXPECT_TRUE(dialogos->mensajes.empty());
}

TEST_P(FrmTurnarAsuntoPrueba, ParaConocimientoConcluyeYAlSPQuedaTurnadoS)
{
    const QString info = prueba::capturaAsunto(conexion(), "2026").folio;
    const QString sp = prueba::capturaAsunto(conexion(), "2026").folio;
    busca(info);
    eligeFuncionario("TF1");
    // Instruction D replaces the indication with "Para conocimiento." and the save concludes the
    // matter, in both status columns.
    hijo<CmbClaveDescrip>("CmbInstruccionAsunto")->EstableceElemento("D", 1);
    EXPECT_EQ(hijo<QPlainTextEdit>("TxtIndicacion")->toPlainText(), "Para conocimiento.");
    guarda();
    EXPECT_EQ(col(info, "CveEstatusSegui"), "CONCLUIDOC");
    EXPECT_EQ(col(info, "CveEstatusAsunto"), "CONCLUIDO");

    QTest::mouseClick(hijo<QPushButton>("CmdCambiarRegistro"), Qt::LeftButton);
    // After CmdCambiarRegistro the second tab is hidden until a matter is loaded again.
    EXPECT_FALSE(hijo<QTabWidget>("SSTTurnarAsunto")->isTabVisible(1));
    busca(sp);
    // With TF2 the stored follow-up status is TURNADOS, TurnadoAlSec is SI and no due date is set,
    // so it begins with 9999.
    eligeFuncionario("TF2");
    guarda();
    EXPECT_EQ(col(sp, "CveEstatusSegui"), "TURNADOS");
    EXPECT_EQ(col(sp, "TurnadoAlSec"), "SI");
    EXPECT_EQ(col(sp, "FechaVencimiento").left(4), "9999");
}

// The checks before storing run in a fixed order: a missing official is reported before a missing
// indication, and each refusal leaves the status at PARATURNAR.
TEST_P(FrmTurnarAsuntoPrueba, LasRevisionesDelAlmacenSiguenSuOrden)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2026").folio;
    busca(folio);
    // Each refusal shows a modal message, so its reply is queued before the click.
    dialogos->responde(Respuesta::Aceptar);
    guarda();
    EXPECT_EQ(
        dialogos->mensajes.back().texto,
        QStringLiteral(
            "No es posible guardar el registro.\r\rFalta seleccionar el funcionario al que se le turnará el asunto. :("));
    eligeFuncionario("TF1");
    hijo<QPlainTextEdit>("TxtIndicacion")->clear();
    dialogos->responde(Respuesta::Aceptar);
    guarda();
    EXPECT_EQ(dialogos->mensajes.back().texto,
              QStringLiteral("No es posible guardar el registro.\r\rFalta capturar la indicación para el asunto. :("));
    EXPECT_EQ(col(folio, "CveEstatusSegui"), "PARATURNAR");
}

TEST_P(FrmTurnarAsuntoPrueba, UnAsuntoTurnadoPorOtroMientrasTantoNoSeTurnaDosVeces)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2026").folio;
    busca(folio);
    eligeFuncionario("TF1");
    copiasA({"TF3"});
    // A routing to TF2 by user otro, stored through a second connection after this screen loaded
    // the matter, so the screen now holds an outdated version.
    DatosDelTurno otro;
    otro.Folio = folio;
    otro.Anio = "2026";
    otro.Destino = {{}, "TF2", "TC1", "T02", "TD1", "C", "1"};
    otro.Indicacion = "x";
    otro.TipoAreaFuncionario = "SP";
    otro.CveUsuario = "otro";
    otro.Momento = reloj::ahora();
    auto otra = otraConexion();
    // prueba::leido fills the routing data from what that second connection reads, before
    // AlmacenaTurno stores it.
    AlmacenaTurno(*otra, prueba::leido(*otra, otro));

    dialogos->responde(Respuesta::Aceptar);
    guarda();
    EXPECT_TRUE(dialogos->mensajes.back().texto.startsWith(QStringLiteral(
        "La operación de almacenar no se realizó.\r\rOtro usuario cambió el asunto mientras usted lo turnaba; vuelva a cargarlo.")))
        << dialogos->mensajes.back().texto.toStdString();
    // After the refusal the screen stays editable and keeps its copies; the other user's official
    // stays stored and none of this screen's copies are written.
    EXPECT_TRUE(hijo<QPushButton>("CmdGuardar")->isEnabled());
    EXPECT_TRUE(f->CopiaParaFuncionario());
    EXPECT_EQ(col(folio, "CveFuncionario"), "TF2");
    EXPECT_EQ(copias(folio), 0);

    // Looked up again it is routed: what was typed for it is shown, not put back.
    QTest::mouseClick(hijo<QPushButton>("CmdCambiarRegistro"), Qt::LeftButton);
    // The lookup shows the notice about what was typed, so its reply is queued first.
    dialogos->responde(Respuesta::Aceptar);
    busca(folio);
    const QString aviso = dialogos->mensajes.back().texto;
    EXPECT_TRUE(aviso.startsWith("El asunto cambió y ya no admite lo que usted intentó guardar"))
        << aviso.toStdString();
    // The notice repeats the indication that was typed, here the default one, because the matter
    // now only admits being viewed.
    EXPECT_TRUE(aviso.contains("Indicación:\r" + IndicacionPredeterminada(folio))) << aviso.toStdString();
    EXPECT_FALSE(hijo<QPushButton>("CmdGuardar")->isEnabled());
}

// A routing refused because the matter changed meanwhile, and never looked
// up again, is shown to be copied when the screen closes.
TEST_P(FrmTurnarAsuntoPrueba, UnTurnoRehusadoSeMuestraAlCerrarSinVolverACargarlo)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2026").folio;
    busca(folio);
    eligeFuncionario("TF1");
    hijo<QPlainTextEdit>("TxtIndicacion")->setPlainText("Atender con el área jurídica");
    // Recording the physical delivery from another connection changes the matter; the 1 is the
    // number of rows updated, and the save that follows is refused.
    ASSERT_EQ(ActualizaFechaEntregaFisica(*otraConexion(), folio, "2026", QDate(2026, 12, 14)), 1);
    dialogos->responde(Respuesta::Aceptar);
    guarda();
    // kSeConserva marks the refusal message that says the typing is being kept.
    ASSERT_TRUE(dialogos->mensajes.back().texto.contains(tecleadoRehusado::kSeConserva))
        << dialogos->mensajes.back().texto.toStdString();

    dialogos->responde(Respuesta::Aceptar);
    // Closing with a refusal not yet put back shows what was typed; the official appears as the
    // combo's full text.
    QTest::mouseClick(hijo<QPushButton>("CmdCerrar"), Qt::LeftButton);
    EXPECT_EQ(
        dialogos->mensajes.back().texto,
        "Usted cerró el módulo antes de volver a cargar el asunto " + folio +
            "/2026, así que lo que tecleó y no se guardó ya no se volverá a poner sobre él. Esto es lo que usted había tecleado, por si desea copiarlo:\r\rTurnar a:\r" +
            hijo<CmbClaveDescrip>("CmbFuncionario")->Text() + "\r\rIndicación:\rAtender con el área jurídica");
}

// Two matters, each routed with its own official and indication, each
// refused because its delivery was recorded meanwhile from another workstation.
class DosTurnosRehusados : public FrmTurnarAsuntoPrueba {
protected:
    // Both refusals are produced here, one matter after the other, so the tests start with two
    // refusals pending.
    void SetUp() override
    {
        FrmTurnarAsuntoPrueba::SetUp();
        for (Turnado& t : turnados) {
            t.folio = prueba::capturaAsunto(conexion(), "2026").folio;
            // Only from the second matter on: the screen still holds the first one and must be
            // cleared before the next lookup.
            if (&t != turnados)
                QTest::mouseClick(hijo<QPushButton>("CmdCambiarRegistro"), Qt::LeftButton);
            busca(t.folio);
            eligeFuncionario(t.funcionario);
            hijo<QPlainTextEdit>("TxtIndicacion")->setPlainText(t.indicacion);
            // ASSERT inside SetUp returns from SetUp and marks the test failed.
            ASSERT_EQ(ActualizaFechaEntregaFisica(*otraConexion(), t.folio, "2026", QDate(2026, 12, 14)), 1);
            dialogos->responde(Respuesta::Aceptar);
            guarda();
            ASSERT_TRUE(dialogos->mensajes.back().texto.contains(tecleadoRehusado::kSeConserva))
                << dialogos->mensajes.back().texto.toStdString();
        }
    }
    // funcionario is a catalog key; folio stays empty until SetUp captures the matter.
    struct Turnado {
        const char* funcionario;
        QString indicacion;
        QString folio;
    } turnados[2] = {{"TF1", QStringLiteral("Atender con el área jurídica"), {}},
                     {"TF2", QStringLiteral("Revisar el convenio anexo"), {}}};
};

// The second refusal keeps the first: each matter looked up again gets its own typing back.
TEST_P(DosTurnosRehusados, CadaAsuntoRecibeLoQueSeTecleoParaEl)
{
    // Each lookup restores that matter's official and indication without showing any message.
    for (const Turnado& t : turnados) {
        SCOPED_TRACE(t.funcionario);
        const auto mensajes = dialogos->mensajes.size();
        QTest::mouseClick(hijo<QPushButton>("CmdCambiarRegistro"), Qt::LeftButton);
        busca(t.folio);
        EXPECT_EQ(hijo<CmbClaveDescrip>("CmbFuncionario")->ClaveDelTexto(), t.funcionario);
        EXPECT_EQ(hijo<QPlainTextEdit>("TxtIndicacion")->toPlainText(), t.indicacion);
        EXPECT_EQ(dialogos->mensajes.size(), mensajes);
    }
    // Put back once: closing now has nothing left to show.
    const auto mensajes = dialogos->mensajes.size();
    QTest::mouseClick(hijo<QPushButton>("CmdCerrar"), Qt::LeftButton);
    EXPECT_EQ(dialogos->mensajes.size(), mensajes);
}

// Closing with both pending shows each matter's typing to be copied.
TEST_P(DosTurnosRehusados, AlCerrarSeMuestraLoDeCadaAsunto)
{
    // Two replies, one for each message shown at close.
    dialogos->responde(Respuesta::Aceptar);
    dialogos->responde(Respuesta::Aceptar);
    const auto mensajes = dialogos->mensajes.size();
    QTest::mouseClick(hijo<QPushButton>("CmdCerrar"), Qt::LeftButton);
    ASSERT_EQ(dialogos->mensajes.size(), mensajes + 2);
    // The texts the combo shows for TF1 and TF2; the messages appear in the order the refusals
    // happened.
    const QString funcionarios[] = {QStringLiteral("Ana Turnado - TF1"), QStringLiteral("Beto Secretario - TF2")};
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(
            dialogos->mensajes[mensajes + i].texto,
            "Usted cerró el módulo antes de volver a cargar el asunto " + turnados[i].folio +
                "/2026, así que lo que tecleó y no se guardó ya no se volverá a poner sobre él. Esto es lo que usted había tecleado, por si desea copiarlo:\r\rTurnar a:\r" +
                funcionarios[i] + "\r\rIndicación:\r" + turnados[i].indicacion)
            << dialogos->mensajes[mensajes + i].texto.toStdString();
}

INSTANCIA_EN_MOTORES(DosTurnosRehusados);

// A routing refused because the matter changed meanwhile (its delivery was
// recorded) comes back whole after "Otro Reg" and the lookup, and is stored so.
TEST_P(FrmTurnarAsuntoPrueba, UnTurnoRehusadoVuelveTrasOtroRegYSeGuardaAsi)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2026").folio;
    busca(folio);
    eligeFuncionario("TF1");
    // Instruction B, a typed indication, a due date with reminder index 2 and one copy: every
    // field the restore must bring back.
    hijo<CmbClaveDescrip>("CmbInstruccionAsunto")->EstableceElemento("B", 1);
    hijo<QPlainTextEdit>("TxtIndicacion")->setPlainText("Atender con el área jurídica");
    QTest::mouseClick(hijo<QLineEdit>("TxtEstablecerFechaVen"), Qt::LeftButton);
    hijo<QDateEdit>("DTPFechaVencimiento")->setDate(QDate(2026, 12, 24));
    hijo<QComboBox>("CmbFechaRecordatorio")->setCurrentIndex(2);
    copiasA({"TF3"});
    auto otra = otraConexion();
    // Recording the delivery from the other connection makes the save below be refused.
    ASSERT_EQ(ActualizaFechaEntregaFisica(*otra, folio, "2026", QDate(2026, 12, 14)), 1);
    dialogos->responde(Respuesta::Aceptar);
    guarda();
    EXPECT_TRUE(dialogos->mensajes.back().texto.contains(tecleadoRehusado::kSeConserva))
        << dialogos->mensajes.back().texto.toStdString();

    QTest::mouseClick(hijo<QPushButton>("CmdCambiarRegistro"), Qt::LeftButton);
    busca(folio);
    EXPECT_EQ(hijo<CmbClaveDescrip>("CmbFuncionario")->ClaveDelTexto(), "TF1");
    EXPECT_TRUE(hijo<QLabel>("LblArea")->text().startsWith("T01 "));
    EXPECT_EQ(hijo<CmbClaveDescrip>("CmbInstruccionAsunto")->ClaveDelTexto(), "B");
    // Priority comes back as 4, the value it took once due date and copies were set, not the
    // default 1.
    EXPECT_EQ(hijo<CmbClaveDescrip>("CmbPrioridadAsunto")->ClaveDelTexto(), "4");
    EXPECT_EQ(hijo<QPlainTextEdit>("TxtIndicacion")->toPlainText(), "Atender con el área jurídica");
    EXPECT_EQ(hijo<QDateEdit>("DTPFechaVencimiento")->date(), QDate(2026, 12, 24));
    EXPECT_TRUE(f->CopiaParaFuncionario());

    // Saved again without any re-typing: the restored fields are what gets stored.
    guarda();
    EXPECT_EQ(col(folio, "CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(col(folio, "CveFuncionario"), "TF1");
    EXPECT_EQ(col(folio, "CveInstruccionAsunto"), "B");
    EXPECT_EQ(col(folio, "CvePrioridadAsunto"), "4");
    EXPECT_EQ(col(folio, "Indicacion"), "Atender con el área jurídica");
    EXPECT_EQ(col(folio, "FechaVencimiento").left(10), "2026-12-24");
    // Index 2 against 2026-12-24 gives 2026-12-22, two days earlier.
    EXPECT_EQ(col(folio, "FechaRecordatorio").left(10), "2026-12-22");
    EXPECT_EQ(copias(folio), 1);
}

TEST_P(FrmTurnarAsuntoPrueba, LasCopiasNoPasanAOtroAsunto)
{
    const QString primero = prueba::capturaAsunto(conexion(), "2026").folio;
    const QString segundo = prueba::capturaAsunto(conexion(), "2026").folio;
    busca(primero);
    copiasA({"TF2"});
    // CmdCambiarRegistro drops the ticks chosen for the first matter before another can be loaded.
    QTest::mouseClick(hijo<QPushButton>("CmdCambiarRegistro"), Qt::LeftButton);
    EXPECT_FALSE(f->CopiaParaFuncionario());
    busca(segundo);
    eligeFuncionario("TF1");
    guarda();
    EXPECT_EQ(col(segundo, "CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(copias(primero), 0);
    // Neither folio gets copy rows: the first was never saved, and the second had its ticks
    // dropped.
    EXPECT_EQ(copias(segundo), 0);
}

TEST_P(FrmTurnarAsuntoPrueba, CerrarLaCopiaConSiDescartaLasMarcas)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2026").folio;
    busca(folio);
    copiasA({"TF2"});
    // Closing the copy dialog with CmdCerrar asks for confirmation; replying Si discards the ticks
    // kept from the earlier call.
    dialogos->respondePantalla(
        [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdCerrar")), Qt::LeftButton); });
    dialogos->responde(Respuesta::Si);
    QTest::mouseClick(hijo<QPushButton>("CmdTurnarCopia"), Qt::LeftButton);
    EXPECT_FALSE(f->CopiaParaFuncionario());
    // The confirmation text starts this way, so the check is on the prefix only.
    EXPECT_TRUE(dialogos->mensajes.back().texto.startsWith(QStringLiteral("Ha hecho clic en el botón cerrar...\r\r")));
    eligeFuncionario("TF1");
    guarda();
    EXPECT_EQ(copias(folio), 0);
}

TEST_P(FrmTurnarAsuntoPrueba, EscEnLaCopiaEsCerrarYPreguntaAntes)
{
    busca(prueba::capturaAsunto(conexion(), "2026").folio);
    copiasA({"TF2"});
    // Esc answered "NO" keeps the dialog and its ticks; answered "SI" drops them.
    dialogos->respondePantalla([](QDialog& d) {
        // Esc asks the same question as CmdCerrar; answered No, the dialog is still visible, and
        // accepting it keeps the ticks.
        QTest::keyClick(d.findChild<QListWidget*>(QStringLiteral("LstFuncionarios")), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        d.accept();
    });
    dialogos->responde(Respuesta::No);
    QTest::mouseClick(hijo<QPushButton>("CmdTurnarCopia"), Qt::LeftButton);
    EXPECT_TRUE(f->CopiaParaFuncionario());
    EXPECT_TRUE(dialogos->mensajes.back().texto.startsWith(QStringLiteral("Ha hecho clic en el botón cerrar...")));

    dialogos->respondePantalla([](QDialog& d) {
        QTest::keyClick(d.findChild<QListWidget*>(QStringLiteral("LstFuncionarios")), Qt::Key_Escape);
    });
    dialogos->responde(Respuesta::Si);
    QTest::mouseClick(hijo<QPushButton>("CmdTurnarCopia"), Qt::LeftButton);
    EXPECT_FALSE(f->CopiaParaFuncionario());
    // No queued reply is left over, so the Esc path asked exactly one question.
    EXPECT_EQ(dialogos->pendientes(), 0);
}

TEST_P(FrmTurnarAsuntoPrueba, ElFolioTieneElFocoAlAbrirYTrasOtroRegYEnterEnLosPuntosBusca)
{
    const QString primero = prueba::capturaAsunto(conexion(), "2026").folio;
    const QString segundo = prueba::capturaAsunto(conexion(), "2026").folio;
    QLineEdit* caja = f->Panel()->cajaFolio()->caja();
    // The folio box has focus on opening, and again after CmdCambiarRegistro.
    EXPECT_EQ(f->focusWidget(), caja) << "al abrir";
    busca(primero);
    QTest::mouseClick(hijo<QPushButton>("CmdCambiarRegistro"), Qt::LeftButton);
    EXPECT_EQ(f->focusWidget(), caja);

    // Enter on "..." looks the folio up, whatever the screen does with Enter.
    caja->setText(segundo);
    auto* puntos = hijo<QPushButton>("CmdRecuperaDatos");
    puntos->setFocus();
    // Return on the "..." button runs the lookup with the box's text.
    QTest::keyClick(puntos, Qt::Key_Return);
    EXPECT_EQ(f->Panel()->Folio(), segundo);
    EXPECT_EQ(hijo<QLabel>("LblConsultaFolio")->text(), segundo + "/2026/VOQ");
}

// After Enter loads a matter the folio box is locked: the focus goes to the
// first field the clerk fills, so Enter goes on working.
TEST_P(FrmTurnarAsuntoPrueba, TrasCargarConEnterElFocoVaAlFuncionario)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2026").folio;
    // Shown and activated, so that hasFocus reports real keyboard focus; the focus checks poll
    // with qWaitFor, so the focus change may land after the key click returns.
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QLineEdit* caja = f->Panel()->cajaFolio()->caja();
    ASSERT_TRUE(caja->hasFocus());
    QTest::keyClicks(caja, folio);
    QTest::keyClick(caja, Qt::Key_Return);
    ASSERT_EQ(hijo<QLabel>("LblConsultaFolio")->text(), folio + "/2026/VOQ");
    auto* funcionario = hijo<CmbClaveDescrip>("CmbFuncionario");
    ASSERT_TRUE(QTest::qWaitFor([&] { return funcionario->hasFocus(); }));
    // The load moves to the second tab together with the focus.
    EXPECT_EQ(hijo<QTabWidget>("SSTTurnarAsunto")->currentIndex(), 1);
    // The next Enter goes on to the instruction.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hijo<CmbClaveDescrip>("CmbInstruccionAsunto")->hasFocus(); }));

    // A matter already routed is only shown: the focus waits on "&Otro Reg".
    eligeFuncionario("TF1");
    guarda();
    QTest::mouseClick(hijo<QPushButton>("CmdCambiarRegistro"), Qt::LeftButton);
    QTest::keyClicks(caja, folio);
    QTest::keyClick(caja, Qt::Key_Return);
    // For a matter already routed the focus goes to CmdCambiarRegistro, since nothing is left to
    // edit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hijo<QPushButton>("CmdCambiarRegistro")->hasFocus(); }));
}

TEST_P(FrmTurnarAsuntoPrueba, UnAsuntoYaTurnadoSeMuestraSoloParaConsulta)
{
    const QString folio = prueba::capturaAsunto(conexion(), "2026").folio;
    busca(folio);
    eligeFuncionario("TF1");
    QTest::mouseClick(hijo<QLineEdit>("TxtEstablecerFechaVen"), Qt::LeftButton);
    hijo<QDateEdit>("DTPFechaVencimiento")->setDate(QDate(2026, 12, 30));
    guarda();
    // CmdSeguimiento stays hidden right after saving and only appears when an already-routed
    // matter is looked up; isVisibleTo is used because the form is never shown.
    EXPECT_FALSE(hijo<QPushButton>("CmdSeguimiento")->isVisibleTo(f.get()));

    QTest::mouseClick(hijo<QPushButton>("CmdCambiarRegistro"), Qt::LeftButton);
    busca(folio);
    EXPECT_TRUE(hijo<QPushButton>("CmdSeguimiento")->isVisibleTo(f.get()));
    EXPECT_EQ(hijo<QLabel>("LblMensajeAUsuario")->text(), "El asunto ya ha sido turnado.");
    EXPECT_FALSE(hijo<QPushButton>("CmdGuardar")->isEnabled());
    // The stored official, due date and indication are shown read-only, with Guardar disabled.
    EXPECT_EQ(hijo<CmbClaveDescrip>("CmbFuncionario")->ClaveDerecha(3), "TF1");
    EXPECT_EQ(hijo<QDateEdit>("DTPFechaVencimiento")->date(), QDate(2026, 12, 30));
    // The banner sits on the agreement tab, which is not the current one.
    EXPECT_FALSE(hijo<QLabel>("LblMensajeFechaVen")->isHidden());
    EXPECT_EQ(hijo<QPlainTextEdit>("TxtIndicacion")->toPlainText(), IndicacionPredeterminada(folio));
}

TEST_P(FrmTurnarAsuntoPrueba, RecibeElFolioYElAnioQueLeEntregan)
{
    prueba::capturaAsunto(conexion(), "2026");
    const QString deOtroAnio = prueba::capturaAsunto(conexion(), "2025", "Del año pasado").folio;
    // Raises the delivery flag with a 2025 folio; RecibeFolio loads folio and year from it and
    // then lowers the flag.
    entregaDeFolio::entrega(entregaDeFolio::ClicBotonTurnar, deOtroAnio, "2025");
    f->RecibeFolio();
    EXPECT_EQ(f->Panel()->Folio(), deOtroAnio);
    EXPECT_EQ(f->Panel()->Anio(), "2025");
    EXPECT_EQ(hijo<QLabel>("LblConsultaFolio")->text(), deOtroAnio + "/2025/VOQ");
    EXPECT_FALSE(entregaDeFolio::levantada(entregaDeFolio::ClicBotonTurnar));
    // A later activation finds the flag down and changes nothing.
    f->RecibeFolio();
    EXPECT_EQ(f->Panel()->Anio(), "2025");
}

INSTANCIA_EN_MOTORES(FrmTurnarAsuntoPrueba);

// Used only so this suite runs through INSTANCIA_EN_POSTGRES, not on every engine.
class TurnoSinRespuesta : public FrmTurnarAsuntoPrueba {};

// The routing reaches the server, which commits it or not, and its answer is
// lost on the way back: the clerk is told that nobody knows whether it was
// stored. The next Guardar finds out first: landed, the screen shows what a
// stored routing shows, the clerk is told so over it and nothing is stored
// again (what was changed since is shown to be copied);
// not landed, it is stored now. Never a second routing, nor a second copy,
// nor another user blamed, nor the own routing offered "por si desea copiarlo".
TEST_P(TurnoSinRespuesta, ElSiguienteGuardarAveriguaAntesDeTurnar)
{
    // llega decides whether the lost COMMIT took effect; estatus and version are the columns
    // expected after the second Guardar; version is "3" in the D case and "2" otherwise.
    struct Caso {
        const char* que;
        bool llega;
        const char* instruccion;
        const char* indicacionDespues;  // typed after the lost answer, or null
        const char* estatus;
        const char* version;
    };
    const Caso casos[] = {
        {"llegó", true, "C", nullptr, "TURNADOA", "2"},
        {"llegó, solo para conocimiento", true, "D", nullptr, "CONCLUIDOC", "3"},
        {"llegó y se cambió después", true, "C", "Urgente: atender hoy.", "TURNADOA", "2"},
        {"no llegó", false, "C", nullptr, "TURNADOA", "2"},
    };
    // Connection that pierdeLaRespuesta tells to drop the answer of the next COMMIT;
    // respuestasPerdidas counts losses over all cases, so it is compared with a running total.
    SesionPorElPaso sesion(ajustesBD());
    int perdidas = 0;
    for (const Caso& caso : casos) {
        // A new form per case, so no pending state carries over from the previous case.
        f = std::make_unique<FrmTurnarAsunto>();
        const QString folio = prueba::capturaAsunto(conexion(), "2026").folio;
        busca(folio);
        eligeFuncionario("TF1");
        hijo<CmbClaveDescrip>("CmbInstruccionAsunto")->EstableceElemento(caso.instruccion, 1);
        copiasA({"TF2"});
        // The indication as saved the first time; the stored value must equal it even when another
        // text is typed afterwards.
        const QString indicacion = hijo<QPlainTextEdit>("TxtIndicacion")->toPlainText();
        sesion.paso.pierdeLaRespuesta("COMMIT", caso.llega);
        // Cleared so each case counts only its own messages.
        dialogos->mensajes.clear();
        dialogos->responde(Respuesta::Aceptar);
        guarda();
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas) << caso.que;
        ASSERT_EQ(dialogos->mensajes.size(), 1u) << caso.que;
        EXPECT_TRUE(dialogos->mensajes.back().texto.startsWith(
            "No se sabe si el turno se guardó: la conexión con la base de datos se perdió antes de que contestara.\rOprima «Guardar» de nuevo: Tramiq revisará primero lo que quedó guardado y no lo guardará dos veces.\r\rDetalle para el administrador: "))
            << dialogos->mensajes.back().texto.toStdString();
        // The first Guardar stored the routing and its one copy only when llega is true; either
        // way Guardar stays enabled.
        EXPECT_EQ(col(folio, "CveEstatusSegui"), caso.llega ? caso.estatus : "PARATURNAR") << caso.que;
        EXPECT_EQ(copias(folio), caso.llega ? 1 : 0) << caso.que;
        EXPECT_TRUE(hijo<QPushButton>("CmdGuardar")->isEnabled()) << caso.que;
        if (caso.indicacionDespues)
            hijo<QPlainTextEdit>("TxtIndicacion")->setPlainText(QString::fromUtf8(caso.indicacionDespues));

        // The notice comes over the screen as a routing stored leaves it.
        if (caso.llega)
            dialogos->respondeTras(
                [&] {
                    EXPECT_EQ(hijo<QLabel>("LblMensajeAUsuario")->text(), "El asunto fue turnado correctamente. ;)")
                        << caso.que;
                    EXPECT_FALSE(hijo<QPushButton>("CmdGuardar")->isEnabled()) << caso.que;
                    EXPECT_FALSE(hijo<QWidget>("FraDatosAcuerdo")->isEnabled()) << caso.que;
                },
                Respuesta::Aceptar);
        guarda();
        EXPECT_EQ(col(folio, "CveEstatusSegui"), caso.estatus) << caso.que;
        // The second Guardar did not write again when the first one landed, and wrote once when it
        // did not; either way there is one copy row.
        EXPECT_EQ(col(folio, "Version"), caso.version) << caso.que;
        EXPECT_EQ(col(folio, "Indicacion"), indicacion) << caso.que;
        EXPECT_EQ(copias(folio), 1) << caso.que;
        EXPECT_EQ(hijo<QLabel>("LblMensajeAUsuario")->text(), "El asunto fue turnado correctamente. ;)") << caso.que;
        EXPECT_FALSE(hijo<QPushButton>("CmdGuardar")->isEnabled()) << caso.que;
        // The panel's version is updated to the stored one, so a later save would not see a false
        // conflict.
        EXPECT_EQ(f->Panel()->Version(), col(folio, "Version").toLongLong()) << caso.que;
        const QString guardado =
            "turna\r\rEl turno que usted envió antes para el asunto " + folio + "/2026 sí quedó guardado.";
        if (!caso.llega) {
            // When nothing had landed, the second save stores the routing silently, and the only
            // message is the one from the lost answer.
            EXPECT_EQ(dialogos->mensajes.size(), 1u) << caso.que;
        } else if (!caso.indicacionDespues) {
            ASSERT_EQ(dialogos->mensajes.size(), 2u) << caso.que;
            EXPECT_EQ(dialogos->mensajes.back().texto, guardado + " No se guardó de nuevo.") << caso.que;
        } else {
            ASSERT_EQ(dialogos->mensajes.size(), 2u) << caso.que;
            EXPECT_EQ(
                dialogos->mensajes.back().texto,
                guardado +
                    " Se muestra como quedó: lo que usted cambió después no se guardó; para cambiar el turno, corrija los datos del acuerdo en «Modificar Datos del Asunto». Esto es lo que usted había tecleado, por si desea copiarlo:\r\rIndicación:\r" +
                    QString::fromUtf8(caso.indicacionDespues))
                << caso.que;
            // The text typed after the lost answer is offered for copying in the notice, while the
            // field goes back to what was stored.
            EXPECT_EQ(hijo<QPlainTextEdit>("TxtIndicacion")->toPlainText(), indicacion) << caso.que;
        }

        // Looked up again, the matter is shown as routed, with nothing offered to copy.
        dialogos->mensajes.clear();
        QTest::mouseClick(hijo<QPushButton>("CmdCambiarRegistro"), Qt::LeftButton);
        // The lookup finds the matter routed and shows no refused typing, since nothing was
        // refused.
        busca(folio);
        EXPECT_EQ(hijo<QLabel>("LblMensajeAUsuario")->text(), "El asunto ya ha sido turnado.") << caso.que;
        EXPECT_TRUE(dialogos->mensajes.empty()) << caso.que;
    }
}

INSTANCIA_EN_POSTGRES(TurnoSinRespuesta);

}  // namespace
