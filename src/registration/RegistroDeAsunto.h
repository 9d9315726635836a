#pragma once
#include "llamadas/GuardadoIncierto.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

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

    bool operator==(const NuevoAsunto&) const = default;
};

// Inserts the matter through TMQIDetalleDelAsunto and returns the folio the
// database assigned. Throws db::Error when the store failed, including when
// no folio came back.
QString RegistraAsunto(db::Connection& c, const NuevoAsunto& a);

// The capture as the session remembers one whose answer was lost
// (llamadas/GuardadoIncierto.h): the matter its user captured at that moment
// of that year, whatever folio it took.
llamadas::Guardado GuardadoDeLaCaptura(const NuevoAsunto& a);
// The folio of that matter; empty when it is not there.
QString FolioDeLaCaptura(db::Connection& c, const NuevoAsunto& a);
