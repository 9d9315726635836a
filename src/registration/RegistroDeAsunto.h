#pragma once
#include "llamadas/GuardadoIncierto.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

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
// (llamadas/GuardadoIncierto.h). Its folio is the server's, so the matter is
// known by all that the capture wrote of its own: its user, year and moment
// and what the clerk typed. A matter of the same user and moment holding
// anything else is another capture (one login on two workstations, a clock
// set back), never this one.
llamadas::Guardado GuardadoDeLaCaptura(const NuevoAsunto& a);
// The session's capture of that user whose outcome is still unknown, made on
// any capture screen of the session.
std::optional<llamadas::Guardado> CapturaPendiente(const QString& usuario);
// The folio of the matter that capture stored; empty when it is not there.
QString FolioDeLaCaptura(db::Connection& c, const llamadas::Guardado& enviada);
// Whether `a` is the capture sent, whatever its moment.
bool EsLaCapturaEnviada(const llamadas::Guardado& enviada, NuevoAsunto a);
// The reference of the capture sent, which names it to the clerk.
QString ReferenciaEnviada(const llamadas::Guardado& enviada);
