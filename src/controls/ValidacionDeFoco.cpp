/*
 * Keeps the focus in a field while its validation refuses. The first FocusIn inside the field
 * turns on an application-wide filter (vigilando_) that sees clicks anywhere. While it is on,
 * clicks elsewhere in the window and Tab or Backtab inside the field are dropped when valida_
 * returns false. A FocusOut to another control of the window runs valida_, then alSalir_ or a
 * deferred return of the focus.
 */
#include "controls/ValidacionDeFoco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

// The property the picture buttons declare (BotonImagen::causaValidacion).
const char* const ValidacionDeFoco::kPropiedad = "causaValidacion";

ValidacionDeFoco::ValidacionDeFoco(QWidget* campo, std::function<bool()> valida, std::function<void()> alSalir)
    : QObject(campo), campo_(campo), valida_(std::move(valida)), alSalir_(std::move(alSalir))
{
    // Only the children that exist now get a filter of their own; children added later get none.
    campo->installEventFilter(this);
    for (QWidget* hijo : campo->findChildren<QWidget*>())
        hijo->installEventFilter(this);
}

ValidacionDeFoco::~ValidacionDeFoco()
{
    if (vigilando_)
        qApp->removeEventFilter(this);
}

// Walks up from w: one ancestor with the property set to false is enough. An unset property counts
// as validating.
bool ValidacionDeFoco::sinValidar(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(kPropiedad);
        if (v.isValid() && !v.toBool())
            return true;
    }
    return false;
}

bool ValidacionDeFoco::dentroDelCampo(const QObject* objeto) const
{
    for (; objeto; objeto = objeto->parent())
        if (objeto == campo_)
            return true;
    return false;
}

bool ValidacionDeFoco::eventFilter(QObject* objeto, QEvent* evento)
{
    if (!campo_)
        return false;
    switch (evento->type()) {
    case QEvent::FocusIn:
        if (dentroDelCampo(objeto) && !vigilando_) {
            qApp->installEventFilter(this);
            vigilando_ = true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A click elsewhere in the window is refused while the field refuses.
        auto* w = qobject_cast<QWidget*>(objeto);
        // The hasFocus check keeps valida_ from running once the focus has already left; returning
        // true drops the click.
        if (vigilando_ && w && !dentroDelCampo(w) && w->window() == campo_->window() && !sinValidar(w) &&
            campo_->hasFocus() && !valida_())
            return true;
        break;
    }
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (dentroDelCampo(objeto) && (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) && !valida_())
            return true;
        break;
    }
    case QEvent::FocusOut: {
        // Seen by both filters: handled once, by the first.
        if (!vigilando_ || !dentroDelCampo(objeto))
            break;
        QWidget* nuevo = QApplication::focusWidget();
        if (nuevo && dentroDelCampo(nuevo))
            break;
        // Stopped before valida_ and alSalir_ run, so any later FocusOut breaks at the vigilando_
        // check instead of being taken as this exit again.
        qApp->removeEventFilter(this);
        vigilando_ = false;
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Leaving the window or opening a popup is not leaving the field.
        if (!nuevo || nuevo->window() != campo_->window() || razon == Qt::PopupFocusReason ||
            razon == Qt::ActiveWindowFocusReason || sinValidar(nuevo))
            break;
        if (valida_()) {
            alSalir_();
        } else {
            // Deferred so the focus returns after the current change ends. The captured QPointer
            // skips a field destroyed in the meantime.
            QTimer::singleShot(0, campo_, [c = campo_] {
                if (c)
                    c->setFocus(Qt::OtherFocusReason);
            });
        }
        break;
    }
    default: break;
    }
    return false;
}
