#pragma once
#include <QPushButton>
#include <QRect>
#include <QStyle>

// A push button of the small utility windows: standard icon, fixed place,
// and never the default button (Enter belongs to the fields).
QPushButton* botonDeDialogo(QWidget* padre, const char* nombre, const QString& texto, QStyle::StandardPixmap icono,
                            const QRect& lugar);
