#pragma once
#include "platform/db/Procedures.h"

#include <QStringList>
#include <QVariantList>

namespace servidor {

// One column of the matter and the value a status change writes into it.
struct ValorColumna {
    QString columna;
    QVariant valor;
    // When valid, the value is written only where the column is empty or still
    // holds this one: what someone else recorded there is kept.
    QVariant soloSiVale = {};
};

// The stamp every write of a matter leaves, from three inputs in a row starting
// at `primera`: the user's key (trimmed, as Usuarios holds it), the operation
// and its moment.
QList<ValorColumna> sello(const db::Llamada& llamada, int primera);

// Rewrites the columns of one matter only while the condition on its current
// state holds (the statuses the action starts from). When no row changed the
// matter was moved by someone else, or never was in such a state: the caller's
// work is refused with ErrorSinCambio and nothing is written.
void cambiaEstatus(db::Connection& c, const QString& folio, const QString& anio, const QList<ValorColumna>& valores,
                   const QString& condicion, const QVariantList& valoresCondicion, const QString& accion);

inline const QString kCambioMientrasCorregia =
    QStringLiteral("Otro usuario cambió el asunto mientras usted lo corregía: vuelva a cargarlo.");

// A correction's rewrite, as cambiaEstatus, made only while the matter still
// holds what the correction loaded: its status and the columns it starts
// from (a matter that left that status and came back holds another user's
// values). When any of them moved on the correction is refused with
// ErrorSinCambio and kCambioMientrasCorregia.
void corrige(db::Connection& c, const QString& folio, const QString& anio, const QList<ValorColumna>& valores,
             const QList<ValorColumna>& cargados, const QString& condicion, const QVariantList& valoresCondicion,
             const QString& accion);

// The condition under which writing the history sent whole keeps every line
// stored: the stored history is empty (a single blank), or the one sent begins
// with it and a line break. A screen that loaded the history before another
// user added a line sends it without that line, and changes nothing.
QString historiaConservada(const QString& historia, QVariantList& valores);

// The state an evaluation starts from: an answer awaiting its evaluation, and
// the very answer the evaluator loaded (reference and summary, inputs
// `primera` and the next). An answer sent back and given again while the
// evaluator's screen stayed open is not evaluated unseen.
QString respuestaEnEvaluacion(const db::Llamada& llamada, int primera, QVariantList& valores);

// Fails with ErrorDatoInvalido unless the call brought exactly this many inputs.
void exigeEntradas(const db::Llamada& llamada, int cuantas, const QString& procedimiento);

// Fails with ErrorDatoInvalido when a value is not the one the action sets.
void exigeValor(const QString& recibido, const QStringList& validos, const QString& parametro);

}  // namespace servidor
