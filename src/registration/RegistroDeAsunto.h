#pragma once
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// A new capture's identifier: random, never made twice.
QString NuevoIdDeCaptura();

// What the capture of a new matter sends; every other column takes the value
// of a matter that has not been routed yet.
struct NuevoAsunto {
    QString Anio;
    QString CveCatAsunto;
    QString CveTipoDocto;
    QString CveTipoAsunto;
    QString ReferenciaAsunto;
    QString CveOrigenDocto;
    QDate FechaEmision;
    QDate FechaRecepcion;
    QString NombreSuscriptor;
    QString CargoSuscriptor;
    QString DependenciaSuscriptor;
    QString GeneroSuscriptor;
    QString CveMuniSuscriptor;
    QString CveLocaSuscriptor;
    QString NombreInteresado;
    QString CalleYNumInteresado;
    QString ColoniaInteresado;
    QString CveEstadoRepublica;
    QString CPInteresado;
    QString CveMuniInteresado;
    QString CveLocaInteresado;
    QString ResumenAsunto;
    QString CveUsuario;  // the capturing user
    QDateTime Momento;   // the client's date and time of the capture
    // Its own, made with it and written with the matter: a capture whose
    // answer was lost is found again by it, whatever was corrected since.
    QString IdCaptura = NuevoIdDeCaptura();

    bool operator==(const NuevoAsunto&) const = default;
};

// Inserts the matter through TMQIDetalleDelAsunto and returns the folio the
// database assigned. Throws db::Error when the store failed, including when
// no folio came back, and db::ErrorCapturaReclamada when its identifier was
// claimed before (its matter stored, or the capture given up).
QString RegistraAsunto(db::Connection& c, const NuevoAsunto& a);

// The folio of the matter stored under that capture's identifier; empty when
// it is not there.
QString FolioDeLaCaptura(db::Connection& c, const QString& idCaptura);
// Gives up the capture with that identifier, for good: its identifier is
// claimed without a matter, so that no send of it is stored afterwards (a
// capture of it that holds its year's turn is waited for). Returns the folio
// it was stored under when it was, empty when it was not (given up now, or
// before). Throws db::Error.
QString AbandonaCaptura(db::Connection& c, const QString& idCaptura);
// Tells whether `a` is the capture sent under the identifier `id`, whatever
// its moment, without keeping any of it: a digest of its user, year and all
// the clerk typed, salted with that identifier.
QString HuellaDeLaCaptura(const NuevoAsunto& a, const QString& id);
