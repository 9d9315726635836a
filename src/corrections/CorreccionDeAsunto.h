#pragma once
#include "llamadas/ComandoDelAsunto.h"
#include "platform/db/Connection.h"
#include "registration/FilaDelAsunto.h"
#include "registration/ReglasRegistro.h"

#include <QDateTime>
#include <QString>

// The matter a correction screen loaded, as its row was then: every write
// goes to it, never to what the folio box or the year list hold later, and
// names the version its row had (kept up to date after each write).
struct AsuntoCargado : FilaDelAsunto {
    QString CveAreaUsuario;  // the area of the user who loaded it

    bool cargado() const { return !Folio.isEmpty(); }
    // Answered by an area (the area's follow-up correction), not by the
    // secretary's private office.
    bool EsAsuntoParaArea() const;
    // What the follow-up correction starts from, as the matter's status shows
    // it: the answer's reference (the area's or the private office's), the
    // conclusion's comment and its kind (empty where there is none).
    QString ReferenciaDeLaRespuesta() const;
    QString ComentarioDeLaConclusion() const;
    QString TipoDeLaRespuesta() const;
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
// That rewrite as the matter's row holds it once stored, for finding out what
// became of one whose answer was lost.
llamadas::EnvioDelAsunto EnvioDeLaCorreccion(const AsuntoCargado& asunto, const CapturaEnPantalla& captura,
                                             const QString& usuario, const QDateTime& momento);
