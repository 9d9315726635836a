#pragma once
#include "llamadas/GuardadoIncierto.h"
#include "platform/db/Command.h"
#include "platform/db/Procedures.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

// Where a matter is routed: what the routing, the secretary's re-routing, the
// reset and the capture send as seven parameters in a row, and what their
// procedures read back.
struct DestinoDelTurno {
    QDate FechaVencimiento;  // invalid: no due date
    // Null keys for a matter routed to nobody (the capture, a reset).
    QString CveFuncionario;
    QString CveCargo;
    QString CveArea;
    QString CveDependencia;
    QString CveInstruccionAsunto;
    QString CvePrioridadAsunto;

    bool operator==(const DestinoDelTurno&) const = default;
};

namespace llamadas {

// How many parameters the target takes.
inline constexpr int kParametrosDelDestino = 7;

// A parameter named after its column and numbered: "@FechaVencimiento_3".
QString nombreDeParametro(const char* columna, int numero);

// Appends the target to a call, its parameters named after their columns and
// numbered from `numero` on ("@FechaVencimiento_3", "@CveFuncionario_4", ...);
// no due date goes as the absent date.
void agregaDestino(db::Command& cmd, const DestinoDelTurno& destino, int numero);

// The target as the call brings it from its input `primera` (0-based) on:
// the keys trimmed (a null key stays null), the absent date as none.
DestinoDelTurno leeDestino(const db::Llamada& llamada, int primera);
// The target of the current row of a read of matters, whose columns are
// named as the parameters.
DestinoDelTurno leeDestino(const db::Recordset& fila);

// The target as the matter's row holds it, column by column.
Columnas columnasDelDestino(const DestinoDelTurno& destino);

// The due date as a parameter and the matter's row hold it: the absent date for none.
QDateTime vencimientoGuardado(const DestinoDelTurno& destino);

}  // namespace llamadas
