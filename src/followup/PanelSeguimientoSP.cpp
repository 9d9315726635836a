/*
 * Shows and collects the private office's follow-up of a matter: it either concludes the matter
 * with a reference, summary and response type, or re-routes it to an official with an instruction,
 * priority and optional due date. The constructor builds the frames in a fixed order, then
 * `limpia` hides everything, and `muestra` lays out one matter's state from
 * `casoSP`/`presentacionSP`. Only a `Turnado` case is editable. The two option buttons switch the
 * layout through `disposicionConcluir`/`disposicionReturnar`. `tecleado` reads the clerk's input
 * back, and `reaplica`/`textos` compare two such readings to restore or list what the clerk
 * changed.
 */
#include "followup/PanelSeguimientoSP.h"

#include "controls/BotonImagen.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/ControlesConNombre.h"
#include "controls/DatosFuncionario.h"
#include "controls/TextoFechas.h"
#include "followup/AlmacenaSeguimiento.h"
#include "followup/CajaMultilinea.h"
#include "followup/OpcionesDeSeguimiento.h"
#include "followup/ReglasSeguimiento.h"
#include "followup/ZoomDetalle.h"
#include "platform/desktop/Reloj.h"
#include "registration/Turnado.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>

namespace {

// Sets the object name from a Latin-1 name and returns the same pointer, so a widget can be
// created, named and stored in one expression.
template <typename T>
T* nombrado(T* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// Days added to today for the due date proposed on re-routing: a re-route chosen on day 10 of a
// month proposes day 13.
constexpr int kDiasParaVencimiento = 3;

}  // namespace

// Construction order matters. `disponMarcos` needs every frame built, `creaZoom` then places the
// finished frame in the tab's layout, `conecta` needs all widgets, and `limpia` leaves the panel
// in the state of a new screen.
PanelSeguimientoSP::PanelSeguimientoSP(bool conAcciones, QWidget* padre) : QWidget(padre)
{
    FraSeguimientoSP = nombrado(new QGroupBox(QStringLiteral("Datos del Seguimiento:"), this), "FraSeguimientoSP");
    creaConcluirReturnar();
    creaInstruccion();
    QWidget* fecha = creaVencimiento();
    if (conAcciones)
        creaAcciones();
    disponMarcos(fecha);
    creaZoom();
    conecta();
    limpia();
}

// Conclude or re-route, and what a conclusion carries.
void PanelSeguimientoSP::creaConcluirReturnar()
{
    // A single multi-line box serves both modes: it is the response summary when concluding and
    // the instruction when re-routing. Only its frame title changes.
    FraConcluirReturnar =
        nombrado(new QGroupBox(QStringLiteral("Acción de seguimiento para el asunto:"), FraSeguimientoSP),
                 "FraConcluirReturnar");
    OptConcluirSP = nombrado(new QRadioButton(QStringLiteral("Concluir asunto"), FraConcluirReturnar), "OptConcluirSP");
    OptReturnar = nombrado(new QRadioButton(QStringLiteral("Returnar asunto"), FraConcluirReturnar), "OptReturnar");
    LblFechaActEdoAsuntoSec = nombrado(new QLabel(FraConcluirReturnar), "LblFechaActEdoAsuntoSec");
    LblFechaActEdoAsuntoSec->setFrameShape(QFrame::Panel);
    LblFechaActEdoAsuntoSec->setFrameShadow(QFrame::Sunken);
    LblReferDoctoSecretaria = nombrado(
        new QLabel(QStringLiteral("Referencia del oficio de la SP:"), FraConcluirReturnar), "LblReferDoctoSecretaria");
    TxtReferDoctoSecretaria = nombrado(new QLineEdit(FraConcluirReturnar), "TxtReferDoctoSecretaria");
    TxtReferDoctoSecretaria->setMaxLength(seguimiento::LargoReferencia);
    FraInstrucComenSec =
        nombrado(new QGroupBox(QStringLiteral("Resumen de la respuesta:"), FraConcluirReturnar), "FraInstrucComenSec");
    TxtInstrucComenSec =
        new CajaMultilinea("TxtInstrucComenSec", seguimiento::LargoResumenRespuesta, true, FraInstrucComenSec);
    (new QVBoxLayout(FraInstrucComenSec))->addWidget(TxtInstrucComenSec);
    FraTipoRespuestaSP =
        nombrado(new QGroupBox(QStringLiteral("Tipo de Respuesta:"), FraConcluirReturnar), "FraTipoRespuestaSP");
    OptFavorableSP = nombrado(new QRadioButton(QStringLiteral("Favorable"), FraTipoRespuestaSP), "OptFavorableSP");
    OptNoFavorableSP =
        nombrado(new QRadioButton(QStringLiteral("No Favorable"), FraTipoRespuestaSP), "OptNoFavorableSP");
    auto* gTipo = new QHBoxLayout(FraTipoRespuestaSP);
    gTipo->addWidget(OptFavorableSP);
    gTipo->addWidget(OptNoFavorableSP);
    auto* gAccion = new QGridLayout(FraConcluirReturnar);
    gAccion->addWidget(OptConcluirSP, 0, 0);
    gAccion->addWidget(OptReturnar, 0, 1);
    gAccion->addWidget(new QLabel(QStringLiteral("Fecha de Actualización:"), FraConcluirReturnar), 1, 0);
    gAccion->addWidget(LblFechaActEdoAsuntoSec, 1, 1);
    gAccion->addWidget(LblReferDoctoSecretaria, 2, 0);
    gAccion->addWidget(TxtReferDoctoSecretaria, 2, 1);
    gAccion->addWidget(FraInstrucComenSec, 3, 0, 1, 2);
    gAccion->addWidget(FraTipoRespuestaSP, 4, 0, 1, 2);
}

// Whom a re-routed matter goes to, with which instruction and priority.
void PanelSeguimientoSP::creaInstruccion()
{
    DatosFuncionario = nombrado(new ::DatosFuncionario(FraSeguimientoSP), "DatosFuncionario");
    FraInstrucPriorCopia = nombrado(
        new QGroupBox(QStringLiteral("Instrucción y prioridad del asunto"), FraSeguimientoSP), "FraInstrucPriorCopia");
    CmbInstruccionAsunto = nombrado(new CmbClaveDescrip(FraInstrucPriorCopia), "CmbInstruccionAsunto");
    CmbPrioridadAsunto = nombrado(new CmbClaveDescrip(FraInstrucPriorCopia), "CmbPrioridadAsunto");
    auto* gInst = new QGridLayout(FraInstrucPriorCopia);
    gInst->addWidget(new QLabel(QStringLiteral("Instrucción:"), FraInstrucPriorCopia), 0, 0);
    gInst->addWidget(CmbInstruccionAsunto, 0, 1);
    gInst->addWidget(new QLabel(QStringLiteral("Prioridad del Asunto:"), FraInstrucPriorCopia), 1, 0);
    gInst->addWidget(CmbPrioridadAsunto, 1, 1);
}

// The expiry date under its "click to set" cover, and the re-routing date.
QWidget* PanelSeguimientoSP::creaVencimiento()
{
    LblFechaVencimiento =
        nombrado(new QLabel(QStringLiteral("Fecha de vencimiento:"), FraSeguimientoSP), "LblFechaVencimiento");
    auto* fecha = new QWidget(FraSeguimientoSP);
    // `StackAll` shows both children at once, so the read-only cover lies on top of the date
    // editor. Whichever one `establecerFecha` raises is the one the clerk sees and clicks.
    auto* pila = new QStackedLayout(fecha);
    pila->setStackingMode(QStackedLayout::StackAll);
    DTPFechaVencimiento = controlesConNombre::fecha("DTPFechaVencimiento", fecha);
    TxtEstablecerFechaVen =
        nombrado(new QLineEdit(QStringLiteral("Clic = Establecer Fecha"), fecha), "TxtEstablecerFechaVen");
    TxtEstablecerFechaVen->setReadOnly(true);
    TxtEstablecerFechaVen->setFrame(false);
    TxtEstablecerFechaVen->setAlignment(Qt::AlignCenter);
    TxtEstablecerFechaVen->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    // Clicks on the cover reach `eventFilter`, which is how the clerk turns the due date on.
    TxtEstablecerFechaVen->installEventFilter(this);
    pila->addWidget(DTPFechaVencimiento);
    pila->addWidget(TxtEstablecerFechaVen);
    CmdDeshacer = nombrado(new QPushButton(FraSeguimientoSP), "CmdDeshacer");
    CmdDeshacer->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    CmdDeshacer->setToolTip(QStringLiteral("Clic para NO tomar en cuenta fecha de vencimiento"));
    CmdDeshacer->hide();

    LblReturno =
        nombrado(new QLabel(QStringLiteral("Fecha en que se returna el asuto:"), FraSeguimientoSP), "LblReturno");
    LblFechaReturno = nombrado(new QLabel(FraSeguimientoSP), "LblFechaReturno");
    return fecha;
}

// `CmdAceptar` and `CmdReactivarAsunto` are made only here. The null checks elsewhere cover a
// panel built without actions.
void PanelSeguimientoSP::creaAcciones()
{
    CmdAceptar = new BotonImagen(
        {"CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("Aceptar"), QStyle::SP_DialogOkButton},
        FraSeguimientoSP);
    CmdReactivarAsunto =
        nombrado(new QPushButton(QStringLiteral("Reactivar Asunto"), FraSeguimientoSP), "CmdReactivarAsunto_1");
}

void PanelSeguimientoSP::disponMarcos(QWidget* fecha)
{
    auto* gSP = new QGridLayout(FraSeguimientoSP);
    gSP->addWidget(FraConcluirReturnar, 0, 0, 5, 1);
    gSP->addWidget(DatosFuncionario, 0, 1, 1, 3);
    gSP->addWidget(FraInstrucPriorCopia, 1, 1, 1, 3);
    gSP->addWidget(LblFechaVencimiento, 2, 1);
    gSP->addWidget(fecha, 2, 2);
    gSP->addWidget(CmdDeshacer, 2, 3);
    gSP->addWidget(LblReturno, 3, 1);
    gSP->addWidget(LblFechaReturno, 3, 2);
    // Both buttons are placed together because both come from `creaAcciones`.
    if (CmdAceptar) {
        gSP->addWidget(CmdAceptar, 4, 3);
        gSP->addWidget(CmdReactivarAsunto, 4, 1);
    }
}

// On the tab itself, outside the frame, so it works on a read-only display.
void PanelSeguimientoSP::creaZoom()
{
    LblZoomRespuestaSP = new EtiquetaZoom("LblZoomRespuestaSP",
                                          QStringLiteral("Clic para consultar todo el detalle de la respuesta"), this);
    auto* l = new QHBoxLayout(this);
    l->addWidget(FraSeguimientoSP, 1);
    l->addWidget(LblZoomRespuestaSP);
    // The zoom frame is not in any layout and, being created after the frame, stacks above it.
    // `resizeEvent` keeps it over the frame.
    FraZoomDetalleSP = new MarcoZoom("FraZoomDetalleSP", "TxtZoomDetalleSP", "TamanioLetraSP", this);
}

void PanelSeguimientoSP::conecta()
{
    // The undo button sets the due date aside again, so `destino` reports no date.
    connect(CmdDeshacer, &QPushButton::clicked, this, [this] { establecerFecha(false); });
    connect(LblZoomRespuestaSP, &EtiquetaZoom::Click, this, [this] {
        FraZoomDetalleSP->muestra(QStringLiteral("Detalle de la respuesta:"), TxtInstrucComenSec->Text());
    });
    // Only the newly checked option acts, because `toggled` also fires for the option being
    // cleared.
    connect(OptConcluirSP, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            disposicionConcluir();
    });
    connect(OptReturnar, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            disposicionReturnar();
    });
}

void PanelSeguimientoSP::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // Insets the overlay 8 px at the sides and bottom and 40 px at the top. A frame at (0,0) sized
    // 600×300 gives an overlay at (8,40) sized 584×252.
    FraZoomDetalleSP->setGeometry(FraSeguimientoSP->geometry().adjusted(8, 40, -8, -8));
}

bool PanelSeguimientoSP::eventFilter(QObject* objeto, QEvent* evento)
{
    // Acts on button release over the cover, and only while the panel is enabled. The event is
    // still passed on to the base filter, not consumed.
    if (objeto == TxtEstablecerFechaVen && evento->type() == QEvent::MouseButtonRelease && isEnabled())
        establecerFecha(true);
    return QWidget::eventFilter(objeto, evento);
}

// Records whether the due date counts. It then shows either the cover (not set) or the undo button
// (set) and raises the matching stack child, so the visible widget is also the one receiving
// clicks.
void PanelSeguimientoSP::establecerFecha(bool establecida)
{
    fechaVenEstablecida_ = establecida;
    TxtEstablecerFechaVen->setVisible(!establecida);
    CmdDeshacer->setVisible(establecida);
    if (establecida)
        DTPFechaVencimiento->raise();
    else
        TxtEstablecerFechaVen->raise();
}

// Clearing disables the action frame and makes the reference and summary read-only. `reaplica`
// tests those same states to decide that nothing can be put back.
void PanelSeguimientoSP::limpia()
{
    if (CmdReactivarAsunto)
        CmdReactivarAsunto->hide();
    FraSeguimientoSP->setEnabled(true);
    FraConcluirReturnar->setEnabled(false);
    FraConcluirReturnar->setTitle(QStringLiteral("Acción de seguimiento para el asunto:"));
    OptConcluirSP->setText(QStringLiteral("Concluir asunto"));
    OptReturnar->setText(QStringLiteral("Returnar asunto"));
    seguimiento::marcaOpciones(OptConcluirSP, false, OptReturnar, false);
    fijaFechaActEdoAsuntoSec({});
    TxtReferDoctoSecretaria->clear();
    TxtReferDoctoSecretaria->setReadOnly(true);
    TxtInstrucComenSec->setText({});
    TxtInstrucComenSec->setReadOnly(true);
    seguimiento::marcaTipoDeRespuesta(OptFavorableSP, OptNoFavorableSP, {});
    FraTipoRespuestaSP->hide();
    DatosFuncionario->LimpiaControles();
    DatosFuncionario->hide();
    FraInstrucPriorCopia->hide();
    CmbInstruccionAsunto->Clear();
    CmbPrioridadAsunto->Clear();
    LblFechaVencimiento->hide();
    DTPFechaVencimiento->hide();
    TxtEstablecerFechaVen->hide();
    CmdDeshacer->hide();
    // Clearing hides the cover, so a new matter starts with no due date counted.
    fechaVenEstablecida_ = false;
    LblReturno->hide();
    LblFechaReturno->hide();
    if (CmdAceptar)
        CmdAceptar->hide();
}

// The combos are emptied before filling, so repeated displays do not pile up entries.
void PanelSeguimientoSP::llenaListas()
{
    CmbInstruccionAsunto->Clear();
    CmbInstruccionAsunto->LLenaCmbClaveDescrip(QStringLiteral(
        "Select CveInstruccionAsunto, Descripcion From InstruccionAsunto Order By CveInstruccionAsunto"));
    CmbPrioridadAsunto->Clear();
    CmbPrioridadAsunto->LLenaCmbClaveDescrip(
        QStringLiteral("Select CvePrioridadAsunto, Descripcion From PrioridadAsunto Order By CvePrioridadAsunto"));
}

void PanelSeguimientoSP::muestra(const FilaSeguimiento& f, const QString& estatusSegui, const QDateTime& ahora)
{
    using namespace seguimiento;
    // Each display starts from the cleared state and refills both lists before the case is
    // applied.
    limpia();
    FraInstrucComenSec->setEnabled(true);
    FraInstrucPriorCopia->setEnabled(true);
    llenaListas();
    const CasoSP caso = casoSP(estatusSegui);
    const PresentacionSP p = presentacionSP(caso, estatusSegui);
    if (CmdReactivarAsunto)
        CmdReactivarAsunto->setVisible(p.reactivar);
    FraConcluirReturnar->setTitle(p.tituloAccion);
    OptConcluirSP->setText(p.opcionConcluir);
    OptReturnar->setText(p.opcionReturnar);
    // Only a routed matter is actionable. It is stamped with the workstation clock, opened for
    // typing and starts in conclude mode.
    if (caso == CasoSP::Turnado) {
        FraConcluirReturnar->setEnabled(true);
        fijaFechaActEdoAsuntoSec(ahora);
        // Overrides the label with the short date format. The stored value set on the line before
        // stays the same.
        LblFechaActEdoAsuntoSec->setText(textoFechas::corta(ahora));
        TxtReferDoctoSecretaria->setReadOnly(false);
        TxtInstrucComenSec->setReadOnly(false);
        OptConcluirSP->setChecked(true);
        disposicionConcluir();
        if (CmdAceptar)
            CmdAceptar->show();
        return;
    }
    // Concluded, or a state the private office does not act on: read-only.
    fijaFechaActEdoAsuntoSec(f.FechaActEdoAsunto);
    TxtReferDoctoSecretaria->setText(f.ReferDoctoSecretaria);
    TxtInstrucComenSec->setText(f.ResumenRespuesta);
    seguimiento::marcaTipoDeRespuesta(OptFavorableSP, OptNoFavorableSP, f.TipoDeRespuesta);
    OptConcluirSP->setChecked(true);
    disposicionConcluir();
}

PanelSeguimientoSP::Tecleado PanelSeguimientoSP::tecleado() const
{
    // `texto` is the shared box, so it holds the summary or the instruction depending on
    // `returnar`.
    return {OptReturnar->isChecked(), TxtReferDoctoSecretaria->text(), TxtInstrucComenSec->Text(),
            seguimiento::tipoMarcado(OptFavorableSP, OptNoFavorableSP), destino()};
}

DestinoDelTurno PanelSeguimientoSP::destino() const
{
    // An invalid `QDate` stands for no due date whenever the clerk has not uncovered the date
    // editor, even though the editor still holds the proposed date.
    return DestinoHacia(*DatosFuncionario, fechaVenEstablecida_ ? DTPFechaVencimiento->date() : QDate(),
                        CmbInstruccionAsunto->ClaveDelTexto(), CmbPrioridadAsunto->ClaveDelTexto());
}

QList<tecleadoRehusado::TextoNoDevuelto> PanelSeguimientoSP::textos(const Tecleado& antes, const Tecleado& suyo) const
{
    using tecleadoRehusado::anota;
    QList<tecleadoRehusado::TextoNoDevuelto> t;
    // Equal readings mean the clerk changed nothing, so there is nothing to copy.
    if (suyo == antes)
        return t;
    anota(t, QStringLiteral("Acción de seguimiento para el asunto"),
          (suyo.returnar ? OptReturnar : OptConcluirSP)->text());
    // Lists only the fields of the chosen mode, captioned as the tab shows them. The official is
    // given by the name found for its key, and the shared text is captioned "Instrucción" or
    // "Resumen de la respuesta" to match the mode.
    if (suyo.returnar) {
        anota(t, DatosFuncionario->title(), DatosFuncionario->lista()->TextoDeLaClave(suyo.destino.CveFuncionario));
        anota(t, QStringLiteral("Instrucción"), suyo.texto);
    } else {
        anota(t, LblReferDoctoSecretaria->text(), suyo.referencia);
        anota(t, QStringLiteral("Resumen de la respuesta"), suyo.texto);
        anota(t, FraTipoRespuestaSP->title(), seguimiento::textoDelTipo(suyo.tipo));
    }
    return t;
}

tecleadoRehusado::Reaplicado PanelSeguimientoSP::reaplica(const Tecleado& antes, const Tecleado& suyo)
{
    using tecleadoRehusado::anota;
    using tecleadoRehusado::vuelve;
    tecleadoRehusado::Reaplicado r;
    if (suyo == antes)
        return r;
    // When the display is read-only (action frame disabled or summary locked), nothing is restored
    // and every changed text is handed back instead.
    if (!FraConcluirReturnar->isEnabled() || TxtInstrucComenSec->isReadOnly()) {
        r.noDevueltos = textos(antes, suyo);
        return r;
    }
    // The option first: the re-routing's layout proposes its own due date.
    const Tecleado mostrado = tecleado();
    // The option is restored first, and the widgets are read again into `ahora` afterwards.
    // Switching to re-routing resets the due date and cover, so the later fields must be compared
    // against the layout as it now stands, not the earlier `mostrado` reading.
    const bool returnar = vuelve(antes.returnar, suyo.returnar, mostrado.returnar);
    (returnar ? OptReturnar : OptConcluirSP)->setChecked(true);
    const Tecleado ahora = tecleado();
    TxtReferDoctoSecretaria->setText(vuelve(antes.referencia, suyo.referencia, ahora.referencia));
    TxtInstrucComenSec->setText(vuelve(antes.texto, suyo.texto, ahora.texto));
    seguimiento::marcaTipoDeRespuesta(OptFavorableSP, OptNoFavorableSP, vuelve(antes.tipo, suyo.tipo, ahora.tipo));
    const DestinoDelTurno& a = antes.destino;
    const DestinoDelTurno& d = suyo.destino;
    const DestinoDelTurno& h = ahora.destino;
    const QString funcionario = vuelve(a.CveFuncionario, d.CveFuncionario, h.CveFuncionario);
    // An empty key clears the official's controls rather than looking up an empty key.
    if (funcionario.isEmpty())
        DatosFuncionario->LimpiaControles();
    else
        DatosFuncionario->lista()->EligeClave(funcionario);
    CmbInstruccionAsunto->EligeClave(vuelve(a.CveInstruccionAsunto, d.CveInstruccionAsunto, h.CveInstruccionAsunto));
    CmbPrioridadAsunto->EligeClave(vuelve(a.CvePrioridadAsunto, d.CvePrioridadAsunto, h.CvePrioridadAsunto));
    // The due date belongs only to re-routing. An invalid result leaves the cover on, and a valid
    // one uncovers the editor and sets it.
    if (returnar) {
        const QDate vence = vuelve(a.FechaVencimiento, d.FechaVencimiento, h.FechaVencimiento);
        establecerFecha(vence.isValid());
        if (vence.isValid())
            DTPFechaVencimiento->setDate(vence);
    }
    // Marks that the clerk's input went back into the tab rather than being handed back as text.
    r.devuelto = true;
    return r;
}

// Conclude mode shows the reference, summary and response type, and hides every re-routing
// control, including the due-date cover and undo button.
void PanelSeguimientoSP::disposicionConcluir()
{
    FraInstrucComenSec->setTitle(QStringLiteral("Resumen de la respuesta"));
    FraInstrucComenSec->show();
    FraTipoRespuestaSP->show();
    LblReferDoctoSecretaria->show();
    TxtReferDoctoSecretaria->show();
    DatosFuncionario->hide();
    FraInstrucPriorCopia->hide();
    LblReturno->hide();
    LblFechaReturno->hide();
    LblFechaVencimiento->hide();
    DTPFechaVencimiento->hide();
    TxtEstablecerFechaVen->hide();
    CmdDeshacer->hide();
}

void PanelSeguimientoSP::disposicionReturnar()
{
    FraInstrucComenSec->setTitle(QStringLiteral("Instrucción"));
    DatosFuncionario->show();
    FraInstrucPriorCopia->show();
    LblReturno->show();
    LblFechaReturno->show();
    LblFechaVencimiento->show();
    DTPFechaVencimiento->show();
    DTPFechaVencimiento->setEnabled(true);
    // Each switch into re-routing proposes a fresh date from the clock. Any due date the clerk set
    // earlier is replaced and covered again by the next line.
    DTPFechaVencimiento->setDate(reloj::hoy().addDays(kDiasParaVencimiento));
    FraTipoRespuestaSP->hide();
    LblReferDoctoSecretaria->hide();
    TxtReferDoctoSecretaria->hide();
    TxtEstablecerFechaVen->show();
    // The cover is raised, so the proposed date does not count until the clerk clicks it.
    establecerFecha(false);
}

void PanelSeguimientoSP::fijaFechaActEdoAsuntoSec(const QDateTime& fecha)
{
    // The value is kept beside the label text so the exact moment is not lost to the display
    // format.
    fechaActEdo_ = fecha;
    LblFechaActEdoAsuntoSec->setText(textoFechas::general(fecha));
}

void PanelSeguimientoSP::fijaFechaReturno(const QDateTime& fecha)
{
    // Same pairing for the re-routing date, shown in the short format.
    fechaReturno_ = fecha;
    LblFechaReturno->setText(textoFechas::corta(fecha));
}
