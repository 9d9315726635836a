#pragma once
#include "llamadas/DestinoDelTurno.h"
#include "platform/db/Procedures.h"

#include <QStringList>
#include <QVariantList>

namespace servidor {

// One column of the matter and the value a write puts into it.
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

// Where a write routes the matter: the due date and the six keys, each in its column.
QList<ValorColumna> valoresDelDestino(const DestinoDelTurno& destino);

// Fails with ErrorDatoInvalido unless the call brought exactly this many inputs.
void exigeEntradas(const db::Llamada& llamada, int cuantas, const QString& procedimiento);

// Fails with ErrorDatoInvalido when a value is not the one the action sets.
void exigeValor(const QString& recibido, const QStringList& validos, const QString& parametro);

}  // namespace servidor
