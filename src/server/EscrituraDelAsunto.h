#pragma once
#include "platform/db/Procedures.h"
#include "server/CambioDeEstatus.h"

#include <QVariantList>

// The one way a procedure updates a matter. Its row carries a version that
// every update moves on (the schema does it, see versionDelAsunto); a screen
// reads it with the matter and names it when it writes, so that a write only
// lands on the row as the screen loaded it.
namespace servidor {

// The version a screen loaded, as its call brings it: the call's last input,
// "@Version", which the procedure also hands back as the row's version after
// the write. Fails with ErrorDatoInvalido when it is missing.
qint64 versionCargada(const db::Llamada& l);

// The refusal of a write whose matter another user changed since it was
// loaded, the screen's work in the imperfect ("corregía").
inline QString textoDeCambioMientras(const QString& mientras)
{
    return QStringLiteral("Otro usuario cambió el asunto mientras usted lo %1; vuelva a cargarlo.").arg(mientras);
}

// The refusals of the screens that write a matter: the follow-up screen's,
// the routing's, the corrections'.
inline const QString kCambioMientrasLoAtendia = textoDeCambioMientras(QStringLiteral("atendía"));
inline const QString kCambioMientrasLoTurnaba = textoDeCambioMientras(QStringLiteral("turnaba"));
inline const QString kCambioMientrasLoCorregia = textoDeCambioMientras(QStringLiteral("corregía"));

// What a write of a matter from a loaded screen sets, and what it starts from.
struct EscrituraDelAsunto {
    QList<ValorColumna> valores;
    // What the action needs besides the version: statuses, the user's area.
    QString condicion = QStringLiteral("1 = 1");
    QVariantList valoresCondicion = {};
    // Ends "no está en un estado que permita …" ("concluirlo").
    QString accion = QStringLiteral("corregirlo");
    // The whole refusal when another user changed the matter since it was loaded.
    QString cambiado = kCambioMientrasLoCorregia;
};

// Writes the matter of the call (folio and year, its first two inputs) in one
// statement, only while its row keeps the version the call names and the
// condition holds, and hands the row's new version back in "@Version". When
// nothing was written it fails with ErrorSinCambio, saying why: another user
// changed the matter meanwhile, the matter does not exist, or its state does
// not allow the action.
void escribeAsunto(db::Connection& c, db::Llamada& l, const EscrituraDelAsunto& e);

// A write that starts from nothing a screen loaded (a value the clerk states
// outright, made by one screen alone): no version is named. Returns the rows
// written, 0 when the matter does not exist.
int escribeAsuntoSinCopia(db::Connection& c, const QString& folio, const QString& anio,
                          const QList<ValorColumna>& valores);

}  // namespace servidor
