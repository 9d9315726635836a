#include "platform/desktop/EntradaDelOficinista.h"

#include <QMouseEvent>

namespace entrada {

bool esDelOficinista(const QEvent& evento)
{
    switch (evento.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu: return true;
    // A drag: without a button down, the pointer only passes over.
    case QEvent::MouseMove: return static_cast<const QMouseEvent&>(evento).buttons() != Qt::NoButton;
    default: return false;
    }
}

}  // namespace entrada
