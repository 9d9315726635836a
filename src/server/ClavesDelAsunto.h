#pragma once
#include "platform/db/Connection.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// The catalog keys a matter names in its own columns, which keep no foreign
// key because an empty key (Null or blanks) names nothing. A key that is not
// empty must name a row of its catalog when the matter is stored; the year
// is not among them, since a matter may name a year not yet in its catalog.
namespace servidor {

struct ClaveDelAsunto {
    QString nombre;  // the reference's name (its delete guard's, and its checks' prefix)
    QString catalogo;
    QStringList claves;    // the catalog's key columns
    QStringList columnas;  // the matter's columns, one per key column; the last one decides whether it is empty
    QString campo;         // the field as the refusal names it: "El tipo de asunto %2 de la categoría %1"
};

const QList<ClaveDelAsunto>& clavesDelAsunto();
// The reference whose key ends in this column of the matter.
const ClaveDelAsunto& claveDeLaColumna(const QString& columna);

// The lock an update's check takes on each catalog row it names, until it
// commits (PostgreSQL; SQLite has one writer at a time).
QString bloqueoDeUso(db::Engine motor);

// SQL on the values of `fila` (NEW, or the alias of a row of values):
// true when the key is not empty.
QString nombraClave(const ClaveDelAsunto& r, const QString& fila);
// The same on the value of the key's last column, as the workstation holds
// it: not Null and not made only of blanks (the server's trim keeps tabs).
bool nombraAlgo(const QVariant& ultimaColumna);
// True when its catalog holds the key; `bloqueo` (bloqueoDeUso) takes its row.
QString existeClave(const ClaveDelAsunto& r, const QString& fila, const QString& bloqueo = QString());
// The refusal's text, naming the field and the key: as SQL on the values of
// `fila`, and for the given values (one per column).
QString claveInexistente(const ClaveDelAsunto& r, const QString& fila);
QString textoDeClaveInexistente(const ClaveDelAsunto& r, const QStringList& valores);

// The catalogs whose keys a matter names, the year's included.
QStringList catalogosDelAsunto();

}  // namespace servidor
