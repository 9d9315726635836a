#include "registration/FrmRegistro.h"

#include "controls/BarraDeMensaje.h"
#include "controls/BotonesComunes.h"
#include "controls/CmbCatTipoAsunto.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/CmbMuniLoca.h"
#include "controls/DatosInteresado.h"
#include "controls/Folio.h"
#include "controls/MensajeTemporal.h"
#include "controls/ValidacionDeFoco.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/desktop/Reloj.h"
#include "registration/ClaveDeLista.h"
#include "registration/RegistroDeAsunto.h"
#include "registration/RevisaOrtografia.h"
#include "startup/Generales.h"
#include "startup/Pantallas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Generales;

namespace {

QComboBox* comboLibre(const char* nombre, int largo, QWidget* padre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(largo);
    return c;
}

QDateEdit* fecha(const char* nombre, QWidget* padre)
{
    auto* d = new QDateEdit(padre);
    d->setObjectName(QString::fromLatin1(nombre));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QLabel* etiqueta(const QString& texto, QWidget* padre)
{
    return new QLabel(texto, padre);
}

}  // namespace

FrmRegistro::FrmRegistro(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmRegistro"));
    setWindowTitle(QStringLiteral("Captura de Asuntos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* fraDocto = new QGroupBox(QStringLiteral("Datos del Asunto"), this);
    fraDocto->setObjectName(QStringLiteral("FraDatosDocto"));
    MskFolio = new Folio(fraDocto);
    MskFolio->setObjectName(QStringLiteral("MskFolio"));
    CmbAnio = new CmbClaveDescrip(fraDocto);
    CmbAnio->setObjectName(QStringLiteral("CmbAnio"));
    auto* voq = new QLabel(QStringLiteral("VOQ"), fraDocto);
    voq->setObjectName(QStringLiteral("Label1"));
    voq->setFrameShape(QFrame::Box);
    TxtReferenciaAsunto = new QLineEdit(fraDocto);
    TxtReferenciaAsunto->setObjectName(QStringLiteral("TxtReferenciaAsunto"));
    TxtReferenciaAsunto->setMaxLength(kLargoReferencia);
    CmbTipoDocto = new CmbClaveDescrip(fraDocto);
    CmbTipoDocto->setObjectName(QStringLiteral("CmbTipoDocto"));
    CmbOrigenDocto = new CmbClaveDescrip(fraDocto);
    CmbOrigenDocto->setObjectName(QStringLiteral("CmbOrigenDocto"));
    DTPFechaEmision = fecha("DTPFechaEmision", fraDocto);
    DTPFechaRecepcion = fecha("DTPFechaRecepcion", fraDocto);
    CmbCatTipoAsuntos = new CmbCatTipoAsunto(fraDocto);
    CmbCatTipoAsuntos->setObjectName(QStringLiteral("CmbCatTipoAsuntos"));
    auto* gDocto = new QGridLayout(fraDocto);
    auto* filaFolio = new QHBoxLayout;
    filaFolio->addWidget(MskFolio);
    filaFolio->addWidget(CmbAnio);
    filaFolio->addWidget(voq);
    filaFolio->addStretch();
    gDocto->addLayout(filaFolio, 0, 0, 1, 4);
    gDocto->addWidget(CmbCatTipoAsuntos, 1, 0, 1, 4);
    gDocto->addWidget(etiqueta(QStringLiteral("Referencia:"), fraDocto), 2, 0);
    gDocto->addWidget(TxtReferenciaAsunto, 2, 1, 1, 3);
    gDocto->addWidget(etiqueta(QStringLiteral("Tipo Docto:"), fraDocto), 3, 0);
    gDocto->addWidget(CmbTipoDocto, 3, 1);
    gDocto->addWidget(etiqueta(QStringLiteral("Origen. Docto.:"), fraDocto), 3, 2);
    gDocto->addWidget(CmbOrigenDocto, 3, 3);
    gDocto->addWidget(etiqueta(QStringLiteral("Fecha de emisión:"), fraDocto), 4, 0);
    gDocto->addWidget(DTPFechaEmision, 4, 1);
    gDocto->addWidget(etiqueta(QStringLiteral("Fecha de Recepción:"), fraDocto), 4, 2);
    gDocto->addWidget(DTPFechaRecepcion, 4, 3);

    auto* fraSusc = new QGroupBox(QStringLiteral("Datos del Suscriptor"), this);
    fraSusc->setObjectName(QStringLiteral("FraDatosSuscriptor"));
    CmbNombreSuscriptor = comboLibre("CmbNombreSuscriptor", kLargoSuscriptor, fraSusc);
    CmbCargoSuscriptor = comboLibre("CmbCargoSuscriptor", kLargoCargo, fraSusc);
    CmbDependenciaSuscriptor = comboLibre("CmbDependenciaSuscriptor", kLargoDependencia, fraSusc);
    CmbGenero = new CmbClaveDescrip(fraSusc);
    CmbGenero->setObjectName(QStringLiteral("CmbGenero"));
    CmbMuniLocaSuscriptor = new CmbMuniLoca(fraSusc);
    CmbMuniLocaSuscriptor->setObjectName(QStringLiteral("CmbMuniLocaSuscriptor"));
    auto* gSusc = new QGridLayout(fraSusc);
    gSusc->addWidget(etiqueta(QStringLiteral("Suscriptor:"), fraSusc), 0, 0);
    gSusc->addWidget(CmbNombreSuscriptor, 0, 1, 1, 3);
    gSusc->addWidget(etiqueta(QStringLiteral("Cargo:"), fraSusc), 1, 0);
    gSusc->addWidget(CmbCargoSuscriptor, 1, 1, 1, 3);
    gSusc->addWidget(etiqueta(QStringLiteral("Dependencia:"), fraSusc), 2, 0);
    gSusc->addWidget(CmbDependenciaSuscriptor, 2, 1, 1, 3);
    gSusc->addWidget(etiqueta(QStringLiteral("Género:"), fraSusc), 3, 0);
    gSusc->addWidget(CmbGenero, 3, 1);
    gSusc->addWidget(CmbMuniLocaSuscriptor, 4, 0, 1, 4);

    DatosInteresado_ = new DatosInteresado(this);
    DatosInteresado_->setObjectName(QStringLiteral("DatosInteresado"));
    CmbMuniLocaInteresado = new CmbMuniLoca(this);
    CmbMuniLocaInteresado->setObjectName(QStringLiteral("CmbMuniLocaInteresado"));

    RtbAsunto = new QTextEdit(this);
    RtbAsunto->setObjectName(QStringLiteral("RtbAsunto"));
    RtbAsunto->setAcceptRichText(false);
    RtbAsunto->setTabChangesFocus(true);
    TamanioLetra = new QSpinBox(this);
    TamanioLetra->setObjectName(QStringLiteral("TamanioLetra"));
    TamanioLetra->setToolTip(QStringLiteral("Aumenta o Disminuye el tamaño de letra del asunto."));
    TamanioLetra->setRange(8, 28);
    TamanioLetra->setValue(qMax(8, RtbAsunto->font().pointSize()));
    LblOrtografia = new QLabel(QStringLiteral("[F3] = Pegar Nombre Interesado    [F7] = Verificar la ortografía."), this);
    LblOrtografia->setObjectName(QStringLiteral("LblOrtografia"));
    LblOrtografia->hide();
    LblMensajeAUsuario = new BarraDeMensaje(this);
    LblMensajeAUsuario->setObjectName(QStringLiteral("LblMensajeAUsuario"));

    CmdNuevo = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("&Nuevo"), this);
    CmdNuevo->setObjectName(QStringLiteral("CmdNuevo"));
    CmdNuevo->setEnabled(false);
    CmdCancelar_ = new CmdCancelar(this);
    CmdGuardar_ = new CmdGuardar(this);
    CmdCerrar_ = new CmdCerrar(this);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    MensajeTemporal_ = new MensajeTemporal(this);
    MensajeTemporal_->setObjectName(QStringLiteral("MensajeTemporal"));

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(fraDocto);
    // Signer and interested party side by side: one above the other would
    // not fit a 1280x800 screen.
    auto* personas = new QHBoxLayout;
    personas->addWidget(fraSusc, 1);
    auto* interesado = new QVBoxLayout;
    interesado->addWidget(DatosInteresado_);
    interesado->addWidget(CmbMuniLocaInteresado);
    interesado->addStretch();
    personas->addLayout(interesado);
    izquierda->addLayout(personas);
    auto* filaAsunto = new QHBoxLayout;
    filaAsunto->addWidget(etiqueta(QStringLiteral("Asunto:"), this));
    filaAsunto->addWidget(TamanioLetra);
    filaAsunto->addWidget(LblOrtografia);
    filaAsunto->addStretch();
    izquierda->addLayout(filaAsunto);
    izquierda->addWidget(RtbAsunto);
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdNuevo);
    botones->addWidget(CmdCancelar_);
    botones->addWidget(CmdGuardar_);
    botones->addWidget(CmdCerrar_);
    botones->addStretch();
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addLayout(botones);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(cuerpo);
    disposicion->addWidget(LblMensajeAUsuario);

    TxtReferenciaAsunto->installEventFilter(this);
    RtbAsunto->installEventFilter(this);
    CmbNombreSuscriptor->lineEdit()->installEventFilter(this);
    connect(CmbNombreSuscriptor, &QComboBox::editTextChanged, this, [this] { AutoCompletaCombo(CmbNombreSuscriptor); });
    new ValidacionDeFoco(
        CmbNombreSuscriptor,
        [this] {
            if (!CmbNombreSuscriptor->currentText().isEmpty())
                return true;
            MensajeError(QStringLiteral("Debe proporcionar un nombre de suscriptor."));
            return false;
        },
        [this] { BuscaSuscriptor(); });
    connect(RtbAsunto, &QTextEdit::textChanged, this, &FrmRegistro::AjustaResumen);
    connect(TamanioLetra, &QSpinBox::valueChanged, this, [this](int tamano) {
        QFont f = RtbAsunto->font();
        f.setPointSize(tamano);
        RtbAsunto->setFont(f);
    });
    connect(CmdGuardar_, &CmdGuardar::Click, this, &FrmRegistro::Guarda);
    connect(CmdNuevo, &QPushButton::clicked, this, [this] {
        LimpiaCaptura();
        CmdNuevo->setEnabled(false);
    });
    connect(CmdCancelar_, &CmdCancelar::Click, this, [this] {
        if (PreguntaSiNo(Saludo + QStringLiteral("Se limpiaran los controles para capturar un nuevo registro.") +
                         DosEnter + QStringLiteral("¿Esta seguro de continuar?")) == QLatin1String("SI"))
            LimpiaCaptura();
    });
    connect(CmdCerrar_, &CmdCerrar::Click, this, &QDialog::reject);

    Carga();
}

void FrmRegistro::Carga()
{
    setPalette([this] {
        QPalette p = palette();
        if (!FondoFormularios.isNull())
            p.setBrush(QPalette::Window, QBrush(FondoFormularios));
        return p;
    }());
    CmbAnio->LlenaCmbConUnDato(QStringLiteral("SELECT Anio FROM Anio ORDER BY Anio"));
    CmbAnio->setText(QString::number(reloj::hoy().year()));
    CmbAnio->setEnabled(false);
    MskFolio->BloqueaFolio();
    CmbCatTipoAsuntos->LlenaCmbCatTipoAsuntos(
        QStringLiteral("SELECT CveCatAsunto, Descripcion FROM CategoriaAsuntos ORDER BY CveCatAsunto"));
    CmbTipoDocto->LLenaCmbClaveDescrip(QStringLiteral("SELECT CveTipoDocto, Descripcion FROM TipoDocto ORDER BY CveTipoDocto"));
    CmbOrigenDocto->LLenaCmbClaveDescrip(
        QStringLiteral("SELECT CveOrigenDocto, Descripcion FROM OrigenDocto ORDER BY CveOrigenDocto"));
    CmbNombreSuscriptor->setEditText(QString());
    CmbCargoSuscriptor->setEditText(QString());
    CmbDependenciaSuscriptor->setEditText(QString());
    CmbGenero->LLenaCmbClaveDescrip(QStringLiteral("SELECT CveGenero, Descripcion FROM Genero ORDER BY CveGenero"));
    CmbGenero->QuitaSeleccion();
    CmbTipoDocto->QuitaSeleccion();
    CmbOrigenDocto->QuitaSeleccion();
    CmbMuniLocaSuscriptor->LlenaCmbMunicipios();
    CmbMuniLocaInteresado->LlenaCmbMunicipios();
    DatosInteresado_->PreparaControl();
    {
        const QSignalBlocker bloqueo(CmbNombreSuscriptor);
        db::Recordset rs = conexion().consulta(QStringLiteral("SELECT Nombre FROM SuscriptorFrecuente ORDER BY Nombre"));
        for (; !rs.eof(); rs.moveNext())
            CmbNombreSuscriptor->addItem(rs.texto(QStringLiteral("Nombre")));
        CmbNombreSuscriptor->setCurrentIndex(-1);
        CmbNombreSuscriptor->setEditText(QString());
    }
    DTPFechaEmision->setDate(reloj::hoy());
    DTPFechaRecepcion->setDate(reloj::hoy());
    CentraFormulario(this);
}

CapturaEnPantalla FrmRegistro::Captura() const
{
    CapturaEnPantalla c;
    c.CveCatAsunto = ClaveElegida(CmbCatTipoAsuntos->categorias(), 2);
    c.CveTipoAsunto = c.CveCatAsunto.isEmpty() ? QString() : ClaveElegida(CmbCatTipoAsuntos->tipos(), 2);
    c.CveTipoDocto = ClaveElegida(CmbTipoDocto, 2);
    c.CveOrigenDocto = ClaveElegida(CmbOrigenDocto, 2);
    c.ReferenciaAsunto = TxtReferenciaAsunto->text();
    c.FechaEmision = DTPFechaEmision->date();
    c.FechaRecepcion = DTPFechaRecepcion->date();
    c.NombreSuscriptor = CmbNombreSuscriptor->currentText();
    c.CargoSuscriptor = CmbCargoSuscriptor->currentText();
    c.DependenciaSuscriptor = CmbDependenciaSuscriptor->currentText();
    c.GeneroSuscriptor = ClaveElegida(CmbGenero, 1);
    c.CveMuniSuscriptor = ClaveElegidaDerecha(CmbMuniLocaSuscriptor->municipios(), 3);
    c.CveLocaSuscriptor = c.CveMuniSuscriptor.isEmpty() ? QString() : ClaveElegidaDerecha(CmbMuniLocaSuscriptor->localidades(), 4);
    c.NombreInteresado = DatosInteresado_->Nombre();
    c.CalleYNumInteresado = DatosInteresado_->CalleyNumero();
    c.ColoniaInteresado = DatosInteresado_->Colonia();
    c.CveEstadoRepublica = ClaveElegida(DatosInteresado_->findChild<CmbClaveDescrip*>(QStringLiteral("CmbEstado")), 2);
    c.CPInteresado = DatosInteresado_->CodigoPostal().trimmed();
    c.CveMuniInteresado = ClaveElegidaDerecha(CmbMuniLocaInteresado->municipios(), 3);
    c.CveLocaInteresado = c.CveMuniInteresado.isEmpty() ? QString() : ClaveElegidaDerecha(CmbMuniLocaInteresado->localidades(), 4);
    c.ResumenAsunto = RtbAsunto->toPlainText();
    return c;
}

void FrmRegistro::BuscaSuscriptor()
{
    const QString nombre = CmbNombreSuscriptor->currentText();
    if (nombre.isEmpty())
        return;
    db::Recordset rs = conexion().consulta(
        QStringLiteral("SELECT Cargo, Dependencia, Genero FROM SuscriptorFrecuente WHERE Nombre = ?"), {nombre});
    if (rs.eof())
        return;
    CmbCargoSuscriptor->setEditText(rs.texto(QStringLiteral("Cargo")).left(kLargoCargo));
    CmbDependenciaSuscriptor->setEditText(rs.texto(QStringLiteral("Dependencia")).left(kLargoDependencia));
    CmbGenero->EstableceElemento(rs.texto(QStringLiteral("Genero")) == QLatin1String("H") ? QStringLiteral("H")
                                                                                          : QStringLiteral("M"),
                                 1);
}

void FrmRegistro::Guarda()
{
    if (guardando_)
        return;
    if (PreguntaSiNo(Saludo + QStringLiteral("¿Esta seguro que desea almacenar los datos del asunto?")) == QLatin1String("NO"))
        return;
    CapturaEnPantalla c = Captura();
    const QString razon = RazonParaNoGuardar(c);
    TxtReferenciaAsunto->setText(c.ReferenciaAsunto);
    if (!razon.isEmpty()) {
        MensajeError(MensajeNoEsPosibleGuardar(razon));
        return;
    }
    c.Anio = CmbAnio->Text().left(4);
    c.CveUsuario = CveUsuarioSesion;
    c.Momento = reloj::ahora();
    guardando_ = true;
    CmdGuardar_->setEnabled(false);
    try {
        const QString folio = RegistraAsunto(conexion(), c);
        MskFolio->setFolio(folio);
        MuestraMensajeAUsuario(QStringLiteral("El registro ha sido almacenado. ;)"));
        CmdNuevo->setEnabled(true);
    } catch (const db::Error& e) {
        MensajeError(TextoErrorAlmacenar(e.number(), e.description()));
    }
    CmdGuardar_->setEnabled(true);
    guardando_ = false;
}

void FrmRegistro::LimpiaCaptura()
{
    CmbAnio->setText(QString::number(reloj::hoy().year()));
    CmbCatTipoAsuntos->LimpiaControles();
    CmbOrigenDocto->QuitaSeleccion();
    CmbTipoDocto->QuitaSeleccion();
    CmbGenero->QuitaSeleccion();
    TxtReferenciaAsunto->clear();
    DTPFechaEmision->setDate(reloj::hoy());
    DTPFechaRecepcion->setDate(reloj::hoy());
    {
        const QSignalBlocker bloqueo(CmbNombreSuscriptor);
        CmbNombreSuscriptor->setCurrentIndex(-1);
        CmbNombreSuscriptor->setEditText(QString());
    }
    CmbCargoSuscriptor->setEditText(QString());
    CmbDependenciaSuscriptor->setEditText(QString());
    CmbMuniLocaSuscriptor->LimpiaControles();
    CmbMuniLocaInteresado->LimpiaControles();
    DatosInteresado_->LimpiaControles();
    RtbAsunto->clear();
    TxtReferenciaAsunto->setFocus();
    MuestraEnBarraEstado(QString());
}

void FrmRegistro::MuestraMensajeAUsuario(const QString& texto)
{
    LblMensajeAUsuario->setText(texto);
}

void FrmRegistro::AjustaResumen()
{
    const QString texto = RtbAsunto->toPlainText();
    if (texto.size() <= kLargoResumen)
        return;
    const QSignalBlocker bloqueo(RtbAsunto);
    RtbAsunto->setPlainText(texto.left(kLargoResumen));
    RtbAsunto->moveCursor(QTextCursor::End);
}

bool FrmRegistro::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TxtReferenciaAsunto && evento->type() == QEvent::FocusIn) {
        SeleccionaTexto(TxtReferenciaAsunto);
    } else if (objeto == RtbAsunto) {
        if (evento->type() == QEvent::FocusIn) {
            LblOrtografia->show();
            RtbAsunto->selectAll();
        } else if (evento->type() == QEvent::FocusOut) {
            LblOrtografia->hide();
        } else if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->key() == Qt::Key_F3) {
                RtbAsunto->setPlainText(RtbAsunto->toPlainText() + DatosInteresado_->Nombre());
                RtbAsunto->moveCursor(QTextCursor::End);
                return true;
            }
            if (tecla->key() == Qt::Key_F7) {
                RevisaOrtografia(RtbAsunto, kLargoResumen, MensajeTemporal_);
                return true;
            }
            if (EnterComoTab(tecla))
                return true;
        }
    } else if (objeto == CmbNombreSuscriptor->lineEdit() && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete) && !CmbNombreSuscriptor->currentText().isEmpty())
            OmitirAutocompletar = true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmRegistro::keyPressEvent(QKeyEvent* evento)
{
    if (EnterComoTab(evento))
        return;
    if (evento->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(evento);
}

namespace {
const bool registrada = pantallas::registra(QStringLiteral("MnuCapturaAsunto"),
                                            [](QWidget* padre) { return new FrmRegistro(padre); });
}  // namespace
