/*
 * Moves a routing target between its struct, numbered call parameters, procedure outputs and row
 * columns through one table, kClaves, which gives each key its column name, width and member. The
 * due date always comes first, then the six keys in table order; the static_assert ties that count
 * to kParametrosDelDestino. An invalid QDate and db::FechaNula stand for each other as the absent
 * due date.
 */
#include "llamadas/DestinoDelTurno.h"

#include "platform/db/Dates.h"

#include <functional>
#include <iterator>

namespace llamadas {

namespace {

// The keys in their parameters' order, each with its width.
struct Clave {
    const char* nombre;
    int largo;
    // A member pointer lets each loop read or write the struct's field straight from the table
    // row.
    QString DestinoDelTurno::*campo;
};
constexpr Clave kClaves[] = {
    {"CveFuncionario", 3, &DestinoDelTurno::CveFuncionario},
    {"CveCargo", 3, &DestinoDelTurno::CveCargo},
    {"CveArea", 3, &DestinoDelTurno::CveArea},
    {"CveDependencia", 10, &DestinoDelTurno::CveDependencia},
    {"CveInstruccionAsunto", 1, &DestinoDelTurno::CveInstruccionAsunto},
    {"CvePrioridadAsunto", 1, &DestinoDelTurno::CvePrioridadAsunto},
};
// Adding a key without raising kParametrosDelDestino fails to compile.
static_assert(std::size(kClaves) + 1 == kParametrosDelDestino);

// The target read from its due date and its keys, each asked for with its
// place after the date (1 to 6); the absent date is no due date.
DestinoDelTurno destino(const QDateTime& vence, const std::function<QString(const Clave&, int)>& clave)
{
    DestinoDelTurno d;
    // Both an invalid value and the null-date marker mean no due date, so a stored FechaNula reads
    // back as an invalid QDate.
    if (vence.isValid() && !db::esFechaNula(vence))
        d.FechaVencimiento = vence.date();
    int lugar = 0;
    for (const Clave& c : kClaves)
        d.*c.campo = clave(c, ++lugar);
    return d;
}

}  // namespace

QString nombreDeParametro(const char* columna, int numero)
{
    const QLatin1StringView nombre(columna);
    QString r;
    // Twelve extra characters cover '@', '_' and the number's digits.
    r.reserve(nombre.size() + 12);
    return r.append(u'@').append(nombre).append(u'_').append(QString::number(numero));
}

void agregaDestino(db::Command& cmd, const DestinoDelTurno& destino, int numero)
{
    // numero 3 gives @FechaVencimiento_3, then @CveFuncionario_4 up to @CvePrioridadAsunto_9; the
    // increment before each key keeps the given number for the date.
    cmd.appendDate(nombreDeParametro("FechaVencimiento", numero), vencimientoGuardado(destino));
    for (const Clave& clave : kClaves)
        cmd.appendChar(nombreDeParametro(clave.nombre, ++numero), clave.largo, destino.*clave.campo);
}

DestinoDelTurno leeDestino(const db::Llamada& llamada, int primera)
{
    // Date at input `primera`, keys at primera+1 to primera+6.
    return destino(llamada.fecha(primera), [&](const Clave&, int i) { return llamada.texto(primera + i).trimmed(); });
}

DestinoDelTurno leeDestino(const db::Recordset& fila)
{
    return destino(fila.fecha(QStringLiteral("FechaVencimiento")),
                   [&](const Clave& clave, int) { return fila.texto(QLatin1String(clave.nombre)); });
}

Columnas columnasDelDestino(const DestinoDelTurno& destino)
{
    Columnas columnas{{QStringLiteral("FechaVencimiento"), vencimientoGuardado(destino)}};
    for (const Clave& clave : kClaves)
        columnas.append({QLatin1String(clave.nombre), destino.*clave.campo});
    return columnas;
}

QDateTime vencimientoGuardado(const DestinoDelTurno& destino)
{
    // A due date is stored at midnight.
    return destino.FechaVencimiento.isValid() ? QDateTime(destino.FechaVencimiento, QTime(0, 0)) : db::FechaNula();
}

}  // namespace llamadas
