#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

namespace plantillas {

// What the captured-data panel shows of the loaded matter (its properties of
// the same names).
struct ValoresCapturaInicial {
    QString Folio;
    QString Anio;
    QString ReferenciaAsunto;
    QDateTime FechaEmision;
    QDateTime FechaRecepcion;
    QDateTime FechaEnvioALaQEM;
    QString CategoriaAsunto;
    QString TipoAsunto;
    QString TipoDocto;
    QString OrigenDocto;
    QString GeneroDocto;  // "el" or "la"
    QString NombreSuscriptor;
    QString CargoSuscriptor;
    QString DependenciaSuscriptor;
    QString GeneroSuscriptor;  // "H" for a man
    QString MunicipioSuscriptor;
    QString LocalidadSuscriptor;
    QString NombreInteresado;
    QString MunicipioInteresado;
    QString LocalidadInteresado;
    QString ResumenAsunto;
};

// What the routing-agreement panel shows of it.
struct ValoresAcuerdo {
    QDateTime FechaDeAcuerdo;
    QString CveInstruccionAsunto;
    QString InstruccionAsunto;
    QString PrioridadAsunto;
    QString NombreFuncionario;
    QString DescripCargo;
    QString NombreDependencia;
    QString Domicilio;
    QString Telefono;
    QString Indicacion;
};

// Everything a follow-up template is filled from.
struct DatosDePlantilla {
    ValoresCapturaInicial DatosCapturaInicial;
    ValoresAcuerdo DatosAcuerdo;
    QString PrefNombreTitularEnt;
    QString PrefNombreSecretarioTit;
    QDate Hoy;

    // Folio "/" year "/VOQ".
    QString FolioCompleto() const
    {
        return DatosCapturaInicial.Folio + QLatin1Char('/') + DatosCapturaInicial.Anio + QStringLiteral("/VOQ");
    }
};

}  // namespace plantillas
