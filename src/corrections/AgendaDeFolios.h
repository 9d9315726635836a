#pragma once
#include "platform/db/Connection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One entry of the folio agenda: a matter and how many times it was handed
// to the correction screen.
struct EntradaAgenda {
    QString folio;
    QString anio;
    int marcas = 0;

    // "00012/2009", followed by " *" for each hand-over.
    QString texto() const;
    bool operator==(const EntradaAgenda&) const = default;
};

// What the agenda looks for: the capturing user (empty for every user) and a
// period of capture days, both ends included (none for every day).
struct CriteriosAgenda {
    QString usuario;
    std::optional<QDate> desde;
    std::optional<QDate> hasta;
};

// The matters that meet the criteria, by folio. The period is the half-open
// range from the first day's start to the start of the day after the last.
QList<EntradaAgenda> BuscaFoliosDeAgenda(db::Connection& c, const CriteriosAgenda& criterios);
