/*
 * A dialog that records the physical delivery date of a matter, identified by folio and year.
 * Aceptar starts disabled and is turned on once the folio box holds text, either by the focus
 * check when the box is left or by a user edit. Actualiza validates the input, asks
 * llamadas::yaQuedo whether an earlier store of the same folio, year and date already landed, and
 * only otherwise calls ActualizaFechaEntregaFisica. A database error is handed to
 * anotaSiFueIncierto before it is reported. Keys go first to TeclasDeCaptura, and the event filter
 * shows a hint in the status bar when the folio box gains focus.
 */
#include "registration/FrmEntregaFisica.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/ControlesConNombre.h"
#include "controls/Folio.h"
#include "controls/ValidacionDeFoco.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"
#include "registration/EntregaFisica.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Generales;

FrmEntregaFisica::FrmEntregaFisica(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmEntregaFisica"));
    setWindowTitle(QStringLiteral("Actualización a la fecha de entrega físicia"));
    // CustomizeWindowHint with only WindowTitleHint leaves the title bar without its close button.
    // The dialog is therefore left through Cerrar, which also clears the status bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* fra = new QGroupBox(QStringLiteral("Folio y Fecha de Entrega:"), this);
    fra->setObjectName(QStringLiteral("FraEntregaFisica"));
    MskFolio = new Folio(fra);
    MskFolio->setObjectName(QStringLiteral("MskFolio"));
    CmbAnio = new CmbClaveDescrip(fra);
    CmbAnio->setObjectName(QStringLiteral("CmbAnio"));
    DTPFEchaEntregaFisica = controlesConNombre::fecha("DTPFEchaEntregaFisica", fra);
    auto* g = new QGridLayout(fra);
    g->addWidget(MskFolio, 0, 0);
    g->addWidget(CmbAnio, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha de entrega:"), fra), 1, 0);
    g->addWidget(DTPFEchaEntregaFisica, 1, 1);
    CmdAceptar = new ::CmdAceptar(this);
    CmdCerrar = new ::CmdCerrar(this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCerrar);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(fra);
    disposicion->addLayout(botones);

    // The window brush is replaced only when the session has a background image; otherwise the
    // style's palette stays.
    if (!sesion().FondoFormularios.isNull()) {
        QPalette p = palette();
        p.setBrush(QPalette::Window, QBrush(sesion().FondoFormularios));
        setPalette(p);
    }
    CmbAnio->LlenaCmbConUnDato(QStringLiteral("SELECT Anio FROM Anio ORDER BY Anio"));
    CmbAnio->setText(QString::number(reloj::hoy().year()));
    // Off until the folio box has content.
    CmdAceptar->setEnabled(false);
    DTPFEchaEntregaFisica->setDate(reloj::hoy());
    // Wide enough that the title bar shows the whole title beside its buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 140);
    CentraFormulario(this);

    // The filter goes on the inner line edit rather than the Folio control, because eventFilter
    // compares against caja() to catch its FocusIn.
    MskFolio->caja()->installEventFilter(this);
    // Leaving the folio box with text in it enables Aceptar; with the box empty the check returns
    // false.
    new ValidacionDeFoco(
        MskFolio, [this] { return !MskFolio->vacio(); }, [this] { CmdAceptar->setEnabled(true); });
    // Emptying the box afterwards does not turn Aceptar off again, which is why Actualiza checks
    // for an empty folio itself.
    connect(MskFolio->caja(), &QLineEdit::textEdited, this, [this] {
        if (!MskFolio->vacio())
            CmdAceptar->setEnabled(true);
    });
    connect(CmdAceptar, &::CmdAceptar::Click, this, &FrmEntregaFisica::Actualiza);
    connect(CmdCerrar, &::CmdCerrar::Click, this, [this] {
        // Clears the hint the event filter put in the status bar before the dialog closes.
        MuestraEnBarraEstado(QString());
        reject();
    });
}

void FrmEntregaFisica::Actualiza()
{
    // Aceptar can stay on after the box is emptied, so this check is the one that stops an empty
    // folio.
    if (MskFolio->vacio()) {
        MensajeError(QStringLiteral("Proporcione un folio."));
        MskFolio->caja()->setFocus();
        return;
    }
    const QString folio = folioCompleto(MskFolio->folio());
    const QString anio = AnioElegido(*CmbAnio);
    // An empty year ends the update here without any message from this method.
    if (anio.isEmpty())
        return;
    const QDate fecha = DTPFEchaEntregaFisica->date();
    // Built once, before the try, so the yaQuedo check and the catch both refer to the same folio,
    // year and date.
    const llamadas::Guardado fijada = GuardadoDeLaEntrega(folio, anio, fecha);
    try {
        // The same date, stored already by a store whose answer was lost, is not written again.
        if (llamadas::yaQuedo(conexion(), fijada) || ActualizaFechaEntregaFisica(conexion(), folio, anio, fecha) != 0) {
            MensajeInformativo(
                QStringLiteral("El registro se actualizó correctamente. Presione <Enter> para continuar. ;)"));
            MuestraEnBarraEstado(QStringLiteral("El registro se actualizó correctamente. ;)"));
        } else {
            MensajeError(QStringLiteral("El Folio ") + folio + QStringLiteral(" del año ") + anio +
                         QStringLiteral(" no existe."));
        }
    } catch (const db::Error& e) {
        // The error and this store's description are passed on before the message, so that a later
        // yaQuedo check for the same date can go by them.
        llamadas::anotaSiFueIncierto(e, fijada);
        MensajeError(TextoErrorAlmacenarAveriguado(e, QStringLiteral("la fecha se guardó"), QStringLiteral("Aceptar")));
    }
}

void FrmEntregaFisica::keyPressEvent(QKeyEvent* evento)
{
    // Only keys that TeclasDeCaptura does not take, given CmdCerrar, reach QDialog's default
    // handling.
    if (!TeclasDeCaptura(evento, CmdCerrar))
        QDialog::keyPressEvent(evento);
}

bool FrmEntregaFisica::eventFilter(QObject* objeto, QEvent* evento)
{
    // The filter only watches: every event, including the FocusIn that triggers the hint, still
    // goes on to QDialog.
    if (objeto == MskFolio->caja() && evento->type() == QEvent::FocusIn)
        MuestraEnBarraEstado(QStringLiteral("Proporcione el folio del registro a modificar."));
    return QDialog::eventFilter(objeto, evento);
}

namespace {
// Registers the screen under its menu name when the program starts.
const bool registrada = pantallas::registra(QStringLiteral("MnuFechaEntregaFisica"),
                                            [](QWidget* padre) { return new FrmEntregaFisica(padre); });
}  // namespace
