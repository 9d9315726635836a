#pragma once
#include "platform/db/Connection.h"

#include <QString>

// Catalog rows the routing tests rely on, whatever the starter data holds:
// area "T01" (NORMAL) and "T02" (SP); officials "TF1" (active, T01),
// "TF2" (active, T02) and "TF3" (inactive, T01).
void preparaCatalogosDeTurnado(db::Connection& c);
