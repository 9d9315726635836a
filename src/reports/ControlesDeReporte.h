#pragma once
#include <QString>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// Small makers for the report screens' own controls, each named as it is specified.
namespace informes {

QRadioButton* opcion(const QString& texto, const char* nombre, QWidget* padre);
QLabel* etiqueta(const QString& texto, const char* nombre, QWidget* padre);
// A day picker with its calendar, showing a four-digit year.
QDateEdit* fecha(const char* nombre, QWidget* padre);
// A command button that Enter never presses by default.
QPushButton* boton(const QString& texto, const char* nombre, QWidget* padre);

}  // namespace informes
