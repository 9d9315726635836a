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
// engines, so no time zone ever shifts them. A moment is its date and time
// as they read: one without a date is absent (Null), and one the
// workstation's zone skips, which Qt marks invalid, is stored as it reads.
QVariant aBD(const QDateTime& fecha);
QVariant aBD(const QDate& fecha);
// The same stored text of a date and time (a date alone at 00:00),
// appended to `destino` as the engines bind it, with no QString between.
void agregaTextoDeFecha(QDate fecha, QTime hora, QByteArray& destino);
// Null, empty or unreadable values give an invalid QDateTime; any other, the
// moment of its wall clock (momentoGuardado).
QDateTime deBD(const QVariant& valor);

// A stored wall clock as every read hands it over: a local moment, valid and
// reading as stored. A wall clock the workstation's zone skips (the hour a
// summer time begins) is no local time for Qt, which marks it invalid and
// would show it as no date: it is held at the offset the zone had the day
// before, the wall clock unmoved.
QDateTime momentoGuardado(QDate fecha, QTime hora);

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
