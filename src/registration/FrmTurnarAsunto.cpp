/*
 * Routes a registered matter to an official: the clerk gives a folio, the matter's data appear on
 * the first tab, and a second tab takes the official, instruction, priority, indication, an
 * optional due date with a reminder, and optional copies to other officials. Once the folio is
 * found, AlExistirFolio either opens the agreement tab for a matter that can still be routed or
 * shows the routing already stored, read-only. Guarda checks and builds the routing, and hands the
 * store to envios_, which returns what to run afterwards. When a store fails, the clerk's typing
 * can be held in rehusados_ and put back by ReaplicaTecleado the next time that folio is looked
 * up. Folios also arrive from other screens through the entregaDeFolio hand-off, which is read
 * each time the window is shown or activated.
 */
#include "registration/FrmTurnarAsunto.h"

#include "controls/BarraDeMensaje.h"
#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/ControlesConNombre.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/Folio.h"
#include "controls/FrmBuscarReg.h"
#include "controls/Protege.h"
#include "controls/TextoFechas.h"
#include "controls/ValidacionDeFoco.h"
#include "llamadas/ComandoDelAsunto.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "nucleo/TecleadoRehusado.h"
#include "platform/db/Command.h"
#include "platform/db/Dates.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"
#include "platform/dialogs/Dialogos.h"
#include "registration/EntregaDeFolio.h"
#include "registration/FrmTurnarCopia.h"
#include "registration/FrmVerArchivosAdjuntos.h"
#include "registration/Turnado.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Generales;

namespace {

// Text of the strip laid over the due-date editor; clicking the strip, caught in eventFilter,
// turns the due date on.
const QString kTapaEstablecer = QStringLiteral("Clic = Establecer Fecha");
// Colour of the copy button while copies are marked, so the clerk can see that copies will go with
// the routing.
const QString kColorCopias = QStringLiteral("background-color: #FFC080;");

// Boxed label that shows a value read from the database rather than a caption.
QLabel* dato(const char* nombre, QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Box);
    return l;
}

}  // namespace

// Builds the tabs, the footer and the connections, and only then runs Carga, which relies on every
// control already existing.
FrmTurnarAsunto::FrmTurnarAsunto(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmTurnarAsunto"));
    setWindowTitle(QStringLiteral("Turnar Asunto"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    SSTTurnarAsunto = new QTabWidget(this);
    SSTTurnarAsunto->setObjectName(QStringLiteral("SSTTurnarAsunto"));
    DatosCapturaInicial = new ::DatosCapturaInicial(SSTTurnarAsunto);
    DatosCapturaInicial->setObjectName(QStringLiteral("DatosCapturaInicial"));
    SSTTurnarAsunto->addTab(DatosCapturaInicial, QStringLiteral("Datos del Asunto"));
    creaDatosAcuerdo();
    creaPie();
    conecta();
    Carga();
}

// The agreement tab: due date and reminder, the official, instruction and
// priority, the indication.
void FrmTurnarAsunto::creaDatosAcuerdo()
{
    // Index 1 of the tab widget; Carga and CambiarRegistro hide this tab, and AlExistirFolio shows
    // it once a folio is found.
    FraDatosAcuerdo = new QGroupBox(QStringLiteral("Datos del Acuerdo"), SSTTurnarAsunto);
    FraDatosAcuerdo->setObjectName(QStringLiteral("FraDatosAcuerdo"));
    SSTTurnarAsunto->addTab(FraDatosAcuerdo, QStringLiteral("Datos del Acuerdo"));
    LblFechaEnvioALaQEM = dato("LblFechaEnvioALaQEM", FraDatosAcuerdo);
    DTPFechaVencimiento = controlesConNombre::fecha("DTPFechaVencimiento", FraDatosAcuerdo);
    // Read-only strip that stands in for a due date not yet chosen.
    TxtEstablecerFechaVen = new QLineEdit(kTapaEstablecer, FraDatosAcuerdo);
    TxtEstablecerFechaVen->setObjectName(QStringLiteral("TxtEstablecerFechaVen"));
    TxtEstablecerFechaVen->setReadOnly(true);
    TxtEstablecerFechaVen->setFrame(false);
    TxtEstablecerFechaVen->setAlignment(Qt::AlignCenter);
    TxtEstablecerFechaVen->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    // Turns the due date off again; hidden until a due date is set.
    CmdDeshacer = new QPushButton(style()->standardIcon(QStyle::SP_DialogDiscardButton), QString(), FraDatosAcuerdo);
    CmdDeshacer->setObjectName(QStringLiteral("CmdDeshacer"));
    CmdDeshacer->setToolTip(QStringLiteral("Clic para NO tomar en cuenta fecha de vencimiento"));
    LblFechaRecordatorio = new QLabel(QStringLiteral("¿Cuando desea que le recuerde?"), FraDatosAcuerdo);
    LblFechaRecordatorio->setObjectName(QStringLiteral("LblFechaRecordatorio"));
    CmbFechaRecordatorio = new QComboBox(FraDatosAcuerdo);
    CmbFechaRecordatorio->setObjectName(QStringLiteral("CmbFechaRecordatorio"));
    // The item order is the reminder index that FechaRecordatorioPara receives, and index 0 is
    // what a new due date starts with.
    CmbFechaRecordatorio->addItems({QStringLiteral("Nunca"), QStringLiteral("Un día antes"),
                                    QStringLiteral("Dos días antes"), QStringLiteral("Tres días antes"),
                                    QStringLiteral("Una semana Antes")});

    FraDatosFuncionario = new MarcoFuncionario(QStringLiteral("Datos del Funcionario:"), FraDatosAcuerdo);
    FraDatosFuncionario->setObjectName(QStringLiteral("FraDatosFuncionario"));
    QGroupBox* fraInstruc = creaInstruccion();

    // Tab moves focus instead of inserting a tab, so the indication does not trap the keyboard.
    TxtIndicacion = new QPlainTextEdit(FraDatosAcuerdo);
    TxtIndicacion->setObjectName(QStringLiteral("TxtIndicacion"));
    TxtIndicacion->setTabChangesFocus(true);
    LblMensajeFechaVen = new QLabel(FraDatosAcuerdo);
    LblMensajeFechaVen->setObjectName(QStringLiteral("LblMensajeFechaVen"));
    LblMensajeFechaVen->setAlignment(Qt::AlignCenter);
    LblMensajeFechaVen->setWordWrap(true);
    LblMensajeFechaVen->setStyleSheet(QStringLiteral("color: #FFFF00; background-color: #FF8080;"));

    auto* gAcuerdo = new QGridLayout(FraDatosAcuerdo);
    gAcuerdo->addWidget(new QLabel(QStringLiteral("Fecha Envío a la QEM:"), FraDatosAcuerdo), 0, 0);
    gAcuerdo->addWidget(LblFechaEnvioALaQEM, 0, 1);
    gAcuerdo->addWidget(new QLabel(QStringLiteral("Fecha de Vencimiento:"), FraDatosAcuerdo), 1, 0);
    auto* vence = new QGridLayout;
    vence->addWidget(DTPFechaVencimiento, 0, 0);
    // The strip is placed in the same grid cell as the date editor, so it covers the editor until
    // it is hidden.
    vence->addWidget(TxtEstablecerFechaVen, 0, 0);
    vence->addWidget(CmdDeshacer, 0, 1);
    gAcuerdo->addLayout(vence, 1, 1);
    gAcuerdo->addWidget(LblFechaRecordatorio, 2, 0);
    gAcuerdo->addWidget(CmbFechaRecordatorio, 2, 1);
    gAcuerdo->addWidget(FraDatosFuncionario, 3, 0, 1, 2);
    gAcuerdo->addWidget(fraInstruc, 4, 0, 1, 2);
    gAcuerdo->addWidget(new QLabel(QStringLiteral("Indicación:"), FraDatosAcuerdo), 5, 0);
    gAcuerdo->addWidget(TxtIndicacion, 5, 1);
    gAcuerdo->addWidget(LblMensajeFechaVen, 6, 0, 1, 2);
}

QGroupBox* FrmTurnarAsunto::creaInstruccion()
{
    // Groups instruction, priority and the copy button.
    auto* fraInstruc = new QGroupBox(QStringLiteral("Instrucción y prioridad del asunto"), FraDatosAcuerdo);
    fraInstruc->setObjectName(QStringLiteral("FraInstrucPriorCopia"));
    CmbInstruccionAsunto = new CmbClaveDescrip(fraInstruc);
    CmbInstruccionAsunto->setObjectName(QStringLiteral("CmbInstruccionAsunto"));
    CmbPrioridadAsunto = new CmbClaveDescrip(fraInstruc);
    CmbPrioridadAsunto->setObjectName(QStringLiteral("CmbPrioridadAsunto"));
    CmdTurnarCopia = new QPushButton(QStringLiteral("Turnar copia a ..."), fraInstruc);
    CmdTurnarCopia->setObjectName(QStringLiteral("CmdTurnarCopia"));
    auto* gInstruc = new QGridLayout(fraInstruc);
    gInstruc->addWidget(new QLabel(QStringLiteral("Instrucción:"), fraInstruc), 0, 0);
    gInstruc->addWidget(CmbInstruccionAsunto, 0, 1);
    gInstruc->addWidget(new QLabel(QStringLiteral("Prioridad del Asunto:"), fraInstruc), 1, 0);
    gInstruc->addWidget(CmbPrioridadAsunto, 1, 1);
    gInstruc->addWidget(CmdTurnarCopia, 2, 1);
    return fraInstruc;
}

// Below the tabs: the folio shown, the buttons and the message bar.
void FrmTurnarAsunto::creaPie()
{
    LblConsultaFolio = new QLabel(this);
    LblConsultaFolio->setObjectName(QStringLiteral("LblConsultaFolio"));
    LblConsultaFolio->setAlignment(Qt::AlignCenter);
    // The same colour as marked copies.
    LblConsultaFolio->setStyleSheet(QStringLiteral("font: 12pt; background-color: #FFC080;"));
    CmdSeguimiento = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Seguim."), this);
    CmdSeguimiento->setObjectName(QStringLiteral("CmdSeguimiento"));
    CmdCambiarRegistro = new CmdCambiaRegistro(this);
    CmdCambiarRegistro->setObjectName(QStringLiteral("CmdCambiarRegistro"));
    CmdGuardar = new ::CmdGuardar(this);
    CmdCerrar = new ::CmdCerrar(this);
    LblMensajeAUsuario = new BarraDeMensaje(this);
    LblMensajeAUsuario->setObjectName(QStringLiteral("LblMensajeAUsuario"));
    LblMensajeAUsuario->setStyleSheet(QStringLiteral("background-color: #FFE0C0;"));
    // Turns auto-default off on every button created up to this point, so that Enter in a field
    // presses none of them.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    auto* pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Folio Actual:"), this));
    pie->addWidget(LblConsultaFolio, 1);
    pie->addWidget(CmdSeguimiento);
    pie->addWidget(CmdCambiarRegistro);
    pie->addWidget(CmdGuardar);
    pie->addWidget(CmdCerrar);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(SSTTurnarAsunto);
    disposicion->addLayout(pie);
    disposicion->addWidget(LblMensajeAUsuario);
    // Wide enough for a matter's data and every footer button from the start,
    // so that looking a matter up does not widen the window. (A fixed minimum
    // would stop the layout from widening it for data that needs more.)
    resize(std::max(minimumSizeHint().width(), 640), minimumSizeHint().height());
}

void FrmTurnarAsunto::conecta()
{
    // A found folio is the signal that fills the agreement tab.
    connect(DatosCapturaInicial, &::DatosCapturaInicial::ExisteFolio, this, &FrmTurnarAsunto::AlExistirFolio);
    connect(DatosCapturaInicial, &::DatosCapturaInicial::FocoEnFolio, this, [this] {
        MuestraMensajeAUsuario(
            QStringLiteral("Proporcione un folio o presione F2 para utilizar el motor de búsqueda avanzada."));
    });
    connect(DatosCapturaInicial, &::DatosCapturaInicial::KeyDownF2EnFolio, this,
            [this] { FrmBuscarReg::muestra(buscar_, DatosCapturaInicial, this); });
    connect(DatosCapturaInicial, &::DatosCapturaInicial::VerArchivosAdjuntos, this, [this] {
        FrmVerArchivosAdjuntos::muestra(DatosCapturaInicial->Folio(), DatosCapturaInicial->Anio(), this);
    });
    // Reading an official goes through controles::protege with its message, so a failure reading
    // the record is reported instead of escaping the slot.
    const auto leeFuncionario = [this] {
        controles::protege([this] { LeeFuncionario(); },
                           QStringLiteral("No se pudieron leer los datos del funcionario."));
    };
    // An official is read only when an item of the list is really chosen; index -1 means no item
    // is selected.
    connect(FraDatosFuncionario->lista(), &CmbClaveDescrip::Click, this, [this, leeFuncionario] {
        if (FraDatosFuncionario->lista()->ListIndex() != -1)
            leeFuncionario();
    });
    // Leaving the official list: an empty box, or text that matches a list item, lets focus go;
    // any other text shows the error and keeps focus there.
    new ValidacionDeFoco(
        FraDatosFuncionario->lista(),
        [this] {
            if (FraDatosFuncionario->lista()->Text().isEmpty() ||
                !FraDatosFuncionario->lista()->ClaveDelTexto().isEmpty())
                return true;
            MensajeError(QStringLiteral("Seleccione un funcionario existente en la lista de elementos, verifique. :)"));
            return false;
        },
        [this, leeFuncionario] {
            // After a valid exit, the record is read only when the key differs from the official
            // already shown, which avoids a repeated query for the same person.
            const QString clave = FraDatosFuncionario->lista()->ClaveDelTexto();
            if (!clave.isEmpty() && clave != FraDatosFuncionario->CveFuncionario())
                leeFuncionario();
        });
    // Choosing an instruction rewrites the indication.
    connect(CmbInstruccionAsunto, &CmbClaveDescrip::Click, this, &FrmTurnarAsunto::IndicacionPorInstruccion);
    // The filter goes on the inner combo because its focus loss is what eventFilter watches.
    CmbInstruccionAsunto->combo()->installEventFilter(this);
    TxtEstablecerFechaVen->installEventFilter(this);
    TxtIndicacion->installEventFilter(this);
    // Keeps the indication at no more than kLargoIndicacion characters, whether typed or pasted:
    // longer text is cut back to its first kLargoIndicacion characters and the cursor goes to the
    // end.
    connect(TxtIndicacion, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = TxtIndicacion->toPlainText();
        if (texto.size() <= kLargoIndicacion)
            return;
        // Blocks textChanged while the text is replaced, so the replacement does not enter this
        // handler again.
        const QSignalBlocker bloqueo(TxtIndicacion);
        TxtIndicacion->setPlainText(texto.left(kLargoIndicacion));
        TxtIndicacion->moveCursor(QTextCursor::End);
    });
    connect(CmdDeshacer, &QPushButton::clicked, this, &FrmTurnarAsunto::DeshaceFechaVencimiento);
    connect(CmdTurnarCopia, &QPushButton::clicked, this, &FrmTurnarAsunto::TurnarCopia);
    connect(CmdGuardar, &::CmdGuardar::Click, this, &FrmTurnarAsunto::Guarda);
    connect(CmdSeguimiento, &QPushButton::clicked, this, &FrmTurnarAsunto::Seguimiento);
    connect(CmdCambiarRegistro, &CmdCambiaRegistro::Click, this, &FrmTurnarAsunto::CambiarRegistro);
    // Closing goes through reject and then done, where pending rejected typing is reported.
    connect(CmdCerrar, &::CmdCerrar::Click, this, &QDialog::reject);
}

FrmTurnarAsunto::~FrmTurnarAsunto()
{
    // Releases the follow-up hand-off slot when the screen is destroyed.
    entregaDeFolio::baja(entregaDeFolio::ClicBotonSegui);
}

void FrmTurnarAsunto::Carga()
{
    // A null brush in the session leaves the platform background.
    if (!sesion().FondoFormularios.isNull()) {
        QPalette p = palette();
        p.setBrush(QPalette::Window, QBrush(sesion().FondoFormularios));
        setPalette(p);
    }
    sesion().ModuloActivo = QStringLiteral("Turnar");
    DatosCapturaInicial->EstableceAnio();
    DatosCapturaInicial->setCveAreaUsuario(sesion().CveAreaSesion);
    DatosCapturaInicial->setRegsARecuperar(sesion().PrefRegsARecuperar);
    // A due date starts three days ahead, though it is only used once the clerk sets it.
    DTPFechaVencimiento->setDate(reloj::hoy().addDays(3));
    FraDatosFuncionario->lista()->LLenaCmbDescripClave(
        QStringLiteral("SELECT CveFuncionario, Nombre FROM Funcionarios WHERE Activo = 'SI' ORDER BY Nombre") +
        db::dialect::enEspanol());
    CmbInstruccionAsunto->LLenaCmbClaveDescrip(QStringLiteral(
        "SELECT CveInstruccionAsunto, Descripcion FROM InstruccionAsunto ORDER BY CveInstruccionAsunto"));
    CmbPrioridadAsunto->LLenaCmbClaveDescrip(
        QStringLiteral("SELECT CvePrioridadAsunto, Descripcion FROM PrioridadAsunto ORDER BY CvePrioridadAsunto"));
    // The lists start with nothing chosen, so none of them shows a value the clerk did not pick.
    FraDatosFuncionario->lista()->QuitaSeleccion();
    CmbInstruccionAsunto->QuitaSeleccion();
    CmbPrioridadAsunto->QuitaSeleccion();
    CentraFormulario(this);
    // The agreement tab stays hidden until a folio is found.
    SSTTurnarAsunto->setTabVisible(1, false);
    MuestraMensajeAUsuario(QString());
    // Nothing can be stored until a folio is found.
    CmdGuardar->setEnabled(false);
    CmdSeguimiento->hide();
    CmdCambiarRegistro->hide();
    CmdDeshacer->hide();
    LblFechaRecordatorio->hide();
    CmbFechaRecordatorio->hide();
    LblMensajeFechaVen->hide();
    // The first keys typed are the folio.
    DatosCapturaInicial->cajaFolio()->setFocus();
}

void FrmTurnarAsunto::AlExistirFolio()
{
    // The footer shows the folio as folio/year/VOQ; for example folio 123 of 2024 reads
    // 123/2024/VOQ.
    const QString folio = DatosCapturaInicial->Folio();
    const QString anio = DatosCapturaInicial->Anio();
    LblConsultaFolio->setText(folio + QLatin1Char('/') + anio + QStringLiteral("/VOQ"));
    // Folio and year are locked so that the routing stays tied to the matter that was looked up;
    // CambiarRegistro unlocks them.
    DatosCapturaInicial->BloqueaFolio();
    DatosCapturaInicial->BloqueaAnio();
    CmdCambiarRegistro->show();
    // Copies and the due date of a previous matter never carry over to this one.
    DescartaCopias();
    TxtEstablecerFechaVen->setText(kTapaEstablecer);
    TxtEstablecerFechaVen->show();
    fechaVenEstablecida_ = false;
    CmdDeshacer->hide();
    LblFechaRecordatorio->hide();
    CmbFechaRecordatorio->hide();
    LblMensajeFechaVen->hide();
    const QString estatus = DatosCapturaInicial->CveEstatusSegui();
    // Whether the matter can still be routed depends only on its follow-up status.
    if (EsTurnable(estatus)) {
        CmbFechaRecordatorio->setCurrentIndex(0);
        TxtIndicacion->setPlainText(IndicacionPredeterminada(folio));
        MuestraMensajeAUsuario(DatosCapturaInicial->MensajeSegui());
        FraDatosAcuerdo->setEnabled(true);
        CmdGuardar->setEnabled(true);
        {
            // The Click signal is blocked while the default instruction is set, so that
            // IndicacionPorInstruccion does not replace the default indication just written.
            const QSignalBlocker bloqueo(CmbInstruccionAsunto);
            CmbInstruccionAsunto->EstableceElemento(QStringLiteral("C"), 1);
        }
        CmbPrioridadAsunto->EstableceElemento(QStringLiteral("1"), 1);
    } else {
        // A matter that is already routed shows its stored routing instead, with the tab disabled.
        MuestraAcuerdoGuardado();
    }
    SSTTurnarAsunto->setTabVisible(1, true);
    LblFechaEnvioALaQEM->setText(textoFechas::general(DatosCapturaInicial->FechaEnvioALaQEM()));
    // The folio box is locked now: the next keys go where the clerk goes on,
    // the official of a matter to route, or another matter.
    if (FraDatosAcuerdo->isEnabled()) {
        SSTTurnarAsunto->setCurrentIndex(1);
        FraDatosFuncionario->lista()->setFocus();
    } else {
        CmdCambiarRegistro->setFocus();
    }
    // Snapshot of what the screen shows before any typing; Guarda compares it with the screen to
    // tell whether the clerk typed anything.
    mostrado_ = enPantalla();
    ReaplicaTecleado();
}

FrmTurnarAsunto::Turno FrmTurnarAsunto::enPantalla() const
{
    // Captures the screen's routing as keys; copies count only when they were accepted in the copy
    // dialog and the dialog still exists.
    return {FraDatosFuncionario->lista()->ClaveDelTexto(),
            CmbInstruccionAsunto->ClaveDelTexto(),
            CmbPrioridadAsunto->ClaveDelTexto(),
            TxtIndicacion->toPlainText(),
            fechaVenEstablecida_,
            DTPFechaVencimiento->date(),
            CmbFechaRecordatorio->currentIndex(),
            copiaParaFuncionario_ && copia_ ? copia_->FuncionariosMarcados() : QStringList()};
}

void FrmTurnarAsunto::ReaplicaTecleado()
{
    using tecleadoRehusado::vuelve;
    // Takes, and so removes, the typing held for this folio and year after a store that failed;
    // with none held nothing happens.
    const std::optional<Rehusado> rehusado = rehusados_.toma(DatosCapturaInicial->Folio(), DatosCapturaInicial->Anio());
    if (!rehusado)
        return;
    const Turno& antes = rehusado->mostrado;
    const Turno& suyo = rehusado->tecleado;
    tecleadoRehusado::Reaplicado r;
    // A disabled tab means the matter is already routed, so the held typing is only reported as
    // text that could not be put back.
    if (!FraDatosAcuerdo->isEnabled()) {
        // Routed meanwhile by another user.
        r.noDevueltos = Textos(suyo);
        tecleadoRehusado::avisa(r);
        return;
    }
    const Turno ahora = enPantalla();
    // Each field is settled by vuelve from three values: what was shown when the clerk typed, what
    // the clerk typed, and what is shown now.
    FraDatosFuncionario->lista()->EligeClave(vuelve(antes.funcionario, suyo.funcionario, ahora.funcionario));
    // The instruction proposes its own indication: the clerk's comes after it.
    CmbInstruccionAsunto->EligeClave(vuelve(antes.instruccion, suyo.instruccion, ahora.instruccion));
    CmbPrioridadAsunto->EligeClave(vuelve(antes.prioridad, suyo.prioridad, ahora.prioridad));
    TxtIndicacion->setPlainText(vuelve(antes.indicacion, suyo.indicacion, ahora.indicacion));
    // EstableceFechaVencimiento resets the reminder to its first item, so the date and the
    // reminder are set after it.
    if (vuelve(antes.conVencimiento, suyo.conVencimiento, ahora.conVencimiento)) {
        EstableceFechaVencimiento();
        DTPFechaVencimiento->setDate(vuelve(antes.vencimiento, suyo.vencimiento, ahora.vencimiento));
        CmbFechaRecordatorio->setCurrentIndex(vuelve(antes.recordatorio, suyo.recordatorio, ahora.recordatorio));
    }
    const QStringList copias = vuelve(antes.copias, suyo.copias, ahora.copias);
    if (!copias.isEmpty()) {
        // Copies are rebuilt in a new copy dialog with the officials marked, and shown as marked
        // on the button.
        copia_ = std::make_unique<FrmTurnarCopia>(this);
        copia_->Marca(copias);
        copiaParaFuncionario_ = true;
        CmdTurnarCopia->setStyleSheet(kColorCopias);
    }
    r.devuelto = true;
    tecleadoRehusado::avisa(r);
}

// Only the official's name and the indication are reported as text the clerk may have to type
// again.
QList<tecleadoRehusado::TextoNoDevuelto> FrmTurnarAsunto::Textos(const Turno& turno) const
{
    QList<tecleadoRehusado::TextoNoDevuelto> textos;
    tecleadoRehusado::anota(textos, QStringLiteral("Turnar a"),
                            FraDatosFuncionario->lista()->TextoDeLaClave(turno.funcionario));
    tecleadoRehusado::anota(textos, QStringLiteral("Indicación"), turno.indicacion);
    return textos;
}

void FrmTurnarAsunto::done(int resultado)
{
    // Typing still held when the screen closes is reported through Textos, since it can no longer
    // be put back.
    rehusados_.alCerrar([this](const Rehusado& r) { return Textos(r.tecleado); });
    QDialog::done(resultado);
}

// Shows the stored routing read-only: buttons and frame are set first, and the stored procedure
// then fills the values.
void FrmTurnarAsunto::MuestraAcuerdoGuardado()
{
    CmdSeguimiento->show();
    MuestraMensajeAUsuario(QStringLiteral("El asunto ya ha sido turnado."));
    FraDatosAcuerdo->setEnabled(false);
    CmdGuardar->setEnabled(false);
    db::Command cmd(conexion());
    cmd.setProcedure(QStringLiteral("TMQSDatosAcuerdo"));
    // Folio and year are sent as fixed-length character parameters of 5 and 4.
    cmd.appendChar(QStringLiteral("@Folio_1"), 5, DatosCapturaInicial->Folio());
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, DatosCapturaInicial->Anio());
    db::Recordset rs = cmd.execute();
    // With no stored row the controls keep what they showed, still disabled.
    if (rs.eof())
        return;
    FraDatosFuncionario->lista()->EstableceElementoDerecha(rs.texto(QStringLiteral("CveFuncionario")), 3);
    CmbInstruccionAsunto->EstableceElemento(rs.texto(QStringLiteral("CveInstruccionAsunto")), 1);
    CmbPrioridadAsunto->EstableceElemento(rs.texto(QStringLiteral("CvePrioridadAsunto")), 1);
    TxtIndicacion->setPlainText(rs.texto(QStringLiteral("Indicacion")));
    const QDateTime vence = rs.fecha(QStringLiteral("FechaVencimiento"));
    if (vence.isValid())
        DTPFechaVencimiento->setDate(vence.date());
    // A status that begins with the nine letters CONCLUIDO counts as concluded, and a concluded
    // matter shows no due-date notice.
    const bool concluido = rs.texto(QStringLiteral("CveEstatusSegui")).left(9) == QLatin1String("CONCLUIDO");
    // The notice appears only for a due date that is valid and not the database's null date;
    // otherwise the strip reads No Tiene.
    if (!concluido && vence.isValid() && !db::esFechaNula(vence)) {
        TxtEstablecerFechaVen->hide();
        LblMensajeFechaVen->setText(
            QStringLiteral("El asunto ha sido marcado con una Fecha de Vencimiento para su atención y/o resolución."));
        LblMensajeFechaVen->show();
    } else {
        TxtEstablecerFechaVen->setText(QStringLiteral("No Tiene"));
        TxtEstablecerFechaVen->show();
        LblMensajeFechaVen->hide();
    }
}

void FrmTurnarAsunto::LeeFuncionario()
{
    // With no record for the key, the official shown stays unchanged.
    std::optional<FichaFuncionario> ficha = FichaFuncionario::lee(FraDatosFuncionario->lista()->ClaveDelTexto());
    if (!ficha)
        return;
    FraDatosFuncionario->muestra(std::move(ficha));
}

void FrmTurnarAsunto::IndicacionPorInstruccion()
{
    // An instruction for information gets its fixed indication; any other gets the default one for
    // the folio.
    TxtIndicacion->setPlainText(EsParaConocimiento(CmbInstruccionAsunto->Text())
                                    ? kIndicacionParaConocimiento
                                    : IndicacionPredeterminada(DatosCapturaInicial->Folio()));
}

void FrmTurnarAsunto::EstableceFechaVencimiento()
{
    // A stored routing cannot be given a due date, even though the strip is clickable.
    if (!FraDatosAcuerdo->isEnabled())
        return;
    fechaVenEstablecida_ = true;
    TxtEstablecerFechaVen->hide();
    LblFechaRecordatorio->show();
    CmbFechaRecordatorio->show();
    // Each new due date starts with no reminder (item 0).
    CmbFechaRecordatorio->setCurrentIndex(0);
    CmdDeshacer->show();
}

void FrmTurnarAsunto::DeshaceFechaVencimiento()
{
    // The date editor keeps its date; only the flag decides whether the date is stored.
    fechaVenEstablecida_ = false;
    CmdDeshacer->hide();
    LblFechaRecordatorio->hide();
    CmbFechaRecordatorio->hide();
    TxtEstablecerFechaVen->show();
}

QDate FrmTurnarAsunto::FechaRecordatorio() const
{
    // No due date means no reminder date, shown as a null QDate.
    if (!fechaVenEstablecida_)
        return {};
    return FechaRecordatorioPara(CmbFechaRecordatorio->currentIndex(), DTPFechaVencimiento->date());
}

void FrmTurnarAsunto::TurnarCopia()
{
    // The copy dialog is created on first use and kept, so earlier marks are still there when it
    // is opened again.
    if (!copia_) {
        try {
            copia_ = std::make_unique<FrmTurnarCopia>(this);
        } catch (const db::Error& e) {
            // The dialog reads the officials when it is created, and a read failure leaves no copy
            // dialog.
            MensajeErrorBD(e, QStringLiteral("No se pudo leer la lista de funcionarios para las copias."));
            return;
        }
    }
    // Opening the copy dialog sets the priority to key 4 every time, before the dialog is shown.
    CmbPrioridadAsunto->EstableceElemento(QStringLiteral("4"), 1);
    const int resultado = dialogos::modal(*copia_);
    // A dialog that was given up drops the copies entirely.
    if (copia_->Descartada()) {
        DescartaCopias();
        return;
    }
    // Copies count only when the dialog is accepted with at least one official marked; a cancel
    // leaves the earlier state as it was.
    if (resultado == QDialog::Accepted && !copia_->FuncionariosMarcados().isEmpty()) {
        copiaParaFuncionario_ = true;
        CmdTurnarCopia->setStyleSheet(kColorCopias);
    }
}

// Destroying the dialog discards its marks as well as the flag and the button colour.
void FrmTurnarAsunto::DescartaCopias()
{
    copiaParaFuncionario_ = false;
    copia_.reset();
    CmdTurnarCopia->setStyleSheet(QString());
}

void FrmTurnarAsunto::Guarda()
{
    // Guards against a second store starting while one is already running.
    if (guardando_)
        return;
    const QString funcionario = FraDatosFuncionario->lista()->ClaveDelTexto();
    const QString instruccion = CmbInstruccionAsunto->ClaveDelTexto();
    const QString prioridad = CmbPrioridadAsunto->ClaveDelTexto();
    // An empty reason means the routing may be stored; otherwise the reason is shown and nothing
    // is sent.
    const QString razon = RazonParaNoTurnar(funcionario, instruccion, prioridad, TxtIndicacion->toPlainText());
    if (!razon.isEmpty()) {
        MensajeError(QStringLiteral("No es posible guardar el registro.") + DosEnter + razon);
        return;
    }
    guardando_ = true;
    CmdGuardar->setEnabled(false);
    DatosDelTurno d;
    EnviosDelAsunto::Envio envio;
    std::function<void()> sigue;
    try {
        // Reads the official chosen in the list when it differs from the loaded one; a key that
        // still differs afterwards has no record and is reported as a database error.
        if (funcionario != FraDatosFuncionario->CveFuncionario())
            LeeFuncionario();
        if (funcionario != FraDatosFuncionario->CveFuncionario())
            throw db::Error(db::ErrorDatoInvalido, QStringLiteral("El funcionario '%1' no existe.").arg(funcionario));
        d.Folio = DatosCapturaInicial->Folio();
        d.Anio = DatosCapturaInicial->Anio();
        d.Version = DatosCapturaInicial->Version();
        // A due date is sent only when the clerk set one; otherwise a null date goes.
        d.Destino = DestinoHacia(*FraDatosFuncionario, fechaVenEstablecida_ ? DTPFechaVencimiento->date() : QDate(),
                                 instruccion, prioridad);
        d.Indicacion = TxtIndicacion->toPlainText();
        d.TipoAreaFuncionario = FraDatosFuncionario->ficha()->TipoArea;
        d.FechaRecordatorio = FechaRecordatorio();
        d.CveUsuario = sesion().CveUsuarioSesion;
        d.Momento = reloj::ahora();
        if (copiaParaFuncionario_ && copia_)
            d.Copias = copia_->FuncionariosMarcados();
        envio = envioDe(d);
        // envios_ runs the store through the lambda and returns what to do next; d is captured by
        // reference and outlives the call.
        sigue = envios_.guarda(envio, [&] { return AlmacenaTurno(conexion(), d); });
    } catch (const db::Error& e) {
        // On failure the button is enabled again so that the clerk can retry.
        guardando_ = false;
        CmdGuardar->setEnabled(true);
        // What was typed stays, and comes back over the matter looked up again.
        const Turno suyo = enPantalla();
        // The typing is kept only when llamadas::conservaLoTecleado accepts it for this error,
        // whether the routing was written and whether the screen differs from the snapshot.
        const bool conserva = llamadas::conservaLoTecleado(e, envio.escrito.guardado(), suyo != mostrado_);
        if (conserva)
            rehusados_.de(DatosCapturaInicial->Folio(), DatosCapturaInicial->Anio()) = Rehusado{mostrado_, suyo};
        MensajeError(EnviosDelAsunto::textoDeLaFalla(e, envio, conserva));
        return;
    }
    // The guard is cleared before the continuation runs, so that the continuation may store again.
    guardando_ = false;
    sigue();
}

EnviosDelAsunto::Envio FrmTurnarAsunto::envioDe(const DatosDelTurno& d)
{
    EnviosDelAsunto::Envio envio;
    // Describes the routing to the sender: its name, the button, the texts to report on failure,
    // and what to show or do after the outcome.
    envio.escrito = EnvioDelTurno(d);
    envio.que = QStringLiteral("El turno");
    envio.boton = QStringLiteral("Guardar");
    tecleadoRehusado::anota(envio.textos, QStringLiteral("Turnar a"),
                            FraDatosFuncionario->lista()->TextoDeLaClave(d.Destino.CveFuncionario));
    tecleadoRehusado::anota(envio.textos, QStringLiteral("Indicación"), d.Indicacion);
    envio.siCambio =
        QStringLiteral("; para cambiar el turno, corrija los datos del acuerdo en «Modificar Datos del Asunto»");
    // What was changed since is not stored: the routing is shown as stored.
    envio.muestra = [this, folio = d.Folio, anio = d.Anio] {
        try {
            MuestraAcuerdoGuardado();
        } catch (const db::Error& e) {
            MensajeErrorBD(e, QStringLiteral("No se pudo leer el turno guardado del asunto %1/%2.").arg(folio, anio));
        }
    };
    // After a store the new version of the matter is kept, so the next change is checked against
    // it; the tab is then locked.
    envio.sigue = [this](qint64 version) {
        DatosCapturaInicial->fijaVersion(version);
        DescartaCopias();
        CmdDeshacer->hide();
        MuestraMensajeAUsuario(QStringLiteral("El asunto fue turnado correctamente. ;)"));
        FraDatosAcuerdo->setEnabled(false);
        CmdGuardar->setEnabled(false);
    };
    return envio;
}

void FrmTurnarAsunto::Seguimiento()
{
    // Nothing is handed to follow-up without a folio.
    if (DatosCapturaInicial->Folio().isEmpty())
        return;
    // Hands the folio to follow-up through its slot, opens that screen, then clears the slot.
    entregaDeFolio::entrega(entregaDeFolio::ClicBotonSegui, DatosCapturaInicial->Folio(), DatosCapturaInicial->Anio());
    pantallas::abre(QStringLiteral("MnuSeguimientoAsunto"), this);
    entregaDeFolio::baja(entregaDeFolio::ClicBotonSegui);
}

void FrmTurnarAsunto::RecibeFolio()
{
    // Takes a folio handed to this screen from elsewhere; with none nothing changes.
    const auto asunto = entregaDeFolio::recibe(entregaDeFolio::ClicBotonTurnar);
    if (!asunto)
        return;
    // The year is set before the folio, and RecuperaDatos then looks the matter up with both.
    DatosCapturaInicial->AsignaAnioACombo(asunto->anio);
    DatosCapturaInicial->AsignaFolioAControl(asunto->folio);
    DatosCapturaInicial->RecuperaDatos();
}

// Unlocks folio and year and clears the matter, copies and agreement, so that the next folio
// starts clean.
void FrmTurnarAsunto::CambiarRegistro()
{
    SSTTurnarAsunto->setCurrentIndex(0);
    DatosCapturaInicial->DesBloqueaFolio();
    DatosCapturaInicial->DesBloqueaAnio();
    CmdCambiarRegistro->hide();
    LimpiaDatosAcuerdo();
    DescartaCopias();
    DatosCapturaInicial->LimpiaControles();
    DatosCapturaInicial->EstableceAnio();
    SSTTurnarAsunto->setTabVisible(1, false);
    // The first keys typed are the next folio.
    DatosCapturaInicial->cajaFolio()->setFocus();
}

void FrmTurnarAsunto::LimpiaDatosAcuerdo()
{
    LblFechaEnvioALaQEM->clear();
    // A cleared screen sets the due date to today, not to the three days ahead that Carga uses.
    DTPFechaVencimiento->setDate(reloj::hoy());
    FraDatosFuncionario->lista()->QuitaSeleccion();
    CmbInstruccionAsunto->QuitaSeleccion();
    CmbPrioridadAsunto->QuitaSeleccion();
    FraDatosFuncionario->muestra(std::nullopt);
    TxtIndicacion->clear();
}

void FrmTurnarAsunto::MuestraMensajeAUsuario(const QString& texto)
{
    LblMensajeAUsuario->setText(texto);
}

bool FrmTurnarAsunto::event(QEvent* evento)
{
    // Each show or activation checks for a folio handed from another screen.
    if (evento->type() == QEvent::WindowActivate || evento->type() == QEvent::Show)
        RecibeFolio();
    return QDialog::event(evento);
}

bool FrmTurnarAsunto::eventFilter(QObject* objeto, QEvent* evento)
{
    // A click on the strip sets the due date, and the click is consumed.
    if (objeto == TxtEstablecerFechaVen && evento->type() == QEvent::MouseButtonPress) {
        EstableceFechaVencimiento();
        return true;
    }
    // Leaving the instruction list rewrites the indication, but only while routing is possible.
    if (objeto == CmbInstruccionAsunto->combo() && evento->type() == QEvent::FocusOut && FraDatosAcuerdo->isEnabled())
        IndicacionPorInstruccion();
    // Focus on the indication selects it all, so typing replaces the proposed text.
    if (objeto == TxtIndicacion && evento->type() == QEvent::FocusIn)
        TxtIndicacion->selectAll();
    // When EnterComoTab accepts it, Enter in the indication moves on instead of adding a line, and
    // the key is consumed.
    if (objeto == TxtIndicacion && evento->type() == QEvent::KeyPress && EnterComoTab(static_cast<QKeyEvent*>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void FrmTurnarAsunto::keyPressEvent(QKeyEvent* evento)
{
    // Keys that TeclasDeCaptura handles stop here; the rest go to QDialog's usual handling.
    if (!TeclasDeCaptura(evento))
        QDialog::keyPressEvent(evento);
}

namespace {
// Registers the screen under MnuTurnarAsunto when the program loads, so that pantallas::abre can
// create it by that name.
const bool registrada =
    pantallas::registra(QStringLiteral("MnuTurnarAsunto"), [](QWidget* padre) { return new FrmTurnarAsunto(padre); });
}  // namespace
