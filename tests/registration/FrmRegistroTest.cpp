#include "registration/FrmRegistro.h"
#include "controls/CmbCatTipoAsunto.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/CmbMuniLoca.h"
#include "controls/Folio.h"
#include "corrections/CorreccionDeAsunto.h"
#include "nucleo/Generales.h"
#include "platform/archivos/Candado.h"
#include "platform/archivos/Privados.h"
#include "platform/db/Dates.h"
#include "platform/db/Recordset.h"
#include "platform/desktop/Reloj.h"
#include "registration/CapturasPendientes.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/CapturaDePrueba.h"
#include "support/Procesos.h"
#include "support/ServidorPropio.h"
#include "support/SesionPorElPaso.h"
#include "support/Teclado.h"
#include "support/TurnoDeCapturas.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <optional>

namespace {

using dialogos::Respuesta;

class FrmRegistroPrueba : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        iniciaSesion(QStringLiteral("captura"), QStringLiteral("012"), QStringLiteral("rol02"));
        reloj::fija(QDateTime(QDate(2026, 12, 14), QTime(10, 15)));
        f = std::make_unique<FrmRegistro>();
    }
    void TearDown() override
    {
        f.reset();
        reloj::fija(QDateTime());
        PruebaConBase::TearDown();
    }
    template <typename T>
    T* hijo(const char* nombre)
    {
        return f->findChild<T*>(QString::fromLatin1(nombre));
    }

    void llena() { llenaLaCaptura(*f); }
    // A new capture screen, filled, at a minute of the day the captures are
    // made on: each capture at a moment of its own, as a clerk makes them.
    void nuevaCaptura(int minuto)
    {
        reloj::fija(QDateTime(QDate(2026, 12, 14), QTime(10, minuto)));
        f = std::make_unique<FrmRegistro>();
        llena();
    }
    // The next round starts with no matter and no folio taken.
    void sinAsuntos()
    {
        conexion().ejecuta(QStringLiteral("DELETE FROM DetalleDelAsunto"));
        conexion().ejecuta(QStringLiteral("DELETE FROM ContadorFolios"));
    }
    void guarda() { QTest::mouseClick(hijo<QPushButton>("CmdGuardar"), Qt::LeftButton); }
    QString ultimoMensaje() const { return dialogos->mensajes.empty() ? QString() : dialogos->mensajes.back().texto; }
    int asuntos()
    {
        return conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto")).campo(0).toInt();
    }
    int conReferencia(const char* referencia)
    {
        return conexion()
            .consulta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto WHERE ReferenciaAsunto = ?"),
                      {QString::fromLatin1(referencia)})
            .campo(0)
            .toInt();
    }
    // Another workstation corrects the matter's summary through the correction's store.
    void corrigeEnOtroEquipo(const QString& folio, const QString& resumen)
    {
        auto otroEquipo = otraConexion();
        AsuntoCargado cargado;
        CapturaEnPantalla corregida;
        ASSERT_TRUE(LeeAsunto(*otroEquipo, folio, prueba::kAnio, "012", cargado, corregida));
        corregida.ResumenAsunto = resumen;
        ReescribeAsunto(*otroEquipo, cargado, corregida, "captura", QDateTime(QDate(2026, 12, 14), QTime(18, 0)));
    }

    std::unique_ptr<FrmRegistro> f;
};

TEST_P(FrmRegistroPrueba, UnaCapturaCompletaSeGuardaComoSeEscribioYMuestraSuFolio)
{
    llena();
    dialogos->responde(Respuesta::Si);
    guarda();
    ASSERT_EQ(dialogos->mensajes.size(), 1u) << ultimoMensaje().toStdString();
    EXPECT_EQ(dialogos->mensajes[0].texto,
              QStringLiteral("captura\r\r¿Esta seguro que desea almacenar los datos del asunto?"));
    EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), "00001");
    EXPECT_EQ(hijo<QLabel>("LblMensajeAUsuario")->text(), "El registro ha sido almacenado. ;)");
    EXPECT_TRUE(hijo<QPushButton>("CmdNuevo")->isEnabled());

    db::Recordset rs = conexion().consulta(
        QStringLiteral("SELECT * FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"), {"00001", "2026"});
    ASSERT_FALSE(rs.eof());
    auto* cat = hijo<CmbCatTipoAsunto>("CmbCatTipoAsuntos");
    const struct {
        const char* campo;
        QString valor;
    } esperados[] = {
        {"CveCatAsunto", cat->categorias()->Text().left(2)},
        {"CveTipoAsunto", cat->tipos()->Text().left(2)},
        {"CveTipoDocto", hijo<CmbClaveDescrip>("CmbTipoDocto")->Text().left(2)},
        {"CveOrigenDocto", hijo<CmbClaveDescrip>("CmbOrigenDocto")->Text().left(2)},
        {"ReferenciaAsunto", "OF/123"},
        {"NombreSuscriptor", "Zoe Ñandú"},
        {"CargoSuscriptor", "Vecina"},
        {"DependenciaSuscriptor", "Colonia Centro"},
        {"GeneroSuscriptor", "M"},
        {"CveMuniSuscriptor", hijo<CmbMuniLoca>("CmbMuniLocaSuscriptor")->ClaveMunicipio()},
        {"CveLocaSuscriptor", hijo<CmbMuniLoca>("CmbMuniLocaSuscriptor")->ClaveLocalidad()},
        {"NombreInteresado", "Juan López"},
        {"CalleYNumInteresado", "Hidalgo 12"},
        {"ColoniaInteresado", "Centro"},
        {"CveEstadoRepublica", "QN"},
        {"CPInteresado", "77000"},
        {"CveMuniInteresado", hijo<CmbMuniLoca>("CmbMuniLocaInteresado")->ClaveMunicipio()},
        {"CveLocaInteresado", hijo<CmbMuniLoca>("CmbMuniLocaInteresado")->ClaveLocalidad()},
        {"ResumenAsunto", "Solicita apoyo para su comunidad"},
        {"CveEstatusSegui", "PARATURNAR"},
        {"CveUsuario", "captura"},
        {"UsuarioCaptura", "captura"},
        {"TipoOperacion", "AC"},
    };
    for (const auto& e : esperados) {
        EXPECT_FALSE(e.valor.isEmpty()) << e.campo;
        EXPECT_EQ(rs.texto(QString::fromLatin1(e.campo)), e.valor) << e.campo;
    }
    EXPECT_EQ(rs.fecha("FechaEmision"), QDateTime(QDate(2026, 12, 10), QTime(0, 0)));
    EXPECT_EQ(rs.fecha("FechaRecepcion"), QDateTime(QDate(2026, 12, 11), QTime(0, 0)));
    EXPECT_EQ(rs.fecha("FechaEnvioALaQEM"), QDateTime(QDate(2026, 12, 14), QTime(10, 15)));
    // What the matter has not reached yet is an empty text, which a search for one finds.
    for (const char* campo :
         {"Indicacion", "ComenAceptaRechazaTurno", "ComenActEdoAsunto", "ReferDoctoSecretaria", "ReferDoctoRespuesta",
          "ResumenRespuesta", "TurnadoAlSec", "InstrucComenSec", "TipoDeRespuesta"})
        EXPECT_EQ(conexion()
                      .consulta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto WHERE Folio = '00001' AND "
                                               "%1 = ''")
                                    .arg(QString::fromLatin1(campo)))
                      .campo(0)
                      .toInt(),
                  1)
            << campo;

    // A second confirmed store is a second matter under the next folio.
    dialogos->responde(Respuesta::Si);
    guarda();
    EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), "00002");
    EXPECT_EQ(asuntos(), 2);
}

TEST_P(FrmRegistroPrueba, ContestarNoNoRevisaNada)
{
    dialogos->responde(Respuesta::No);
    guarda();
    EXPECT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(hijo<QLineEdit>("TxtReferenciaAsunto")->text(), "");
}

TEST_P(FrmRegistroPrueba, TodoVacioSoloReclamaLaCategoria)
{
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    guarda();
    ASSERT_EQ(dialogos->mensajes.size(), 2u);
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral(
                  "No es posible guardar el registro.\r\r Es necesario seleccionar la categoria y tipo de asunto :("));
    EXPECT_EQ(dialogos->mensajes.back().icono, dialogos::Icono::Error);
    EXPECT_EQ(asuntos(), 0);
}

TEST_P(FrmRegistroPrueba, UnTextoQueNoEsDeLaListaNoPasaPorClave)
{
    llena();
    hijo<CmbClaveDescrip>("CmbTipoDocto")->setText(QStringLiteral("99 Telegrama"));
    hijo<QLineEdit>("TxtReferenciaAsunto")->clear();
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    guarda();
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("No es posible guardar el registro.\r\rFalta seleccionar el tipo de documento. :("));
    EXPECT_EQ(hijo<QLineEdit>("TxtReferenciaAsunto")->text(), "");
    EXPECT_EQ(asuntos(), 0);
}

// Keys filled with blanks, as their catalog screens store a one-letter key.
TEST_P(FrmRegistroPrueba, LaClaveGuardadaEsLaDelCatalogoConSusBlancos)
{
    prueba::agregaClavesConBlancos(conexion());
    f = std::make_unique<FrmRegistro>();
    llena();
    const auto elige = [](CmbClaveDescrip* lista, const QString& texto) {
        const int i = lista->combo()->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setListIndex(i);
    };
    elige(hijo<CmbCatTipoAsunto>("CmbCatTipoAsuntos")->tipos(), QStringLiteral("Z  Zeta"));
    elige(hijo<CmbClaveDescrip>("CmbEstado"), QStringLiteral(" Q Quintal"));
    dialogos->responde(Respuesta::Si);
    guarda();
    ASSERT_EQ(dialogos->mensajes.size(), 1u) << ultimoMensaje().toStdString();
    const seguimiento::Llave llave{QStringLiteral("00001"), QStringLiteral("2026")};
    EXPECT_EQ(prueba::columna(conexion(), llave, QStringLiteral("CveTipoAsunto")), QStringLiteral("Z "));
    EXPECT_EQ(prueba::columna(conexion(), llave, QStringLiteral("CveEstadoRepublica")), QStringLiteral(" Q"));
}

TEST_P(FrmRegistroPrueba, UnaFallaDelAlmacenNoMuestraFolioYConservaLosDatos)
{
    conexion().ejecuta(QStringLiteral("INSERT INTO ContadorFolios (Anio, UltimoFolio) VALUES ('2026', 99999)"));
    llena();
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    guarda();
    EXPECT_TRUE(ultimoMensaje().startsWith(QStringLiteral(
        "La operación de almacenar no se realizó.\r\rSe agotaron los folios del año 2026: no es posible registrar más de 99999 asuntos en un año.\r\rDetalle para el administrador: error 1007.")));
    EXPECT_TRUE(hijo<Folio>("MskFolio")->vacio());
    EXPECT_FALSE(hijo<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_TRUE(hijo<QPushButton>("CmdGuardar")->isEnabled());
    EXPECT_EQ(hijo<QLineEdit>("TxtNombre")->text(), "Juan López");
    EXPECT_EQ(asuntos(), 0);
}

// A store that fails after one that was stored, whether "Nuevo" came between
// or not: the earlier folio and its message go, the typing stays.
TEST_P(FrmRegistroPrueba, UnaFallaNoSeMuestraBajoElFolioAnterior)
{
    for (const bool nuevo : {true, false}) {
        SCOPED_TRACE(nuevo ? "tras «Nuevo»" : "sin «Nuevo»");
        sinAsuntos();
        f = std::make_unique<FrmRegistro>();
        llena();
        dialogos->responde(Respuesta::Si);
        guarda();
        ASSERT_EQ(hijo<Folio>("MskFolio")->folio(), "00001");
        if (nuevo) {
            QTest::mouseClick(hijo<QPushButton>("CmdNuevo"), Qt::LeftButton);
            llena();
        }
        // The year's folios run out: the next store is refused.
        conexion().ejecuta(QStringLiteral("UPDATE ContadorFolios SET UltimoFolio = 99999"));
        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Aceptar);
        guarda();
        EXPECT_TRUE(ultimoMensaje().startsWith(QStringLiteral("La operación de almacenar no se realizó.")))
            << ultimoMensaje().toStdString();
        EXPECT_TRUE(hijo<Folio>("MskFolio")->vacio());
        EXPECT_EQ(hijo<QLabel>("LblMensajeAUsuario")->text(), "");
        EXPECT_EQ(hijo<QTextEdit>("RtbAsunto")->toPlainText(), "Solicita apoyo para su comunidad");
        EXPECT_EQ(asuntos(), 1);
    }
}

// The capture's matter is found by the identifier it wrote: another capture
// of the same user, moment and data is never taken for it, and a correction
// made on another workstation since does not hide it.
TEST_P(FrmRegistroPrueba, LaCapturaSeReconocePorSuIdentificador)
{
    const NuevoAsunto suya = prueba::nuevoAsunto(prueba::kAnio, QStringLiteral("Solicita apoyo"));
    NuevoAsunto otra = suya;
    otra.IdCaptura = NuevoIdDeCaptura();
    ASSERT_NE(otra.IdCaptura, suya.IdCaptura);
    aseguraUsuario(conexion(), suya.CveUsuario);
    EXPECT_EQ(RegistraAsunto(conexion(), otra), "00001");
    EXPECT_EQ(RegistraAsunto(conexion(), suya), "00002");
    EXPECT_EQ(FolioDeLaCaptura(conexion(), otra.IdCaptura), "00001");
    EXPECT_EQ(FolioDeLaCaptura(conexion(), suya.IdCaptura), "00002");
    EXPECT_EQ(FolioDeLaCaptura(conexion(), NuevoIdDeCaptura()), "");

    ASSERT_NO_FATAL_FAILURE(corrigeEnOtroEquipo("00002", QStringLiteral("Solicita apoyo para la escuela")));
    EXPECT_EQ(FolioDeLaCaptura(conexion(), suya.IdCaptura), "00002");
    EXPECT_EQ(prueba::columna(conexion(), {"00002", prueba::kAnio}, "IdCaptura"), suya.IdCaptura);
}

// A text the database cannot store is refused naming its field, and nothing
// is stored: a control character, or half of a character a paste left.
TEST_P(FrmRegistroPrueba, UnCaracterQueNoSeGuardaNombraSuCampo)
{
    const struct {
        const char* que;
        const char* campo;
        QString texto;
        QString aviso;
    } casos[] = {
        {"control en el asunto", "RtbAsunto", QStringLiteral("Solicita\x01 apoyo"),
         QStringLiteral(
             "El texto de «Asunto» contiene un carácter de control (código 1) que no se puede guardar. Quítelo e intente de nuevo.")},
        {"medio carácter en la referencia", "TxtReferenciaAsunto", QStringLiteral("OF/") + QChar(0xD83D),
         QStringLiteral(
             "El texto de «Referencia» contiene un carácter incompleto (código 55357) que no se puede guardar. Quítelo e intente de nuevo.")},
    };
    for (const auto& c : casos) {
        f = std::make_unique<FrmRegistro>();
        f->show();
        llena();
        if (auto* caja = hijo<QLineEdit>(c.campo))
            caja->setText(c.texto);
        else
            hijo<QTextEdit>(c.campo)->setPlainText(c.texto);
        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Aceptar);
        guarda();
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("La operación de almacenar no se realizó.\r\r") + c.aviso) << c.que;
        EXPECT_EQ(asuntos(), 0) << c.que;
    }
}

// One Enter leaves a date box, as it leaves every other box: the next keys
// go to the next field, never to the month or the year of the date left.
TEST_P(FrmRegistroPrueba, UnEnterSaleDeLaFechaComoDeCualquierCaja)
{
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    auto* emision = hijo<QDateEdit>("DTPFechaEmision");
    auto* recepcion = hijo<QDateEdit>("DTPFechaRecepcion");
    emision->setDate(QDate(2026, 12, 10));
    recepcion->setDate(QDate(2026, 12, 14));
    emision->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(emision->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recepcion->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recepcion->hasFocus(); }));
    EXPECT_FALSE(emision->hasFocus());
    EXPECT_EQ(emision->date(), QDate(2026, 12, 10));
    EXPECT_EQ(recepcion->date(), QDate(2026, 12, 14));
}

// Enter in an empty municipality list keeps the focus there and says what
// "Guardar" would say of it; outside the home state "Guardar" takes the
// interested party's empty, and so does its list.
TEST_P(FrmRegistroPrueba, EnterEnUnMunicipioVacioDiceLoQueDiriaGuardar)
{
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    auto* suscriptor = hijo<CmbMuniLoca>("CmbMuniLocaSuscriptor")->municipios();
    auto* interesado = hijo<CmbMuniLoca>("CmbMuniLocaInteresado")->municipios();
    const struct {
        CmbClaveDescrip* lista;
        const char* razon;
    } casos[] = {{suscriptor, "Es necesario seleccionar el municipio y localidad del suscriptor. :("},
                 {interesado, "Es necesario seleccionar el municipio y localidad del interesado. :("}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.razon);
        caso.lista->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return caso.lista->isAncestorOf(QApplication::focusWidget()); }));
        const auto mensajes = dialogos->mensajes.size();
        dialogos->responde(Respuesta::Aceptar);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos->mensajes.size() > mensajes; }));
        EXPECT_EQ(ultimoMensaje(), "No es posible guardar el registro.\r\r" + QString::fromUtf8(caso.razon));
        EXPECT_TRUE(caso.lista->isAncestorOf(QApplication::focusWidget()));
        // Chosen, it lets the focus go.
        caso.lista->setListIndex(0);
    }

    CmbClaveDescrip* estado = hijo<CmbClaveDescrip>("CmbEstado");
    for (int i = 0; i < estado->ListCount() && estado->ClaveDelTexto() == "QN"; ++i)
        estado->setListIndex(i);
    ASSERT_NE(estado->ClaveDelTexto(), "QN");
    ASSERT_TRUE(interesado->isAncestorOf(QApplication::focusWidget()));
    interesado->QuitaSeleccion();
    const auto mensajes = dialogos->mensajes.size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !interesado->isAncestorOf(QApplication::focusWidget()); }));
    EXPECT_EQ(dialogos->mensajes.size(), mensajes);
}

TEST_P(FrmRegistroPrueba, UnaCapturaSinRespuestaDiceSiNoSeSabeSiSeGuardo)
{
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 1;
    db::Connection lenta(ajustes);
    lenta.open();
    Generales::sesion().Conexion = &lenta;
    llena();
    // The first is stored, and its statement kept prepared.
    dialogos->responde(Respuesta::Si);
    guarda();
    ASSERT_EQ(asuntos(), 1) << ultimoMensaje().toStdString();
    // The second gets no answer.
    EscrituraDetenida detenida(lenta);
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    guarda();
    detenida.suelta();
    Generales::sesion().Conexion = &conexion();
    const QString m = ultimoMensaje();
    if (motor() == db::Engine::PostgreSQL) {
        // The statement reached the server: it may store it once it runs again.
        EXPECT_TRUE(m.startsWith(QStringLiteral(
            "No se sabe si el asunto se guardó: la base de datos no contestó a tiempo y se dejó de esperar su respuesta.\rOprima «Guardar» de nuevo: antes de guardarlo, Tramiq buscará el asunto que envió y, si quedó guardado, le dirá su folio sin guardarlo otra vez.\r\rDetalle para el administrador: ")))
            << m.toStdString();
    } else {
        EXPECT_TRUE(m.startsWith(QStringLiteral(
            "La operación de almacenar no se realizó.\r\rLa base de datos estuvo ocupada por otra operación y no atendió a tiempo.\r")))
            << m.toStdString();
        EXPECT_EQ(asuntos(), 1);
    }
    EXPECT_TRUE(hijo<QPushButton>("CmdGuardar")->isEnabled());
}

TEST_P(FrmRegistroPrueba, UnSuscriptorFrecuenteTraeCargoDependenciaYGenero)
{
    conexion().ejecuta(
        QStringLiteral("INSERT INTO SuscriptorFrecuente (CveSuscriptorF, Nombre, Cargo, Dependencia, "
                       "EsFrecuente, Genero) VALUES ('T01', 'Sin Genero Claro', 'Regidor', 'Cabildo', 'SI', 'X')"));
    const struct {
        const char* nombre;
        const char* cargo;
        const char* genero;
    } casos[] = {
        {"Lic. Ramón Treviño Salas", "Presidente Municipal", "H Hombre"},
        {"Sin Genero Claro", "Regidor", "M Mujer"},
    };
    for (const auto& c : casos) {
        hijo<QComboBox>("CmbNombreSuscriptor")->setEditText(QString::fromUtf8(c.nombre));
        f->BuscaSuscriptor();
        EXPECT_EQ(hijo<QComboBox>("CmbCargoSuscriptor")->currentText(), QString::fromUtf8(c.cargo));
        EXPECT_EQ(hijo<CmbClaveDescrip>("CmbGenero")->Text(), QString::fromUtf8(c.genero));
    }
    // Someone who is not frequent keeps what was typed.
    hijo<QComboBox>("CmbNombreSuscriptor")->setEditText(QStringLiteral("Nadie Conocido"));
    f->BuscaSuscriptor();
    EXPECT_EQ(hijo<QComboBox>("CmbCargoSuscriptor")->currentText(), "Regidor");
}

TEST_P(FrmRegistroPrueba, F3PegaElNombreDelInteresadoYElResumenNoPasaDeSuLimite)
{
    auto* rtb = hijo<QTextEdit>("RtbAsunto");
    teclea(hijo<QLineEdit>("TxtNombre"), "Juan");
    teclea(rtb, "Pide ");
    QTest::keyClick(rtb, Qt::Key_F3);
    EXPECT_EQ(rtb->toPlainText(), "Pide Juan");
    rtb->setPlainText(QString(1600, u'a'));
    EXPECT_EQ(rtb->toPlainText().size(), 1500);
}

TEST_P(FrmRegistroPrueba, NuevoLimpiaLosCamposPeroConservaElFolio)
{
    llena();
    dialogos->responde(Respuesta::Si);
    guarda();
    QTest::mouseClick(hijo<QPushButton>("CmdNuevo"), Qt::LeftButton);
    EXPECT_FALSE(hijo<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), "00001");
    EXPECT_EQ(hijo<QLabel>("LblMensajeAUsuario")->text(), "El registro ha sido almacenado. ;)");
    EXPECT_EQ(hijo<QTextEdit>("RtbAsunto")->toPlainText(), "");
    EXPECT_EQ(hijo<QLineEdit>("TxtNombre")->text(), "");
    EXPECT_EQ(hijo<CmbClaveDescrip>("CmbTipoDocto")->ListIndex(), -1);
}

// The workstation notes the capture before it sends it: when the note
// cannot be written, nothing is sent, and the clerk is told why. Another
// Tramiq of the workstation storing a capture meanwhile holds this one back
// until it is done.
TEST_P(FrmRegistroPrueba, SinLaNotaDelEquipoNoSeEnviaNada)
{
    const QString archivo = capturasPendientes::archivo();
    for (const bool otroGuarda : {false, true}) {
        SCOPED_TRACE(otroGuarda ? "otro Tramiq guarda" : "la nota no se puede escribir");
        f = std::make_unique<FrmRegistro>();
        llena();
        std::optional<Candado> otro;
        if (otroGuarda) {
            otro.emplace(archivo + QStringLiteral(".turno"));
            ASSERT_TRUE(otro->tomado());
        } else {
            // The note leads to a folder that is not there: there is none to read, and none can be written.
            ASSERT_TRUE(QFile::link(QDir::temp().filePath(QStringLiteral("no-existe-%1/nota").arg(NuevoIdDeCaptura())),
                                    archivo));
        }
        dialogos->mensajes.clear();
        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Aceptar);
        guarda();
        EXPECT_EQ(
            ultimoMensaje().toStdString(),
            (otroGuarda
                 ? QStringLiteral(
                       "La operación de almacenar no se realizó.\r\rOtro Tramiq abierto en este equipo está guardando un asunto en este momento. Oprima «Guardar» de nuevo cuando termine.")
                 : QStringLiteral(
                       "La operación de almacenar no se realizó.\r\rTramiq anota en este equipo cada asunto antes de enviarlo, para encontrarlo si se pierde la respuesta de la base de datos, y no pudo escribir esa nota en el archivo «%1». Revise que ese archivo y su carpeta se puedan escribir.")
                       .arg(archivo))
                .toStdString());
        EXPECT_EQ(asuntos(), otroGuarda ? 1 : 0);
        EXPECT_TRUE(hijo<Folio>("MskFolio")->vacio());
        otro.reset();
        if (!otroGuarda) {
            ASSERT_TRUE(QFile::remove(archivo));
        }

        // Once it can, the same Guardar stores it.
        dialogos->responde(Respuesta::Si);
        guarda();
        EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), otroGuarda ? "00002" : "00001") << ultimoMensaje().toStdString();
        EXPECT_EQ(capturasPendientes::de(capturasPendientes::loginDeLaSesion()), QList<CapturaPendiente>());
    }
}

// A note that cannot be read (cut short, not what Tramiq writes, empty,
// something else in its place) stops the capture before anything is asked
// or sent, naming the file and what to do; the file is left as it was, with
// every other login's captures in it. Moved aside, the same Guardar stores.
TEST_P(FrmRegistroPrueba, UnaNotaIlegibleDetieneLaCaptura)
{
    const QString archivo = capturasPendientes::archivo();
    const QByteArray deOtros = QByteArrayLiteral(
        "{\n    \"a1\": [\n        {\n            \"Huella\": \"b2\",\n            \"IdCaptura\": \"6f1c2a4e-0b7d-4c35-9a51-2e8d3f70c1aa\",\n            \"Momento\": \"2026-12-14T10:15:30.250\",\n            \"Referencia\": \"OF/77\"\n        }\n    ]\n}\n");
    const struct {
        const char* que;
        QByteArray contenido;
        bool carpeta;
    } casos[] = {
        {"cortada", deOtros.left(deOtros.size() / 2), false},
        {"no es JSON", QByteArrayLiteral("no es una nota"), false},
        {"vacía", QByteArray(), false},
        {"una lista", QByteArrayLiteral("[]"), false},
        {"sin identificador", QByteArray(deOtros).replace("IdCaptura", "Id"), false},
        {"con un identificador que no es de Tramiq", QByteArray(deOtros).replace("6f1c2a4e", "../../x"), false},
        {"una carpeta en su lugar", QByteArray(), true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        QFile::remove(archivo);
        if (caso.carpeta) {
            ASSERT_TRUE(QDir().mkpath(archivo));
        } else {
            QFile nota(archivo);
            ASSERT_TRUE(nota.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(nota.write(caso.contenido), caso.contenido.size());
        }
        f = std::make_unique<FrmRegistro>();
        llena();
        dialogos->mensajes.clear();
        dialogos->responde(Respuesta::Aceptar);
        guarda();
        ASSERT_EQ(dialogos->mensajes.size(), 1u) << ultimoMensaje().toStdString();
        EXPECT_EQ(
            ultimoMensaje(),
            QStringLiteral(
                "La operación de almacenar no se realizó.\r\rTramiq anota en este equipo cada asunto antes de enviarlo, para encontrarlo si se pierde la respuesta de la base de datos, y no pudo leer esas notas en el archivo «%1»: está incompleto o dañado. Para no perder ninguna, no se envió nada. Cambie ese archivo a otra carpeta, sin borrarlo, y avise al técnico para que revise los asuntos que nombra; después oprima «Guardar» de nuevo.")
                .arg(archivo));
        EXPECT_EQ(dialogos->mensajes.back().icono, dialogos::Icono::Error);
        EXPECT_EQ(asuntos(), 0);
        EXPECT_TRUE(hijo<QPushButton>("CmdGuardar")->isEnabled());
        if (caso.carpeta) {
            EXPECT_TRUE(QFileInfo(archivo).isDir());
            ASSERT_TRUE(QDir(archivo).removeRecursively());
        } else {
            QFile nota(archivo);
            ASSERT_TRUE(nota.open(QIODevice::ReadOnly));
            EXPECT_EQ(nota.readAll(), caso.contenido);
            nota.close();
            ASSERT_TRUE(nota.rename(archivo + QStringLiteral(".aparte")));
        }
        dialogos->responde(Respuesta::Si);
        guarda();
        EXPECT_EQ(asuntos(), 1);
        conexion().ejecuta(QStringLiteral("DELETE FROM DetalleDelAsunto"));
        QFile::remove(archivo + QStringLiteral(".aparte"));
    }
}

// A note an earlier version wrote names the server's session that was sent
// the capture; a live session may hold that number now. It is read, and its
// number ignored: the next Guardar neither waits for that session nor
// refuses, whether the screen holds the document noted (sent again under its
// identifier) or another (the one noted is given up).
TEST_P(FrmRegistroPrueba, UnaNotaAnteriorConSuSesionNoHaceEsperar)
{
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 2;
    db::Connection breve(ajustes);
    breve.open();
    Generales::sesion().Conexion = &breve;
    auto viva = otraConexion();
    const int sesion = motor() == db::Engine::PostgreSQL ? procesoDelServidor(*viva) : 4321;
    for (const bool mismo : {true, false}) {
        SCOPED_TRACE(mismo ? "el mismo asunto" : "otro asunto");
        sinAsuntos();
        f = std::make_unique<FrmRegistro>();
        llena();
        NuevoAsunto enviado = f->Captura();
        enviado.Anio = QStringLiteral("2026");
        enviado.CveUsuario = QStringLiteral("captura");
        if (!mismo)
            enviado.ResumenAsunto = QStringLiteral("Solicita una beca");
        const QString id = NuevoIdDeCaptura();
        const QString login = capturasPendientes::loginDeLaSesion();
        QFile nota(capturasPendientes::archivo());
        ASSERT_TRUE(nota.open(QIODevice::WriteOnly | QIODevice::Truncate));
        nota.write(QJsonDocument(QJsonObject{{login, QJsonObject{{"IdCaptura", id},
                                                                 {"Momento", "2026-12-14T09:00:00.000"},
                                                                 {"Referencia", "OF/123"},
                                                                 {"Huella", HuellaDeLaCaptura(enviado, id)},
                                                                 {"Sesion", sesion}}}})
                       .toJson());
        nota.close();

        dialogos->mensajes.clear();
        dialogos->responde(Respuesta::Si);
        if (!mismo)
            dialogos->responde(Respuesta::Aceptar);
        guarda();
        ASSERT_EQ(dialogos->mensajes.size(), mismo ? 1u : 2u) << ultimoMensaje().toStdString();
        if (!mismo) {
            EXPECT_EQ(
                ultimoMensaje(),
                QStringLiteral(
                    "captura\r\rEl asunto que usted envió antes, con la referencia «OF/123», no quedó guardado: si no es el que ahora está en la pantalla, captúrelo de nuevo. Lo que está en la pantalla se guarda ahora."));
        }
        EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), "00001");
        EXPECT_EQ(asuntos(), 1);
        EXPECT_EQ(FolioDeLaCaptura(conexion(), id), mismo ? QStringLiteral("00001") : QString());
        EXPECT_EQ(capturasPendientes::de(login), QList<CapturaPendiente>());
    }
    Generales::sesion().Conexion = &conexion();
}

INSTANCIA_EN_MOTORES(FrmRegistroPrueba);

class CapturaSinRespuesta : public FrmRegistroPrueba {
protected:
    // Guardar on the screen as filled, the answer to `sentencia` of its trip
    // lost after it reached the server (`llega`) or before: the clerk is told
    // nobody knows.
    void guardaSinRespuesta(SesionPorElPaso& sesion, bool llega,
                            const QByteArray& sentencia = "INSERT INTO DetalleDelAsunto")
    {
        sesion.paso.pierdeLaRespuesta(sentencia, llega);
        dialogos->mensajes.clear();
        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Aceptar);
        guarda();
        ASSERT_TRUE(ultimoMensaje().startsWith(QStringLiteral("No se sabe si el asunto se guardó")))
            << ultimoMensaje().toStdString();
    }
};

// The capture reaches the server, which stores it or not, and its answer is
// lost on the way back: the clerk is told that nobody knows whether it was
// stored. Guardar again looks for it first: stored, it shows its folio, asks
// nothing and stores nothing; not stored, it asks and sends it again under its
// identifier. Either way, once. The capture and its COMMIT go in one trip: its
// answer is lost alike when the link breaks once the COMMIT reached the server
// (the capture stays) or just before.
TEST_P(CapturaSinRespuesta, SeGuardaUnaSolaVez)
{
    SesionPorElPaso sesion(ajustesBD());
    int perdidas = 0;
    int guardados = 0;
    const struct {
        QByteArray sentencia;
        bool llega;
    } casos[] = {
        {"INSERT INTO DetalleDelAsunto", true},
        {"INSERT INTO DetalleDelAsunto", false},
        {"COMMIT", true},
        {"COMMIT", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sentencia.toStdString() + (caso.llega ? " llega" : " no llega"));
        const bool llega = caso.llega;
        nuevaCaptura(15 + perdidas);
        ASSERT_NO_FATAL_FAILURE(guardaSinRespuesta(sesion, llega, caso.sentencia));
        ASSERT_EQ(sesion.paso.respuestasPerdidas(), ++perdidas);
        EXPECT_TRUE(ultimoMensaje().startsWith(QStringLiteral(
            "No se sabe si el asunto se guardó: la conexión con la base de datos se perdió antes de que contestara.\rOprima «Guardar» de nuevo: antes de guardarlo, Tramiq buscará el asunto que envió y, si quedó guardado, le dirá su folio sin guardarlo otra vez.\r\rDetalle para el administrador: ")))
            << ultimoMensaje().toStdString();
        guardados += llega ? 1 : 0;
        EXPECT_EQ(asuntos(), guardados);
        EXPECT_TRUE(hijo<Folio>("MskFolio")->vacio());
        EXPECT_TRUE(hijo<QPushButton>("CmdGuardar")->isEnabled());

        dialogos->mensajes.clear();
        dialogos->responde(llega ? Respuesta::Aceptar : Respuesta::Si);
        guarda();
        if (!llega)
            ++guardados;
        const QString folio = QStringLiteral("%1").arg(guardados, 5, 10, QLatin1Char('0'));
        if (llega) {
            ASSERT_EQ(dialogos->mensajes.size(), 1u);
            EXPECT_EQ(ultimoMensaje(), "captura\r\rEl asunto que usted envió antes sí quedó guardado, con el folio " +
                                           folio + ". No se guardó de nuevo.");
        } else {
            EXPECT_EQ(dialogos->mensajes.size(), 1u) << ultimoMensaje().toStdString();
        }
        EXPECT_EQ(asuntos(), guardados);
        EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), folio);
        EXPECT_EQ(hijo<QLabel>("LblMensajeAUsuario")->text(), "El registro ha sido almacenado. ;)");
        EXPECT_TRUE(hijo<QPushButton>("CmdNuevo")->isEnabled());
    }
}

// The lost capture outlives its screen: closed, the screen says it is not
// known whether it was stored and lets it go; the next capture screen settles
// it before it stores anything. The same document typed again is looked for
// first (found, nothing is asked) and stored once; for another document the
// one sent is given up, and the clerk told what became of it.
TEST_P(CapturaSinRespuesta, CerradaYCapturadaDeNuevoSeGuardaUnaVez)
{
    SesionPorElPaso sesion(ajustesBD());
    const struct {
        bool llega;
        bool mismo;
    } casos[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    int minuto = 0;
    int guardados = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.llega ? "llega" : "no llega") + (caso.mismo ? ", el mismo" : ", otro"));
        const QString folioEnviado = QStringLiteral("%1").arg(guardados + 1, 5, 10, QLatin1Char('0'));
        nuevaCaptura(++minuto);
        ASSERT_NO_FATAL_FAILURE(guardaSinRespuesta(sesion, caso.llega));
        guardados += caso.llega ? 1 : 0;

        QSignalSpy cerrada(f.get(), &QDialog::rejected);
        dialogos->responde(Respuesta::Aceptar);
        QTest::mouseClick(hijo<QPushButton>("CmdCerrar"), Qt::LeftButton);
        EXPECT_EQ(cerrada.count(), 1);
        EXPECT_EQ(
            ultimoMensaje(),
            QStringLiteral(
                "captura\r\rNo se sabe todavía si el asunto con la referencia «OF/123», que usted envió el 14/12/2026 10:%1:00, quedó guardado. La próxima vez que oprima «Guardar» en la captura de asuntos de este equipo, antes de guardar, Tramiq lo buscará y, si quedó guardado, le dirá su folio sin guardarlo otra vez.")
                .arg(minuto, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(dialogos->mensajes.back().icono, dialogos::Icono::Informacion);

        nuevaCaptura(++minuto);
        if (!caso.mismo)
            hijo<QLineEdit>("TxtReferenciaAsunto")->setText(QStringLiteral("OF/124"));
        dialogos->mensajes.clear();
        if (!(caso.llega && caso.mismo))
            dialogos->responde(Respuesta::Si);
        if (caso.llega || !caso.mismo)
            dialogos->responde(Respuesta::Aceptar);
        guarda();
        QString esperado;
        if (caso.llega && caso.mismo)
            esperado = "captura\r\rEl asunto que usted envió antes sí quedó guardado, con el folio " + folioEnviado +
                       ". No se guardó de nuevo.";
        else if (caso.llega)
            esperado =
                "captura\r\rEl asunto que usted envió antes, con la referencia «OF/123», sí quedó guardado, con el folio " +
                folioEnviado +
                ".\r\rLo que ahora está en la pantalla no se guardó. Si es otro asunto, oprima «Guardar» de nuevo; si corrigió el que envió, corrija el folio " +
                folioEnviado + " en «Modificar Datos del Asunto».";
        else if (!caso.mismo)
            esperado = QStringLiteral(
                "captura\r\rEl asunto que usted envió antes, con la referencia «OF/123», no quedó guardado: si no es el que ahora está en la pantalla, captúrelo de nuevo. Lo que está en la pantalla se guarda ahora.");
        EXPECT_EQ(dialogos->mensajes.size(), esperado.isEmpty() || (caso.llega && caso.mismo) ? 1u : 2u);
        if (!esperado.isEmpty()) {
            EXPECT_EQ(ultimoMensaje(), esperado);
        }
        // What is on screen is stored only when the earlier store did not land; landed, it is shown when it is
        // the same, and nothing is when the screen holds something else.
        guardados += caso.llega ? 0 : 1;
        EXPECT_EQ(asuntos(), guardados);
        if (caso.llega && !caso.mismo)
            EXPECT_TRUE(hijo<Folio>("MskFolio")->vacio());
        else
            EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), QStringLiteral("%1").arg(guardados, 5, 10, QLatin1Char('0')));
        // Found out: closing says nothing more.
        dialogos->mensajes.clear();
        QTest::mouseClick(hijo<QPushButton>("CmdCerrar"), Qt::LeftButton);
        EXPECT_TRUE(dialogos->mensajes.empty());
    }
}

// One login capturing on two workstations at the same moment: the other's
// matter, with other data, is never taken for the one whose answer was lost.
TEST_P(CapturaSinRespuesta, NuncaNombraLaCapturaDeOtroDelMismoMomento)
{
    SesionPorElPaso sesion(ajustesBD());
    int minuto = 0;
    for (const bool llega : {true, false}) {
        SCOPED_TRACE(llega ? "llega" : "no llega");
        const QDateTime momento(QDate(2026, 12, 14), QTime(11, ++minuto));
        reloj::fija(momento);
        f = std::make_unique<FrmRegistro>();
        llena();
        NuevoAsunto otra = f->Captura();
        otra.Anio = QStringLiteral("2026");
        otra.CveUsuario = QStringLiteral("captura");
        otra.Momento = momento;
        otra.ResumenAsunto = QStringLiteral("Solicita una beca");
        const QString suFolio = RegistraAsunto(conexion(), otra);
        const QString folioEnviado = QStringLiteral("%1").arg(asuntos() + 1, 5, 10, QLatin1Char('0'));

        ASSERT_NO_FATAL_FAILURE(guardaSinRespuesta(sesion, llega));

        const int antes = asuntos();
        dialogos->mensajes.clear();
        dialogos->responde(llega ? Respuesta::Aceptar : Respuesta::Si);
        guarda();
        for (const auto& m : dialogos->mensajes)
            EXPECT_FALSE(m.texto.contains(suFolio)) << m.texto.toStdString();
        if (llega) {
            EXPECT_EQ(ultimoMensaje(), "captura\r\rEl asunto que usted envió antes sí quedó guardado, con el folio " +
                                           folioEnviado + ". No se guardó de nuevo.");
        }
        EXPECT_EQ(asuntos(), llega ? antes : antes + 1);
        EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), folioEnviado);
    }
}

// The program ends while a capture's outcome is unknown (its session reset,
// as Salir or a crash leave it): the workstation keeps it, and the next
// Guardar of the same login, in a new session on a new connection, stores it
// once. Landed, it is found by its identifier, even after another workstation
// corrected the matter: its folio is shown, nothing is asked and nothing is
// stored again. Not landed, it is stored now.
TEST_P(CapturaSinRespuesta, PendienteAlTerminarElProgramaSeGuardaUnaVez)
{
    const struct {
        bool llega;
        bool corregida;
    } casos[] = {{true, false}, {true, true}, {false, false}};
    int minuto = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.llega ? "llega" : "no llega") + (caso.corregida ? ", corregida" : ""));
        sinAsuntos();
        {
            SesionPorElPaso sesion(ajustesBD());
            nuevaCaptura(++minuto);
            ASSERT_NO_FATAL_FAILURE(guardaSinRespuesta(sesion, caso.llega));
            const auto enviadas = capturasPendientes::de(capturasPendientes::loginDeLaSesion());
            ASSERT_TRUE(enviadas.has_value());
            EXPECT_EQ(enviadas->size(), 1);
            f.reset();
        }
        EXPECT_EQ(asuntos(), caso.llega ? 1 : 0);

        Generales::reiniciaSesion();
        auto nueva = otraConexion();
        Generales::sesion().Conexion = nueva.get();
        iniciaSesion(QStringLiteral("captura"), QStringLiteral("012"), QStringLiteral("rol02"));
        if (caso.corregida) {
            ASSERT_NO_FATAL_FAILURE(
                corrigeEnOtroEquipo("00001", QStringLiteral("Solicita apoyo para la escuela de su comunidad")));
        }
        reloj::fija(QDateTime(QDate(2026, 12, 15), QTime(9, minuto)));
        f = std::make_unique<FrmRegistro>();
        llena();
        dialogos->mensajes.clear();
        dialogos->responde(caso.llega ? Respuesta::Aceptar : Respuesta::Si);
        guarda();
        if (caso.llega) {
            ASSERT_EQ(dialogos->mensajes.size(), 1u);
            EXPECT_EQ(
                ultimoMensaje(),
                "captura\r\rEl asunto que usted envió antes sí quedó guardado, con el folio 00001. No se guardó de nuevo.");
        } else {
            EXPECT_EQ(dialogos->mensajes.size(), 1u) << ultimoMensaje().toStdString();
        }
        EXPECT_EQ(asuntos(), 1);
        EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), "00001");
        EXPECT_EQ(prueba::columna(conexion(), {"00001", prueba::kAnio}, "ResumenAsunto"),
                  caso.corregida ? "Solicita apoyo para la escuela de su comunidad"
                                 : "Solicita apoyo para su comunidad");
        // Settled: closing says nothing, and the workstation keeps nothing of it.
        dialogos->mensajes.clear();
        QTest::mouseClick(hijo<QPushButton>("CmdCerrar"), Qt::LeftButton);
        EXPECT_TRUE(dialogos->mensajes.empty());
        EXPECT_EQ(capturasPendientes::de(capturasPendientes::loginDeLaSesion()), QList<CapturaPendiente>());
        f.reset();
        Generales::sesion().Conexion = &conexion();
    }
}

// What the workstation keeps of a capture whose answer was lost is the
// workstation user's alone and holds nothing the clerk typed but the
// document's reference, which names it; another clerk on the same workstation
// and database neither finds it nor is held back by it, and its own clerk
// still finds it afterwards.
TEST_P(CapturaSinRespuesta, LaNotaDelEquipoEsDeSuUsuarioYNoGuardaLoTecleado)
{
    {
        SesionPorElPaso sesion(ajustesBD());
        llena();
        ASSERT_NO_FATAL_FAILURE(guardaSinRespuesta(sesion, true));
        f.reset();
    }
    QFile archivo(capturasPendientes::archivo());
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QString nota = QString::fromUtf8(archivo.readAll());
    EXPECT_TRUE(nota.contains(QStringLiteral("OF/123"))) << nota.toStdString();
    for (const char* tecleado : {"Zoe", "Ñandú", "Vecina", "Colonia Centro", "Juan", "López", "Hidalgo", "Centro",
                                 "Solicita", "comunidad", "2026-12-10", "2026-12-11"})
        EXPECT_FALSE(nota.contains(QString::fromUtf8(tecleado), Qt::CaseInsensitive)) << tecleado;
    const QFile::Permissions delUsuario = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(int(archivo.permissions() & ~delUsuario), int(privados::kArchivo));

    for (const char* usuario : {"otra", "captura"}) {
        SCOPED_TRACE(usuario);
        Generales::reiniciaSesion();
        Generales::sesion().Conexion = &conexion();
        iniciaSesion(QString::fromLatin1(usuario), QStringLiteral("012"), QStringLiteral("rol02"));
        f = std::make_unique<FrmRegistro>();
        llena();
        dialogos->mensajes.clear();
        const bool suya = qstrcmp(usuario, "captura") == 0;
        dialogos->responde(suya ? Respuesta::Aceptar : Respuesta::Si);
        guarda();
        EXPECT_EQ(dialogos->mensajes.size(), 1u) << ultimoMensaje().toStdString();
        EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), suya ? "00001" : "00002");
        EXPECT_EQ(asuntos(), 2);
    }
}

// Two capture screens of one login in one program: the first's answer is
// lost, the second stores another document meanwhile and leaves the first's
// alone, which its screen holds; Guardar again on the first looks for it and,
// stored, says so and asks nothing; not stored, it is sent again. Each
// document is stored once.
TEST_P(CapturaSinRespuesta, DosPantallasDeUnLoginGuardanCadaAsuntoUnaVez)
{
    SesionPorElPaso sesion(ajustesBD());
    int minuto = 0;
    for (const bool llega : {true, false}) {
        SCOPED_TRACE(llega ? "llega" : "no llega");
        sinAsuntos();
        nuevaCaptura(++minuto);
        ASSERT_NO_FATAL_FAILURE(guardaSinRespuesta(sesion, llega, "COMMIT"));

        FrmRegistro otra;
        llenaLaCaptura(otra, QStringLiteral("OF/124"));
        dialogos->mensajes.clear();
        dialogos->responde(Respuesta::Si);
        QTest::mouseClick(otra.findChild<QPushButton*>(QStringLiteral("CmdGuardar")), Qt::LeftButton);
        ASSERT_EQ(dialogos->mensajes.size(), 1u) << ultimoMensaje().toStdString();
        EXPECT_EQ(otra.findChild<Folio*>(QStringLiteral("MskFolio"))->folio(), llega ? "00002" : "00001");

        dialogos->mensajes.clear();
        dialogos->responde(llega ? Respuesta::Aceptar : Respuesta::Si);
        guarda();
        ASSERT_EQ(dialogos->mensajes.size(), 1u);
        if (llega) {
            EXPECT_EQ(
                ultimoMensaje(),
                "captura\r\rEl asunto que usted envió antes sí quedó guardado, con el folio 00001. No se guardó de nuevo.");
        }
        EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), llega ? "00001" : "00002");
        EXPECT_EQ(conReferencia("OF/123"), 1);
        EXPECT_EQ(conReferencia("OF/124"), 1);
    }
}

// The same with two programs of the workstation's user, which share its
// settings folder: the second, a process of its own, finds the first's
// capture in the note, held by the first's screen, and leaves it alone.
TEST_P(CapturaSinRespuesta, DosProgramasDeUnLoginGuardanCadaAsuntoUnaVez)
{
    SesionPorElPaso sesion(ajustesBD());
    llena();
    ASSERT_NO_FATAL_FAILURE(guardaSinRespuesta(sesion, true, "COMMIT"));

    const db::ConnectionSettings& a = ajustesBD();
    const Salida otro =
        corre(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tramiq_captura_en_otro_programa")),
              {a.host, QString::number(a.port), a.database, a.user, a.schema, QStringLiteral("captura"),
               QStringLiteral("OF/124"), reloj::ahora().toString(Qt::ISODate)},
              QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(otro.codigo, 0) << otro.texto.toStdString();
    const QStringList dijo =
        otro.texto.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^(mensaje|folio): ")));
    EXPECT_EQ(dijo, QStringList(
                        {QStringLiteral("mensaje: captura\\r\\r¿Esta seguro que desea almacenar los datos del asunto?"),
                         QStringLiteral("folio: 00002")}))
        << otro.texto.toStdString();

    dialogos->mensajes.clear();
    dialogos->responde(Respuesta::Aceptar);
    guarda();
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(
        ultimoMensaje(),
        "captura\r\rEl asunto que usted envió antes sí quedó guardado, con el folio 00001. No se guardó de nuevo.");
    EXPECT_EQ(conReferencia("OF/123"), 1);
    EXPECT_EQ(conReferencia("OF/124"), 1);
}

// The screen that holds a capture of unknown outcome now holds another
// document: Guardar gives the one sent up first, and says what became of it;
// landed, what is on screen is not stored; not landed, it is stored now, and
// the one sent can never be stored any more.
TEST_P(CapturaSinRespuesta, OtroAsuntoEnLaPantallaAbandonaElEnviado)
{
    SesionPorElPaso sesion(ajustesBD());
    int minuto = 0;
    for (const bool llega : {true, false}) {
        SCOPED_TRACE(llega ? "llega" : "no llega");
        sinAsuntos();
        nuevaCaptura(++minuto);
        const NuevoAsunto primero = f->Captura();
        ASSERT_NO_FATAL_FAILURE(guardaSinRespuesta(sesion, llega));
        const auto enviadas = capturasPendientes::de(capturasPendientes::loginDeLaSesion());
        ASSERT_TRUE(enviadas.has_value());
        ASSERT_EQ(enviadas->size(), 1);
        const QString id = enviadas->front().IdCaptura;

        hijo<QLineEdit>("TxtReferenciaAsunto")->setText(QStringLiteral("OF/124"));
        dialogos->mensajes.clear();
        dialogos->responde(Respuesta::Si);
        dialogos->responde(Respuesta::Aceptar);
        guarda();
        ASSERT_EQ(dialogos->mensajes.size(), 2u);
        EXPECT_EQ(
            ultimoMensaje(),
            llega
                ? QStringLiteral(
                      "captura\r\rEl asunto que usted envió antes, con la referencia «OF/123», sí quedó guardado, con el folio 00001.\r\rLo que ahora está en la pantalla no se guardó. Si es otro asunto, oprima «Guardar» de nuevo; si corrigió el que envió, corrija el folio 00001 en «Modificar Datos del Asunto».")
                : QStringLiteral(
                      "captura\r\rEl asunto que usted envió antes, con la referencia «OF/123», no quedó guardado: si no es el que ahora está en la pantalla, captúrelo de nuevo. Lo que está en la pantalla se guarda ahora."));
        EXPECT_EQ(conReferencia("OF/123"), llega ? 1 : 0);
        EXPECT_EQ(conReferencia("OF/124"), llega ? 0 : 1);
        EXPECT_EQ(capturasPendientes::de(capturasPendientes::loginDeLaSesion()), QList<CapturaPendiente>());
        // Settled: a late arrival of the one sent is refused.
        NuevoAsunto tarde = primero;
        tarde.Anio = QStringLiteral("2026");
        tarde.CveUsuario = QStringLiteral("captura");
        tarde.Momento = reloj::ahora();
        tarde.IdCaptura = id;
        try {
            RegistraAsunto(conexion(), tarde);
            ADD_FAILURE() << "se guardó";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorCapturaReclamada) << e.description().toStdString();
        }
        EXPECT_EQ(conReferencia("OF/123"), llega ? 1 : 0);
        // Closing says nothing: the screen holds no capture of unknown outcome.
        dialogos->mensajes.clear();
        QTest::mouseClick(hijo<QPushButton>("CmdCerrar"), Qt::LeftButton);
        EXPECT_TRUE(dialogos->mensajes.empty());
    }
}

// The program ends while its capture waits behind the year's turn, on a link
// broken where the server cannot see it: the server's session goes on. The
// same document typed in a new session is not found, and sent again under its
// identifier; it waits for the first, which has claimed the identifier, and
// once the first is stored it is refused and told so: one matter. No process
// number is waited for.
TEST_P(CapturaSinRespuesta, PendienteTrasElTurnoAlTerminarElProgramaSeGuardaUnaVez)
{
    // A year of its own: the turn is the whole cluster's.
    const int anio = 2046;
    reloj::fija(QDateTime(QDate(anio, 12, 14), QTime(10, 15)));
    TurnoDeCapturas turno(otraConexion(), anio);
    SesionPorElPaso sesion(ajustesBD());
    const int perdida = procesoDelServidor(sesion.conexion);
    f = std::make_unique<FrmRegistro>();
    llena();
    sesion.paso.cortaAlLlegar("INSERT INTO DetalleDelAsunto", false);
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    guarda();
    ASSERT_TRUE(ultimoMensaje().startsWith(QStringLiteral("No se sabe si el asunto se guardó")))
        << ultimoMensaje().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return turno.loEspera(perdida); }, 30000));
    // The program ends: its screen, its session and its connection go; the server's session stays.
    f.reset();
    Generales::reiniciaSesion();
    auto nueva = otraConexion();
    Generales::sesion().Conexion = nueva.get();
    iniciaSesion(QStringLiteral("captura"), QStringLiteral("012"), QStringLiteral("rol02"));

    // The turn is let go once the second send waits for the first.
    turno.sueltaCuandoEsperenA(perdida);
    f = std::make_unique<FrmRegistro>();
    llena();
    dialogos->mensajes.clear();
    dialogos->responde(Respuesta::Si);
    dialogos->responde(Respuesta::Aceptar);
    guarda();
    turno.suelto();
    ASSERT_EQ(dialogos->mensajes.size(), 2u) << ultimoMensaje().toStdString();
    EXPECT_EQ(
        ultimoMensaje(),
        "captura\r\rEl asunto que usted envió antes sí quedó guardado, con el folio 00001. No se guardó de nuevo.");
    EXPECT_EQ(hijo<Folio>("MskFolio")->folio(), "00001");
    EXPECT_EQ(asuntos(), 1);
    f.reset();
    Generales::sesion().Conexion = &conexion();
}

INSTANCIA_EN_POSTGRES(CapturaSinRespuesta);

}  // namespace
