#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QString>
#include <functional>
#include <optional>

class AvisoDeEspera;
class MensajeTemporal;

// The table is read through a view of its name that first counts to two
// thousand million: a read that joins it lasts until it is given up. For the
// schema's owner (PruebaConBase::comoDuenioDelEsquema).
void tablaQueTarda(db::Connection& c, const QString& tabla);

// The program's wait notice (EsperaEnPantalla's) while it shows; null when none does.
AvisoDeEspera* avisoDeEsperaVisible();

// What the clerk saw while a screen read with its wait panel: once the read
// was under way (the connection took no other call) the panel's texts were
// read and its "Cancelar" clicked. The program's notice, had it come instead,
// was given up at once.
struct LecturaCancelada {
    std::optional<db::Error> otraLlamada;
    QString leyenda;
    QString barra;
    bool huboAviso = false;
};
LecturaCancelada cancelaLaLectura(db::Connection& c, MensajeTemporal* panel, const std::function<void()>& accion);

// What a read cancelled from its wait panel with "Consulta en proceso..."
// looks like: it held the connection, the panel showed its progress, no
// notice came, and the panel is gone.
void revisaConsultaCancelada(const LecturaCancelada& vio, const MensajeTemporal* panel);
