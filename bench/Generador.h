#pragma once
#include "platform/db/Connection.h"

// How `total` matters are spread: never more than 99999 folios in a year.
struct Reparto {
    int primerAnio;
    int anios;
    int porAnio;
};
Reparto reparto(int total);

// A word that about one matter in twenty thousand holds in its summary.
inline constexpr const char* kPalabraRara = "quetzalcóatl";

// Fills a database with `total` realistic matters spread over the years of reparto(total), ending in 2026, in
// every status, routed to the starter data's areas and officials.
void generaAsuntos(db::Connection& c, int total);
