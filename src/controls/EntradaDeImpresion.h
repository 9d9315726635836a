#pragma once
#include <QString>

// A matter as the lists of matters hold it (ListaDeAsuntos), which the report
// screens print and the agenda of folios works through.
namespace informes {

// A matter in a list: folio and year kept as they are, never cut from text.
struct FolioAnio {
    QString folio;
    QString anio;
    bool operator==(const FolioAnio&) const = default;
};

// An entry of a print list: the matter, and its text as listed.
struct EntradaDeImpresion {
    FolioAnio asunto;
    QString texto;
    bool operator==(const EntradaDeImpresion&) const = default;
};

}  // namespace informes
