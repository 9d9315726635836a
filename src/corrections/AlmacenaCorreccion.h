#pragma once
#include "corrections/CorreccionDeAsunto.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>

// The stores of the correction dialogs, each on the matter the correction
// screen loaded and only while it keeps the status it was loaded in. Each
// throws db::Error when it failed, leaving the matter as it was.

inline const QString kInstruccionParaConocimiento = QStringLiteral("D");

// The agreement's instruction, priority and indication ("CD"); with the
// for-information instruction the matter is concluded too ("SC"), in the same
// transaction, and an answer it already had is kept in its history first.
void AlmacenaAcuerdo(db::Connection& c, const AsuntoCargado& asunto, const QString& instruccion,
                     const QString& prioridad, const QString& indicacion, const QString& usuario,
                     const QDateTime& momento);

// What a follow-up correction sends.
struct CorreccionSeguimiento {
    QString referencia;
    QString respuesta;
    QString conclusion;  // the area's conclusion; sent only for "CONCLUIDOA"
    bool favorable = false;
};

// The follow-up of an area ("CONRESPUESTA", "CONCLUIDOA") or of the secretary
// level ("CONCLUIDOS"), with the operation code "CC".
void AlmacenaSeguimientoCorregido(db::Connection& c, const AsuntoCargado& asunto, bool deArea,
                                  const CorreccionSeguimiento& datos, const QString& usuario, const QDateTime& momento);
