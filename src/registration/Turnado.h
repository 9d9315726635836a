#pragma once
#include "llamadas/ComandoDelAsunto.h"
#include "llamadas/DestinoDelTurno.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class MarcoFuncionario;

// The routing agreement the routing screen gathers for one matter.
struct DatosDelTurno {
    QString Folio;
    QString Anio;
    qint64 Version = 0;  // of the matter's row, as the routing screen read it
    DestinoDelTurno Destino;
    QString Indicacion;
    QString TipoAreaFuncionario;  // "SP" routes to the secretary's private office
    QDate FechaRecordatorio;      // invalid: no reminder
    QString CveUsuario;
    QDateTime Momento;   // the client's date and time of the store
    QStringList Copias;  // keys of the officials who get a copy

    bool operator==(const DatosDelTurno&) const = default;
};

inline const QString kMensajeTurnado =
    QStringLiteral("LA QEM está a la espera de su apreciable colaboración para darle seguimiento a este asunto.");
inline const QString kMensajeParaConocimiento =
    QStringLiteral("El asunto ha sido concluído por ser solo para conocimiento.");
inline const QString kIndicacionParaConocimiento = QStringLiteral("Para conocimiento.");
inline constexpr int kLargoIndicacion = 300;

// Only a matter waiting to be routed or rejected by its area may be routed.
bool EsTurnable(const QString& cveEstatusSegui);
// The instruction whose key is "D" is for information only.
bool EsParaConocimiento(const QString& cveInstruccion);
// The indication a routable matter starts with.
QString IndicacionPredeterminada(const QString& folio);
// The reminder for the entry chosen in the reminder list: 0 never (invalid
// date), 1, 2, 3 days or a week before the due date.
QDate FechaRecordatorioPara(int indice, const QDate& vencimiento);
// The first reason the agreement cannot be stored, or empty text.
QString RazonParaNoTurnar(const QString& funcionario, const QString& instruccion, const QString& prioridad,
                          const QString& indicacion);

// The target of a routing to the official a frame shows (null keys when it
// shows none), with the due date (invalid: none), instruction and priority chosen.
DestinoDelTurno DestinoHacia(const MarcoFuncionario& funcionario, const QDate& vencimiento, const QString& instruccion,
                             const QString& prioridad);

// Stores the agreement, the for-information conclusion and every copy in one
// transaction: all of them or none, on the matter as the screen read it.
// Returns the row's version after it. Throws db::Error when anything failed
// (another user changed the matter meanwhile included); the database is then
// as it was.
qint64 AlmacenaTurno(db::Connection& c, const DatosDelTurno& d);

// The routing as the matter's row holds it once stored, for finding out what
// became of one whose answer was lost: the version it leaves, its target,
// indication and reminder, and its own moment and user.
llamadas::EnvioDelAsunto EnvioDelTurno(const DatosDelTurno& d);
