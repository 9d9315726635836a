/*
 * Builds the dialog that resets a found matter to the start of routing, and carries out that
 * reset. The DatosCapturaInicial panel looks up the folio. Its ExisteFolio signal makes Encontrado
 * keep the folio, year and version read and enable Aceptar. Any edit of the folio or year makes
 * Olvida drop them and disable Aceptar, so Reestablece acts only on the matter last found.
 * Reestablece hands the write, its confirmation and the row it should leave to envios_. The
 * anonymous registration makes the screen available under its menu name.
 */
#include "corrections/FrmReestablecerAsunto.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/Folio.h"
#include "corrections/Reestablecimiento.h"
#include "llamadas/GuardadoIncierto.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Generales;

FrmReestablecerAsunto::FrmReestablecerAsunto(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmReestablecerAsunto"));
    setWindowTitle(QStringLiteral("Reestablecer el asunto al punto inicial del seguimiento"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    DatosCapturaInicial = new ::DatosCapturaInicial(this);
    DatosCapturaInicial->setObjectName(QStringLiteral("DatosCapturaInicial"));
    LblMensajeAUsuario = new QLabel(this);
    LblMensajeAUsuario->setObjectName(QStringLiteral("LblMensajeAUsuario"));
    LblMensajeAUsuario->setFrameShape(QFrame::Box);
    LblMensajeAUsuario->setAutoFillBackground(true);
    LblMensajeAUsuario->setStyleSheet(QStringLiteral("background-color: #FFE0C0;"));
    LblMensajeAUsuario->setWordWrap(true);
    CmdAceptar = new ::CmdAceptar(this);
    CmdCerrar = new ::CmdCerrar(this);
    CmdAceptar->setAutoDefault(false);
    CmdCerrar->setAutoDefault(false);
    auto* pie = new QHBoxLayout;
    pie->addWidget(LblMensajeAUsuario, 1);
    pie->addWidget(CmdAceptar);
    pie->addWidget(CmdCerrar);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(DatosCapturaInicial, 1);
    disposicion->addLayout(pie);

    connect(DatosCapturaInicial, &::DatosCapturaInicial::ExisteFolio, this, &FrmReestablecerAsunto::Encontrado);
    // F2 in the folio box does nothing here beyond telling the user that the function is disabled
    // for this module.
    connect(DatosCapturaInicial, &::DatosCapturaInicial::KeyDownF2EnFolio, this, [] {
        MensajeInformativo(sesion().Saludo + QStringLiteral("Esta función está deshabilitada para éste módulo. :("));
    });
    // Another folio or year is not the matter the user saw and confirms.
    connect(DatosCapturaInicial->cajaFolio()->caja(), &QLineEdit::textEdited, this, &FrmReestablecerAsunto::Olvida);
    // The year reacts to textChanged, which also fires when the text is set by code or chosen from
    // the list; the folio box reacts only to user edits.
    connect(DatosCapturaInicial->listaAnio()->combo()->lineEdit(), &QLineEdit::textChanged, this,
            &FrmReestablecerAsunto::Olvida);
    connect(CmdAceptar, &::CmdAceptar::Click, this, &FrmReestablecerAsunto::Reestablece);
    connect(CmdCerrar, &::CmdCerrar::Click, this, &QDialog::reject);

    // As wide as the routing screen that shows the same panel: a matter
    // loaded does not widen it.
    resize(std::max(minimumSizeHint().width(), 640), minimumSizeHint().height());
    CentraFormulario(this);
    imagenes::ponFondo(this, sesion().FondoFormularios);
    DatosCapturaInicial->EstableceAnio();
    DatosCapturaInicial->setCveAreaUsuario(sesion().CveAreaSesion);
    // Aceptar starts disabled and is enabled only by Encontrado, once a folio has been found.
    CmdAceptar->setEnabled(false);
}

// Copies what the panel read at the moment it found the folio. version_ is later sent with the
// reset, so the reset applies to that state of the matter and not to one changed since.
void FrmReestablecerAsunto::Encontrado()
{
    folio_ = DatosCapturaInicial->Folio();
    anio_ = DatosCapturaInicial->Anio();
    version_ = DatosCapturaInicial->Version();
    LblMensajeAUsuario->setText(DatosCapturaInicial->MensajeSegui());
    CmdAceptar->setEnabled(true);
}

void FrmReestablecerAsunto::Olvida()
{
    folio_.clear();
    anio_.clear();
    version_ = 0;
    CmdAceptar->setEnabled(false);
}

// The empty check guards against a call with nothing found, since Olvida clears the folio and year
// whenever either is edited.
void FrmReestablecerAsunto::Reestablece()
{
    if (folio_.isEmpty() || anio_.isEmpty()) {
        MensajeError(QStringLiteral("Es necesario proporcionar un folio y un año. :)"));
        return;
    }
    const QString usuario = sesion().CveUsuarioSesion;
    // The user and moment are read once, so the stored procedure and the expected row's stamp
    // carry identical values; a second clock read could differ.
    const QDateTime momento = reloj::ahora();
    const EnviosDelAsunto::Envio envio{
        .escrito = EnvioDelReestablecimiento(folio_, anio_, version_, usuario, momento),
        .que = QStringLiteral("El reestablecimiento"),
        .boton = CmdAceptar->text(),
        // What the screen shows is no longer the matter: a second reset waits for another load.
        .sigue = [this](qint64) { Olvida(); },
        .dice =
            [] {
                MensajeInformativo(
                    sesion().Saludo +
                    QStringLiteral("El asunto ha quedado reestablecido y puede iniciar nuevamente su seguimiento. ;)"));
            }};
    // Returns true only when PreguntaSiNo answers exactly "SI". Any other answer tells the user
    // the matter is intact and cancels.
    const auto confirma = [] {
        if (PreguntaSiNo(
                sesion().Saludo + QStringLiteral("El historial de turno y seguimiento de este asunto será eliminado.") +
                DosEnter + QStringLiteral("Si elige continuar, el asunto podrá ser nuevamente turnado.") + DosEnter +
                QStringLiteral("Esta acción no podrá deshacerse, ¿Esta seguro de continuar?")) == QLatin1String("SI"))
            return true;
        MensajeInformativo(sesion().Saludo + QStringLiteral("El asunto ha quedado intacto."));
        return false;
    };
    // The continuation from guarda runs after the try, so a db::Error thrown from it is not
    // reported as a failed reset.
    std::function<void()> sigue;
    try {
        sigue = envios_.guarda(
            envio,
            [&] {
                ReestableceAsunto(conexion(), folio_, anio_, version_, usuario, momento);
                return envio.escrito.deja();
            },
            confirma);
    } catch (const db::Error& e) {
        llamadas::anotaSiFueIncierto(e, envio.escrito.guardado());
        MensajeError(sesion().Saludo + EnviosDelAsunto::textoDeLaFalla(e, envio, false));
        return;
    }
    if (sigue)
        sigue();
}

namespace {
// Runs during static initialization; the factory creates a new dialog with the given parent on
// each call.
const bool registrada = pantallas::registra(QStringLiteral("MnuReestablecerAsunto"),
                                            [](QWidget* padre) { return new FrmReestablecerAsunto(padre); });
}  // namespace
