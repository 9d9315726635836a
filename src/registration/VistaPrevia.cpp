/*
 * Loads an image file and stretches it over the label's current size, smoothly and ignoring its
 * proportions.
 */
#include "registration/VistaPrevia.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>

bool MuestraVistaPrevia(QLabel* imagen, const QString& ruta)
{
    QImageReader lector(ruta);
    const QImage foto = lector.read();
    if (foto.isNull())
        return false;
    imagen->setPixmap(QPixmap::fromImage(foto.scaled(imagen->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    return true;
}
