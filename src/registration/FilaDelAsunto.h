#pragma once
#include "llamadas/DestinoDelTurno.h"
#include "platform/db/Recordset.h"
#include "registration/RegistroDeAsunto.h"

#include <QDateTime>
#include <QString>

// A matter's row as it is stored: what its capture sent (its user and
// moment are those of the row's last operation, CveUsuario and
// FechaOperacion) and every other column under its own name.
struct FilaDelAsunto : NuevoAsunto {
    QString Folio;
    QDateTime FechaEnvioALaQEM;
    DestinoDelTurno Destino;  // FechaVencimiento to CvePrioridadAsunto
    QString Indicacion;
    QDateTime FechaEntregaFisica;
    QDateTime FechaDeAcuerdo;
    QDateTime FechaAceptaRechazaTurno;
    QString ComenAceptaRechazaTurno;
    QDateTime FechaActEdoAsunto;
    QString ComenActEdoAsunto;
    QString ReferDoctoSecretaria;
    QDateTime FechaRespuesta;
    QString ReferDoctoRespuesta;
    QString ResumenRespuesta;
    QString TurnadoAlSec;
    QDateTime FechaReturno;
    QString InstrucComenSec;
    QString CveEstatusSegui;
    QString CveEstatusAsunto;
    QString TipoDeRespuesta;
    QString MensajeSegui;
    QString TieneArchivoAdjunto;
    QString TipoOperacion;
    QString AsuntoAceptado;
    QString UsuarioCaptura;
    QString Antecedentes;
    QDateTime FechaRecordatorio;
    qint64 Version = 0;

    bool operator==(const FilaDelAsunto&) const = default;
};

// The current row of a read of whole matters (SELECT a.* FROM DetalleDelAsunto a ...).
FilaDelAsunto leeFilaDelAsunto(const db::Recordset& rs);
