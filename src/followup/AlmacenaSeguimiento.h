#pragma once
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>

// The follow-up stores, each one call of its procedure with the parameters in
// their defined order. Every one throws db::Error when the store was not made
// (the matter left the state the action starts from included).
namespace seguimiento {

struct Llave {
    QString folio;
    QString anio;
};

// Who stores, and the client's moment of the store.
struct Sello {
    QString usuario;
    QDateTime momento;
};

void almacenaAceptaRechaza(db::Connection& c, const Llave& llave, bool aceptado, const QDateTime& fecha,
                           const QString& comentario, const QString& antecedentes, const Sello& sello);

void almacenaRespuesta(db::Connection& c, const Llave& llave, const QString& referencia, const QDateTime& fecha,
                       const QString& resumen, const QString& antecedentes, const Sello& sello);

// The answer an evaluation was made on, as the evaluator's screen loaded it.
// An answer sent back and given again while the screen stayed open is another
// one: the evaluation is then refused and the new answer kept for a new look.
struct RespuestaEvaluada {
    QString referencia;
    QString resumen;
};

void almacenaConclusion(db::Connection& c, const Llave& llave, const RespuestaEvaluada& evaluada,
                        const QDateTime& fecha, const QString& comentario, bool favorable, const Sello& sello);

void almacenaTramite(db::Connection& c, const Llave& llave, const RespuestaEvaluada& evaluada, const QDateTime& fecha,
                     const QString& comentario, const Sello& sello);

void almacenaConclusionSP(db::Connection& c, const Llave& llave, const QDateTime& fecha, const QString& resumen,
                          bool favorable, const QString& referencia, const Sello& sello);

struct Returno {
    QDateTime vencimiento;  // FechaNula when none was chosen
    QString cveFuncionario;
    QString cveCargo;
    QString cveArea;
    QString cveDependencia;
    QString cveInstruccion;
    QString cvePrioridad;
    QString instruccion;
    QDateTime fechaActEdoAsunto;
    QDateTime fechaReturno;
};
void almacenaReturno(db::Connection& c, const Llave& llave, const Returno& r, const Sello& sello);

void reactivaAsunto(db::Connection& c, const Llave& llave, const QString& turnadoAlSec);

// Text widths of the procedures' parameters, which the boxes are held to.
inline constexpr int LargoComenAceptaRechaza = 150;
inline constexpr int LargoReferencia = 50;
inline constexpr int LargoResumenRespuesta = 500;
inline constexpr int LargoComenActEdo = 300;
inline constexpr int LargoInstrucComenSec = 300;

}  // namespace seguimiento
