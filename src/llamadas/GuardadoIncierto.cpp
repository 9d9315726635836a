#include "llamadas/GuardadoIncierto.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace llamadas {

namespace {

// The stores whose outcome is still unknown, one per row, in the order made.
std::vector<Guardado>& pendientes()
{
    static std::vector<Guardado> guardados;
    return guardados;
}

// A store that only sets values is remembered apart from the others of its
// row: a matter's delivery date beside a correction of the same matter.
bool soloFija(const Guardado& g)
{
    return g.desde.isEmpty() && !g.agrega;
}

bool mismaFila(const Guardado& a, const Guardado& b)
{
    return a.tabla == b.tabla && a.fila == b.fila && soloFija(a) == soloFija(b);
}

// The server's session each pending store was sent by (by its row), while it
// may still be running it.
struct SesionDelGuardado {
    Guardado guardado;
    int sesion;
};
std::vector<SesionDelGuardado>& sesiones()
{
    static std::vector<SesionDelGuardado> lista;
    return lista;
}

// Waits until the server's session `sesion` (0: none) has ended, as long as a
// call may wait; still there, throws db::Error (Causa::SesionSinTerminar).
void esperaFinDeLaSesion(db::Connection& c, int sesion)
{
    if (!c.esperaFinDeSesion(sesion))
        throw db::Error(
            db::ErrorTiempoAgotado,
            QStringLiteral(
                "La sesión %1 del servidor, la de la conexión que se perdió, sigue abierta después de %2 segundos.")
                .arg(sesion)
                .arg(c.settings().commandTimeoutSeconds))
            .conCausa(db::Causa::SesionSinTerminar);
}

}  // namespace

void esperaASuSesion(db::Connection& c, const Guardado& g)
{
    auto& s = sesiones();
    const auto suya =
        std::find_if(s.begin(), s.end(), [&](const SesionDelGuardado& x) { return mismaFila(x.guardado, g); });
    if (suya == s.end())
        return;
    esperaFinDeLaSesion(c, suya->sesion);
    std::erase_if(s, [&](const SesionDelGuardado& x) { return mismaFila(x.guardado, g); });
}

namespace {

// The columns hold those values; a text column without one holds an empty
// text, as the screens read it.
QString iguales(const Columnas& columnas, QVariantList& valores)
{
    QStringList condiciones;
    for (const auto& [columna, valor] : columnas) {
        const bool texto = valor.typeId() == QMetaType::QString;
        condiciones << (texto ? QStringLiteral("coalesce(%1, '') = ?").arg(columna) : columna + QStringLiteral(" = ?"));
        // A null text would be bound as NULL, which equals nothing.
        valores << (texto && valor.toString().isNull() ? QVariant(QStringLiteral("")) : valor);
    }
    return condiciones.join(QStringLiteral(" AND "));
}

}  // namespace

QString condicionDeLaFila(const Guardado& g, QVariantList& valores)
{
    // No key: every row of the table (the preferences).
    QStringList llave{QStringLiteral("1 = 1")};
    for (const auto& [columna, valor] : g.fila) {
        // Plain, so that the key's index finds the row; an empty text is
        // never a key's whole value, and may have been stored as none.
        if (valor.typeId() == QMetaType::QString && valor.toString().isEmpty()) {
            llave << QStringLiteral("coalesce(%1, '') = ?").arg(columna);
            valores << QStringLiteral("");
        } else {
            llave << columna + QStringLiteral(" = ?");
            valores << valor;
        }
    }
    return llave.join(QStringLiteral(" AND "));
}

void anotaSiFueIncierto(const db::Error& falla, const Guardado& guardado)
{
    if (!falla.desenlaceIncierto())
        return;
    auto& p = pendientes();
    std::erase_if(p, [&](const Guardado& g) { return mismaFila(g, guardado); });
    p.push_back(guardado);
    auto& s = sesiones();
    std::erase_if(s, [&](const SesionDelGuardado& x) { return mismaFila(x.guardado, guardado); });
    if (falla.sesionDelServidor() != 0)
        s.push_back({guardado, falla.sesionDelServidor()});
}

Desenlace averigua(db::Connection& c, const Guardado& siguiente)
{
    auto& p = pendientes();
    const auto anterior = std::find_if(p.begin(), p.end(), [&](const Guardado& g) { return mismaFila(g, siguiente); });
    if (anterior == p.end())
        return Desenlace::Sabido;
    if (anterior->desde != siguiente.desde || anterior->agrega != siguiente.agrega) {
        p.erase(anterior);
        return Desenlace::Sabido;
    }
    const Guardado g = *anterior;
    esperaASuSesion(c, g);
    QVariantList aHacia;
    QVariantList aDesde;
    QVariantList aLaFila;
    const QString siempre = QStringLiteral("1 = 1");
    const QString nunca = QStringLiteral("1 = 0");
    const QString seGuardo = !g.hacia.isEmpty() ? iguales(g.hacia, aHacia) : g.agrega ? siempre : nunca;
    const QString noSeGuardo = !g.desde.isEmpty() ? iguales(g.desde, aDesde) : nunca;
    const QString llave = condicionDeLaFila(g, aLaFila);
    // Every row the key finds (a table without a key: all of them, each of
    // which the store rewrites): how many, how many hold what the store left,
    // and how many still hold what it started from.
    const db::Recordset rs = c.consulta(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN %1 THEN 1 ELSE 0 END), "
                                                       "SUM(CASE WHEN %1 THEN 0 WHEN %2 THEN 1 ELSE 0 END) FROM %3 "
                                                       "WHERE %4")
                                            .arg(seGuardo, noSeGuardo, g.tabla, llave),
                                        aHacia + aHacia + aDesde + aLaFila);
    const int filas = rs.campo(0).toInt();
    Desenlace d = Desenlace::Cambio;
    if (filas == 0)
        d = g.agrega ? Desenlace::NoSeGuardo : Desenlace::Cambio;
    else if (rs.campo(1).toInt() == filas)
        d = Desenlace::SeGuardo;
    else if (rs.campo(2).toInt() > 0)
        d = Desenlace::NoSeGuardo;
    if (d != Desenlace::Cambio)
        std::erase_if(p, [&](const Guardado& x) { return mismaFila(x, g); });
    return d;
}

bool yaQuedo(db::Connection& c, const Guardado& siguiente)
{
    auto& p = pendientes();
    const auto anterior = std::find_if(p.begin(), p.end(), [&](const Guardado& g) { return mismaFila(g, siguiente); });
    if (anterior == p.end())
        return false;
    const bool loMismo = anterior->hacia == siguiente.hacia;
    const bool quedo = averigua(c, siguiente) == Desenlace::SeGuardo;
    // Whatever it found, this store takes its place.
    std::erase_if(p, [&](const Guardado& g) { return mismaFila(g, siguiente); });
    return quedo && loMismo;
}

std::optional<Guardado> pendienteQueAgrega(const QString& tabla, const Columnas& parte)
{
    for (const Guardado& g : pendientes())
        if (g.agrega && g.tabla == tabla &&
            std::all_of(parte.begin(), parte.end(), [&](const auto& columna) { return g.fila.contains(columna); }))
            return g;
    return std::nullopt;
}

void olvidaGuardadosInciertos()
{
    pendientes().clear();
    sesiones().clear();
}

}  // namespace llamadas
