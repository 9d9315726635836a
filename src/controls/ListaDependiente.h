#pragma once
#include <QString>
#include <functional>
#include <optional>

// The list whose items belong to what another box shows (a municipality's
// localities, a category's types): read again only when that changed. A read
// that fails is told once for each choice: the box is left right after it is
// chosen (Enter chooses, then moves on), and that leaving does not read the
// same one again; choosing it again, or typing in the box, does.
class ListaDependiente {
public:
    // Reads the list of `clave` with `lee` unless it holds that one's already,
    // or, `alSalir`, when its read just failed; a failure is told, with
    // `queNoSeHizo` first, and leaves the list as it was.
    void rellena(const QString& clave, bool alSalir, const std::function<void()>& lee, const QString& queNoSeHizo);
    // Something was typed in the box: leaving it reads again.
    void tecleado() { fallida_.reset(); }
    // The list holds the items of `clave` (none: the empty list).
    bool esDe(const QString& clave) const { return leida_ == clave; }
    // The item the box shows (`elegido`, its key) is left from the list of
    // another than `clave`: it is none of that one's.
    bool muestraAjeno(const QString& clave, const QString& elegido) const { return !esDe(clave) && !elegido.isEmpty(); }

private:
    QString leida_;
    // The one whose read failed last, while nothing else was chosen or typed.
    std::optional<QString> fallida_;
};
