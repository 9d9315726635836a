/*
 * Builds the dialog that corrects a loaded matter's follow-up: the outgoing reference, the
 * response text and, at area level, the conclusion comment and the favourable or unfavourable
 * type. The constructor fills the widgets from its own copy of the matter and records what they
 * show in mostrado_. Guarda reads the screen with enPantalla and sends the correction through
 * envios_. When the store succeeds it writes the new row version into asunto_ and sets almacenado_
 * for the caller to read. When the store throws and the typing is to be kept, rehusado_ holds the
 * shown values, the typed values and the status, which a later opening can pass to Reaplica or
 * list with Textos.
 */
#include "corrections/FrmModificarDatosSegui.h"

#include "controls/BotonesComunes.h"
#include "controls/MensajeTemporal.h"
#include "corrections/AlmacenaCorreccion.h"
#include "corrections/ReglasCorreccion.h"
#include "followup/CajaMultilinea.h"
#include "followup/OpcionesDeSeguimiento.h"
#include "nucleo/Generales.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"
#include "registration/RevisaOrtografia.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Generales;

namespace {

// Every label gets an object name so it can be found by name; the name is read as Latin-1.
QLabel* etiqueta(const QString& texto, const char* nombre, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// Starts hidden; eventFilter shows it only while its box has focus.
QLabel* leyendaOrtografia(const char* nombre, QWidget* padre)
{
    auto* l = etiqueta(QStringLiteral("[F7] = Verificar la ortografía."), nombre, padre);
    l->hide();
    return l;
}

}  // namespace

// The public constructor is the area level: it builds the conclusion box.
FrmModificarDatosSegui::FrmModificarDatosSegui(const AsuntoCargado& asunto, QWidget* padre)
    : FrmModificarDatosSegui(asunto, true, padre)
{
}

// The secretary-level variant passes false, so creaConclusion never runs and RtbComenActEdoAsunto,
// LblComenActEdoAsunto and LblOrtografia2 stay null.
FrmModificarDatosSeguiSP::FrmModificarDatosSeguiSP(const AsuntoCargado& asunto, QWidget* padre)
    : FrmModificarDatosSegui(asunto, false, padre)
{
}

FrmModificarDatosSegui::FrmModificarDatosSegui(const AsuntoCargado& asunto, bool deArea, QWidget* padre)
    : QDialog(padre), asunto_(asunto), deArea_(deArea)
{
    setObjectName(deArea ? QStringLiteral("FrmModificarDatosSegui") : QStringLiteral("FrmModificarDatosSeguiSP"));
    setWindowTitle(deArea ? QStringLiteral("Modificar la respuesta y conclusión del asunto")
                          : QStringLiteral("Modificar la  conclusión del asunto"));
    // At area level the window keeps only its title, with no close button, so the dialog closes
    // through Cerrar; the secretary variant keeps the close button.
    setWindowFlags(deArea ? Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // All widgets must exist before conecta and before the constructor fills them.
    QVBoxLayout* respuesta = creaRespuesta();
    creaTipoRespuesta();
    QHBoxLayout* pie = creaPie();
    // Made after the buttons: Tab reaches it last.
    QVBoxLayout* conclusion = deArea ? creaConclusion() : nullptr;
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(respuesta, 1);
    if (conclusion)
        disposicion->addLayout(conclusion, 1);
    disposicion->addWidget(FraTipoRespuesta);
    disposicion->addLayout(pie);
    conecta();

    CentraFormulario(this);
    RtbResumenRespuesta->setText(asunto_.ResumenRespuesta);
    TxtReferDoctoRespuesta->setText(asunto_.ReferenciaDeLaRespuesta());
    // A radio button is checked only at secretary level or for a "CONCLUIDOA" matter; at area
    // level with another status, such as "CONRESPUESTA", neither is checked and the frame is
    // hidden.
    const bool concluidoA = asunto_.CveEstatusSegui == QLatin1String("CONCLUIDOA");
    if (!deArea || concluidoA) {
        (asunto_.TipoDeLaRespuesta() == QLatin1String("Favorable") ? OptFavorable : OptNoFavorable)->setChecked(true);
    }
    // At area level the conclusion box, its label and the type of response appear only for
    // "CONCLUIDOA"; the secretary variant always shows the type frame.
    if (deArea) {
        RtbComenActEdoAsunto->setText(asunto_.ComentarioDeLaConclusion());
        RtbComenActEdoAsunto->setVisible(concluidoA);
        LblComenActEdoAsunto->setVisible(concluidoA);
        FraTipoRespuesta->setVisible(concluidoA);
    }
    // Taken after filling, so it matches what the controls hold; Guarda compares against it to
    // decide whether anything was typed.
    mostrado_ = enPantalla();
    // Only as tall as the boxes this status shows.
    resize(600, sizeHint().height());
}

// Without a conclusion box the conclusion reads as an empty string, and with neither radio checked
// the response reads as not favourable.
CorreccionSeguimiento FrmModificarDatosSegui::enPantalla() const
{
    return {TxtReferDoctoRespuesta->text(), RtbResumenRespuesta->Text(),
            RtbComenActEdoAsunto ? RtbComenActEdoAsunto->Text() : QString(), OptFavorable->isChecked()};
}

// Inverse of enPantalla; the conclusion is dropped when there is no box to hold it.
void FrmModificarDatosSegui::muestra(const CorreccionSeguimiento& datos)
{
    TxtReferDoctoRespuesta->setText(datos.referencia);
    RtbResumenRespuesta->setText(datos.respuesta);
    if (RtbComenActEdoAsunto)
        RtbComenActEdoAsunto->setText(datos.conclusion);
    (datos.favorable ? OptFavorable : OptNoFavorable)->setChecked(true);
}

// Each field goes to tecleadoRehusado::vuelve with the value shown then, the value typed then and
// the value on screen now, and all four results are shown together. mostrado_ is left as loaded,
// so a later Guarda compares against the matter as loaded now, not against the restored typing. It
// must run after the constructor has filled the screen.
void FrmModificarDatosSegui::Reaplica(const Tecleado& t)
{
    const CorreccionSeguimiento ahora = enPantalla();
    muestra({tecleadoRehusado::vuelve(t.mostrado.referencia, t.tecleado.referencia, ahora.referencia),
             tecleadoRehusado::vuelve(t.mostrado.respuesta, t.tecleado.respuesta, ahora.respuesta),
             tecleadoRehusado::vuelve(t.mostrado.conclusion, t.tecleado.conclusion, ahora.conclusion),
             tecleadoRehusado::vuelve(t.mostrado.favorable, t.tecleado.favorable, ahora.favorable)});
    MuestraEnBarraEstado(tecleadoRehusado::kDeVuelta);
}

// Only the status saved with the typing is compared with the matter's current status; the text
// fields do not count.
bool FrmModificarDatosSegui::Reaplicable(const Tecleado& t, const AsuntoCargado& asunto)
{
    return t.estatus == asunto.CveEstatusSegui;
}

// Lists each field whose typed value differs from the shown one, under its caption. Example: if
// only the response was changed, one entry titled "Respuesta" holding the typed text comes back.
// At secretary level both conclusions are empty, so the conclusion is never listed.
QList<tecleadoRehusado::TextoNoDevuelto> FrmModificarDatosSegui::Textos(const Tecleado& t)
{
    using C = CorreccionSeguimiento;
    // Pointers to members let the three text fields share one comparison loop.
    const struct {
        QString C::*campo;
        const char* titulo;
    } textos[] = {{&C::referencia, "Referencia del oficio de salida"},
                  {&C::respuesta, "Respuesta"},
                  {&C::conclusion, "Resumen de la conclusión"}};
    QList<tecleadoRehusado::TextoNoDevuelto> r;
    for (const auto& texto : textos)
        if (t.tecleado.*texto.campo != t.mostrado.*texto.campo)
            tecleadoRehusado::anota(r, QString::fromUtf8(texto.titulo), t.tecleado.*texto.campo);
    if (t.tecleado.favorable != t.mostrado.favorable)
        tecleadoRehusado::anota(r, QStringLiteral("Tipo de Respuesta"),
                                seguimiento::textoDelTipo(t.tecleado.favorable
                                                              ? seguimiento::TipoRespuesta::Favorable
                                                              : seguimiento::TipoRespuesta::NoFavorable));
    return r;
}

// The warning, the reference and the response.
QVBoxLayout* FrmModificarDatosSegui::creaRespuesta()
{
    auto* advertencia = etiqueta(QStringLiteral("Advertencia!"), "Label1", this);
    advertencia->setStyleSheet(QStringLiteral("background-color: #FF8080; font-weight: bold;"));
    auto* aviso = etiqueta(
        QStringLiteral(
            "Esta a punto de corregir la respuesta y/o conclusión del asunto. Su nombre de usuario quedará registrado como antecedente de ésta correción. Además, es importante notificar la corrección al área correspondiente de atender este asunto con el fin de mantener la comunicación sobre el seguimiento de éste asunto."),
        "Label2", this);
    aviso->setWordWrap(true);
    aviso->setStyleSheet(QStringLiteral("background-color: #FFC080;"));
    TxtReferDoctoRespuesta = new QLineEdit(this);
    TxtReferDoctoRespuesta->setObjectName(QStringLiteral("TxtReferDoctoRespuesta"));
    TxtReferDoctoRespuesta->setMaxLength(50);
    RtbResumenRespuesta = new CajaMultilinea("RtbResumenRespuesta", 500, false, this);
    LblOrtografia1 = leyendaOrtografia("LblOrtografia1", this);
    // Routes this box's focus and key events through eventFilter for the legend and F7.
    RtbResumenRespuesta->installEventFilter(this);

    auto* respuesta = new QVBoxLayout;
    respuesta->addWidget(advertencia);
    respuesta->addWidget(aviso);
    respuesta->addWidget(etiqueta(QStringLiteral("Referencia del oficio de salida:"), "LblReferOficioRespuesta", this));
    respuesta->addWidget(TxtReferDoctoRespuesta);
    // At secretary level the same box holds the conclusion summary, hence the other caption.
    respuesta->addWidget(deArea_ ? etiqueta(QStringLiteral("Respuesta:"), "Label3", this)
                                 : etiqueta(QStringLiteral("Resumen de la conclusión:"), "LblResumenRespuesta", this));
    respuesta->addWidget(RtbResumenRespuesta, 1);
    respuesta->addWidget(LblOrtografia1);
    return respuesta;
}

void FrmModificarDatosSegui::creaTipoRespuesta()
{
    FraTipoRespuesta = new QGroupBox(QStringLiteral("Tipo de Respuesta:"), this);
    FraTipoRespuesta->setObjectName(QStringLiteral("FraTipoRespuesta"));
    OptFavorable = new QRadioButton(QStringLiteral("Favorable"), FraTipoRespuesta);
    OptFavorable->setObjectName(QStringLiteral("OptFavorable"));
    OptNoFavorable = new QRadioButton(QStringLiteral("No Favorable"), FraTipoRespuesta);
    OptNoFavorable->setObjectName(QStringLiteral("OptNoFavorable"));
    auto* opciones = new QHBoxLayout(FraTipoRespuesta);
    opciones->addWidget(OptFavorable);
    opciones->addWidget(OptNoFavorable);
}

QHBoxLayout* FrmModificarDatosSegui::creaPie()
{
    CmdGuardar = new ::CmdGuardar(this);
    CmdCerrar = new ::CmdCerrar(this);
    // Neither button can become the dialog's default, so Enter inside a field does not save or
    // close.
    CmdGuardar->setAutoDefault(false);
    CmdCerrar->setAutoDefault(false);
    // Passed to RevisaOrtografia when F7 is pressed in a multiline box.
    MensajeTemporal = new ::MensajeTemporal(this);
    MensajeTemporal->setObjectName(QStringLiteral("MensajeTemporal"));
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(CmdGuardar);
    pie->addWidget(CmdCerrar);
    return pie;
}

// The area's conclusion: only the area level has it.
QVBoxLayout* FrmModificarDatosSegui::creaConclusion()
{
    LblComenActEdoAsunto = etiqueta(QStringLiteral("Resumen de la conclusión:"), "LblComenActEdoAsunto", this);
    // The conclusion box is built with 300 as its second argument, where the response box uses
    // 500.
    RtbComenActEdoAsunto = new CajaMultilinea("RtbComenActEdoAsunto", 300, false, this);
    LblOrtografia2 = leyendaOrtografia("LblOrtografia2", this);
    RtbComenActEdoAsunto->installEventFilter(this);
    auto* conclusion = new QVBoxLayout;
    conclusion->addWidget(LblComenActEdoAsunto);
    conclusion->addWidget(RtbComenActEdoAsunto, 1);
    conclusion->addWidget(LblOrtografia2);
    return conclusion;
}

void FrmModificarDatosSegui::conecta()
{
    connect(CmdGuardar, &::CmdGuardar::Click, this, &FrmModificarDatosSegui::Guarda);
    // Closing only rejects; the caller learns of a store through Almacenado, not through the
    // dialog's result.
    connect(CmdCerrar, &::CmdCerrar::Click, this, &QDialog::reject);
}

void FrmModificarDatosSegui::Guarda()
{
    // Without a response text nothing is sent and the dialog stays open.
    if (RtbResumenRespuesta->Text().isEmpty()) {
        MensajeError(sesion().Saludo + QStringLiteral("No es posible guardar el registro.") + DosEnter +
                     QStringLiteral("Falta capturar el resumen de la respuesta para el asunto. :("));
        return;
    }
    // Read once, so the record sent, the store call and any kept typing all use the same values.
    const CorreccionSeguimiento datos = enPantalla();
    const QString usuario = sesion().CveUsuarioSesion;
    const QDateTime momento = reloj::ahora();
    // textos compares datos against an empty correction, so it lists every text field that is
    // filled, not only the changed ones. sigue records the new version so the next store names it,
    // drops any kept typing and disables Guardar.
    EnviosDelAsunto::Envio envio{.escrito = EnvioDelSeguimientoCorregido(asunto_, deArea_, datos, usuario, momento),
                                 .que = QStringLiteral("La corrección del seguimiento"),
                                 .femenina = true,
                                 .boton = CmdGuardar->text(),
                                 .textos = Textos({{}, datos, asunto_.CveEstatusSegui}),
                                 .muestra = [this, datos] { muestra(datos); },
                                 .sigue =
                                     [this](qint64 version) {
                                         asunto_.Version = version;
                                         rehusado_.reset();
                                         MuestraEnBarraEstado(
                                             QStringLiteral("El asunto fue actualizado correctamente. ;)"));
                                         almacenado_ = true;
                                         CmdGuardar->setEnabled(false);
                                     }};
    // guarda returns the continuation; it runs after the try block, so a failure inside the
    // continuation is not taken for a failed store.
    std::function<void()> sigue;
    try {
        sigue = envios_.guarda(
            envio, [&] { return AlmacenaSeguimientoCorregido(conexion(), asunto_, deArea_, datos, usuario, momento); });
    } catch (const db::Error& e) {
        // What was typed stays in the dialog and comes back when it is opened on the matter loaded again.
        const bool conserva = llamadas::conservaLoTecleado(e, envio.escrito.guardado(), datos != mostrado_);
        if (conserva)
            rehusado_ = Tecleado{mostrado_, datos, asunto_.CveEstatusSegui};
        MensajeError(EnviosDelAsunto::textoDeLaFalla(e, envio, conserva));
        return;
    }
    sigue();
}

bool FrmModificarDatosSegui::eventFilter(QObject* objeto, QEvent* evento)
{
    // For objects that are not multiline boxes the cast yields null and the event passes straight
    // on.
    auto* caja = qobject_cast<CajaMultilinea*>(objeto);
    // Any box other than the response box maps to LblOrtografia2, which is null at secretary
    // level, so the check below skips it.
    QLabel* leyenda = caja == RtbResumenRespuesta ? LblOrtografia1 : LblOrtografia2;
    if (caja && leyenda) {
        if (evento->type() == QEvent::FocusIn)
            leyenda->show();
        else if (evento->type() == QEvent::FocusOut)
            leyenda->hide();
        else if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F7) {
            RevisaOrtografia(caja, caja->maximo(), MensajeTemporal);
            // F7 is consumed here so the box itself never receives it.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
