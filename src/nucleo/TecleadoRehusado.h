#pragma once
#include "platform/db/Error.h"

#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <utility>

// What the clerk typed and chose for a store that was refused because another
// user changed the matter: kept by the screen and put back when the matter is
// loaded again, over the matter as it is now.
namespace tecleadoRehusado {

// The refusal's promise, made only when something was typed. The module
// (the screen, with the dialogs it opens) keeps it: it comes back when the
// matter is loaded there again, or is shown to be copied when the matter no
// longer admits the action or the module is closed first (avisaAlCerrar).
inline const QString kSeConserva = QStringLiteral(
    "Lo que usted tecleó se conserva: cuando vuelva a cargar el asunto en este módulo se volverá a poner sobre él; si para entonces el asunto ya no admite esta acción, o si usted cierra el módulo antes, se le mostrará para que pueda copiarlo.");
inline const QString kDeVuelta = QStringLiteral(
    "Se volvió a poner lo que usted había tecleado sobre el asunto como está ahora: revíselo y guarde de nuevo.");

// A field of a refused store, put back over the matter as it is now: the
// clerk's value when the clerk changed it from what was shown, else today's.
template <typename T>
T vuelve(const T& mostrado, const T& tecleado, const T& ahora)
{
    return tecleado != mostrado ? tecleado : ahora;
}

// A text (or a choice) of an action the matter no longer admits: nothing of
// that action goes back, and the clerk is shown it to copy.
struct TextoNoDevuelto {
    QString campo;  // the caption the screen gives it
    QString texto;
};

// What putting back gave: whether something went back, and what could not.
struct Reaplicado {
    bool devuelto = false;
    QList<TextoNoDevuelto> noDevueltos;
    Reaplicado& operator+=(const Reaplicado& otro);
};

// Adds the campo's text to `lista` when it is not empty.
void anota(QList<TextoNoDevuelto>& lista, const QString& campo, const QString& texto);

// The message `porQue`, then the texts the clerk typed, each whole, to be copied.
QString conTextosParaCopiar(const QString& porQue, const QList<TextoNoDevuelto>& textos);
// The message that shows what could not go back, with each text whole.
QString mensajeNoDevuelto(const QList<TextoNoDevuelto>& textos);

// Tells the clerk what went back (status bar) and shows what could not.
void avisa(const Reaplicado& r);

// The module closes keeping what was typed for a refused store of the matter,
// never put back: it is shown to be copied (nothing when there is no text).
void avisaAlCerrar(const QString& folio, const QString& anio, const QList<TextoNoDevuelto>& textos);

// What a module keeps of its refused stores, each matter's by its folio and
// year, whatever was loaded in between: a refusal on another matter never
// drops one kept before. Each stays until the module takes it (to put it
// back or show it, or once stored) or closes (alCerrar).
template <typename T>
class PorAsunto {
public:
    // The matter's kept typing, empty when none was kept yet.
    T& de(const QString& folio, const QString& anio) { return tecleados_[{folio, anio}]; }
    // The matter's kept typing, staying kept; null when none is.
    const T* busca(const QString& folio, const QString& anio) const
    {
        const auto t = tecleados_.find({folio, anio});
        return t == tecleados_.end() ? nullptr : &t->second;
    }
    // The matter's kept typing, no longer kept: it is put back or shown now.
    std::optional<T> toma(const QString& folio, const QString& anio)
    {
        const auto t = tecleados_.find({folio, anio});
        if (t == tecleados_.end())
            return std::nullopt;
        std::optional<T> r = std::move(t->second);
        tecleados_.erase(t);
        return r;
    }
    // The module closes: each matter's typing is shown to be copied, its texts
    // as `textos(const T&)` lists them.
    template <typename Textos>
    void alCerrar(Textos textos)
    {
        for (const auto& [asunto, t] : tecleados_)
            avisaAlCerrar(asunto.first, asunto.second, textos(t));
        tecleados_.clear();
    }

private:
    std::map<std::pair<QString, QString>, T> tecleados_;
};

// The failed store's message; refused because another user changed the
// matter, it adds the promise when the clerk typed or chose something.
QString textoDelRechazo(const db::Error& error, bool huboTecleado);

}  // namespace tecleadoRehusado
