#pragma once
#include "llamadas/ComandoDelAsunto.h"
#include "llamadas/DestinoDelTurno.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>

// The follow-up stores, each one call of its procedure with the parameters in
// their defined order, on the matter as the screen loaded it. Every one
// returns the version the matter's row has after it, for the screen's next
// store, and throws db::Error when the store was not made (another user
// changed the matter since it was loaded, or it is not in a state the action
// starts from).
namespace seguimiento {

// A matter as a screen loaded it: its key and the version its row had then.
struct Llave {
    QString folio;
    QString anio;
    qint64 version = 0;
};

// Who stores, and the client's moment of the store.
struct Sello {
    QString usuario;
    QDateTime momento;
};

qint64 almacenaAceptaRechaza(db::Connection& c, const Llave& llave, bool aceptado, const QDateTime& fecha,
                             const QString& comentario, const QString& antecedentes, const Sello& sello);

qint64 almacenaRespuesta(db::Connection& c, const Llave& llave, const QString& referencia, const QDateTime& fecha,
                         const QString& resumen, const QString& antecedentes, const Sello& sello);

// An evaluation acts on the answer the evaluator's screen loaded: an answer
// sent back and given again while the screen stayed open moved the matter's
// version on, so the evaluation is then refused and the new answer kept for a
// new look.
qint64 almacenaConclusion(db::Connection& c, const Llave& llave, const QDateTime& fecha, const QString& comentario,
                          bool favorable, const Sello& sello);

qint64 almacenaTramite(db::Connection& c, const Llave& llave, const QDateTime& fecha, const QString& comentario,
                       const Sello& sello);

qint64 almacenaConclusionSP(db::Connection& c, const Llave& llave, const QDateTime& fecha, const QString& resumen,
                            bool favorable, const QString& referencia, const Sello& sello);

struct Returno {
    DestinoDelTurno destino;
    QString instruccion;
    QDateTime fechaActEdoAsunto;
    QDateTime fechaReturno;
};
qint64 almacenaReturno(db::Connection& c, const Llave& llave, const Returno& r, const Sello& sello);

qint64 reactivaAsunto(db::Connection& c, const Llave& llave, const QString& turnadoAlSec);

// Each store as the matter's row holds it once stored (envioDe... with the
// same values), for finding out what became of one whose answer was lost:
// the version it leaves, the statuses and texts it writes, and its stamp.
llamadas::EnvioDelAsunto envioDeAceptaRechaza(const Llave& llave, bool aceptado, const QDateTime& fecha,
                                              const QString& comentario, const QString& antecedentes,
                                              const Sello& sello);
llamadas::EnvioDelAsunto envioDeRespuesta(const Llave& llave, const QString& referencia, const QDateTime& fecha,
                                          const QString& resumen, const QString& antecedentes, const Sello& sello);
llamadas::EnvioDelAsunto envioDeConclusion(const Llave& llave, const QDateTime& fecha, const QString& comentario,
                                           bool favorable, const Sello& sello);
llamadas::EnvioDelAsunto envioDeTramite(const Llave& llave, const QDateTime& fecha, const QString& comentario,
                                        const Sello& sello);
llamadas::EnvioDelAsunto envioDeConclusionSP(const Llave& llave, const QDateTime& fecha, const QString& resumen,
                                             bool favorable, const QString& referencia, const Sello& sello);
llamadas::EnvioDelAsunto envioDeReturno(const Llave& llave, const Returno& r, const Sello& sello);
llamadas::EnvioDelAsunto envioDeReactivacion(const Llave& llave, const QString& turnadoAlSec);

// Text widths of the procedures' parameters, which the boxes are held to.
inline constexpr int LargoComenAceptaRechaza = 150;
inline constexpr int LargoReferencia = 50;
inline constexpr int LargoResumenRespuesta = 500;
inline constexpr int LargoComenActEdo = 300;
inline constexpr int LargoInstrucComenSec = 300;

}  // namespace seguimiento
