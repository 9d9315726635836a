#pragma once
#include "followup/DatosDePlantilla.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The six follow-up templates: their buttons, files and which form field
// receives what. The field names are the contract with the template files.
namespace plantillas {

// One step on a form field: write the text, or delete the field when there is none.
struct AccionDeCampo {
    QString campo;
    std::optional<QString> texto;
    bool operator==(const AccionDeCampo&) const = default;
};
using Acciones = std::vector<AccionDeCampo>;

struct Plantilla {
    QString boton;
    QString archivo;                 // in the program's folder
    QStringList camposDelResumen;    // pieces 1 to 6 of the summary
    QStringList camposDeIndicacion;  // pieces 1 and 2 of the indication, when it takes them
    QStringList camposSobrantes;     // deleted whatever they hold
    // The template's own fields, in the order they are written.
    Acciones (*mapa)(const DatosDePlantilla& datos, const QDate& hoy);
    // The letter quotes the summary inside a sentence it ends itself.
    bool resumenEnUnaFrase = false;

    QStringList camposDelMapa() const;
    // Every field the template must hold.
    QStringList campos() const;
};

const std::vector<Plantilla>& Plantillas();
// Null for a name that is no template button.
const Plantilla* PlantillaDelBoton(const QString& boton);

// Where the signer comes from, in the templates that turn a matter over.
QString ClausulaMunicipio(const ValoresCapturaInicial& captura);
Acciones ClausulaSuscriptor(const ValoresCapturaInicial& captura);

}  // namespace plantillas
