#pragma once
#include "llamadas/ComandoDelAsunto.h"
#include "nucleo/TecleadoRehusado.h"
#include "platform/db/Error.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A screen's stores of a matter, each of which may lose its answer
// (llamadas/GuardadoIncierto.h). The screen keeps the last one whose outcome
// never came back; its next store of the same matter, from the same version,
// finds out first what became of it, before the clerk is asked anything.
// Landed, the screen shows the row as that store left it (what it sent: what
// was changed since is not stored, and its texts are shown to be copied), the
// clerk is told so, and nothing is asked nor stored again; not landed, the
// store is asked for and made.
class EnviosDelAsunto {
public:
    struct Envio {
        llamadas::EnvioDelAsunto escrito{};
        // How the clerk knows the store, with its article ("La respuesta"),
        // and whether it takes a feminine participle ("guardada").
        QString que{};
        bool femenina = false;
        // How the notice names the matters it writes; empty: the matter of
        // `escrito` ("el asunto 00017/2026").
        QString asuntos{};
        // The button that makes it, named in the advice of a lost answer.
        QString boton{};
        // The texts and choices the clerk gave it, with the captions the
        // screen gives them.
        QList<tecleadoRehusado::TextoNoDevuelto> textos{};
        // Said after "lo que usted cambió después no se guardó" when the
        // screen held something else at the next store.
        QString siCambio{};
        // Puts back on screen what was sent, when the screen holds something
        // else since; none when nothing of it can change.
        std::function<void()> muestra{};
        // What the screen shows once it is stored, with the row's version after it.
        std::function<void(qint64)> sigue{};
        // What the screen tells the clerk then (a message, a question), once it shows the stored row.
        std::function<void()> dice{};
    };

    // Makes the store through `almacena` (which returns the row's version
    // after it), unless the one sent before landed; returns what the screen
    // does next, after the store made or after the one found stored. A store
    // the clerk confirms first gives its question (and any check that follows
    // it) as `confirma`, asked only once the one sent before is known not to
    // have landed; false: nothing is stored and nothing is returned. Throws
    // db::Error when the store failed (remembered when its outcome is unknown)
    // or when what became of the one before cannot be found out now.
    std::function<void()> guarda(const Envio& envio, const std::function<qint64()>& almacena,
                                 const std::function<bool()>& confirma = {});

    // The message of a failed store: its outcome unknown, to make it again
    // (Tramiq finds out first); otherwise as a refused store's, with the
    // promise when the screen keeps what the clerk typed.
    static QString textoDeLaFalla(const db::Error& e, const Envio& envio, bool conserva);

private:
    // Tells the clerk that `antes` landed and what of `ahora` was not stored.
    static void avisaGuardado(const Envio& antes, const Envio& ahora);

    std::optional<Envio> sinSaber_;
};
