/*
 * Builds the secretary's listing as a new document from its template: it reads each chosen matter
 * from the database, turns the matters into numbered template fields, fills a copy of the template
 * and hands the saved file on. leeAsuntosDelListado and camposDelListado do the reading and the
 * field naming; GeneraListadoDelSecretario runs them with a wait panel shown and reports database
 * and document errors to the user.
 */
#include "reports/ListadoDelSecretario.h"

#include "controls/MensajeTemporal.h"
#include "controls/TextoFechas.h"
#include "followup/DivisionDelResumen.h"
#include "followup/LlenaPlantillaWord.h"
#include "followup/PalabrasDePlantilla.h"
#include "nucleo/Generales.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"
#include "platform/docx/Document.h"
#include "platform/docx/Error.h"
#include "platform/settings/Ajustes.h"

#include <QDir>
#include <QFileInfo>

namespace informes {

// One query per entry, in entry order; the first folio not found throws, so no partial list is
// returned.
QList<AsuntoDelListado> leeAsuntosDelListado(db::Connection& c, const QList<EntradaDeImpresion>& entradas)
{
    QList<AsuntoDelListado> asuntos;
    for (const EntradaDeImpresion& e : entradas) {
        const db::Recordset rs = c.consulta(
            QStringLiteral("SELECT d.FechaEmision, d.NombreSuscriptor, d.CargoSuscriptor, d.ResumenAsunto, "
                           "t.Descripcion AS TipoDocumento FROM DetalleDelAsunto d "
                           "LEFT JOIN TipoDocto t ON t.CveTipoDocto = d.CveTipoDocto WHERE d.Folio = ? AND d.Anio = ?"),
            {e.asunto.folio, e.asunto.anio});
        if (rs.vacio())
            throw db::Error(
                db::ErrorDatoInvalido,
                QStringLiteral("No existe el registro con el folio %1 del año %2.").arg(e.asunto.folio, e.asunto.anio));
        asuntos << AsuntoDelListado{e.texto,
                                    rs.fecha(QStringLiteral("FechaEmision")),
                                    rs.texto(QStringLiteral("NombreSuscriptor")),
                                    rs.texto(QStringLiteral("TipoDocumento")),
                                    rs.texto(QStringLiteral("CargoSuscriptor")),
                                    rs.texto(QStringLiteral("ResumenAsunto"))};
    }
    return asuntos;
}

QList<CampoDelListado> camposDelListado(const QList<AsuntoDelListado>& asuntos, const QDate& hoy)
{
    QList<CampoDelListado> campos;
    // An empty list gives no fields at all, not even the date.
    if (asuntos.isEmpty())
        return campos;
    campos << CampoDelListado{QStringLiteral("PtDia"), QString::number(hoy.day())}
           << CampoDelListado{QStringLiteral("PtMes"), plantillas::NombreDelMes(hoy.month())}
           << CampoDelListado{QStringLiteral("PtAnio"), QString::number(hoy.year())};
    int n = 0;
    for (const AsuntoDelListado& a : asuntos) {
        // Numbering starts at 1, so the second matter fills PtFolio2, PtFechaE2 and so on.
        const QString numero = QString::number(++n);
        campos << CampoDelListado{QStringLiteral("PtFolio") + numero, a.entrada}
               << CampoDelListado{QStringLiteral("PtFechaE") + numero, textoFechas::general(a.fechaEmision)}
               << CampoDelListado{QStringLiteral("PtRemite") + numero, a.suscriptor}
               << CampoDelListado{QStringLiteral("PtTipoDocto") + numero, a.tipoDocumento}
               << CampoDelListado{QStringLiteral("PtCargo") + numero, a.cargo};
        const QStringList piezas = plantillas::DivideEnPiezas(a.resumen);
        // The summary is split into pieces whose fields are lettered from a: the first matter's
        // first two pieces go to Ptasuntoa1 and Ptasuntob1.
        for (int k = 0; k < piezas.size(); ++k)
            campos << CampoDelListado{QStringLiteral("Ptasunto") + QChar(u'a' + k) + numero, piezas[k]};
    }
    return campos;
}

namespace {

// Hides the wait panel however the action ends.
class Espera {
public:
    // Shows the panel on construction and hides it on destruction, so every return and exception
    // path leaves it hidden.
    explicit Espera(MensajeTemporal* panel) : panel_(panel)
    {
        if (panel_)
            panel_->muestra(QStringLiteral("Generando Plantilla ..."));
    }
    ~Espera()
    {
        if (panel_)
            panel_->oculta();
    }
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;

private:
    MensajeTemporal* panel_;
};

}  // namespace

QString GeneraListadoDelSecretario(const QList<EntradaDeImpresion>& entradas, MensajeTemporal* espera)
{
    // An empty selection is reported and gives an empty path.
    if (entradas.isEmpty()) {
        Generales::MensajeError(QStringLiteral("Es necesario capturar al menos un folio. ;("));
        return {};
    }
    QString ruta;
    {
        // The panel's scope closes before the document is handed over, so the wait message is gone
        // by then.
        Espera panel(espera);
        try {
            const QList<AsuntoDelListado> asuntos = leeAsuntosDelListado(Generales::conexion(), entradas);
            docx::Document documento =
                docx::Document::open(QDir(ajustes::carpetaPrograma()).filePath(PlantillaDelSecretario));
            // The row group is repeated once per matter, so each numbered field has a row to fill.
            documento.repeatRow(PrimerCampoDelGrupo, int(asuntos.size()));
            for (const CampoDelListado& c : camposDelListado(asuntos, reloj::hoy()))
                documento.setField(c.campo, c.texto);
            // Saved as a new file in the documents folder, named after the template's base name.
            ruta =
                documento.saveAsNew(ajustes::carpetaDocumentos(), QFileInfo(PlantillaDelSecretario).completeBaseName());
        } catch (const docx::Error& e) {
            Generales::MensajeError(plantillas::TextoDelErrorDePlantilla(e, PlantillaDelSecretario));
            return {};
        } catch (const db::Error& e) {
            Generales::MensajeErrorBD(e, QStringLiteral("No se pudieron leer los asuntos del reporte del secretario."));
            return {};
        }
    }
    // The path is returned only when the document was handed over; otherwise an empty string.
    return plantillas::EntregaDocumento(ruta) ? ruta : QString();
}

}  // namespace informes
