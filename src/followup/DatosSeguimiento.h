#pragma once
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>

// The follow-up row of a matter (TMQSDatosSeguimiento).
struct FilaSeguimiento {
    QString Antecedentes;
    QString CveEstatusAsunto;
    QString AsuntoAceptado;
    QDateTime FechaAceptaRechazaTurno;
    QString ComenAceptaRechazaTurno;
    QString ReferDoctoRespuesta;
    QDateTime FechaRespuesta;
    QString ResumenRespuesta;
    QString ComenActEdoAsunto;
    QDateTime FechaActEdoAsunto;
    QString TipoDeRespuesta;
    QString ReferDoctoSecretaria;
};

// Reads the row through its procedure; throws db::Error when the database
// fails or the matter does not exist.
FilaSeguimiento leeDatosSeguimiento(db::Connection& c, const QString& folio, const QString& anio);
