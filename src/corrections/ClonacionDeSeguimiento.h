#pragma once
#include "llamadas/ComandoDelAsunto.h"
#include "platform/db/Connection.h"
#include "registration/FilaDelAsunto.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The concluded matter whose follow-up is copied onto routed ones, as its
// row was read (its version included).
struct SeguimientoDeReferencia : FilaDelAsunto {
    QString NombreArea;
    QString MensajeClon;     // the status sentence with " (Clon del folio: …)"
    bool concluido = false;  // concluded by an area: it may be cloned

    bool operator==(const SeguimientoDeReferencia&) const = default;
};

// The routed matter of that folio and year (none when it does not exist or
// was never routed).
std::optional<SeguimientoDeReferencia> LeeReferencia(db::Connection& c, const QString& folio, const QString& anio);

enum class EstadoDestino { NoExiste, Clonable, NoClonable };

struct Destino {
    EstadoDestino estado = EstadoDestino::NoExiste;
    QString NombreArea;
    QString ResumenAsunto;
    qint64 Version = 0;  // of its row, as checked
};

// Whether a matter can take a cloned follow-up: routed to an area and not yet acted upon.
Destino RevisaDestino(db::Connection& c, const QString& folio, const QString& anio);

struct FilaDeClon {
    QString folio;
    QString anio;
    QString referDoctoRespuesta;
    // The version of the target as the screen checked it; none when the row
    // changed after its check, and it is then checked again here.
    std::optional<qint64> version = std::nullopt;
};

// Copies the reference's follow-up onto every row in one transaction: the
// reference must still be as it was loaded (a correction or a reset made
// since is not copied), each row is checked again inside it and written only
// as the screen checked it; any failure leaves every target as it was.
void ClonaSeguimiento(db::Connection& c, const SeguimientoDeReferencia& referencia, const QList<FilaDeClon>& filas);

// The copy on one row, as that row holds it once stored (a row checked again
// in the store names no version: none it could be told by), for finding out
// what became of a clone whose answer was lost.
llamadas::EnvioDelAsunto EnvioDelClon(const SeguimientoDeReferencia& referencia, const FilaDeClon& fila);
