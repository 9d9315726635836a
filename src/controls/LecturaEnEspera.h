#pragma once
#include "controls/MensajeTemporal.h"
#include "platform/db/Espera.h"
#include "platform/db/Recordset.h"

#include <QElapsedTimer>
#include <functional>
#include <optional>

namespace db {
class Connection;
}  // namespace db

// While a read runs, the connection's watch drives a screen's wait panel
// (already showing) instead of the program's notice: from its start the
// panel repaints and the windows with it, it says how long the read has taken
// (a query tells no total), and its "Cancelar" or Esc gives the read up; the
// rest of the clerk's input is held as in any wait (AvanceEnEspera). The
// program's watch is back when it goes. With no panel the read runs as any call.
class LecturaEnEspera final : public db::ObservadorDeEspera {
public:
    LecturaEnEspera(db::Connection& c, MensajeTemporal* espera);
    ~LecturaEnEspera() override;
    LecturaEnEspera(const LecturaEnEspera&) = delete;
    LecturaEnEspera& operator=(const LecturaEnEspera&) = delete;

    bool sigueEsperando(qint64 milisegundos) override;
    void terminoLaEspera() override {}
    // The clerk stopped it: what was asked is not shown, even when the answer came.
    bool cancelada() const { return cancelada_; }

private:
    db::Connection& c_;
    db::ObservadorDeEspera* anterior_;
    AvanceEnEspera avance_;
    QElapsedTimer reloj_;
    bool cancelada_ = false;
};

// A screen's read of rows that may be many: the panel shows `leyenda` while
// `lee` runs inside a LecturaEnEspera on the session's connection, and is
// hidden before anything else is said. None when the clerk stopped the read;
// a failure is thrown (db::Error) once the panel is hidden.
std::optional<db::Recordset> leeConEspera(MensajeTemporal* panel, const QString& leyenda,
                                          const std::function<db::Recordset()>& lee);
