/*
 * Loads pictures from the program's folder and makes one the tiled Window brush of a widget's
 * palette.
 */
#include "nucleo/Imagenes.h"

#include "platform/settings/Ajustes.h"

#include <QDir>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace imagenes {

QImage carga(const QString& archivo)
{
    return QImage(QDir(ajustes::carpetaPrograma()).filePath(archivo));
}

void ponFondo(QWidget* ventana, const QImage& imagen)
{
    if (!ventana || imagen.isNull())
        return;
    QPalette paleta = ventana->palette();
    paleta.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(imagen)));
    ventana->setPalette(paleta);
    // Without this, a child widget does not paint its Window role, and the brush would not show.
    ventana->setAutoFillBackground(true);
}

}  // namespace imagenes
