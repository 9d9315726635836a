#pragma once
#include <QImage>
#include <QString>

class QWidget;

// The pictures kept in the program's folder.
namespace imagenes {

// The picture of that name in the program's folder; an empty picture when the
// file is missing or unreadable, so that its place stays empty.
QImage carga(const QString& archivo);

// Gives a window a picture as its background, drawn from the top-left corner
// as the window's own picture (nothing when the picture is empty).
void ponFondo(QWidget* ventana, const QImage& imagen);

}  // namespace imagenes
