/*
 * Upper-cases typed letters in a line edit through an event filter owned by the box. The filter
 * catches key presses and input-method commits, sends the same box an equal event with the
 * upper-case text, and swallows the original. Shortcuts, non-printing keys and text that is
 * already upper case fall through unchanged.
 */
#include "controls/MayusculasAlTeclear.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class FiltroMayusculas : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const QString texto = tecla->text();
            // Shortcuts (Ctrl+V among them) and control characters pass as they are.
            if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || texto.isEmpty() ||
                !texto.at(0).isPrint())
                return false;
            const QString mayusculas = texto.toUpper();
            // When upper-casing changes nothing (digits, punctuation, capitals, or this filter's
            // own resent event, which passes through it again), the key goes on as it came. This
            // also stops the filter from resending its own event endlessly.
            if (mayusculas == texto)
                return false;
            // The same key with the upper-case text: the box's own handling
            // (length limit, undo, signals) stays as for any key.
            QKeyEvent otra(QEvent::KeyPress, tecla->key(), tecla->modifiers(), mayusculas, tecla->isAutoRepeat(),
                           ushort(tecla->count()));
            QCoreApplication::sendEvent(objeto, &otra);
            return true;
        }
        if (evento->type() == QEvent::InputMethod) {
            auto* metodo = static_cast<QInputMethodEvent*>(evento);
            const QString mayusculas = metodo->commitString().toUpper();
            if (mayusculas == metodo->commitString())
                return false;
            // The new event keeps the preedit, the attributes and the replacement range, so the
            // upper-cased commit lands where the input method meant it to.
            QInputMethodEvent otro(metodo->preeditString(), metodo->attributes());
            otro.setCommitString(mayusculas, metodo->replacementStart(), metodo->replacementLength());
            QCoreApplication::sendEvent(objeto, &otro);
            return true;
        }
        return false;
    }
};

}  // namespace

void mayusculasAlTeclear(QLineEdit* caja)
{
    // The filter is a child of the box, so it is deleted with the box; each call adds one more
    // filter.
    caja->installEventFilter(new FiltroMayusculas(caja));
}
