/*
 * The capture screen for new matters: it builds its fields through CamposDelAsunto and stores the
 * matter with RegistraAsunto on Guardar. Each send is first held as a capturasPendientes::Retenida
 * and noted for the login under an IdCaptura. If the answer to a send is lost, the next Guardar
 * looks that identifier up with FolioDeLaCaptura, reports the folio if it landed, and otherwise
 * sends again under the same identifier. Loose captures that no screen holds, and this screen's
 * own capture of a different document, are settled first by AbandonaCaptura in abandonaLasOtras.
 * pendiente_ is the one capture this screen holds; guardando_ blocks re-entry; almacena sends
 * while holding a capturasPendientes::Turno.
 */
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
#include "nucleo/ExplicaErrorBD.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/desktop/Reloj.h"
#include "registration/CamposDelAsunto.h"
#include "registration/CapturasPendientes.h"
#include "registration/RegistroDeAsunto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

using namespace Generales;

namespace {

QLabel* etiqueta(const QString& texto, QWidget* padre)
{
    return new QLabel(texto, padre);
}

// Each pair of municipality and locality names follows the composite box it sits under: first the
// signer's, then the interested party's. That is why two names appear twice.
const NombresDeCampos kNombresCaptura{
    "TxtReferenciaAsunto",   "CmbTipoDocto",       "CmbOrigenDocto",           "DTPFechaEmision",
    "DTPFechaRecepcion",     "CmbCatTipoAsuntos",  "CmbCategoriaAsuntos",      "CmbTipoAsuntos",
    "CmbNombreSuscriptor",   "CmbCargoSuscriptor", "CmbDependenciaSuscriptor", "CmbGenero",
    "CmbMuniLocaSuscriptor", "CmbMunicipios",      "CmbLocalidades",           "CmbMuniLocaInteresado",
    "CmbMunicipios",         "CmbLocalidades"};

}  // namespace

// The call order matters. creaDatosDocto creates campos_ (through creaCampos), which
// MarcoSuscriptor then needs. conecta wires buttons that creaBotones made. Carga fills the
// controls last.
FrmRegistro::FrmRegistro(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmRegistro"));
    setWindowTitle(QStringLiteral("Captura de Asuntos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    QGroupBox* fraDocto = creaDatosDocto();
    QGroupBox* fraSusc = campos_->MarcoSuscriptor(this);
    creaBotones();
    dispone(fraDocto, fraSusc);
    conecta();
    Carga();
}

QGroupBox* FrmRegistro::creaDatosDocto()
{
    auto* fraDocto = new QGroupBox(QStringLiteral("Datos del Asunto"), this);
    fraDocto->setObjectName(QStringLiteral("FraDatosDocto"));
    MskFolio = new Folio(fraDocto);
    MskFolio->setObjectName(QStringLiteral("MskFolio"));
    CmbAnio = new CmbClaveDescrip(fraDocto);
    CmbAnio->setObjectName(QStringLiteral("CmbAnio"));
    auto* voq = new QLabel(QStringLiteral("VOQ"), fraDocto);
    voq->setObjectName(QStringLiteral("Label1"));
    voq->setFrameShape(QFrame::Box);
    // Must run before the grid below, which places widgets owned by campos_.
    creaCampos();
    auto* gDocto = new QGridLayout(fraDocto);
    auto* filaFolio = new QHBoxLayout;
    filaFolio->addWidget(MskFolio);
    filaFolio->addWidget(CmbAnio);
    filaFolio->addWidget(voq);
    filaFolio->addStretch();
    gDocto->addLayout(filaFolio, 0, 0, 1, 4);
    gDocto->addWidget(campos_->CmbCatTipoAsuntos, 1, 0, 1, 4);
    gDocto->addWidget(etiqueta(QStringLiteral("Referencia:"), fraDocto), 2, 0);
    gDocto->addWidget(campos_->TxtReferencia, 2, 1, 1, 3);
    gDocto->addWidget(etiqueta(QStringLiteral("Tipo Docto:"), fraDocto), 3, 0);
    gDocto->addWidget(campos_->CmbTipoDocto, 3, 1);
    gDocto->addWidget(etiqueta(QStringLiteral("Origen. Docto.:"), fraDocto), 3, 2);
    gDocto->addWidget(campos_->CmbOrigenDocto, 3, 3);
    gDocto->addWidget(etiqueta(QStringLiteral("Fecha de emisión:"), fraDocto), 4, 0);
    gDocto->addWidget(campos_->DtpFechaEmision, 4, 1);
    gDocto->addWidget(etiqueta(QStringLiteral("Fecha de Recepción:"), fraDocto), 4, 2);
    gDocto->addWidget(campos_->DtpFechaRecepcion, 4, 3);
    return fraDocto;
}

// The matter's fields, shared with the correction, under this screen's names.
void FrmRegistro::creaCampos()
{
    // The hint names F3, which eventFilter handles in the matter text.
    campos_ = new CamposDelAsunto(this, UsoDeCampos::Captura, kNombresCaptura,
                                  QStringLiteral("[F3] = Pegar Nombre Interesado    [F7] = Verificar la ortografía."));
}

// The message bar and the buttons down the right edge.
void FrmRegistro::creaBotones()
{
    LblMensajeAUsuario = new BarraDeMensaje(this);
    LblMensajeAUsuario->setObjectName(QStringLiteral("LblMensajeAUsuario"));

    CmdNuevo = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("&Nuevo"), this);
    CmdNuevo->setObjectName(QStringLiteral("CmdNuevo"));
    // Enabled only by MuestraGuardado once a folio is shown, and disabled again after New is used.
    CmdNuevo->setEnabled(false);
    CmdCancelar = new ::CmdCancelar(this);
    CmdGuardar = new ::CmdGuardar(this);
    CmdCerrar = new ::CmdCerrar(this);
    // findChildren is recursive, so this also reaches any push button inside the frames built so
    // far. With autoDefault off, Enter in a field does not press a button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

void FrmRegistro::dispone(QGroupBox* fraDocto, QGroupBox* fraSusc)
{
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(fraDocto);
    // Signer and interested party side by side: one above the other would
    // not fit a 1280x800 screen.
    auto* personas = new QHBoxLayout;
    personas->addWidget(fraSusc, 1);
    auto* interesado = new QVBoxLayout;
    interesado->addWidget(campos_->DatosInteresado);
    interesado->addWidget(campos_->CmbMuniLocaInteresado);
    interesado->addStretch();
    personas->addLayout(interesado);
    izquierda->addLayout(personas);
    auto* filaAsunto = new QHBoxLayout;
    filaAsunto->addWidget(etiqueta(QStringLiteral("Asunto:"), this));
    filaAsunto->addWidget(campos_->TamanioLetra);
    filaAsunto->addWidget(campos_->LblOrtografia);
    filaAsunto->addStretch();
    izquierda->addLayout(filaAsunto);
    izquierda->addWidget(campos_->RtbAsunto);
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdNuevo);
    botones->addWidget(CmdCancelar);
    botones->addWidget(CmdGuardar);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addLayout(botones);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(cuerpo);
    disposicion->addWidget(LblMensajeAUsuario);
}

void FrmRegistro::conecta()
{
    // Lets eventFilter select the reference on focus and handle F3 and Enter in the matter text.
    campos_->TxtReferencia->installEventFilter(this);
    campos_->RtbAsunto->installEventFilter(this);
    // Leaving the signer box empty shows an error and fails the check; with a name in it, the
    // signer is looked up.
    new ValidacionDeFoco(
        campos_->CmbSuscriptor,
        [this] {
            if (!campos_->CmbSuscriptor->currentText().isEmpty())
                return true;
            MensajeError(QStringLiteral("Debe proporcionar un nombre de suscriptor."));
            return false;
        },
        [this] { BuscaSuscriptor(); });
    // An empty municipality says what "Guardar" would say of it; outside the
    // home state "Guardar" takes the party's empty, and so does its box.
    campos_->CmbMuniLocaSuscriptor->SiQuedaVacio([] {
        MensajeError(MensajeNoEsPosibleGuardar(kFaltaMuniLocaSuscriptor));
        return false;
    });
    // Outside kEstadoConMunicipio, an empty municipality for the interested party is accepted
    // without a message.
    campos_->CmbMuniLocaInteresado->SiQuedaVacio([this] {
        if (campos_->DatosInteresado->estado()->ClaveDelTexto() != kEstadoConMunicipio)
            return true;
        MensajeError(MensajeNoEsPosibleGuardar(kFaltaMuniLocaInteresado));
        return false;
    });
    connect(CmdGuardar, &::CmdGuardar::Click, this, &FrmRegistro::Guarda);
    connect(CmdNuevo, &QPushButton::clicked, this, [this] {
        LimpiaCaptura();
        CmdNuevo->setEnabled(false);
    });
    connect(CmdCancelar, &::CmdCancelar::Click, this, [this] {
        // Only the exact answer "SI" clears the fields; any other answer leaves them as they are.
        if (PreguntaSiNo(sesion().Saludo +
                         QStringLiteral("Se limpiaran los controles para capturar un nuevo registro.") + DosEnter +
                         QStringLiteral("¿Esta seguro de continuar?")) == QLatin1String("SI"))
            LimpiaCaptura();
    });
    connect(CmdCerrar, &::CmdCerrar::Click, this, &QDialog::reject);
}

void FrmRegistro::Carga()
{
    imagenes::ponFondo(this, sesion().FondoFormularios);
    CmbAnio->LlenaCmbConUnDato(QStringLiteral("SELECT Anio FROM Anio ORDER BY Anio"));
    CmbAnio->setText(QString::number(reloj::hoy().year()));
    // The year is fixed to the current one, and LimpiaCaptura resets it the same way.
    CmbAnio->setEnabled(false);
    // The folio is never typed here; MuestraGuardado writes the stored folio into this box.
    MskFolio->BloqueaFolio();
    campos_->Llena();
    CentraFormulario(this);
}

CapturaEnPantalla FrmRegistro::Captura() const
{
    return campos_->Captura();
}

void FrmRegistro::BuscaSuscriptor()
{
    campos_->BuscaSuscriptor();
}

namespace {

const QString kSinAveriguar = QStringLiteral(
    "No se pudo averiguar si el asunto que usted envió antes quedó guardado, y no se guardó lo que está en la pantalla.");

QString yaGuardada(const QString& folio)
{
    return QStringLiteral("El asunto que usted envió antes sí quedó guardado, con el folio %1.").arg(folio);
}

// The login's captures that no screen holds, held now by this one to settle them.
std::vector<std::unique_ptr<capturasPendientes::Retenida>> tomaSueltas(const QList<CapturaPendiente>& notas)
{
    std::vector<std::unique_ptr<capturasPendientes::Retenida>> sueltas;
    for (const CapturaPendiente& nota : notas)
        if (auto tomada = capturasPendientes::Retenida::toma(nota))
            sueltas.push_back(std::move(tomada));
    return sueltas;
}

}  // namespace

// What a store came to, told once the workstation's turn is let go.
struct FrmRegistro::Envio {
    QString folio;                   // stored, or found stored
    bool yaEstaba = false;           // found stored under its identifier: not stored again
    std::optional<db::Error> falla;  // not stored
    bool sinAveriguar = false;       // the failure was the look for it
    QString aviso;                   // not sent: the workstation's note or turn failed
};

void FrmRegistro::Guarda()
{
    // The flag and the disabled button stop a second Guardar from starting while this one is still
    // running.
    if (guardando_)
        return;
    guardando_ = true;
    CmdGuardar->setEnabled(false);
    // Restores the button and the flag on every return path, including the early ones.
    const auto alTerminar = qScopeGuard([this] {
        CmdGuardar->setEnabled(true);
        guardando_ = false;
    });
    // The document as it would be stored: what tells it from the one sent before.
    CapturaEnPantalla c = Captura();
    // The reason is worked out from the screen's capture before the year and user are filled in,
    // but shown only after the confirmation question.
    const QString razon = RazonParaNoGuardar(c, campos_->ElegidosAjenos());
    // Only the first four characters of the year box's text are kept.
    c.Anio = CmbAnio->Text().left(4);
    c.CveUsuario = sesion().CveUsuarioSesion;
    // Without the server nothing can be looked for: the question and the checks come as ever, and then the failure.
    QString login;
    std::optional<db::Error> sinServidor;
    try {
        login = capturasPendientes::loginDeLaSesion();
    } catch (const db::Error& e) {
        // The failure is kept rather than rethrown, so the question and the checks still run; it
        // is reported once they pass.
        sinServidor = e;
    }
    std::vector<std::unique_ptr<capturasPendientes::Retenida>> otras;
    // The screen's own capture of another document is settled with those nobody
    // holds; the screen keeps it while nothing is settled.
    std::unique_ptr<capturasPendientes::Retenida> propia;
    // On any return, a capture moved into propia and not passed on goes back to pendiente_ if that
    // slot is empty, so the screen keeps holding it. After propia is moved into otras, this does
    // nothing.
    const auto conservaLaPropia = qScopeGuard([&] {
        if (propia && !pendiente_)
            pendiente_ = std::move(propia);
    });
    if (!sinServidor) {
        // What the note holds is not known: nothing may be sent.
        const std::optional<QList<CapturaPendiente>> notas = capturasPendientes::de(login);
        // If the note cannot be read, nothing is sent and the folio box is cleared.
        if (!notas) {
            MuestraGuardado(QString());
            MensajeError(capturasPendientes::textoIlegible());
            return;
        }
        // Only the captures that Retenida::toma manages to take end up in otras.
        otras = tomaSueltas(*notas);
        // A held capture of a different document, such as one whose reference was changed after a
        // lost send, is moved out to be settled with the loose ones.
        if (pendiente_ && !pendiente_->captura().esDe(c))
            propia = std::move(pendiente_);
        // If the screen holds nothing, a loose capture of this same document becomes the screen's
        // own, so it is sent again under its identifier.
        if (!pendiente_) {
            const auto misma =
                std::find_if(otras.begin(), otras.end(), [&](const auto& o) { return o->captura().esDe(c); });
            if (misma != otras.end()) {
                pendiente_ = std::move(*misma);
                otras.erase(misma);
            }
        }
    }
    // The same document sent before is looked for first, and found stored nothing is asked.
    if (pendiente_ && !sinServidor) {
        QString folio;
        try {
            folio = FolioDeLaCaptura(conexion(), pendiente_->captura().IdCaptura);
        } catch (const db::Error& e) {
            MuestraGuardado(QString());
            MensajeErrorBD(e, kSinAveriguar);
            return;
        }
        // The earlier send landed: its note is settled, the folio is shown, and the question is
        // skipped.
        if (!folio.isEmpty()) {
            pendiente_->asienta(login);
            pendiente_.reset();
            MuestraGuardado(folio);
            MensajeInformativo(sesion().Saludo + yaGuardada(folio) + QStringLiteral(" No se guardó de nuevo."));
            return;
        }
    }
    // Only the exact answer "NO" stops the store.
    if (PreguntaSiNo(sesion().Saludo + QStringLiteral("¿Esta seguro que desea almacenar los datos del asunto?")) ==
        QLatin1String("NO"))
        return;
    // The reference box is set to the text the capture holds before any check result is shown.
    campos_->TxtReferencia->setText(c.ReferenciaAsunto);
    if (!razon.isEmpty()) {
        MensajeError(MensajeNoEsPosibleGuardar(razon));
        return;
    }
    if (sinServidor) {
        MuestraGuardado(QString());
        MensajeError(TextoErrorAlmacenar(*sinServidor));
        return;
    }
    // The screen's own capture of another document is settled first, ahead of the loose ones.
    if (propia)
        otras.insert(otras.begin(), std::move(propia));
    // abandonaLasOtras stops at the first capture found stored or at the first failure; in either
    // case nothing is sent.
    if (!abandonaLasOtras(login, otras))
        return;
    // Sent again, the same document goes under the same identifier: the database stores it once.
    if (pendiente_)
        c.IdCaptura = pendiente_->captura().IdCaptura;
    // Set on every send, so a resend carries its own moment.
    c.Momento = reloj::ahora();
    const Envio envio = almacena(login, c);
    // An empty folio, as on any failure, clears the folio box.
    MuestraGuardado(envio.folio);
    // The branches are ordered: a note or turn failure comes first, then a failed lookup, then an
    // uncertain outcome, then any other failure, and last a document found already stored.
    if (!envio.aviso.isEmpty()) {
        MensajeError(envio.aviso);
    } else if (envio.falla && envio.sinAveriguar) {
        MensajeErrorBD(*envio.falla, kSinAveriguar);
    } else if (envio.falla && envio.falla->desenlaceIncierto()) {
        // Captured twice, the matter would take two folios: the next Guardar, on this screen or another, in this
        // session or a later one, settles this one first.
        MensajeError(explicaErrorBD::explicaDesenlaceIncierto(
            *envio.falla, QStringLiteral("el asunto se guardó"),
            QStringLiteral(
                "Oprima «Guardar» de nuevo: antes de guardarlo, Tramiq buscará el asunto que envió y, si quedó guardado, le dirá su folio sin guardarlo otra vez.")));
    } else if (envio.falla) {
        MensajeError(TextoErrorAlmacenar(*envio.falla));
    } else if (envio.yaEstaba) {
        MensajeInformativo(sesion().Saludo + yaGuardada(envio.folio) + QStringLiteral(" No se guardó de nuevo."));
    }
}

// For each capture, AbandonaCaptura returns the folio if that capture had been stored, or an empty
// string otherwise. A database error returns false before the capture's note is settled. A capture
// found stored also returns false, leaving the remaining captures untouched on this call.
bool FrmRegistro::abandonaLasOtras(const QString& login,
                                   std::vector<std::unique_ptr<capturasPendientes::Retenida>>& otras)
{
    for (const auto& otra : otras) {
        const CapturaPendiente enviada = otra->captura();
        QString folio;
        try {
            folio = AbandonaCaptura(conexion(), enviada.IdCaptura);
        } catch (const db::Error& e) {
            MuestraGuardado(QString());
            MensajeErrorBD(e, kSinAveriguar);
            return false;
        }
        // Settled whether or not it had been stored; the folio only decides which message follows.
        otra->asienta(login);
        if (!folio.isEmpty()) {
            MuestraGuardado(QString());
            MensajeInformativo(
                sesion().Saludo +
                QStringLiteral(
                    "El asunto que usted envió antes, con la referencia «%1», sí quedó guardado, con el folio %2.")
                    .arg(enviada.Referencia, folio) +
                DosEnter +
                QStringLiteral(
                    "Lo que ahora está en la pantalla no se guardó. Si es otro asunto, oprima «Guardar» de nuevo; si corrigió el que envió, corrija el folio %1 en «Modificar Datos del Asunto».")
                    .arg(folio));
            return false;
        }
        // The loop goes on to the next capture after telling the user this one was not stored.
        MensajeInformativo(
            sesion().Saludo +
            QStringLiteral(
                "El asunto que usted envió antes, con la referencia «%1», no quedó guardado: si no es el que ahora está en la pantalla, captúrelo de nuevo. Lo que está en la pantalla se guarda ahora.")
                .arg(enviada.Referencia));
    }
    return true;
}

// Returns its outcome as an Envio instead of showing messages, so that nothing is shown while
// turno is still held.
FrmRegistro::Envio FrmRegistro::almacena(const QString& login, CapturaEnPantalla& c)
{
    const auto noEnviada = [](const QString& aviso) {
        Envio e;
        e.aviso = aviso;
        return e;
    };
    const auto fallida = [](const db::Error& falla, bool sinAveriguar) {
        Envio e;
        e.falla = falla;
        e.sinAveriguar = sinAveriguar;
        return e;
    };
    const auto guardada = [](const QString& folio, bool yaEstaba) {
        Envio e;
        e.folio = folio;
        e.yaEstaba = yaEstaba;
        return e;
    };
    const capturasPendientes::Turno turno;
    // deOtro chooses between the message for a turn held elsewhere and the one for a missing file.
    if (!turno.tomado())
        return noEnviada(turno.deOtro() ? capturasPendientes::textoTurnoOcupado()
                                        : capturasPendientes::textoSinArchivo());
    // Sent before, under this identifier: whatever this send meets, an earlier one may still land.
    bool reenviada = pendiente_ != nullptr;
    for (;;) {
        // Held and noted before it is sent: a program that ends while it is on its way leaves it to be settled.
        if (!pendiente_)
            pendiente_ = capturasPendientes::Retenida::toma(CapturaPendiente::de(c));
        if (!pendiente_)
            return noEnviada(capturasPendientes::textoSinArchivo());
        pendiente_->enviadaDeNuevo(c.Momento);
        // The note must be written before anything is sent. If it fails on a first send, the held
        // capture is dropped since nothing has gone out; a resend keeps it.
        if (const auto nota = capturasPendientes::anota(login, pendiente_->captura());
            nota != capturasPendientes::Cambio::Hecho) {
            if (!reenviada)
                pendiente_.reset();
            return noEnviada(nota == capturasPendientes::Cambio::Ilegible ? capturasPendientes::textoIlegible()
                                                                          : capturasPendientes::textoSinArchivo());
        }
        try {
            // On success the note is settled and the screen no longer holds a capture.
            const QString folio = RegistraAsunto(conexion(), c);
            pendiente_->asienta(login);
            pendiente_.reset();
            return guardada(folio, false);
        } catch (const db::Error& e) {
            // Trace of a resend answered with ErrorCapturaReclamada: if FolioDeLaCaptura finds a
            // folio, the result is yaEstaba. If not, c gets a new IdCaptura, reenviada becomes
            // false, and the loop sends once more as a first send. This branch therefore runs at
            // most once per call. On a first send, this error goes to the general failure path
            // below.
            if (e.number() == db::ErrorCapturaReclamada && reenviada) {
                // Claimed before: stored then, or given up by another screen, and then not stored at all.
                QString folio;
                try {
                    folio = FolioDeLaCaptura(conexion(), c.IdCaptura);
                } catch (const db::Error& f) {
                    // A failed lookup reports sinAveriguar, and pendiente_ is kept for the next
                    // Guardar.
                    return fallida(f, true);
                }
                pendiente_->asienta(login);
                pendiente_.reset();
                if (!folio.isEmpty())
                    return guardada(folio, true);
                c.IdCaptura = NuevoIdDeCaptura();
                reenviada = false;
                continue;
            }
            // Nothing of a first send is left to land once it failed with an answer.
            if (!e.desenlaceIncierto() && !reenviada) {
                pendiente_->asienta(login);
                pendiente_.reset();
            }
            return fallida(e, false);
        }
    }
}

void FrmRegistro::reject()
{
    // Let go with the screen: the note keeps it for the next Guardar of the login.
    if (pendiente_)
        MensajeInformativo(sesion().Saludo + capturasPendientes::aviso({pendiente_->captura()}));
    pendiente_.reset();
    QDialog::reject();
}

void FrmRegistro::LimpiaCaptura()
{
    // Resets the year to the current one, matching Carga.
    CmbAnio->setText(QString::number(reloj::hoy().year()));
    campos_->Limpia();
    campos_->TxtReferencia->setFocus();
    MuestraEnBarraEstado(QString());
}

void FrmRegistro::MuestraMensajeAUsuario(const QString& texto)
{
    LblMensajeAUsuario->setText(texto);
}

void FrmRegistro::MuestraGuardado(const QString& folio)
{
    // Always written, so an empty folio clears the box.
    MskFolio->setFolio(folio);
    if (folio.isEmpty()) {
        MuestraMensajeAUsuario(QString());
        return;
    }
    MuestraMensajeAUsuario(QStringLiteral("El registro ha sido almacenado. ;)"));
    // New becomes available only once a folio has been stored or found.
    CmdNuevo->setEnabled(true);
}

bool FrmRegistro::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == campos_->TxtReferencia && evento->type() == QEvent::FocusIn) {
        // Selects the whole reference on focus, so typing replaces it.
        SeleccionaTexto(campos_->TxtReferencia);
    } else if (objeto == campos_->RtbAsunto) {
        if (evento->type() == QEvent::FocusIn) {
            campos_->RtbAsunto->selectAll();
        } else if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // F3 appends the interested party's name at the end of the text, whatever the cursor
            // position, and the key is consumed.
            if (tecla->key() == Qt::Key_F3) {
                campos_->RtbAsunto->setPlainText(campos_->RtbAsunto->toPlainText() +
                                                 campos_->DatosInteresado->Nombre());
                campos_->RtbAsunto->moveCursor(QTextCursor::End);
                return true;
            }
            // When EnterComoTab handles Enter, the key is consumed and no line break is inserted.
            if (EnterComoTab(tecla))
                return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmRegistro::keyPressEvent(QKeyEvent* evento)
{
    // Unlike FrmEntregaFisica, TeclasDeCaptura is called here without a close button.
    if (!TeclasDeCaptura(evento))
        QDialog::keyPressEvent(evento);
}

namespace {
// Registers the screen under its menu name when the program starts.
const bool registrada =
    pantallas::registra(QStringLiteral("MnuCapturaAsunto"), [](QWidget* padre) { return new FrmRegistro(padre); });
}  // namespace
