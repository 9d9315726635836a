/*
 * Builds one utility-window button with the parent style's standard icon, a name and a fixed
 * place, never default.
 */
#include "startup/BotonDeDialogo.h"

QPushButton* botonDeDialogo(QWidget* padre, const char* nombre, const QString& texto, QStyle::StandardPixmap icono,
                            const QRect& lugar)
{
    auto* b = new QPushButton(padre->style()->standardIcon(icono), texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(lugar);
    b->setAutoDefault(false);
    return b;
}
