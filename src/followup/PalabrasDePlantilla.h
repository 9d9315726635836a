#pragma once
#include <QDate>
#include <QString>

// The words the letters are written with: dates, Spanish agreement of gender
// and place names.
namespace plantillas {

// 1 to 12 give the month's name in lower case; any other number, empty text.
QString NombreDelMes(int mes);
// "5 de marzo de 2009"; empty for an invalid date.
QString FechaEnPalabras(const QDate& fecha);

// Document gender: "el" is masculine, anything else feminine.
QString PalabraSignado(const QString& generoDocto);
QString PalabraRecibido(const QString& generoDocto);
// Signer gender: a key holding "H" anywhere is a man.
QString ArticuloSuscriptor(const QString& generoSuscriptor);
QString PalabraOriginario(const QString& generoSuscriptor);

// Without leading and trailing blanks (spaces only; other white space stays).
QString QuitaBlancos(const QString& texto);

// A name stored in capitals, written with only its first character as kept
// and the rest in lower case.
QString Capitaliza(const QString& nombre);
// The capitalised locality through the table of names that must be written
// otherwise; any other text comes back unchanged.
QString CorrigeLocalidad(const QString& capitalizada);

}  // namespace plantillas
