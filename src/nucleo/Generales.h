#pragma once
#include "nucleo/EstadoDeSesion.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QRect>
#include <QString>
#include <optional>

class QAbstractButton;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The routines every screen shares, and the session's state (sesion()).
namespace Generales {

inline const QString UnEnter = QStringLiteral("\r");
inline const QString DosEnter = QStringLiteral("\r\r");

// The area that may correct any matter and sees the templates tab.
inline const QString CveAreaPrivilegiada = QStringLiteral("012");

// The session's connection; throws when start-up has not opened it.
db::Connection& conexion();

void MensajeError(const QString& texto);
void MensajeInformativo(const QString& texto);
// "SI" for Yes, "NO" for anything else.
QString PreguntaSiNo(const QString& texto);
// "Impresora", "Pantalla" or "Cancelar".
QString ImpresoraOPantalla();
void CentraFormulario(QWidget* ventana);
// Where a window of that size stands centred over the main window's frame.
QPoint PosicionCentrada(const QRect& principal, const QSize& propia);
void MuestraEnBarraEstado(const QString& texto);
// For key-press handlers: Enter moves to the next field (a Tab is posted to
// the focused widget) and is swallowed; returns true when it did so.
bool EnterComoTab(QKeyEvent* evento);
// For key-press handlers of screens without a close box: Esc does what the
// screen's own way out does (clicks it, when it can be clicked), or nothing
// when `salida` is null; it never reaches QDialog, which would close the
// screen and drop what was typed. Returns true when the key was Esc.
bool EscComoSalida(QKeyEvent* evento, QAbstractButton* salida);
// For screens that Esc must not leave: the key is swallowed and does nothing.
// Returns true when the key was Esc.
bool EscSinEfecto(QKeyEvent* evento);
// The key-press handler of a screen whose fields are typed one after another:
// Enter as Tab (EnterComoTab) and Esc as `salida`, or as nothing without one
// (EscComoSalida). Returns true when it took the key.
bool TeclasDeCaptura(QKeyEvent* evento, QAbstractButton* salida = nullptr);
void SeleccionaTexto(QLineEdit* caja);
// True when the query (values bound in order) returns no row.
bool ConsultaVacia(const QString& sql, const QVariantList& valores = {});
void AutoCompletaCombo(QComboBox* combo);

// The failed-store message for a database error, with one piece of advice: a
// known cause is explained with what to do about it (and the engine's text as
// a detail line); a failure of no known cause is told as the reads tell it,
// after the advice to try again, the engine's words only in the detail line.
// A store whose outcome is not known says so, and to look before repeating
// it. A store refused on purpose (another user changed or deleted what it
// starts from) says so and what to do, never to try again, with the codes
// only in the detail line; `ademas` goes before that line.
QString TextoErrorAlmacenar(const db::Error& error, const QString& ademas = {});
// The same for a store whose next one finds out first what became of it
// (llamadas/GuardadoIncierto.h): its outcome unknown, it says that it is not
// known whether `queNoSeSabe` ("la fecha se guardó") and to press `boton` again.
QString TextoErrorAlmacenarAveriguado(const db::Error& error, const QString& queNoSeSabe, const QString& boton);

// A database error explained by its cause, for the database in use; nothing
// when its cause is not one a clerk can act on.
std::optional<QString> ExplicacionBD(const db::Error& error);

// An unexpected database error met by a handler: shown through MensajeError,
// explained by its cause or with its number and description, after what the
// handler could not do when it says so; the screen stays as it was.
void MensajeErrorBD(const db::Error& error, const QString& queNoSeHizo = {});

// Called only inside a catch block: the failure being handled, shown as a
// handler shows one (a database error through MensajeErrorBD, any other by
// its own text), after what could not be done when it is said; the screen
// stays as it was.
void MensajeDeLaFalla(const QString& queNoSeHizo = {});

}  // namespace Generales
