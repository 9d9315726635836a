#pragma once
#include "platform/db/Error.h"

#include <QList>
#include <QString>

// What the clerk typed and chose for a store that was refused because another
// user changed the matter: kept by the screen and put back when the matter is
// loaded again, over the matter as it is now.
namespace tecleadoRehusado {

// The refusal's promise, made only when something was typed: it comes back,
// or is shown to be copied when the matter no longer admits the action.
inline const QString kSeConserva =
    QStringLiteral("Lo que usted tecleó se conserva: cuando vuelva a cargar el asunto se volverá a poner sobre él; "
                   "si para entonces el asunto ya no admite esta acción, se le mostrará para que pueda copiarlo.");
inline const QString kDeVuelta =
    QStringLiteral("Se volvió a poner lo que usted había tecleado sobre el asunto como está ahora: revíselo y guarde "
                   "de nuevo.");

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

// The message that shows what could not go back, with each text whole.
QString mensajeNoDevuelto(const QList<TextoNoDevuelto>& textos);

// Tells the clerk what went back (status bar) and shows what could not.
void avisa(const Reaplicado& r);

// The failed store's message; refused because another user changed the
// matter, it adds the promise when the clerk typed or chose something.
QString textoDelRechazo(const db::Error& error, bool huboTecleado);

}  // namespace tecleadoRehusado
