#pragma once
#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace db {

// The absent date in every date column and parameter.
QDateTime FechaNula();
// The delivery date an accepted matter carries until the paper arrives.
QDateTime FechaAceptada();

// The one conversion pair between the client's dates and the stored form.
// Dates are stored as the wall-clock text "yyyy-MM-dd HH:mm:ss.zzz" on both
// engines, so no time zone ever shifts them.
QVariant aBD(const QDateTime& fecha);
QVariant aBD(const QDate& fecha);
// The same stored text of a date and time (a date alone at 00:00),
// appended to `destino` as the engines bind it, with no QString between.
void agregaTextoDeFecha(QDate fecha, QTime hora, QByteArray& destino);
// Null, empty or unreadable values give an invalid QDateTime.
QDateTime deBD(const QVariant& valor);

bool esFechaNula(const QDateTime& fecha);

// A matter's year: four digits and nothing else, no blank around them.
bool esAnioDeCuatroCifras(QStringView anio);
// Why a year that breaks that rule is refused.
QString textoAnioNoValido();

// Reads the stored text form ("yyyy-MM-dd", optionally followed by
// " HH:mm", ":ss" and a fraction) into its parts, with no time-zone work;
// false when the text is not of that form. A zone written after the seconds
// ("+09", "-05:30", "Z") is read past: the wall clock is the one written.
bool leeFechaGuardada(QStringView texto, QDate& fecha, QTime& hora);

}  // namespace db
