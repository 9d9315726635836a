#pragma once
#include "corrections/CorreccionDeAsunto.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>

// The stores of the correction dialogs, each on the matter as the correction
// screen loaded it (its version). Each returns the row's version after it,
// and throws db::Error when it failed or was refused (another user changed
// the matter since it was loaded), leaving the matter as it was.

inline const QString kInstruccionParaConocimiento = QStringLiteral("D");

// The agreement's instruction, priority and indication ("CD"); with the
// for-information instruction the matter is concluded too ("SC"), in the same
// transaction, and an answer it already had is kept in its history first.
qint64 AlmacenaAcuerdo(db::Connection& c, const AsuntoCargado& asunto, const QString& instruccion,
                       const QString& prioridad, const QString& indicacion, const QString& usuario,
                       const QDateTime& momento);

// That correction as the matter's row holds it once stored, for finding out
// what became of one whose answer was lost.
llamadas::EnvioDelAsunto EnvioDelAcuerdo(const AsuntoCargado& asunto, const QString& instruccion,
                                         const QString& prioridad, const QString& indicacion, const QString& usuario,
                                         const QDateTime& momento);

// What a follow-up correction sends.
struct CorreccionSeguimiento {
    QString referencia;
    QString respuesta;
    QString conclusion;  // the area's conclusion; sent only for "CONCLUIDOA"
    bool favorable = false;
    bool operator==(const CorreccionSeguimiento&) const = default;
};

// The follow-up of an area ("CONRESPUESTA", "CONCLUIDOA") or of the secretary
// level ("CONCLUIDOS"), with the operation code "CC".
qint64 AlmacenaSeguimientoCorregido(db::Connection& c, const AsuntoCargado& asunto, bool deArea,
                                    const CorreccionSeguimiento& datos, const QString& usuario,
                                    const QDateTime& momento);
llamadas::EnvioDelAsunto EnvioDelSeguimientoCorregido(const AsuntoCargado& asunto, bool deArea,
                                                      const CorreccionSeguimiento& datos, const QString& usuario,
                                                      const QDateTime& momento);
