#include "controls/PrimeraPosicionLibre.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

namespace {

class AlPrimerLibre : public QObject {
public:
    explicit AlPrimerLibre(QLineEdit* caja) : QObject(caja), caja_(caja) {}

    bool eventFilter(QObject*, QEvent* evento) override
    {
        // The press has placed the cursor by the time the button comes up;
        // the focus coming in is handled by the box before the cursor settles.
        if (evento->type() == QEvent::MouseButtonRelease)
            acomoda();
        else if (evento->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [this] { acomoda(); });
        return false;
    }

private:
    void acomoda()
    {
        if (caja_->hasSelectedText())
            return;
        const QString texto = caja_->displayText();
        int libre = int(texto.size());
        while (libre > 0 && texto.at(libre - 1) == QLatin1Char(' '))
            --libre;
        if (caja_->cursorPosition() > libre)
            caja_->setCursorPosition(libre);
    }

    QLineEdit* caja_;
};

}  // namespace

void cursorEnPrimeraPosicionLibre(QLineEdit* caja)
{
    caja->installEventFilter(new AlPrimerLibre(caja));
}
