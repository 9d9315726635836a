/*
 * Shared routines that screens call for messages, window placement, keys, small queries and
 * database-error text, all reading the session state through sesion(). Messages go through
 * dialogos::mensaje under one title. Centring clamps a spot over the main window to the screen's
 * free area, and a one-shot event filter centres the window again when it is first shown. Enter
 * becomes a posted Tab and Esc a click on the screen's way out. The error texts give one
 * explanation per failure, chosen in order, and MensajeDeLaFalla rethrows the exception being
 * handled to send it to the matching message.
 */
#include "nucleo/Generales.h"

#include "nucleo/CampoNoGuardable.h"
#include "nucleo/ExplicaErrorBD.h"
#include "platform/db/Causa.h"
#include "platform/db/Error.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/settings/Ajustes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <exception>

namespace Generales {

namespace {
// Title of every message box except ImpresoraOPantalla's, which passes its own.
const QString kTitulo = QStringLiteral("Tramiq");
}  // namespace

// Throws db::Error instead of dereferencing a null connection, so a caller's db::Error handler, or
// MensajeDeLaFalla, reports a missing connection like any other database failure.
db::Connection& conexion()
{
    if (!sesion().Conexion)
        throw db::Error(db::ErrorConexion, QStringLiteral("No hay conexión con la base de datos."));
    return *sesion().Conexion;
}

void MensajeError(const QString& texto)
{
    dialogos::mensaje({texto, kTitulo, dialogos::Icono::Error, dialogos::Botones::Aceptar, {}});
}

void MensajeInformativo(const QString& texto)
{
    dialogos::mensaje({texto, kTitulo, dialogos::Icono::Informacion, dialogos::Botones::Aceptar, {}});
}

QString PreguntaSiNo(const QString& texto)
{
    const auto r = dialogos::mensaje({texto, kTitulo, dialogos::Icono::Pregunta, dialogos::Botones::SiNo, {}});
    // Any answer but Si gives "NO", including a box closed some other way.
    return r == dialogos::Respuesta::Si ? QStringLiteral("SI") : QStringLiteral("NO");
}

QString ImpresoraOPantalla()
{
    const QString texto =
        sesion().Saludo +
        QStringLiteral(
            "Elige SI para enviar el reporte a la impresora, elige NO para verlo previamente en pantalla o eliga Cancelar para continuar sin hacer nada.");
    // Si gives printer and No gives screen. Cancel, or any other way of closing the box, falls to
    // the default and gives "Cancelar".
    switch (dialogos::mensaje(
        {texto, QStringLiteral("Pelarix"), dialogos::Icono::Informacion, dialogos::Botones::SiNoCancelar, {}})) {
    case dialogos::Respuesta::Si: return QStringLiteral("Impresora");
    case dialogos::Respuesta::No: return QStringLiteral("Pantalla");
    default: return QStringLiteral("Cancelar");
    }
}

QPoint PosicionCentrada(const QRect& principal, const QSize& propia)
{
    // Integer division truncates toward zero. Frame at x=100, width 800, window 301 wide: 100 +
    // 499/2 = 349. A window 1000 wide gives 100 + (-200)/2 = 0, left of the main window.
    return {principal.x() + (principal.width() - propia.width()) / 2,
            principal.y() + (principal.height() - propia.height()) / 2};
}

namespace {

// Over the main window wherever it stands, not over the screen's corner, and
// inside the screen's available area: never below or right of it, and, when
// it is larger, with its title bar on the screen.
void centra(QWidget* ventana)
{
    // frameGeometry counts the title bar and borders, matching the frame position that move() sets
    // for a top-level window.
    const QSize propia = ventana->frameGeometry().size();
    QPoint p = PosicionCentrada(sesion().VentanaPrincipal->frameGeometry(), propia);
    // Without a screen for the main window the spot is left unclamped.
    if (const QScreen* pantalla = sesion().VentanaPrincipal->screen()) {
        const QRect util = pantalla->availableGeometry();
        // QRect's right() and bottom() are inclusive, hence the +1. min keeps the far edge inside;
        // max then puts the near edge back when the window is larger. Area 0..1919, window 2000
        // wide, x=-40: min(-40, -80) = -80, max(-80, 0) = 0.
        p = {std::max(std::min(p.x(), util.right() + 1 - propia.width()), util.left()),
             std::max(std::min(p.y(), util.bottom() + 1 - propia.height()), util.top())};
    }
    ventana->move(p);
}

// A screen centres itself while it is being built, before its layout gave it
// its size: it is centred again, with its real size, when it is first shown.
class CentraAlMostrar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Only the watched window's own first Show counts. The filter removes itself and is
        // deleted later, so it runs once. Returning false lets the show go on.
        if (evento->type() == QEvent::Show && objeto == parent()) {
            objeto->removeEventFilter(this);
            // The main window may be gone by the time this window is shown.
            if (sesion().VentanaPrincipal)
                centra(static_cast<QWidget*>(objeto));
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void CentraFormulario(QWidget* ventana)
{
    // With no main window there is nothing to centre over, and no filter is installed.
    if (!ventana || !sesion().VentanaPrincipal)
        return;
    centra(ventana);
    // The property stops repeated calls before the first show from stacking filters. It stays set
    // afterwards, so later calls on a hidden window only centre at once.
    static const char* const kPendiente = "centraAlMostrar";
    if (!ventana->isVisible() && !ventana->property(kPendiente).toBool()) {
        ventana->setProperty(kPendiente, true);
        ventana->installEventFilter(new CentraAlMostrar(ventana));
    }
}

void MuestraEnBarraEstado(const QString& texto)
{
    if (!sesion().VentanaPrincipal)
        return;
    // Prefers a status bar named BarraEstado among the main window's children. Otherwise
    // statusBar() gives the main window's own bar, which QMainWindow creates when it has none.
    auto* barra = sesion().VentanaPrincipal->findChild<QStatusBar*>(QStringLiteral("BarraEstado"));
    if (!barra)
        barra = sesion().VentanaPrincipal->statusBar();
    // An empty text clears the bar rather than showing nothing.
    if (texto.isEmpty())
        barra->clearMessage();
    else
        barra->showMessage(texto);
}

bool EnterComoTab(QKeyEvent* evento)
{
    // Return is the main keyboard's key and Enter the keypad's; both count.
    if (!evento || (evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter))
        return false;
    if (QWidget* foco = QApplication::focusWidget()) {
        // A date box takes a Tab to its next part (day, month, year): Enter
        // leaves it whole, as it leaves every other box, when the Tab goes to
        // the box's container, which moves the focus on from the box.
        QWidget* destino = foco;
        // The focus usually sits in the date box's inner editor, so the walk goes up to the
        // window. Going up, the last date box found sets the target.
        for (QWidget* w = foco; w && !w->isWindow(); w = w->parentWidget())
            if (qobject_cast<QDateTimeEdit*>(w) && w->parentWidget())
                destino = w->parentWidget();
        // Posted, not sent, so the Tab is handled after the current key event returns.
        QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    }
    // Enter is swallowed even when no widget has the focus.
    evento->accept();
    return true;
}

bool EscComoSalida(QKeyEvent* evento, QAbstractButton* salida)
{
    // Esc with any modifier is left to other handlers.
    if (!evento || evento->key() != Qt::Key_Escape || evento->modifiers() != Qt::NoModifier)
        return false;
    evento->accept();
    // A hidden or disabled exit button leaves Esc swallowed with no effect.
    if (salida && salida->isVisible() && salida->isEnabled())
        salida->click();
    return true;
}

bool EscSinEfecto(QKeyEvent* evento)
{
    return EscComoSalida(evento, nullptr);
}

bool TeclasDeCaptura(QKeyEvent* evento, QAbstractButton* salida)
{
    return EnterComoTab(evento) || EscComoSalida(evento, salida);
}

void SeleccionaTexto(QLineEdit* caja)
{
    if (caja)
        caja->selectAll();
}

bool ConsultaVacia(const QString& sql, const QVariantList& valores)
{
    // Goes through conexion(), so it throws when no connection is open.
    return conexion().consulta(sql, valores).vacio();
}

void AutoCompletaCombo(QComboBox* combo)
{
    if (!combo)
        return;
    const QString texto = combo->currentText();
    // OmitirAutocompletar skips exactly one call and is reset here. An empty text resets it too.
    if (texto.isEmpty() || sesion().OmitirAutocompletar) {
        sesion().OmitirAutocompletar = false;
        return;
    }
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        // The first item in list order whose start matches, ignoring case, wins, and its own
        // capitals replace those typed.
        if (item.startsWith(texto, Qt::CaseInsensitive)) {
            QLineEdit* editor = combo->lineEdit();
            const int inicio = editor ? editor->cursorPosition() : int(texto.size());
            // Blocks the combo's signals so that setting the text does not set off the handler
            // that calls this again.
            const QSignalBlocker bloqueo(combo);
            combo->setEditText(item);
            if (editor)
                editor->setSelection(int(item.size()), inicio - int(item.size()));
            return;
        }
    }
}

namespace {

std::optional<explicaErrorBD::Explicacion> explicacion(const db::Error& error)
{
    // The open connection's settings when there is one, otherwise the saved ones. It is always
    // explained as a failure during the session.
    return explicaErrorBD::explica(error, sesion().Conexion ? sesion().Conexion->settings() : ajustes::conexion(),
                                   explicaErrorBD::Momento::EnSesion);
}

// A write whose answer never came: told as unknown, never as undone.
QString textoDesenlaceIncierto(const db::Error& error)
{
    return explicaErrorBD::explicaDesenlaceIncierto(
        error, QStringLiteral("la operación se realizó"),
        QStringLiteral("Antes de repetirla, revise si los cambios ya quedaron guardados."));
}

}  // namespace

QString TextoErrorAlmacenar(const db::Error& error, const QString& ademas)
{
    // The uncertain outcome is checked first, so a write that may have been saved is never
    // reported as not done.
    if (error.desenlaceIncierto())
        return textoDesenlaceIncierto(error);
    if (db::causaDe(error) == db::Causa::TextoNoGuardable)
        return QStringLiteral("La operación de almacenar no se realizó.") + DosEnter +
               campoNoGuardable::explica(error.description());
    // Here a refusal is checked before a known cause, and only its text carries `ademas`, on its
    // own line before the detail line.
    if (const auto r = explicaErrorBD::explicaRechazo(error))
        return QStringLiteral("La operación de almacenar no se realizó.") + DosEnter + r->texto +
               (ademas.isEmpty() ? QString() : UnEnter + ademas) + DosEnter + r->detalle;
    // A known cause says itself what to do: one piece of advice, never "Inténtelo nuevamente" besides.
    if (const auto x = explicacion(error))
        return QStringLiteral("La operación de almacenar no se realizó.") + DosEnter + x->texto;
    return QStringLiteral("La operación de almacenar no se realizó. Inténtelo nuevamente.") + DosEnter +
           explicaErrorBD::explicaInesperado(error);
}

QString TextoErrorAlmacenarAveriguado(const db::Error& error, const QString& queNoSeSabe, const QString& boton)
{
    // Only an uncertain outcome gets the tailored text. Any other failure gets TextoErrorAlmacenar
    // without `ademas`.
    if (!error.desenlaceIncierto())
        return TextoErrorAlmacenar(error);
    return explicaErrorBD::explicaDesenlaceIncierto(
        error, queNoSeSabe,
        QStringLiteral(
            "Oprima «%1» de nuevo: Tramiq revisará primero lo que quedó guardado y no lo guardará dos veces.")
            .arg(boton));
}

std::optional<QString> ExplicacionBD(const db::Error& error)
{
    const auto x = explicacion(error);
    return x ? std::optional<QString>(x->texto) : std::nullopt;
}

namespace {

QString textoErrorBD(const db::Error& error)
{
    // Unlike TextoErrorAlmacenar, a known cause is checked before a refusal.
    if (error.desenlaceIncierto())
        return textoDesenlaceIncierto(error);
    if (db::causaDe(error) == db::Causa::TextoNoGuardable)
        return campoNoGuardable::explica(error.description());
    if (const auto x = explicacion(error))
        return x->texto;
    if (const auto r = explicaErrorBD::explicaRechazo(error))
        return r->texto + DosEnter + r->detalle;
    return explicaErrorBD::explicaInesperado(error);
}

}  // namespace

void MensajeErrorBD(const db::Error& error, const QString& queNoSeHizo)
{
    // Saludo comes first, then what was not done and a blank line when given, then the
    // explanation.
    MensajeError(sesion().Saludo + (queNoSeHizo.isEmpty() ? QString() : queNoSeHizo + DosEnter) + textoErrorBD(error));
}

void MensajeDeLaFalla(const QString& queNoSeHizo)
{
    // Built before the rethrow, for the branches that do not go through MensajeErrorBD.
    const QString inicio = sesion().Saludo + (queNoSeHizo.isEmpty() ? QString() : queNoSeHizo + DosEnter);
    try {
        // Rethrows the exception being handled. Called outside a catch block, this ends the
        // program through std::terminate.
        throw;
    } catch (const db::Error& e) {
        // Passes queNoSeHizo, not inicio, since MensajeErrorBD adds Saludo itself.
        MensajeErrorBD(e, queNoSeHizo);
    } catch (const std::exception& e) {
        // what() gives narrow text, read in the local 8-bit encoding.
        MensajeError(inicio + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        MensajeError(inicio + QStringLiteral("Sucedió un error inesperado."));
    }
}

}  // namespace Generales
