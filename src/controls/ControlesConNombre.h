#pragma once
#include <QString>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// Small makers of controls that carry their defined names, written in the
// source as they are (UTF-8: "DtpFechaEmisión").
namespace controlesConNombre {

QRadioButton* opcion(const QString& texto, const char* nombre, QWidget* padre);
QLabel* etiqueta(const QString& texto, const char* nombre, QWidget* padre);
// A day picker with its calendar, showing a four-digit year; a click selects
// the day, month or year under the pointer for the digits typed next.
QDateEdit* fecha(const char* nombre, QWidget* padre);
// A command button that Enter never presses by default.
QPushButton* boton(const QString& texto, const char* nombre, QWidget* padre);

}  // namespace controlesConNombre
