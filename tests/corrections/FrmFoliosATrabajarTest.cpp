/*
 * Tests for the folio agenda: BuscaFoliosDeAgenda's filtering by capturing user and capture date,
 * and FrmFoliosATrabajar's search, add, remove and hand-over of folio and year. AgendaPrueba logs
 * in as the receiving unit's clerk, fixes the clock at 18 March 2026 9:15 and stores five matters
 * whose FechaEnvioALaQEM sit just before, at and just after the day's bounds, two of them sharing
 * folio 00002 in different years. The screen comes from instancia(), so the same object and its
 * selected list last across closing within a run.
 */
#include "corrections/FrmFoliosATrabajar.h"
#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/ListaDeAsuntos.h"
#include "corrections/AgendaDeFolios.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Reloj.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using dialogos::Respuesta;

class AgendaPrueba : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        iniciaSesion(QStringLiteral("captura"), QStringLiteral("012"), QStringLiteral("rol02"));
        // The screen's default period is the fixed day, as the last test shows: only matters
        // captured on 18 March appear.
        reloj::fija(QDateTime(QDate(2026, 3, 18), QTime(9, 15)));
        // "Beto-Luna Paz" holds a "-" to check that the user key is not cut out of the displayed
        // "name - key" text.
        for (const auto& [clave, nombre] : {std::pair{"ana", "Ana Ruiz"}, std::pair{"beto", "Beto-Luna Paz"}})
            conexion().ejecuta(QStringLiteral("INSERT INTO Usuarios (CveUsuario, Nombre) VALUES (?, ?)"),
                               {QString::fromLatin1(clave), QString::fromUtf8(nombre)});
        // Capture moments around the day boundaries.
        asunto("00001", "2026", "ana", QDateTime(QDate(2026, 3, 17), QTime(23, 59, 59)));
        asunto("00002", "2026", "ana", QDateTime(QDate(2026, 3, 18), QTime(0, 0)));
        asunto("00003", "2026", "beto", QDateTime(QDate(2026, 3, 18), QTime(23, 59, 59, 999)));
        asunto("00004", "2026", "ana", QDateTime(QDate(2026, 3, 19), QTime(0, 0)));
        // Same folio as a 2026 matter, so only folio and year together pick one.
        asunto("00002", "2025", "beto", QDateTime(QDate(2025, 4, 19), QTime(12, 0)));
    }
    void TearDown() override
    {
        // An invalid QDateTime clears the fixed time for later tests.
        reloj::fija(QDateTime());
        PruebaConBase::TearDown();
    }
    void asunto(const char* folio, const char* anio, const char* usuario, const QDateTime& captura)
    {
        AsuntoDePrueba(QString::fromLatin1(folio), QString::fromLatin1(anio))
            .con("UsuarioCaptura", QString::fromLatin1(usuario))
            .con("FechaEnvioALaQEM", captura)
            .inserta(conexion());
    }
    static QStringList textos(const QList<EntradaAgenda>& entradas)
    {
        QStringList t;
        for (const EntradaAgenda& e : entradas)
            t << e.texto();
        return t;
    }
    static QStringList textos(const ListaDeAsuntos* lista) { return lista->textos(); }
    // Center of a row in viewport coordinates, where QTest mouse clicks must land.
    static QPoint centro(ListaDeAsuntos* lista, int fila)
    {
        return lista->visualRect(lista->model()->index(fila, 0)).center();
    }
    template <typename T>
    static T* hijo(QWidget& w, const char* nombre)
    {
        T* h = w.findChild<T*>(QString::fromLatin1(nombre));
        // Names a missing widget in the failure before the null pointer is returned.
        EXPECT_NE(h, nullptr) << nombre;
        return h;
    }
};

TEST_P(AgendaPrueba, LosFoliosPorAlcanceYPeriodo)
{
    const QDate d17(2026, 3, 17), d18(2026, 3, 18);
    const struct {
        CriteriosAgenda criterios;
        QStringList esperados;
    } casos[] = {
        {{QString(), std::nullopt, std::nullopt},
         {"00001/2026", "00002/2025", "00002/2026", "00003/2026", "00004/2026"}},
        {{"ana", std::nullopt, std::nullopt}, {"00001/2026", "00002/2026", "00004/2026"}},
        {{QString(), d18, d18}, {"00002/2026", "00003/2026"}},
        {{"ana", d18, d18}, {"00002/2026"}},
        {{QString(), d17, d18}, {"00001/2026", "00002/2026", "00003/2026"}},
        {{"beto", QDate(2025, 4, 19), QDate(2025, 4, 19)}, {"00002/2025"}},
        {{QString(), d18, d17}, {}},
        {{"nadie", std::nullopt, std::nullopt}, {}},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(textos(BuscaFoliosDeAgenda(conexion(), caso.criterios)), caso.esperados)
            << caso.criterios.usuario.toStdString();
}

TEST_P(AgendaPrueba, LaPantallaBuscaAgregaQuitaYEntregaElFolioConSuAnio)
{
    FrmFoliosATrabajar& agenda = FrmFoliosATrabajar::instancia();
    agenda.show();
    auto* usuario = hijo<CmbClaveDescrip>(agenda, "CmbUsuario");
    auto* mostrar = hijo<QPushButton>(agenda, "CmdMostrarFolios");
    auto* encontrados = hijo<ListaDeAsuntos>(agenda, "CmbFoliosASeleccionar");
    auto* seleccionados = hijo<ListaDeAsuntos>(agenda, "LstFoliosSeleccionados");

    // A user name typed, not chosen, is no user.
    usuario->setText("Ana Ruiz - ana");
    dialogos->responde(Respuesta::Aceptar);
    mostrar->click();
    EXPECT_EQ(dialogos->mensajes.back().texto, "Es necesario seleccionar un usuario. :(");
    EXPECT_EQ(encontrados->count(), 0);

    // A name holding "-" still gives its own key: keys travel with the items.
    usuario->setListIndex(usuario->combo()->findText("Beto-Luna Paz - beto"));
    mostrar->click();
    EXPECT_EQ(textos(encontrados), QStringList{"00003/2026"});
    EXPECT_FALSE(hijo<QWidget>(agenda, "FraAlcanceUsuarios")->isEnabled());

    hijo<QPushButton>(agenda, "CmdLimpiarControles")->click();
    // All users and all days, which gives the five matters.
    hijo<QRadioButton>(agenda, "OptalcanceUsuarios_1")->setChecked(true);
    hijo<QRadioButton>(agenda, "OptAlcanceDias_2")->setChecked(true);
    mostrar->click();
    EXPECT_EQ(hijo<QLabel>(agenda, "LblTotalDeFolios")->text(), "5");

    // Rows 2 and 1 are 00002/2026 and 00002/2025; the selected list shows them by folio and year,
    // not in click order.
    QTest::mouseClick(encontrados->viewport(), Qt::LeftButton, {}, centro(encontrados, 2));
    QTest::mouseClick(encontrados->viewport(), Qt::LeftButton, {}, centro(encontrados, 1));
    EXPECT_EQ(textos(seleccionados), (QStringList{"00002/2025", "00002/2026"}));
    dialogos->responde(Respuesta::Aceptar);
    // Adding an entry already selected warns and leaves the count at 2.
    QTest::mouseClick(encontrados->viewport(), Qt::LeftButton, {}, centro(encontrados, 1));
    EXPECT_EQ(dialogos->mensajes.back().texto, "El folio ya fue seleccionado");
    EXPECT_EQ(seleccionados->count(), 2);

    // A click selects and removes nothing; "Sel. Reg." hands over folio and year.
    QString folio, anio;
    QObject::connect(&agenda, &FrmFoliosATrabajar::FolioElegido, [&](const QString& f, const QString& a) {
        folio = f;
        anio = a;
    });
    // A single click on a selected entry neither removes nor hands it over.
    QTest::mouseClick(seleccionados->viewport(), Qt::LeftButton, {}, centro(seleccionados, 0));
    EXPECT_EQ(seleccionados->count(), 2);
    hijo<CmdSeleccionar>(agenda, "CmdSeleccionar")->click();
    EXPECT_EQ(folio, "00002");
    EXPECT_EQ(anio, "2025");
    EXPECT_EQ(textos(seleccionados), (QStringList{"00002/2025 *", "00002/2026"}));
    // The session flag reads "NO" while the agenda is open; closing it sets the flag.
    EXPECT_EQ(Generales::sesion().AgendaConFolios, "NO");

    // The marked entry no longer matches its plain form.
    QTest::mouseClick(encontrados->viewport(), Qt::LeftButton, {}, centro(encontrados, 1));
    EXPECT_EQ(textos(seleccionados), (QStringList{"00002/2025", "00002/2025 *", "00002/2026"}));
    const QList<EntradaAgenda> lista = FrmFoliosATrabajar::FoliosSeleccionados();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista.at(1), (EntradaAgenda{"00002", "2025", 1}));

    seleccionados->setCurrentIndex(seleccionados->model()->index(0, 0));
    // Quitar removes the current row, "00002/2025"; a single click then removes nothing, while a
    // double click removes the clicked "00002/2026".
    hijo<QPushButton>(agenda, "CmdQuitar")->click();
    const QPoint segundo = centro(seleccionados, 1);
    QTest::mouseClick(seleccionados->viewport(), Qt::LeftButton, {}, segundo);
    EXPECT_EQ(seleccionados->count(), 2);
    QTest::mouseDClick(seleccionados->viewport(), Qt::LeftButton, {}, segundo);
    EXPECT_EQ(textos(seleccionados), QStringList{"00002/2025 *"});
    EXPECT_EQ(hijo<QLabel>(agenda, "LblTotalAProcesar")->text(), "1");

    // Nothing selected: nothing handed over.
    seleccionados->clearSelection();
    folio.clear();
    dialogos->responde(Respuesta::Aceptar);
    hijo<CmdSeleccionar>(agenda, "CmdSeleccionar")->click();
    EXPECT_EQ(dialogos->mensajes.back().texto, "Seleccione un folio de la lista de folios seleccionados. :(");
    EXPECT_TRUE(folio.isEmpty());

    // Closing with entries left sets the flag to "SI"; closing after CmdQuitarTodos sets it back
    // to "NO".
    hijo<CmdCerrar>(agenda, "CmdCerrar")->click();
    EXPECT_EQ(Generales::sesion().AgendaConFolios, "SI");
    // One agenda per run: its list outlives its closing.
    EXPECT_EQ(&FrmFoliosATrabajar::instancia(), &agenda);
    EXPECT_EQ(textos(FrmFoliosATrabajar::FoliosSeleccionados()), QStringList{"00002/2025 *"});

    hijo<QPushButton>(agenda, "CmdQuitarTodos")->click();
    hijo<CmdCerrar>(agenda, "CmdCerrar")->click();
    EXPECT_EQ(Generales::sesion().AgendaConFolios, "NO");
}

TEST_P(AgendaPrueba, UnRangoSinFoliosLoAvisaYBloqueaLosCriterios)
{
    FrmFoliosATrabajar& agenda = FrmFoliosATrabajar::instancia();
    // With all users and the default day, both matters of the 18th appear.
    hijo<QRadioButton>(agenda, "OptalcanceUsuarios_1")->setChecked(true);
    hijo<QPushButton>(agenda, "CmdMostrarFolios")->click();
    EXPECT_EQ(textos(hijo<ListaDeAsuntos>(agenda, "CmbFoliosASeleccionar")), (QStringList{"00002/2026", "00003/2026"}));

    hijo<QPushButton>(agenda, "CmdLimpiarControles")->click();
    hijo<QRadioButton>(agenda, "OptalcanceUsuarios_1")->setChecked(true);
    // Choosing a date range shows the pickers; 20–25 March holds no matter, so the screen warns,
    // locks the day frame and shows a total of 0.
    hijo<QRadioButton>(agenda, "OptAlcanceDias_1")->setChecked(true);
    EXPECT_FALSE(hijo<QDateEdit>(agenda, "DTPFechaIni")->isHidden());
    hijo<QDateEdit>(agenda, "DTPFechaIni")->setDate(QDate(2026, 3, 20));
    hijo<QDateEdit>(agenda, "DTPFechaFin")->setDate(QDate(2026, 3, 25));
    dialogos->responde(Respuesta::Aceptar);
    hijo<QPushButton>(agenda, "CmdMostrarFolios")->click();
    EXPECT_EQ(dialogos->mensajes.back().texto, "No existen folios con los criterios seleccionados. ;(");
    EXPECT_FALSE(hijo<QWidget>(agenda, "FraAlcanceDias")->isEnabled());
    EXPECT_EQ(hijo<QLabel>(agenda, "LblTotalDeFolios")->text(), "0");
}

INSTANCIA_EN_MOTORES(AgendaPrueba);

}  // namespace
