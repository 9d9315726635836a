/*
 * Builds the shared follow-up dialog: four tabs (matter, agreement, area follow-up, private-office
 * follow-up) above a footer holding the folio, a message bar and the change and close buttons. A
 * lookup runs from the capture panel's ExisteFolio signal into alExistirFolio, which clears both
 * panels, applies the gate and loads the agreement; the agreement panel's AlDesplegarDatosAcuerdo
 * signal then reads the follow-up row and shows either the area tab or the SP tab. Every store
 * goes through guarda, which compares the tabs with the mostrado_ baseline, hands the store to
 * envios_ and, when a refused store keeps the typing, files it in rehusados_ for reaplicaTecleado
 * or for done to hand back.
 */
#include "followup/PantallaSeguimiento.h"

#include "controls/BarraDeMensaje.h"
#include "controls/BotonImagen.h"
#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosAcuerdo.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/DatosFuncionario.h"
#include "controls/Folio.h"
#include "controls/FrmBuscarReg.h"
#include "controls/MensajeTemporal.h"
#include "followup/AlmacenaSeguimiento.h"
#include "followup/CajaMultilinea.h"
#include "followup/DatosSeguimiento.h"
#include "followup/FrmAntecedentes.h"
#include "followup/ReglasSeguimiento.h"
#include "followup/ZoomDetalle.h"
#include "llamadas/ComandoDelAsunto.h"
#include "nucleo/Generales.h"
#include "nucleo/TecleadoRehusado.h"
#include "platform/desktop/Reloj.h"
#include "platform/dialogs/Dialogos.h"
#include "registration/EntregaDeFolio.h"
#include "registration/FrmVerArchivosAdjuntos.h"
#include "registration/RevisaOrtografia.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace seguimiento {

// The version travels with folio and year, and almacenado writes each store's new version back
// into the panel, so the next store from this screen starts from the version the last one left.
Llave llaveDe(const ::DatosCapturaInicial* panel)
{
    return {panel->Folio(), panel->Anio(), panel->Version()};
}

// The stamp of a matter's last change is the workstation's clock, as on every
// screen that changes a matter; only the response date is the office's clock,
// GetDate(). Both are on the workstation's wall clock (docs/ARCHITECTURE.md, "Clocks").
Sello selloActual()
{
    return {Generales::sesion().CveUsuarioSesion, reloj::ahora()};
}

}  // namespace seguimiento

using namespace seguimiento;

namespace {
// Text written into the accept/reject comment when the accepted option is double-clicked in
// eventFilter.
const QString kComentarioPredeterminado = QStringLiteral("Se acepta asunto para darle seguimiento.");
// Lower bound for the width carga gives the window; when the layout's own minimum is wider, that
// minimum wins.
constexpr int kAnchoInicial = 800;
}  // namespace

PantallaSeguimiento::PantallaSeguimiento(bool conAcciones, const QString& modulo, QWidget* padre)
    : QDialog(padre), modulo_(modulo)
{
    // CustomizeWindowHint with only WindowTitleHint leaves a title bar with no close, minimise or
    // maximise button, so closing goes through CmdCerrar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    SSTSeguimiento = new QTabWidget(this);
    SSTSeguimiento->setObjectName(QStringLiteral("SSTSeguimiento"));
    DatosCapturaInicial = new ::DatosCapturaInicial(SSTSeguimiento);
    DatosCapturaInicial->setObjectName(QStringLiteral("DatosCapturaInicial"));
    DatosAcuerdo = new ::DatosAcuerdo(SSTSeguimiento);
    DatosAcuerdo->setObjectName(QStringLiteral("DatosAcuerdo"));
    // conAcciones reaches both panels; when false the SP panel leaves its reactivation button
    // null, which the check at the end of this constructor relies on.
    area = new PanelSeguimientoArea(conAcciones, SSTSeguimiento);
    sp = new PanelSeguimientoSP(conAcciones, SSTSeguimiento);
    // The order of these tabs must match the Pestania enum (TabAsunto 0, TabAcuerdo 1, TabArea 2,
    // TabSP 3), because every show and hide below goes by those indices.
    SSTSeguimiento->addTab(DatosCapturaInicial, QStringLiteral("Datos del Asunto"));
    SSTSeguimiento->addTab(DatosAcuerdo, QStringLiteral("Datos del Acuerdo"));
    SSTSeguimiento->addTab(area, QStringLiteral("Seguimiento Area"));
    SSTSeguimiento->addTab(sp, QStringLiteral("Seguimiento SP"));
    mensajeTemporal = new MensajeTemporal(this);
    mensajeTemporal->setObjectName(QStringLiteral("MensajeTemporal"));

    LblConsultaFolio = new QLabel(this);
    LblConsultaFolio->setObjectName(QStringLiteral("LblConsultaFolio"));
    LblMensajeAUsuario = new BarraDeMensaje(this);
    LblMensajeAUsuario->setText(LeyendaInicial);
    LblMensajeAUsuario->setObjectName(QStringLiteral("LblMensajeAUsuario"));
    LblMensajeAUsuario->setFrameShape(QFrame::Box);
    CmdCambiarRegistro = new CmdCambiaRegistro(this);
    CmdCambiarRegistro->setObjectName(QStringLiteral("CmdCambiarRegistro"));
    CmdCambiarRegistro->setToolTip(QStringLiteral("Consultar otro registro"));
    CmdCerrar = new ::CmdCerrar(this);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));

    // Kept in pie_ and exposed through pie() so a subclass can add its own widgets to the footer.
    pie_ = new QHBoxLayout;
    pie_->addWidget(new QLabel(QStringLiteral("Folio Actual:"), this));
    pie_->addWidget(LblConsultaFolio);
    pie_->addWidget(LblMensajeAUsuario, 1);
    pie_->addWidget(CmdCambiarRegistro);
    pie_->addWidget(CmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(SSTSeguimiento, 1);
    l->addLayout(pie_);

    connect(DatosCapturaInicial, &::DatosCapturaInicial::ExisteFolio, this, &PantallaSeguimiento::alExistirFolio);
    connect(DatosCapturaInicial, &::DatosCapturaInicial::KeyDownF2EnFolio, this, &PantallaSeguimiento::buscaRegistro);
    connect(DatosCapturaInicial, &::DatosCapturaInicial::VerArchivosAdjuntos, this, [this] {
        FrmVerArchivosAdjuntos::muestra(DatosCapturaInicial->Folio(), DatosCapturaInicial->Anio(), this);
    });
    connect(DatosAcuerdo, &::DatosAcuerdo::AlDesplegarDatosAcuerdo, this,
            &PantallaSeguimiento::alDesplegarDatosAcuerdo);
    connect(CmdCambiarRegistro, &BotonImagen::Click, this, &PantallaSeguimiento::otroRegistro);
    // Rejecting still passes through the overridden done, so closing with this button also hands
    // back the typing kept from refused stores.
    connect(CmdCerrar, &BotonImagen::Click, this, &QDialog::reject);
    connect(area->CmdAntecedentes, &QPushButton::clicked, this, &PantallaSeguimiento::muestraAntecedentes);
    connect(area->CmdTramite, &QPushButton::clicked, this, &PantallaSeguimiento::tramite);
    connect(area->CmdReactivarAsunto, &QPushButton::clicked, this, &PantallaSeguimiento::reactiva);
    // Both reactivation buttons reach the same reactiva; the SP one exists only when the panel was
    // built with its actions.
    if (sp->CmdReactivarAsunto)
        connect(sp->CmdReactivarAsunto, &QPushButton::clicked, this, &PantallaSeguimiento::reactiva);
}

PantallaSeguimiento::~PantallaSeguimiento() = default;

void PantallaSeguimiento::carga()
{
    if (!Generales::sesion().FondoFormularios.isNull()) {
        QPalette p = palette();
        p.setBrush(QPalette::Window, QBrush(Generales::sesion().FondoFormularios));
        setPalette(p);
    }
    Generales::sesion().ModuloActivo = modulo_;
    DatosCapturaInicial->EstableceAnio();
    DatosCapturaInicial->setCveAreaUsuario(Generales::sesion().CveAreaSesion);
    DatosCapturaInicial->setRegsARecuperar(Generales::sesion().PrefRegsARecuperar);
    sp->DatosFuncionario->LLenaComboFuncionario();
    // Today on the workstation's clock, as the stamp of the re-routing it shows.
    sp->fijaFechaReturno(reloj::ahora());
    // Built once from the session's greeting; confirma reuses it for every store the screen asks
    // about.
    mensajeConfirmacion_ = mensajeConfirmacion(Generales::sesion().Saludo);
    // Wide enough from the start for the tabs of a matter and their data:
    // showing a matter does not widen the window. (A fixed minimum would
    // stop the layout from widening it for data that needs more.)
    resize(std::max(minimumSizeHint().width(), kAnchoInicial), minimumSizeHint().height());
    // ultimaPestania counts the tabs when this runs, so tabs a subclass added before calling carga
    // are hidden too, and only the lookup tab stays.
    for (int t = TabAcuerdo; t <= ultimaPestania(); ++t)
        SSTSeguimiento->setTabVisible(t, false);
    // Only widgets that exist now get the filter; a widget created later bypasses the
    // double-click, F7 and Enter handling in eventFilter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The first keys typed are the folio.
    DatosCapturaInicial->cajaFolio()->setFocus();
    Generales::CentraFormulario(this);
}

int PantallaSeguimiento::ultimaPestania() const
{
    return SSTSeguimiento->count() - 1;
}

bool PantallaSeguimiento::event(QEvent* evento)
{
    // Runs on every activation, not only the first; recibeFolio does nothing when no matter was
    // handed over.
    if (evento->type() == QEvent::WindowActivate)
        recibeFolio();
    return QDialog::event(evento);
}

// The routing screen hands a matter over right before it opens this screen.
void PantallaSeguimiento::recibeFolio()
{
    // An empty result means nothing was handed over, and the screen stays as it is.
    const auto asunto = entregaDeFolio::recibe(entregaDeFolio::ClicBotonSegui);
    if (!asunto)
        return;
    DatosCapturaInicial->AsignaAnioACombo(asunto->anio);
    DatosCapturaInicial->AsignaFolioAControl(asunto->folio);
    DatosCapturaInicial->RecuperaDatos();
}

bool PantallaSeguimiento::eventFilter(QObject* objeto, QEvent* evento)
{
    // The double-click counts only while the accept/reject frame is enabled, so it cannot change a
    // decision the tab only displays; it is consumed so the option sees nothing further.
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == area->OptAsuntoAceptado &&
        area->FraAceptaRechaza->isEnabled()) {
        area->OptAsuntoAceptado->setChecked(true);
        area->TxtComenAceptaRechazaTurno->setText(kComentarioPredeterminado);
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_F7) {
        // The viewport is checked as well because the filter is installed on every child, and keys
        // may arrive at either the box or its viewport.
        for (CajaMultilinea* caja : {area->TxtComenActEdoAsunto, area->TxtResumenRespuesta, sp->TxtInstrucComenSec}) {
            if (objeto == caja || objeto == caja->viewport()) {
                RevisaOrtografia(caja, caja->maximo(), mensajeTemporal);
                return true;
            }
        }
        // F7 anywhere else is let through untouched.
        return false;
    }
    auto* w = qobject_cast<QWidget*>(objeto);
    // Other top-level windows keep their own Enter, and the folio box keeps Enter when it uses it
    // to search; everywhere else Enter moves focus as Tab would.
    if (!w || (w->isWindow() && w != this) || DatosCapturaInicial->BuscaConEnter(w))
        return false;
    return Generales::EnterComoTab(tecla);
}

// "&Cerrar" closes without asking: Esc, which a clerk presses more easily by
// mistake, must not drop what was typed, so it does nothing.
void PantallaSeguimiento::keyPressEvent(QKeyEvent* evento)
{
    if (Generales::EscSinEfecto(evento))
        return;
    QDialog::keyPressEvent(evento);
}

void PantallaSeguimiento::MuestraMensajeAUsuario(const QString& texto)
{
    LblMensajeAUsuario->setText(texto);
}

void PantallaSeguimiento::alExistirFolio()
{
    const QString folio = DatosCapturaInicial->Folio();
    const QString anio = DatosCapturaInicial->Anio();
    // Set before the gate, so the footer names the matter even when it is refused.
    LblConsultaFolio->setText(folioCompleto(folio, anio));
    alEncontrarAsunto();
    // A new lookup starts from a clean screen.
    area->limpia();
    sp->limpia();
    desplegado_ = false;
    vAntecedentes = QStringLiteral(" ");
    // Non-empty for a matter awaiting routing that was not refused, or for a rejected one; the
    // text tells the clerk why nothing follows.
    const QString rechazo =
        mensajeDeCompuerta(DatosCapturaInicial->CveEstatusSegui(), DatosCapturaInicial->AsuntoAceptado());
    if (!rechazo.isEmpty()) {
        MuestraMensajeAUsuario(rechazo);
        // No action of the follow-up is offered: what was typed for one is shown, not put back.
        reaplicaTecleado();
        return;
    }
    try {
        // On a read failure the method stops with folio and year still unlocked and the tabs still
        // hidden, and any typing kept for this matter stays kept.
        DatosAcuerdo->ConsultaDatosAcuerdo(folio, anio);
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(
            e, QStringLiteral("No se pudieron leer los datos del acuerdo del asunto %1/%2.").arg(folio, anio));
        return;
    }
    area->LblFechaDeAcuerdo->setText(DatosAcuerdo->FechaDeAcuerdo());
    // Folio and year stay locked while a matter is on screen; only otroRegistro unlocks them.
    DatosCapturaInicial->BloqueaFolio();
    DatosCapturaInicial->BloqueaAnio();
    SSTSeguimiento->setTabVisible(TabAcuerdo, true);
    alMostrarAsunto();
    CmdCambiarRegistro->show();
    // Over the whole matter on screen, once its follow-up was laid out.
    if (desplegado_)
        reaplicaTecleado();
}

void PantallaSeguimiento::alDesplegarDatosAcuerdo()
{
    FilaSeguimiento fila;
    try {
        // The server time is read right after the row, so an answer offered from this layout
        // carries the moment of the lookup and not the opening of the screen.
        fila = leeDatosSeguimiento(Generales::conexion(), DatosCapturaInicial->Folio(), DatosCapturaInicial->Anio());
        // An answer offered now is dated now, not when the screen was opened.
        fechaServidor_ = Generales::conexion().GetDate();
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e, QStringLiteral("No se pudieron leer los datos del seguimiento del asunto %1/%2.")
                                         .arg(DatosCapturaInicial->Folio(), DatosCapturaInicial->Anio()));
        return;
    }
    vAntecedentes = fila.Antecedentes;
    MuestraMensajeAUsuario(DatosCapturaInicial->MensajeSegui());
    const QString estatus = DatosAcuerdo->CveEstatusSegui();
    // Only a TurnadoAlSec of "NO" routes to the area tab; any other value shows the SP tab.
    const bool porArea = rutaArea(DatosAcuerdo->TurnadoAlSec());
    if (porArea)
        area->muestra(fila, estatus, fechaServidor_, reloj::ahora());
    else
        sp->muestra(fila, estatus, reloj::ahora());
    area->CmdAntecedentes->setEnabled(tieneAntecedentes(vAntecedentes));
    SSTSeguimiento->setTabVisible(TabArea, porArea);
    SSTSeguimiento->setTabVisible(TabSP, !porArea);
    // Taken after the panels were filled, so later typing is compared with the matter as laid out
    // and not with an empty screen.
    mostrado_ = enPantalla();
    desplegado_ = true;
}

void PantallaSeguimiento::almacenado(qint64 version)
{
    // The version lands in the capture panel, where llaveDe reads it for the next store.
    DatosCapturaInicial->fijaVersion(version);
    mostrado_ = enPantalla();
}

PantallaSeguimiento::Tecleado PantallaSeguimiento::enPantalla() const
{
    return {area->tecleado(), sp->tecleado()};
}

bool PantallaSeguimiento::guarda(EnviosDelAsunto::Envio envio, const std::function<qint64()>& almacena,
                                 const std::function<bool()>& pregunta)
{
    const Tecleado enviado = enPantalla();
    // Only what differs from the baseline is listed, per panel: an unchanged tab contributes
    // nothing to copy.
    envio.textos = area->textos(mostrado_.area, enviado.area) + sp->textos(mostrado_.sp, enviado.sp);
    // Captures the sent snapshot by value; passing the current screen as the baseline and the sent
    // snapshot as the clerk's makes each panel restore what was sent over what it shows now.
    envio.muestra = [this, enviado] {
        const Tecleado ahora = enPantalla();
        area->reaplica(ahora.area, enviado.area);
        sp->reaplica(ahora.sp, enviado.sp);
    };
    // The caller's continuation is wrapped so the new version and baseline are recorded before it
    // runs.
    envio.sigue = [this, sigue = envio.sigue](qint64 version) {
        almacenado(version);
        sigue(version);
    };
    std::function<void()> sigue;
    try {
        sigue = envios_.guarda(envio, almacena, pregunta);
    } catch (const db::Error& e) {
        // Takes the error, whether the write was already stored and whether the tabs differ from
        // the baseline; only a yes files the typing under this folio and year, replacing an entry
        // kept earlier for it.
        const bool conserva = llamadas::conservaLoTecleado(e, envio.escrito.guardado(), enviado != mostrado_);
        if (conserva)
            rehusados_.de(DatosCapturaInicial->Folio(), DatosCapturaInicial->Anio()) = Rehusado{mostrado_, enviado};
        Generales::MensajeError(EnviosDelAsunto::textoDeLaFalla(e, envio, conserva));
        return false;
    }
    // An empty continuation returns false without running anything, leaving the screen as it is.
    if (!sigue)
        return false;
    sigue();
    return true;
}

// Over the matter as laid out now, in the actions it still offers.
void PantallaSeguimiento::reaplicaTecleado()
{
    // Kept per folio and year; when nothing was kept for this matter the screen is left alone.
    const std::optional<Rehusado> r = rehusados_.toma(DatosCapturaInicial->Folio(), DatosCapturaInicial->Anio());
    if (!r)
        return;
    // Both panels' results are summed so the clerk gets a single notice for the whole screen.
    tecleadoRehusado::Reaplicado hecho = area->reaplica(r->mostrado.area, r->tecleado.area);
    hecho += sp->reaplica(r->mostrado.sp, r->tecleado.sp);
    tecleadoRehusado::avisa(hecho);
}

void PantallaSeguimiento::done(int resultado)
{
    // Each entry still kept is turned into the texts its tabs would hand back, so alCerrar can
    // show them before the dialog closes.
    rehusados_.alCerrar([this](const Rehusado& r) {
        return area->textos(r.mostrado.area, r.tecleado.area) + sp->textos(r.mostrado.sp, r.tecleado.sp);
    });
    QDialog::done(resultado);
}

void PantallaSeguimiento::otroRegistro()
{
    // Switched first so the tab left current is the lookup tab, which stays visible when the
    // others are hidden below.
    SSTSeguimiento->setCurrentIndex(TabAsunto);
    DatosCapturaInicial->DesBloqueaFolio();
    DatosCapturaInicial->DesBloqueaAnio();
    CmdCambiarRegistro->hide();
    DatosAcuerdo->LimpiaControles();
    DatosCapturaInicial->LimpiaControles();
    DatosCapturaInicial->EstableceAnio();
    // The subclass hook runs after the panels above are cleared and before the tabs are hidden.
    alOtroRegistro();
    for (int t = TabAcuerdo; t <= ultimaPestania(); ++t)
        SSTSeguimiento->setTabVisible(t, false);
    // Nothing of the last matter stays on the screen.
    area->limpia();
    sp->limpia();
    area->FraZoomDetalle->hide();
    sp->FraZoomDetalleSP->hide();
    // A single blank is the value meaning no history, as tieneAntecedentes tests.
    vAntecedentes = QStringLiteral(" ");
    LblConsultaFolio->clear();
    LblMensajeAUsuario->clear();
    DatosCapturaInicial->cajaFolio()->setFocus();
}

bool PantallaSeguimiento::confirma()
{
    // Only the exact answer "SI" counts as yes; any other value declines.
    return Generales::PreguntaSiNo(mensajeConfirmacion_) == QLatin1String("SI");
}

void PantallaSeguimiento::tramite()
{
    // All values are read before guarda, so the store, the question and any retry use the same
    // folio, date, comment and stamp.
    const Llave llave = llaveDe(DatosCapturaInicial);
    const QDateTime fecha = area->fechaActEdoAsunto();
    const QString comentario = area->TxtComenActEdoAsunto->Text();
    const Sello sello = selloActual();
    guarda(
        {.escrito = envioDeTramite(llave, fecha, comentario, sello),
         .que = QStringLiteral("La devolución de la respuesta para complementarla"),
         .femenina = true,
         .boton = area->CmdTramite->text(),
         .sigue =
             [this](qint64) {
                 // Mirrors the stored status locally and disables the button and the state frame,
                 // so the area tab cannot send the same return again for this layout.
                 DatosAcuerdo->setCveEstatusSegui(QStringLiteral("CONRESPUESTA"));
                 MuestraMensajeAUsuario(MensajeTramite);
                 area->CmdTramite->setEnabled(false);
                 area->FraEstadoAsunto->setEnabled(false);
             }},
        [&] { return almacenaTramite(Generales::conexion(), llave, fecha, comentario, sello); },
        [this] { return confirma(); });
}

void PantallaSeguimiento::reactiva()
{
    const Llave llave = llaveDe(DatosCapturaInicial);
    const QString turnadoAlSec = DatosAcuerdo->TurnadoAlSec();
    // The button text comes from the area's button even when the SP tab's button started the
    // reactivation.
    guarda(
        {.escrito = envioDeReactivacion(llave, turnadoAlSec),
         .que = QStringLiteral("La reactivación"),
         .femenina = true,
         .boton = area->CmdReactivarAsunto->text(),
         .sigue =
             [this](qint64) {
                 // Both buttons are hidden on success; the SP one is checked because the
                 // consultation build has none.
                 area->CmdReactivarAsunto->hide();
                 if (sp->CmdReactivarAsunto)
                     sp->CmdReactivarAsunto->hide();
                 MuestraMensajeAUsuario(MensajeReactivado);
             }},
        [&] { return reactivaAsunto(Generales::conexion(), llave, turnadoAlSec); },
        [] {
            if (Generales::PreguntaSiNo(Generales::sesion().Saludo +
                                        QStringLiteral("Se activará nuevamente el asunto para darle seguimiento.") +
                                        Generales::DosEnter + QStringLiteral("¿Desea continuar?")) ==
                QLatin1String("SI"))
                return true;
            // A declined reactivation is told to the clerk and returns false, so guarda stores
            // nothing.
            Generales::MensajeInformativo(QStringLiteral("El asunto ha quedado intacto. ;)"));
            return false;
        });
}

void PantallaSeguimiento::muestraAntecedentes()
{
    FrmAntecedentes ventana(vAntecedentes, this);
    dialogos::modal(ventana);
}

void PantallaSeguimiento::buscaRegistro()
{
    FrmBuscarReg::muestra(buscar_, DatosCapturaInicial, this);
}
