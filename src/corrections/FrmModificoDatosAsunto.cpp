/*
 * Main correction screen: the clerk enters a folio and year, RecuperaAsunto reads the matter for
 * the session's area, and MuestraAsunto fills the shared CamposDelAsunto fields, stores a baseline
 * in mostrada_ and enables the agreement and follow-up buttons by status. Guarda checks the
 * capture with RevisaCorreccion and stores it through envios_. CorrigeAcuerdo and
 * CorrigeSeguimiento open modal dialogs on a copy of asunto_ and copy back the row version they
 * wrote, so the screen's next store names the latest version. Typing left over from a refused
 * store is kept per folio and year in tecleados_, put back when the matter loads again, or listed
 * when it cannot go back. cargando_ mutes the year list's change handler while the code itself
 * sets the folio and year.
 */
#include "corrections/FrmModificoDatosAsunto.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbCatTipoAsunto.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/CmbMuniLoca.h"
#include "controls/DatosInteresado.h"
#include "controls/Folio.h"
#include "controls/Protege.h"
#include "controls/ValidacionDeFoco.h"
#include "corrections/FrmFoliosATrabajar.h"
#include "corrections/FrmModificarDatosAcuerdo.h"
#include "corrections/FrmModificarDatosSegui.h"
#include "corrections/ReglasCorreccion.h"
#include "llamadas/ComandoDelAsunto.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"
#include "platform/dialogs/Dialogos.h"
#include "registration/CamposDelAsunto.h"
#include "registration/EntregaDeFolio.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

using namespace Generales;

namespace {

// Object names the shared matter fields take on this screen, handed to CamposDelAsunto in
// creaCampos.
const NombresDeCampos kNombresCorreccion{
    "TxtReferencia",          "CboTipoDocto",           "CboOrigenDocto",           "DtpFechaEmisión",
    "DtpFechaRecepción",      "CmbCatTipoAsunto",       "CboCategoríaAsunto",       "CboTipoAsunto",
    "CboSuscriptor",          "CboCargoSuscriptor",     "CboDependenciaSuscriptor", "CboGeneroSuscriptor",
    "CmbMuniLocaSuscriptor",  "CboMunicipiosuscriptor", "CboLocalidadSuscriptor",   "CmbMuniLocaInteresado",
    "CboMunicipioInteresado", "CboLocalidadInteresado"};

QLabel* etiqueta(const QString& texto, QWidget* padre)
{
    return new QLabel(texto, padre);
}

// Icon comes from the current style; the button never becomes the dialog's default.
QPushButton* botonCuadrado(QStyle::StandardPixmap imagen, const QString& texto, const char* nombre, QWidget* padre)
{
    auto* b = new QPushButton(padre->style()->standardIcon(imagen), texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Order matters: the fields must exist before disponDatosDocto and MarcoSuscriptor, every widget
// before conecta, and Carga fills the lists last.
FrmModificoDatosAsunto::FrmModificoDatosAsunto(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmModificoDatosAsunto"));
    setWindowTitle(QStringLiteral("Modificación de datos del asunto"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    QGroupBox* fraDocto = creaFolio();
    creaCampos();
    disponDatosDocto(fraDocto);
    QGroupBox* fraSusc = campos_->MarcoSuscriptor(this);
    creaBotones();
    dispone(fraDocto, fraSusc);
    conecta();
    Carga();
}

// The document frame's first row: folio, year, section and the lookup button.
QGroupBox* FrmModificoDatosAsunto::creaFolio()
{
    auto* fraDocto = new QGroupBox(QStringLiteral("Datos del documento"), this);
    fraDocto->setObjectName(QStringLiteral("FramDatosDocto"));
    TxtFolio = new QLineEdit(fraDocto);
    TxtFolio->setObjectName(QStringLiteral("TxtFolio"));
    // Five digits at most; the width fits six zeros plus a margin.
    TxtFolio->setMaxLength(5);
    TxtFolio->setToolTip(QStringLiteral("F4 = Trabajar folios del día"));
    TxtFolio->setMaximumWidth(TxtFolio->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    CboAnio = new CmbClaveDescrip(fraDocto);
    CboAnio->setObjectName(QStringLiteral("CboAnio"));
    CboAnio->setMaximumWidth(TxtFolio->maximumWidth() + 40);
    // The section is fixed and cannot be edited.
    TxtSec = new QLineEdit(QStringLiteral("VOQ"), fraDocto);
    TxtSec->setObjectName(QStringLiteral("TxtSec"));
    TxtSec->setEnabled(false);
    TxtSec->setMaximumWidth(TxtFolio->maximumWidth());
    CmdValidaFolio = new QPushButton(QStringLiteral("..."), fraDocto);
    CmdValidaFolio->setObjectName(QStringLiteral("CmdValidaFolio"));
    CmdValidaFolio->setAutoDefault(false);
    return fraDocto;
}

// The matter's fields, shared with the capture, under this screen's names and captions.
void FrmModificoDatosAsunto::creaCampos()
{
    campos_ = new CamposDelAsunto(this, UsoDeCampos::Correccion, kNombresCorreccion,
                                  QStringLiteral("[F7] = Verificar la ortografía."));
    campos_->DatosInteresado->setObjectName(QStringLiteral("FraDatosInteresado"));
    const struct {
        const char* antes;
        const char* ahora;
    } interesado[] = {{"TxtNombre", "TxtNombreInteresado"},
                      {"TxtCalleyNumero", "TxtDomicilioInteresado"},
                      {"TxtColonia", "TxtColoniaInteresado"},
                      {"CmbEstado", "CboEstadoInteresado"},
                      {"MskCodigoPostal", "TxtCPInteresado"}};
    // Interested-party children are renamed to this screen's names; a child that is not found is
    // skipped.
    for (const auto& n : interesado)
        if (QWidget* w = campos_->DatosInteresado->findChild<QWidget*>(QString::fromLatin1(n.antes)))
            w->setObjectName(QString::fromLatin1(n.ahora));
    campos_->CmbCatTipoAsuntos->PonEtiquetas(QStringLiteral("Categoría:"), QStringLiteral("Tipo de Asunto:"));
    campos_->CmbMuniLocaSuscriptor->PonEtiquetas(QStringLiteral("Municipio:"), QStringLiteral("Localidad"));
    campos_->CmbMuniLocaInteresado->PonEtiquetas(QStringLiteral("Municipio:"), QStringLiteral("Localidad:"));
}

void FrmModificoDatosAsunto::disponDatosDocto(QGroupBox* fraDocto)
{
    auto* gDocto = new QGridLayout(fraDocto);
    auto* filaFolio = new QHBoxLayout;
    filaFolio->addWidget(etiqueta(QStringLiteral("Folio:"), fraDocto));
    filaFolio->addWidget(TxtFolio);
    filaFolio->addWidget(CboAnio);
    filaFolio->addWidget(TxtSec);
    filaFolio->addWidget(CmdValidaFolio);
    filaFolio->addStretch();
    gDocto->addLayout(filaFolio, 0, 0, 1, 4);
    gDocto->addWidget(etiqueta(QStringLiteral("Tipo Docto.:"), fraDocto), 1, 0);
    gDocto->addWidget(campos_->CmbTipoDocto, 1, 1);
    gDocto->addWidget(etiqueta(QStringLiteral("Referencia:"), fraDocto), 1, 2);
    gDocto->addWidget(campos_->TxtReferencia, 1, 3);
    gDocto->addWidget(campos_->CmbCatTipoAsuntos, 2, 0, 1, 4);
    gDocto->addWidget(etiqueta(QStringLiteral("OrigenDocto.:"), fraDocto), 3, 0);
    gDocto->addWidget(campos_->CmbOrigenDocto, 3, 1, 1, 3);
    gDocto->addWidget(etiqueta(QStringLiteral("Fecha de Emisión:"), fraDocto), 4, 0);
    gDocto->addWidget(campos_->DtpFechaEmision, 4, 1);
    gDocto->addWidget(etiqueta(QStringLiteral("Fecha de Recepción:"), fraDocto), 4, 2);
    gDocto->addWidget(campos_->DtpFechaRecepcion, 4, 3);
}

// The buttons down the right edge.
void FrmModificoDatosAsunto::creaBotones()
{
    // Turnar stays hidden and the two correction buttons disabled until MuestraAsunto shows a
    // matter.
    CmdTurnar = botonCuadrado(QStyle::SP_ArrowForward, QStringLiteral("&Turnar"), "CmdTurnar", this);
    CmdTurnar->hide();
    CmdDatosAcuerdo =
        botonCuadrado(QStyle::SP_FileDialogDetailedView, QStringLiteral("&Acuerdo"), "CmdDatosAcuerdo", this);
    CmdDatosAcuerdo->setEnabled(false);
    CmdDatosSeguimiento =
        botonCuadrado(QStyle::SP_FileDialogContentsView, QStringLiteral("&Segui."), "CmdDatosSeguimiento", this);
    CmdDatosSeguimiento->setEnabled(false);
    CmdGuardar = new ::CmdGuardar(this);
    CmdCancelar = new ::CmdCancelar(this);
    CmdCerrar = new ::CmdCerrar(this);
    // Enter must not press these buttons from inside a field.
    for (QPushButton* b : {static_cast<QPushButton*>(CmdGuardar), static_cast<QPushButton*>(CmdCancelar),
                           static_cast<QPushButton*>(CmdCerrar)})
        b->setAutoDefault(false);
}

void FrmModificoDatosAsunto::dispone(QGroupBox* fraDocto, QGroupBox* fraSusc)
{
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(fraDocto);
    auto* personas = new QHBoxLayout;
    personas->addWidget(fraSusc, 1);
    // Places the interested party's municipality and locality inside its frame, after the colonia.
    campos_->DatosInteresado->IncluyeTrasColonia(campos_->CmbMuniLocaInteresado);
    personas->addWidget(campos_->DatosInteresado, 1);
    izquierda->addLayout(personas);
    auto* filaAsunto = new QHBoxLayout;
    auto* lblAsunto = etiqueta(QStringLiteral("Asunto:"), this);
    lblAsunto->setStyleSheet(QStringLiteral("font-weight: bold;"));
    filaAsunto->addWidget(lblAsunto);
    filaAsunto->addWidget(campos_->TamanioLetra);
    filaAsunto->addWidget(campos_->LblOrtografia);
    filaAsunto->addStretch();
    izquierda->addLayout(filaAsunto);
    izquierda->addWidget(campos_->RtbAsunto, 1);
    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {CmdTurnar, CmdDatosAcuerdo, CmdDatosSeguimiento, static_cast<QPushButton*>(CmdGuardar),
                           static_cast<QPushButton*>(CmdCancelar), static_cast<QPushButton*>(CmdCerrar)})
        botones->addWidget(b);
    botones->addStretch();
    auto* disposicion = new QHBoxLayout(this);
    disposicion->addLayout(izquierda, 1);
    disposicion->addLayout(botones);
}

void FrmModificoDatosAsunto::conecta()
{
    // The folio filter handles Enter and the status bar hint; the reference filter fills a default
    // reference on leaving.
    TxtFolio->installEventFilter(this);
    campos_->TxtReferencia->installEventFilter(this);
    // textEdited fires only on the clerk's typing, so setting the folio from code keeps the
    // matter. The year's textChanged also fires for changes made in code, hence the cargando_
    // check.
    connect(TxtFolio, &QLineEdit::textEdited, this, &FrmModificoDatosAsunto::OlvidaAsunto);
    connect(CboAnio->combo()->lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!cargando_)
            OlvidaAsunto();
    });
    connect(CmdValidaFolio, &QPushButton::clicked, this, &FrmModificoDatosAsunto::RecuperaAsunto);
    connect(campos_->CmbSuscriptor->lineEdit(), &QLineEdit::textEdited, this,
            &FrmModificoDatosAsunto::SuscriptorTecleado);
    connect(campos_->CmbSuscriptor, &QComboBox::activated, campos_, &CamposDelAsunto::BuscaSuscriptor);
    // Passes when no folio is typed or the subscriber name is not blank; otherwise it warns and
    // returns false.
    new ValidacionDeFoco(
        campos_->CmbSuscriptor,
        [this] {
            if (TxtFolio->text().isEmpty() || !campos_->CmbSuscriptor->currentText().trimmed().isEmpty())
                return true;
            MensajeInformativo(QStringLiteral("Debe proporcionar un nombre de suscriptor."));
            return false;
        },
        [] {});
    connect(CmdTurnar, &QPushButton::clicked, this, &FrmModificoDatosAsunto::Turna);
    // Each dialog reads what it corrects as it opens.
    connect(CmdDatosAcuerdo, &QPushButton::clicked, this, [this] {
        // protege shows the message when reading the agreement fails.
        controles::protege([this] { CorrigeAcuerdo(); },
                           QStringLiteral("No se pudieron leer los datos del acuerdo para corregirlos."));
    });
    connect(CmdDatosSeguimiento, &QPushButton::clicked, this, [this] {
        controles::protege([this] { CorrigeSeguimiento(); },
                           QStringLiteral("No se pudieron leer los datos del seguimiento para corregirlos."));
    });
    // F4 reaches the screen before any of its controls (a list would take it to open itself).
    for (const QKeyCombination tecla : {QKeyCombination(Qt::Key_F4), Qt::SHIFT | Qt::Key_F4, Qt::CTRL | Qt::Key_F4})
        connect(new QShortcut(QKeySequence(tecla), this), &QShortcut::activated, this,
                &FrmModificoDatosAsunto::AbreAgenda);
    connect(CmdGuardar, &::CmdGuardar::Click, this, &FrmModificoDatosAsunto::Guarda);
    connect(CmdCancelar, &::CmdCancelar::Click, this, &FrmModificoDatosAsunto::Cancela);
    connect(CmdCerrar, &::CmdCerrar::Click, this, &QDialog::reject);
}

void FrmModificoDatosAsunto::Carga()
{
    // The year list is filled and set to the current year under cargando_, so neither step clears
    // the matter.
    imagenes::ponFondo(this, sesion().FondoFormularios);
    {
        const QScopedValueRollback<bool> cargando(cargando_, true);
        CboAnio->LlenaCmbConUnDato(QStringLiteral("SELECT Anio FROM Anio ORDER BY Anio"));
        CboAnio->setText(QString::number(reloj::hoy().year()));
    }
    campos_->Llena();
    // Guardar waits for a matter to be shown.
    CmdGuardar->setEnabled(false);
    CentraFormulario(this);
}

void FrmModificoDatosAsunto::Limpia_texto()
{
    // cargando_ stays set through the whole clearing, so the explicit OlvidaAsunto below does the
    // work the muted year handler skips.
    const QScopedValueRollback<bool> cargando(cargando_, true);
    TxtFolio->clear();
    CboAnio->setText(QString::number(reloj::hoy().year()));
    campos_->Limpia();
    // Every list loses its choice here, the interested party's state too.
    campos_->DatosInteresado->estado()->QuitaSeleccion();
    OlvidaAsunto();
}

void FrmModificoDatosAsunto::OlvidaAsunto()
{
    // An empty AsuntoCargado makes cargado() false, so Guarda, Turna and both corrections return
    // early.
    asunto_ = AsuntoCargado{};
    CmdGuardar->setEnabled(false);
    CmdDatosAcuerdo->setEnabled(false);
    CmdDatosSeguimiento->setEnabled(false);
    CmdTurnar->hide();
}

void FrmModificoDatosAsunto::RecuperaAsunto()
{
    // "2" names folio 00002, as in every other screen.
    const QString folio = folioCompleto(TxtFolio->text());
    const QString anio = CboAnio->Text();
    AsuntoCargado asunto;
    CapturaEnPantalla captura;
    bool existe = false;
    try {
        // LeeAsunto looks only within the session's area and returns false when the folio is not
        // there.
        existe = LeeAsunto(conexion(), folio, anio, sesion().CveAreaSesion, asunto, captura);
    } catch (const db::Error& e) {
        // A read that failed leaves the screen as it was, what was typed included.
        MensajeErrorBD(e, QStringLiteral("No se pudo leer el asunto %1/%2.").arg(folio, anio));
        TxtFolio->setFocus();
        return;
    }
    // Nothing of the previous matter may survive into this one.
    Limpia_texto();
    {
        const QScopedValueRollback<bool> cargando(cargando_, true);
        TxtFolio->setText(folio);
        CboAnio->setText(anio);
    }
    // Any typing kept for a folio that no longer loads is listed to the clerk, then the screen is
    // cleared again.
    if (!existe) {
        MensajeInformativo(sesion().Saludo + QStringLiteral("El folio no existe"));
        MuestraTecleadoDe(folio, anio);
        Limpia_texto();
        TxtFolio->setFocus();
        return;
    }
    if (asunto.CveEstatusSegui != QLatin1String("PARATURNAR")) {
        // A reflex Enter must not open a routed matter for editing.
        const dialogos::Mensaje aviso{
            sesion().Saludo +
                QStringLiteral(
                    "El asunto ya fue turnado. Considere que el asunto ya esta en proceso de seguimiento y cambiar un dato implica notificar al área que está atendiendo el asunto.") +
                DosEnter + QStringLiteral("¿Desea continuar?"),
            QStringLiteral("Tramiq"),
            dialogos::Icono::Error,
            dialogos::Botones::SiNo,
            {},
            true};
        // Any answer other than Si clears the screen and keeps the matter unloaded.
        if (dialogos::mensaje(aviso) != dialogos::Respuesta::Si) {
            Limpia_texto();
            TxtFolio->setFocus();
            return;
        }
        // Focus moves past the folio once the clerk confirms.
        campos_->CmbTipoDocto->setFocus();
    }
    MuestraAsunto(asunto, captura);
}

void FrmModificoDatosAsunto::MuestraAsunto(const AsuntoCargado& asunto, const CapturaEnPantalla& captura)
{
    {
        const QScopedValueRollback<bool> cargando(cargando_, true);
        TxtFolio->setText(asunto.Folio);
        CboAnio->setText(asunto.Anio);
    }
    // mostrada_ is read back from the controls after filling them, so the baseline matches what
    // they actually hold rather than the raw capture.
    campos_->Muestra(captura);
    mostrada_ = campos_->Captura();
    asunto_ = asunto;
    CmdGuardar->setEnabled(true);
    CmdTurnar->show();
    const QString& e = asunto_.CveEstatusSegui;
    // Agreement opens for any status but "PARATURNAR"; follow-up only for "CONRESPUESTA",
    // "CONCLUIDOA" or "CONCLUIDOS". Example: a "CONRESPUESTA" matter enables both, a "PARATURNAR"
    // one neither.
    CmdDatosAcuerdo->setEnabled(e != QLatin1String("PARATURNAR"));
    CmdDatosSeguimiento->setEnabled(e == QLatin1String("CONRESPUESTA") || e == QLatin1String("CONCLUIDOA") ||
                                    e == QLatin1String("CONCLUIDOS"));
    // A reference into tecleados_, so each reset below removes that part of the kept typing.
    Tecleado& t = tecleadoDelAsunto();
    tecleadoRehusado::Reaplicado r;
    if (t.datos) {
        // The earlier baseline and typing are laid over the new baseline; mostrada_ stays the
        // loaded values, so the restored fields count as typing.
        campos_->Muestra(ReaplicaTecleado(t.datos->first, t.datos->second, mostrada_));
        t.datos.reset();
        r.devuelto = true;
    }
    // A dialog's typing waits for that dialog while the matter still opens it
    // for the same correction; otherwise it is shown, not kept.
    if (t.acuerdo && !(CmdDatosAcuerdo->isEnabled() && FrmModificarDatosAcuerdo::Corregible(asunto_))) {
        r.noDevueltos << FrmModificarDatosAcuerdo::Textos(*t.acuerdo);
        t.acuerdo.reset();
    }
    if (t.seguimiento &&
        !(CmdDatosSeguimiento->isEnabled() && FrmModificarDatosSegui::Reaplicable(*t.seguimiento, asunto_))) {
        r.noDevueltos << FrmModificarDatosSegui::Textos(*t.seguimiento);
        t.seguimiento.reset();
    }
    // One notice covers the fields put back and the texts that could not go back.
    tecleadoRehusado::avisa(r);
}

// The matter no longer loads here: everything typed over it is shown, not kept.
void FrmModificoDatosAsunto::MuestraTecleadoDe(const QString& folio, const QString& anio)
{
    // toma returns the typing kept for that folio and year, if there is any; nothing is shown
    // otherwise.
    const std::optional<Tecleado> tecleado = tecleados_.toma(folio, anio);
    if (!tecleado)
        return;
    tecleadoRehusado::Reaplicado r;
    r.noDevueltos = Textos(*tecleado);
    tecleadoRehusado::avisa(r);
}

QList<tecleadoRehusado::TextoNoDevuelto> FrmModificoDatosAsunto::Textos(const Tecleado& t)
{
    // Lists the screen's own fields first, then the agreement, then the follow-up.
    QList<tecleadoRehusado::TextoNoDevuelto> textos;
    if (t.datos)
        textos << TextosTecleados(t.datos->first, t.datos->second);
    if (t.acuerdo)
        textos << FrmModificarDatosAcuerdo::Textos(*t.acuerdo);
    if (t.seguimiento)
        textos << FrmModificarDatosSegui::Textos(*t.seguimiento);
    return textos;
}

void FrmModificoDatosAsunto::done(int resultado)
{
    // Runs on every way of closing, Cerrar and Esc included, and hands Textos over as the way to
    // list typing still kept.
    tecleados_.alCerrar(&FrmModificoDatosAsunto::Textos);
    QDialog::done(resultado);
}

void FrmModificoDatosAsunto::Guarda()
{
    if (!asunto_.cargado())
        return;
    CapturaEnPantalla c = campos_->Captura();
    // The capture is checked together with the choices from outside lists that CamposDelAsunto
    // reports.
    const FallaCorreccion falla = RevisaCorreccion(c, campos_->ElegidosAjenos());
    if (falla.campo != CampoCorreccion::Ninguno || !falla.mensaje.isEmpty()) {
        // On any failure the reference held in the capture is put back into its field.
        campos_->TxtReferencia->setText(c.ReferenciaAsunto);
        if (!falla.mensaje.isEmpty())
            MensajeInformativo(falla.mensaje);
        QWidget* foco = nullptr;
        // Each failing field maps to the widget to focus; a reference failure or a message with no
        // field moves no focus.
        switch (falla.campo) {
        case CampoCorreccion::TipoAsunto: foco = campos_->CmbCatTipoAsuntos->tipos(); break;
        case CampoCorreccion::FechaRecepcion: foco = campos_->DtpFechaRecepcion; break;
        case CampoCorreccion::GeneroSuscriptor: foco = campos_->CmbGenero; break;
        case CampoCorreccion::LocalidadSuscriptor: foco = campos_->CmbMuniLocaSuscriptor->localidades(); break;
        case CampoCorreccion::NombreInteresado: foco = campos_->DatosInteresado; break;
        case CampoCorreccion::LocalidadInteresado: foco = campos_->CmbMuniLocaInteresado->localidades(); break;
        case CampoCorreccion::Resumen: foco = campos_->RtbAsunto; break;
        case CampoCorreccion::TipoDocto: foco = campos_->CmbTipoDocto; break;
        case CampoCorreccion::OrigenDocto: foco = campos_->CmbOrigenDocto; break;
        case CampoCorreccion::EstadoInteresado: foco = campos_->DatosInteresado->estado(); break;
        case CampoCorreccion::Referencia:
        case CampoCorreccion::Ninguno: break;
        }
        if (foco)
            foco->setFocus();
        return;
    }
    const QString usuario = sesion().CveUsuarioSesion;
    const QDateTime momento = reloj::ahora();
    // textos compares against an empty capture, so every filled field is listed. sigue records the
    // new version, disables Guardar and returns focus to the folio; dice shows the confirmation.
    EnviosDelAsunto::Envio envio{
        .escrito = EnvioDeLaCorreccion(asunto_, c, usuario, momento),
        .que = QStringLiteral("La corrección de los datos del asunto"),
        .femenina = true,
        .boton = CmdGuardar->text(),
        .textos = TextosTecleados({}, c),
        .muestra = [this, c] { campos_->Muestra(c); },
        .sigue =
            [this](qint64 version) {
                asunto_.Version = version;
                CmdGuardar->setEnabled(false);
                TxtFolio->setFocus();
            },
        .dice =
            [] {
                MensajeInformativo(sesion().Saludo + QStringLiteral("El registro ha sido actualizado correctamente."));
            }};
    std::function<void()> sigue;
    try {
        // The continuation runs after the try block, so its failures are not taken for a failed
        // store.
        sigue = envios_.guarda(envio, [&] { return ReescribeAsunto(conexion(), asunto_, c, usuario, momento); });
    } catch (const db::Error& e) {
        // What was typed stays on screen and comes back over the matter loaded again.
        const bool conserva = llamadas::conservaLoTecleado(e, envio.escrito.guardado(), HayTecleado(mostrada_, c));
        if (conserva)
            tecleadoDelAsunto().datos = std::pair{mostrada_, c};
        MensajeError(EnviosDelAsunto::textoDeLaFalla(e, envio, conserva));
        return;
    }
    sigue();
}

void FrmModificoDatosAsunto::Cancela()
{
    Limpia_texto();
    TxtFolio->setFocus();
}

void FrmModificoDatosAsunto::Turna()
{
    if (!asunto_.cargado())
        return;
    // The folio is handed to the routing screen before it opens and withdrawn afterwards, whether
    // or not it opened.
    entregaDeFolio::entrega(entregaDeFolio::ClicBotonTurnar, asunto_.Folio, asunto_.Anio);
    const bool abierta = pantallas::abre(QStringLiteral("MnuTurnarAsunto"), this);
    entregaDeFolio::baja(entregaDeFolio::ClicBotonTurnar);
    if (!abierta)
        return;
    // The routing screen may have stored: the matter is read again, with what
    // the clerk typed here put back over it, so the next store names the
    // version the routing left.
    AsuntoCargado asunto;
    CapturaEnPantalla captura;
    bool leido = false;
    try {
        // Reread in the session's area with the folio and year of the matter on screen.
        leido = LeeAsunto(conexion(), asunto_.Folio, asunto_.Anio, sesion().CveAreaSesion, asunto, captura);
    } catch (const db::Error& e) {
        MensajeErrorBD(
            e,
            QStringLiteral(
                "No se pudo leer de nuevo el asunto %1/%2 después del turno: vuelva a cargarlo antes de guardar sus correcciones.")
                .arg(asunto_.Folio, asunto_.Anio));
        return;
    }
    if (!leido) {
        // Routed out of the user's area: this screen may no longer correct it.
        tecleadoDelAsunto().datos = std::pair{mostrada_, campos_->Captura()};
        MensajeInformativo(sesion().Saludo + QStringLiteral("El folio no existe"));
        MuestraTecleadoDe(asunto_.Folio, asunto_.Anio);
        Limpia_texto();
        TxtFolio->setFocus();
        return;
    }
    // Same version: the routing stored nothing, so the screen stays as it is.
    if (asunto.Version == asunto_.Version)
        return;
    const CapturaEnPantalla tecleada = campos_->Captura();
    // Typing is saved only when something differs from the baseline, then laid back over the
    // reread matter.
    if (HayTecleado(mostrada_, tecleada))
        tecleadoDelAsunto().datos = std::pair{mostrada_, tecleada};
    MuestraAsunto(asunto, captura);
}

void FrmModificoDatosAsunto::CorrigeAcuerdo()
{
    if (!asunto_.cargado())
        return;
    // Any agreement typing kept from a refused store is handed to the dialog.
    FrmModificarDatosAcuerdo dialogo(asunto_, this, tecleadoDelAsunto().acuerdo);
    dialogos::modal(dialogo);
    // Replaced by whatever the dialog refused, or cleared when nothing was refused.
    tecleadoDelAsunto().acuerdo = dialogo.Rehusado();
    if (dialogo.Almacenado()) {
        // The screen's next store names the version the dialog left.
        asunto_.Version = dialogo.VersionEscrita();
        // After a stored correction the button stays disabled until a matter is shown again.
        CmdDatosAcuerdo->setEnabled(false);
    }
}

FrmModificoDatosAsunto::Tecleado& FrmModificoDatosAsunto::tecleadoDelAsunto()
{
    // Keyed by the folio and year in asunto_, so it must be called while a matter is loaded.
    return tecleados_.de(asunto_.Folio, asunto_.Anio);
}

void FrmModificoDatosAsunto::CorrigeSeguimiento()
{
    if (!asunto_.cargado())
        return;
    // Area matters open the area dialog, the rest the secretary-level variant.
    std::unique_ptr<FrmModificarDatosSegui> dialogo = asunto_.EsAsuntoParaArea()
                                                          ? std::make_unique<FrmModificarDatosSegui>(asunto_, this)
                                                          : std::make_unique<FrmModificarDatosSeguiSP>(asunto_, this);
    // Applied after the dialog has filled itself, so the typing lands over the matter as loaded
    // now; MuestraAsunto has already dropped typing that Reaplicable rejects.
    if (tecleadoDelAsunto().seguimiento)
        dialogo->Reaplica(*tecleadoDelAsunto().seguimiento);
    dialogos::modal(*dialogo);
    tecleadoDelAsunto().seguimiento = dialogo->Rehusado();
    if (dialogo->Almacenado()) {
        asunto_.Version = dialogo->VersionEscrita();
        CmdDatosSeguimiento->setEnabled(false);
    }
}

void FrmModificoDatosAsunto::AbreAgenda()
{
    // The first use builds the agenda, which reads its list of users; when
    // that fails there is no agenda yet, and the next F4 tries again.
    FrmFoliosATrabajar* agenda = nullptr;
    // protege leaves agenda null when building it fails.
    controles::protege([&agenda] { agenda = &FrmFoliosATrabajar::instancia(); },
                       QStringLiteral("No se pudo abrir la agenda de folios a dar seguimiento."));
    if (!agenda)
        return;
    // UniqueConnection keeps repeated F4 presses from connecting the same slot twice.
    connect(agenda, &FrmFoliosATrabajar::FolioElegido, this, &FrmModificoDatosAsunto::RecibeDeAgenda,
            Qt::UniqueConnection);
    dialogos::modal(*agenda);
}

void FrmModificoDatosAsunto::RecibeDeAgenda(const QString& folio, const QString& anio)
{
    // Clears the screen and fills only the folio and year; the matter is loaded when the clerk
    // presses Enter.
    Limpia_texto();
    const QScopedValueRollback<bool> cargando(cargando_, true);
    TxtFolio->setText(folio);
    CboAnio->setText(anio);
    TxtFolio->setFocus();
}

void FrmModificoDatosAsunto::SuscriptorTecleado()
{
    // Typing a subscriber's name clears the position, the dependency and the gender.
    campos_->CmbCargoSuscriptor->setEditText(QString());
    campos_->CmbDependenciaSuscriptor->setEditText(QString());
    campos_->CmbGenero->QuitaSeleccion();
}

bool FrmModificoDatosAsunto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TxtFolio) {
        if (evento->type() == QEvent::FocusIn)
            MuestraEnBarraEstado(
                QStringLiteral("Proporcione un folio y presione <ENTER> para recuperar los datos del asunto."));
        else if (evento->type() == QEvent::FocusOut)
            MuestraEnBarraEstado(QString());
        else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            // Enter in the folio loads the matter and is consumed, so it goes no further.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                RecuperaAsunto();
                return true;
            }
        }
    } else if (objeto == campos_->TxtReferencia && evento->type() == QEvent::FocusOut) {
        // With a folio present, a blank reference becomes kSinReferencia when the field loses
        // focus.
        if (!TxtFolio->text().isEmpty() && campos_->TxtReferencia->text().trimmed().isEmpty())
            campos_->TxtReferencia->setText(kSinReferencia);
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmModificoDatosAsunto::keyPressEvent(QKeyEvent* evento)
{
    // Esc closes, as "Cerrar" does; Enter goes no further than its field.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(evento);
}

namespace {
// Registered at static initialization; the factory builds the screen under the parent it is given.
const bool registrada = pantallas::registra(QStringLiteral("MnuModificaDatosAsunto"),
                                            [](QWidget* padre) { return new FrmModificoDatosAsunto(padre); });
}  // namespace
