#pragma once
#include "platform/db/Connection.h"
#include "reports/Periodos.h"

#include <QDate>
#include <QDateTime>
#include <QList>

class MensajeTemporal;

// The secretary's listing: one numbered group of fields of the template per
// listed matter, and today's date, in a new document.
namespace informes {

inline const QString PlantillaDelSecretario = QStringLiteral("PtSecretario.dotx");
// The template's one group of fields, in a table row that the listing
// repeats for every listed matter: as many rows as matters, however many.
inline const QString PrimerCampoDelGrupo = QStringLiteral("PtFolio1");

// What the listing shows of one matter.
struct AsuntoDelListado {
    QString entrada;
    QDateTime fechaEmision;
    QString suscriptor;
    QString tipoDocumento;
    QString cargo;
    QString resumen;
};

struct CampoDelListado {
    QString campo;
    QString texto;
    bool operator==(const CampoDelListado&) const = default;
};

// Reads each listed matter (a repeated entry is read again). Throws db::Error;
// a matter that does not exist is one too.
QList<AsuntoDelListado> leeAsuntosDelListado(db::Connection& c, const QList<EntradaDeImpresion>& entradas);

// The fields to write: PtDia, PtMes, PtAnio, then for the n-th matter PtFolio n,
// PtFechaE n, PtRemite n, PtTipoDocto n, PtCargo n and Ptasuntoa n to Ptasuntof n.
QList<CampoDelListado> camposDelListado(const QList<AsuntoDelListado>& asuntos, const QDate& hoy);

// The whole action behind "&Imprimir": reads the matters, gives the
// template's group row one copy per matter, fills the new document, saves it
// in the generated-documents folder and opens it. Says why when it cannot,
// and then opens nothing. Returns the document's path, or empty text.
QString GeneraListadoDelSecretario(const QList<EntradaDeImpresion>& entradas, MensajeTemporal* espera);

}  // namespace informes
