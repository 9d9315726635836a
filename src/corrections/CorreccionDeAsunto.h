#pragma once
#include "platform/db/Connection.h"
#include "registration/ReglasRegistro.h"

#include <QDateTime>
#include <QString>

// The matter a correction screen loaded: every write goes to it, never to
// what the folio box or the year list hold later.
struct AsuntoCargado {
    QString Folio;
    QString Anio;
    QString CveAreaUsuario;  // the area of the user who loaded it
    QString CveEstatusSegui;
    // The version of the matter's row when it was read: every write names it.
    qint64 Version = 0;
    // The routing and follow-up values the correction dialogs start from.
    QString vCveInstruccionAsunto;
    QString vCvePrioridadAsunto;
    QString vIndicacion;
    QString vTurnadoAlSec;
    QString vResumenRespuesta;
    QString vReferDoctoRespuesta;
    QString vComenActEdoAsunto;
    QString vTipoDeRespuesta;
    bool EsAsuntoParaArea = false;

    bool cargado() const { return !Folio.isEmpty(); }
};

// Reads the matter of that folio and year that a user of the area may
// correct ("012" may correct any), with its captured data. Returns false when
// there is none.
bool LeeAsunto(db::Connection& c, const QString& folio, const QString& anio, const QString& areaUsuario,
               AsuntoCargado& asunto, CapturaEnPantalla& captura);

// Rewrites the captured data of the loaded matter with the operation code
// "AA", the user and the moment; each text trimmed and held to its column's
// width. Returns the row's version after the write. Throws db::Error when the
// store failed or was refused (another user changed the matter since it was
// loaded, or it is out of the user's area); nothing is written then.
qint64 ReescribeAsunto(db::Connection& c, const AsuntoCargado& asunto, const CapturaEnPantalla& captura,
                       const QString& usuario, const QDateTime& momento);
