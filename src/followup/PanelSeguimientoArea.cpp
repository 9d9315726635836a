/*
 * Builds and drives the area's follow-up tab: three stacked frames inside a data frame (decision
 * on the turn, response, evaluation), with zoom labels and a reactivation button beside it. The
 * action buttons exist only when the panel is built with conAcciones. muestra resets everything
 * with limpia, then applies the presentation that casoArea and presentacionArea choose for the
 * status. tecleado takes a snapshot of what the user typed, and reaplica puts a rejected snapshot
 * back where the frames are editable, listing what could not be restored. The dates shown are kept
 * in members alongside their labels.
 */
#include "followup/PanelSeguimientoArea.h"

#include "controls/BotonImagen.h"
#include "controls/TextoFechas.h"
#include "followup/AlmacenaSeguimiento.h"
#include "followup/CajaMultilinea.h"
#include "followup/OpcionesDeSeguimiento.h"
#include "followup/ZoomDetalle.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Names the widget and hands back the same pointer, so a widget can be created, named and stored
// in one expression.
template <typename T>
T* nombrado(T* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// A sunken panel label at least 140 px wide, with fixed height, used for every date on the tab.
QLabel* etiquetaFecha(const char* nombre, QWidget* padre)
{
    auto* l = nombrado(new QLabel(padre), nombre);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(140);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

// Options, dates or reference on the left and the long text beside them, the action
// (added by the caller) in column 2: the three frames stacked must fit within 800 px.
QGridLayout* enDosColumnas(QGroupBox* marco, std::initializer_list<QWidget*> izquierda, QWidget* titulo, QWidget* texto)
{
    // Left widgets go one per row from row 0. The title sits at row 0, column 1, and the text
    // spans rows 1 to 4 of column 1, which takes the spare width. Row 4 takes the spare height.
    auto* g = new QGridLayout(marco);
    int fila = 0;
    for (QWidget* w : izquierda)
        g->addWidget(w, fila++, 0);
    g->addWidget(titulo, 0, 1);
    g->addWidget(texto, 1, 1, 4, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(4, 1);
    return g;
}

}  // namespace

// The order matters: disponMarcos lays out the three frames, so they must exist first. limpia
// touches CmdReactivarAsunto, which only creaZooms creates, so it runs last and gives the first
// display.
PanelSeguimientoArea::PanelSeguimientoArea(bool conAcciones, QWidget* padre) : QWidget(padre)
{
    FraDatosSeguimiento = nombrado(new QGroupBox(QStringLiteral("Datos del Seguimiento"), this), "FraDatosSeguimiento");

    CmdAntecedentes = nombrado(new QPushButton(QStringLiteral("Antecedentes"), FraDatosSeguimiento), "CmdAntecedentes");
    LblFechaDeAcuerdo = etiquetaFecha("LblFechaDeAcuerdo", FraDatosSeguimiento);
    creaAceptaRechaza(conAcciones);
    creaRespuesta(conAcciones);
    creaEstadoAsunto(conAcciones);
    disponMarcos();
    creaZooms();
    limpia();
}

// Decision on the turn.
void PanelSeguimientoArea::creaAceptaRechaza(bool conAcciones)
{
    FraAceptaRechaza =
        nombrado(new QGroupBox(QStringLiteral("Aceptación del turno:"), FraDatosSeguimiento), "FraAceptaRechaza");
    OptAsuntoAceptado =
        nombrado(new QRadioButton(QStringLiteral("Aceptar asunto"), FraAceptaRechaza), "OptAsuntoAceptado");
    OptAsuntoRechazado =
        nombrado(new QRadioButton(QStringLiteral("Rechazar asunto"), FraAceptaRechaza), "OptAsuntoRechazado");
    LblFechaAceptaRechazaTurno = etiquetaFecha("LblFechaAceptaRechazaTurno", FraAceptaRechaza);
    TxtComenAceptaRechazaTurno =
        new CajaMultilinea("TxtComenAceptaRechazaTurno", seguimiento::LargoComenAceptaRechaza, true, FraAceptaRechaza);
    auto* gAcepta =
        enDosColumnas(FraAceptaRechaza,
                      {OptAsuntoAceptado, OptAsuntoRechazado,
                       new QLabel(QStringLiteral("Fecha en que se acepta o rechaza el turno:"), FraAceptaRechaza),
                       LblFechaAceptaRechazaTurno},
                      new QLabel(QStringLiteral("Comentario:"), FraAceptaRechaza), TxtComenAceptaRechazaTurno);
    // Without conAcciones the notify and conclude buttons are not created, and every later use
    // checks the pointer first.
    if (conAcciones) {
        CmdNotificarAceptacionORechazo =
            new BotonImagen({"CmdNotificarAceptacionORechazo", QStringLiteral("Notificar"),
                             QStringLiteral("Notificar Aceptación o Rechazo"), QStyle::SP_DialogApplyButton},
                            FraAceptaRechaza);
        CmdDarRespuesta =
            nombrado(new QPushButton(QStringLiteral("&Dar Respuesta"), FraAceptaRechaza), "CmdDarRespuesta");
        // Created hidden and disabled and never added to a layout.
        CmdDarRespuesta->hide();
        CmdDarRespuesta->setEnabled(false);
        // Column 2, rows 1 to 3, aligned to the top.
        gAcepta->addWidget(CmdNotificarAceptacionORechazo, 1, 2, 3, 1, Qt::AlignTop);
    }
}

// The area's response.
void PanelSeguimientoArea::creaRespuesta(bool conAcciones)
{
    FraRespuesta =
        nombrado(new QGroupBox(QStringLiteral("Información de la respuesta:"), FraDatosSeguimiento), "FraRespuesta");
    TxtReferenciaDoctoRespuesta = nombrado(new QLineEdit(FraRespuesta), "TxtReferenciaDoctoRespuesta");
    // The line edit refuses input beyond seguimiento::LargoReferencia characters.
    TxtReferenciaDoctoRespuesta->setMaxLength(seguimiento::LargoReferencia);
    LblFechaRespuesta = etiquetaFecha("LblFechaRespuesta", FraRespuesta);
    TxtResumenRespuesta =
        new CajaMultilinea("TxtResumenRespuesta", seguimiento::LargoResumenRespuesta, true, FraRespuesta);
    auto* gResp = enDosColumnas(
        FraRespuesta,
        {new QLabel(QStringLiteral("Referencia oficio de solución:"), FraRespuesta), TxtReferenciaDoctoRespuesta,
         new QLabel(QStringLiteral("Fecha de Respuesta:"), FraRespuesta), LblFechaRespuesta},
        new QLabel(QStringLiteral("Resumen de la Respuesta:"), FraRespuesta), TxtResumenRespuesta);
    if (conAcciones) {
        CmdNotificarRespuesta = new BotonImagen({"CmdNotificarRespuesta", QStringLiteral("Notificar"),
                                                 QStringLiteral("Notificar Respuesta"), QStyle::SP_DialogApplyButton},
                                                FraRespuesta);
        gResp->addWidget(CmdNotificarRespuesta, 1, 2, 3, 1, Qt::AlignTop);
    }
}

// The receiving unit's evaluation.
void PanelSeguimientoArea::creaEstadoAsunto(bool conAcciones)
{
    FraEstadoAsunto =
        nombrado(new QGroupBox(QStringLiteral("Estado del Asunto:"), FraDatosSeguimiento), "FraEstadoAsunto");
    ChkConcluir = nombrado(new QCheckBox(QStringLiteral("&Concluir asunto"), FraEstadoAsunto), "ChkConcluir");
    FraTipoRespuesta =
        nombrado(new QGroupBox(QStringLiteral("Tipo de Respuesta:"), FraEstadoAsunto), "FraTipoRespuesta");
    OptFavorable = nombrado(new QRadioButton(QStringLiteral("Favorable"), FraTipoRespuesta), "OptFavorable");
    OptNoFavorable = nombrado(new QRadioButton(QStringLiteral("No Favorable"), FraTipoRespuesta), "OptNoFavorable");
    auto* gTipo = new QHBoxLayout(FraTipoRespuesta);
    gTipo->addWidget(OptFavorable);
    gTipo->addWidget(OptNoFavorable);
    LblFechaActEdoAsunto = etiquetaFecha("LblFechaActEdoAsunto", FraEstadoAsunto);
    LblComentario = nombrado(new QLabel(QStringLiteral("Comentario conclusión"), FraEstadoAsunto), "LblComentario");
    // The consultation screen sets no limit; what the send-back takes is held to its parameter.
    TxtComenActEdoAsunto =
        new CajaMultilinea("TxtComenActEdoAsunto", seguimiento::LargoComenActEdo, true, FraEstadoAsunto);
    CmdTramite =
        nombrado(new QPushButton(QStringLiteral("&Se requiere corregir o complementar el resumen de la respuesta"),
                                 FraEstadoAsunto),
                 "CmdTramite");
    CmdTramite->setMinimumHeight(60);
    auto* gEval =
        enDosColumnas(FraEstadoAsunto,
                      {ChkConcluir, FraTipoRespuesta,
                       new QLabel(QStringLiteral("Fecha de Actualización:"), FraEstadoAsunto), LblFechaActEdoAsunto},
                      LblComentario, TxtComenActEdoAsunto);
    // CmdTramite fills column 1, rows 0 to 4, which are the same cells as the comment caption and
    // box. modoConcluir keeps only one of them visible.
    gEval->addWidget(CmdTramite, 0, 1, 5, 1);
    if (conAcciones) {
        CmdConcluir = new BotonImagen(
            {"CmdConcluir", QStringLiteral("&Concluir"), QStringLiteral("Concluir Asunto"), QStyle::SP_DialogYesButton},
            FraEstadoAsunto);
        gEval->addWidget(CmdConcluir, 1, 2, 3, 1, Qt::AlignTop);
    }
    // Toggling the checkbox switches between concluding and asking for correction.
    connect(ChkConcluir, &QCheckBox::toggled, this, &PanelSeguimientoArea::modoConcluir);
}

void PanelSeguimientoArea::disponMarcos()
{
    // Row 0 holds the history button and the agreement date, and rows 1 to 3 hold the three frames
    // across all three columns.
    auto* gMarcos = new QGridLayout(FraDatosSeguimiento);
    gMarcos->addWidget(CmdAntecedentes, 0, 0);
    gMarcos->addWidget(new QLabel(QStringLiteral("Fecha del Acuerdo:"), FraDatosSeguimiento), 0, 1);
    gMarcos->addWidget(LblFechaDeAcuerdo, 0, 2);
    gMarcos->addWidget(FraAceptaRechaza, 1, 0, 1, 3);
    gMarcos->addWidget(FraRespuesta, 2, 0, 1, 3);
    gMarcos->addWidget(FraEstadoAsunto, 3, 0, 1, 3);
    // The frames keep their own height when the others are hidden.
    gMarcos->setRowStretch(4, 1);
}

// On the tab itself, outside the frames, so they work on a read-only display.
void PanelSeguimientoArea::creaZooms()
{
    // The object name "CmdReactivarAsunto_0" is used as it stands.
    CmdReactivarAsunto = nombrado(new QPushButton(QStringLiteral("Reactivar Asunto"), this), "CmdReactivarAsunto_0");
    LblZoomAceptaRechaza = new EtiquetaZoom(
        "LblZoomAceptaRechaza", QStringLiteral("Clic para consultar todo el detalle de la aceptación o rechazo"), this);
    LblZoomRespuesta = new EtiquetaZoom("LblZoomRespuesta",
                                        QStringLiteral("Clic para consultar todo el detalle de la respuesta"), this);
    LblZoomConclusion = new EtiquetaZoom("LblZoomConclusion",
                                         QStringLiteral("Clic para consultar todo el detalle de la conclusión"), this);
    // Stretches between the items spread the zoom labels down the column, with the reactivation
    // button at the bottom.
    auto* zooms = new QVBoxLayout;
    zooms->addStretch();
    zooms->addWidget(LblZoomAceptaRechaza);
    zooms->addStretch();
    zooms->addWidget(LblZoomRespuesta);
    zooms->addStretch();
    zooms->addWidget(LblZoomConclusion);
    zooms->addStretch();
    zooms->addWidget(CmdReactivarAsunto);
    auto* l = new QHBoxLayout(this);
    l->addWidget(FraDatosSeguimiento, 1);
    l->addLayout(zooms);

    // The zoom frame is a child of the panel outside any layout, so it floats over the frames.
    // colocaZoom gives its geometry on every click and resize.
    FraZoomDetalle = new MarcoZoom("FraZoomDetalle", "TxtZoomDetalle", "TamanioLetra", this);
    // Each label repositions the zoom, then shows the full text of its own box.
    connect(LblZoomAceptaRechaza, &EtiquetaZoom::Click, this, [this] {
        colocaZoom();
        FraZoomDetalle->muestra(QStringLiteral("Detalle de la aceptación o rechazo:"),
                                TxtComenAceptaRechazaTurno->Text());
    });
    connect(LblZoomRespuesta, &EtiquetaZoom::Click, this, [this] {
        colocaZoom();
        FraZoomDetalle->muestra(QStringLiteral("Detalle de la respuesta:"), TxtResumenRespuesta->Text());
    });
    connect(LblZoomConclusion, &EtiquetaZoom::Click, this, [this] {
        colocaZoom();
        FraZoomDetalle->muestra(QStringLiteral("Detalle de la conclusión:"), TxtComenActEdoAsunto->Text());
    });
}

void PanelSeguimientoArea::resizeEvent(QResizeEvent* evento)
{
    // The base class handles the event first, so geometries are current when the zoom is placed.
    QWidget::resizeEvent(evento);
    colocaZoom();
}

// Over the three frames, below the history button's row.
void PanelSeguimientoArea::colocaZoom()
{
    // The data frame's rectangle, inset 8 px left, right and bottom. Its top is moved down to the
    // decision frame, so if the data frame sits at y 10 and the decision frame at y 40 inside it,
    // the zoom starts at 50.
    QRect r = FraDatosSeguimiento->geometry().adjusted(8, 0, -8, -8);
    r.setTop(FraDatosSeguimiento->y() + FraAceptaRechaza->y());
    FraZoomDetalle->setGeometry(r);
}

void PanelSeguimientoArea::limpia()
{
    // The baseline for every display: the response and evaluation frames are hidden, everything is
    // disabled and blanked, and "Aceptar asunto" is selected.
    CmdReactivarAsunto->hide();
    CmdAntecedentes->setEnabled(false);
    LblFechaDeAcuerdo->clear();

    FraAceptaRechaza->setEnabled(false);
    OptAsuntoAceptado->setChecked(true);
    fijaFechaAceptaRechaza({});
    TxtComenAceptaRechazaTurno->setText({});
    if (CmdNotificarAceptacionORechazo)
        CmdNotificarAceptacionORechazo->setEnabled(false);

    FraRespuesta->hide();
    FraRespuesta->setEnabled(false);
    TxtReferenciaDoctoRespuesta->clear();
    fijaFechaRespuesta({});
    TxtResumenRespuesta->setText({});
    if (CmdNotificarRespuesta)
        CmdNotificarRespuesta->setEnabled(false);

    FraEstadoAsunto->hide();
    FraEstadoAsunto->setEnabled(false);
    ChkConcluir->setChecked(false);
    // Called directly because setChecked(false) emits toggled only when the box was checked, and
    // the mode must be set either way.
    modoConcluir(false);
    FraTipoRespuesta->hide();
    seguimiento::marcaTipoDeRespuesta(OptFavorable, OptNoFavorable, {});
    fijaFechaActEdo({});
    TxtComenActEdoAsunto->setText({});
    if (CmdConcluir)
        CmdConcluir->setEnabled(false);
}

void PanelSeguimientoArea::muestra(const FilaSeguimiento& f, const QString& estatusSegui,
                                   const QDateTime& fechaServidor, const QDateTime& ahora)
{
    using namespace seguimiento;
    // Starting from the baseline means that each branch below only needs to set what it shows.
    limpia();
    CmdAntecedentes->setEnabled(tieneAntecedentes(f.Antecedentes));
    const CasoArea caso = casoArea(estatusSegui, f.AsuntoAceptado, f.CveEstatusAsunto);
    const PresentacionArea p = presentacionArea(caso, estatusSegui);

    CmdReactivarAsunto->setVisible(p.reactivar);
    (p.rechazadoSeleccionado ? OptAsuntoRechazado : OptAsuntoAceptado)->setChecked(true);
    FraAceptaRechaza->setEnabled(p.aceptaHabilitado);
    if (CmdNotificarAceptacionORechazo)
        CmdNotificarAceptacionORechazo->setEnabled(p.aceptaHabilitado);
    // An undecided turn is dated now on the workstation. The label is then rewritten in the short
    // format over the general one that fijaFechaAceptaRechaza wrote, and no stored comment is
    // loaded.
    if (caso == CasoArea::Indeciso) {
        fijaFechaAceptaRechaza(ahora);
        LblFechaAceptaRechazaTurno->setText(textoFechas::corta(ahora));
    } else {
        fijaFechaAceptaRechaza(f.FechaAceptaRechazaTurno);
        TxtComenAceptaRechazaTurno->setText(f.ComenAceptaRechazaTurno);
    }

    if (p.respuestaVisible) {
        // ofreceRespuesta enables the frame and its notify button, but the lines after this block
        // replace both with the presentation's flag.
        if (p.respuestaVacia) {
            ofreceRespuesta(fechaServidor);
        } else {
            TxtReferenciaDoctoRespuesta->setText(f.ReferDoctoRespuesta);
            fijaFechaRespuesta(f.FechaRespuesta);
            TxtResumenRespuesta->setText(f.ResumenRespuesta);
            FraRespuesta->show();
        }
        FraRespuesta->setEnabled(p.respuestaHabilitada);
        if (CmdNotificarRespuesta)
            CmdNotificarRespuesta->setEnabled(p.respuestaHabilitada);
    }

    if (p.evaluacionVisible) {
        FraEstadoAsunto->show();
        FraEstadoAsunto->setEnabled(p.evaluacionHabilitada);
        ChkConcluir->setChecked(p.concluirMarcado);
        // Called explicitly for the same reason as in limpia: after limpia the box is unchecked,
        // so setting it false emits nothing.
        modoConcluir(p.concluirMarcado);
        if (caso == CasoArea::EnEvaluacion) {
            // On the server's clock, which dated the response it is compared
            // with: a workstation clock behind the server's must not refuse it.
            fijaFechaActEdo(fechaServidor);
        } else {
            fijaFechaActEdo(f.FechaActEdoAsunto);
            TxtComenActEdoAsunto->setText(f.ComenActEdoAsunto);
            seguimiento::marcaTipoDeRespuesta(OptFavorable, OptNoFavorable, f.TipoDeRespuesta);
        }
        if (CmdConcluir)
            CmdConcluir->setEnabled(p.evaluacionHabilitada);
    }
}

PanelSeguimientoArea::Tecleado PanelSeguimientoArea::tecleado() const
{
    // Three groups, compared group by group in reaplica and textos: decision (rejected, comment),
    // response (reference, summary) and evaluation (conclude, type, comment).
    return {{OptAsuntoRechazado->isChecked(), TxtComenAceptaRechazaTurno->Text()},
            {TxtReferenciaDoctoRespuesta->text(), TxtResumenRespuesta->Text()},
            {ChkConcluir->isChecked(), seguimiento::tipoMarcado(OptFavorable, OptNoFavorable),
             TxtComenActEdoAsunto->Text()}};
}

// antes is the snapshot before the user typed and suyo is what the user had. For each group the
// user changed, the fields are reset through vuelve from the before, user and current values if
// the frame can take input. Otherwise the group's captions and values go to noDevueltos. devuelto
// is set when any group was put back.
tecleadoRehusado::Reaplicado PanelSeguimientoArea::reaplica(const Tecleado& antes, const Tecleado& suyo)
{
    using tecleadoRehusado::anota;
    using tecleadoRehusado::vuelve;
    tecleadoRehusado::Reaplicado r;
    const Tecleado ahora = tecleado();
    if (suyo.decision != antes.decision) {
        // Only the enabled state is checked here, because this code never hides the decision
        // frame.
        if (FraAceptaRechaza->isEnabled()) {
            const bool rechazado = vuelve(antes.decision.rechazado, suyo.decision.rechazado, ahora.decision.rechazado);
            (rechazado ? OptAsuntoRechazado : OptAsuntoAceptado)->setChecked(true);
            TxtComenAceptaRechazaTurno->setText(
                vuelve(antes.decision.comentario, suyo.decision.comentario, ahora.decision.comentario));
            r.devuelto = true;
        } else {
            r.noDevueltos << textosDe(suyo.decision);
        }
    }
    if (suyo.respuesta != antes.respuesta) {
        if (!FraRespuesta->isHidden() && FraRespuesta->isEnabled()) {
            TxtReferenciaDoctoRespuesta->setText(
                vuelve(antes.respuesta.referencia, suyo.respuesta.referencia, ahora.respuesta.referencia));
            TxtResumenRespuesta->setText(
                vuelve(antes.respuesta.resumen, suyo.respuesta.resumen, ahora.respuesta.resumen));
            r.devuelto = true;
        } else {
            r.noDevueltos << textosDe(suyo.respuesta);
        }
    }
    const Tecleado::Evaluacion& e = suyo.evaluacion;
    if (e != antes.evaluacion) {
        if (!FraEstadoAsunto->isHidden() && FraEstadoAsunto->isEnabled()) {
            ChkConcluir->setChecked(vuelve(antes.evaluacion.concluir, e.concluir, ahora.evaluacion.concluir));
            seguimiento::marcaTipoDeRespuesta(OptFavorable, OptNoFavorable,
                                              vuelve(antes.evaluacion.tipo, e.tipo, ahora.evaluacion.tipo));
            TxtComenActEdoAsunto->setText(
                vuelve(antes.evaluacion.comentario, e.comentario, ahora.evaluacion.comentario));
            r.devuelto = true;
        } else {
            r.noDevueltos << textosDe(e);
        }
    }
    return r;
}

// Lists every group the user changed, whether or not its frame could take it back.
QList<tecleadoRehusado::TextoNoDevuelto> PanelSeguimientoArea::textos(const Tecleado& antes, const Tecleado& suyo) const
{
    QList<tecleadoRehusado::TextoNoDevuelto> t;
    if (suyo.decision != antes.decision)
        t << textosDe(suyo.decision);
    if (suyo.respuesta != antes.respuesta)
        t << textosDe(suyo.respuesta);
    if (suyo.evaluacion != antes.evaluacion)
        t << textosDe(suyo.evaluacion);
    return t;
}

QList<tecleadoRehusado::TextoNoDevuelto> PanelSeguimientoArea::textosDe(const Tecleado::Decision& d) const
{
    QList<tecleadoRehusado::TextoNoDevuelto> t;
    // Labelled with the frame's title and the caption of the chosen option, so a rejection reads
    // "Rechazar asunto".
    tecleadoRehusado::anota(t, FraAceptaRechaza->title(),
                            (d.rechazado ? OptAsuntoRechazado : OptAsuntoAceptado)->text());
    tecleadoRehusado::anota(t, QStringLiteral("Comentario"), d.comentario);
    return t;
}

QList<tecleadoRehusado::TextoNoDevuelto> PanelSeguimientoArea::textosDe(const Tecleado::Respuesta& r) const
{
    QList<tecleadoRehusado::TextoNoDevuelto> t;
    tecleadoRehusado::anota(t, QStringLiteral("Referencia oficio de solución"), r.referencia);
    tecleadoRehusado::anota(t, QStringLiteral("Resumen de la Respuesta"), r.resumen);
    return t;
}

QList<tecleadoRehusado::TextoNoDevuelto> PanelSeguimientoArea::textosDe(const Tecleado::Evaluacion& e) const
{
    QList<tecleadoRehusado::TextoNoDevuelto> t;
    // A conclusion is labelled with the checkbox caption and a send-back with CmdTramite's
    // caption. text() returns a copy, so removing the '&' mnemonic does not change the widgets.
    // The response type is listed only when concluding.
    tecleadoRehusado::anota(t, FraEstadoAsunto->title(),
                            e.concluir ? ChkConcluir->text().remove(QLatin1Char('&'))
                                       : CmdTramite->text().remove(QLatin1Char('&')));
    if (e.concluir)
        tecleadoRehusado::anota(t, FraTipoRespuesta->title(), seguimiento::textoDelTipo(e.tipo));
    tecleadoRehusado::anota(t, QStringLiteral("Comentario"), e.comentario);
    return t;
}

// Concluding shows the type, the comment and its caption, and CmdConcluir. Otherwise only
// CmdTramite is shown, and it is enabled again.
void PanelSeguimientoArea::modoConcluir(bool concluir)
{
    FraTipoRespuesta->setVisible(concluir);
    TxtComenActEdoAsunto->setVisible(concluir);
    LblComentario->setVisible(concluir);
    CmdTramite->setVisible(!concluir);
    if (!concluir)
        CmdTramite->setEnabled(true);
    if (CmdConcluir)
        CmdConcluir->setVisible(concluir);
}

// Offers a blank response dated with the given moment, which muestra takes from the server's
// clock.
void PanelSeguimientoArea::ofreceRespuesta(const QDateTime& fecha)
{
    TxtReferenciaDoctoRespuesta->clear();
    TxtResumenRespuesta->setText({});
    fijaFechaRespuesta(fecha);
    if (CmdNotificarRespuesta)
        CmdNotificarRespuesta->setEnabled(true);
    FraRespuesta->show();
    FraRespuesta->setEnabled(true);
}

void PanelSeguimientoArea::fijaFechaAceptaRechaza(const QDateTime& fecha)
{
    // The full QDateTime is kept apart from the label, so the stored value does not depend on how
    // the date is displayed.
    fechaAceptaRechaza_ = fecha;
    LblFechaAceptaRechazaTurno->setText(textoFechas::general(fecha));
}

void PanelSeguimientoArea::fijaFechaRespuesta(const QDateTime& fecha)
{
    fechaRespuesta_ = fecha;
    LblFechaRespuesta->setText(textoFechas::general(fecha));
}

void PanelSeguimientoArea::fijaFechaActEdo(const QDateTime& fecha)
{
    fechaActEdoAsunto_ = fecha;
    LblFechaActEdoAsunto->setText(textoFechas::general(fecha));
}
