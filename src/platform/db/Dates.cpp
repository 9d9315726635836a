/*
 * Converts dates between the client's values and the stored wall-clock text. aBD writes a date and
 * time through agregaTextoDeFecha, and a missing date becomes Null. deBD keeps a date or datetime
 * the driver gives as its wall clock. Any other value is read as text, first by leeFechaGuardada
 * and then by Qt's formats. Every moment it reads goes through momentoGuardado, so an hour the
 * local zone skips still yields a valid QDateTime.
 */
#include "platform/db/Dates.h"

namespace db {

namespace {
const char* const kFormato = "yyyy-MM-dd HH:mm:ss.zzz";
}  // namespace

QDateTime FechaNula()
{
    return QDateTime(QDate(9999, 1, 1), QTime(0, 0));
}
QDateTime FechaAceptada()
{
    return QDateTime(QDate(8888, 1, 1), QTime(0, 0));
}

QVariant aBD(const QDateTime& fecha)
{
    // Missing dates become a null QVariant typed as QString, so the bound parameter keeps a text
    // type.
    if (!fecha.date().isValid())
        return QVariant(QMetaType(QMetaType::QString));
    QByteArray texto;
    agregaTextoDeFecha(fecha.date(), fecha.time(), texto);
    return QString::fromLatin1(texto);
}

QVariant aBD(const QDate& fecha)
{
    // A date alone is stored at midnight; an invalid one reaches the overload above as an invalid
    // QDateTime and becomes Null.
    return aBD(fecha.isValid() ? QDateTime(fecha, QTime(0, 0)) : QDateTime());
}

void agregaTextoDeFecha(QDate fecha, QTime hora, QByteArray& destino)
{
    const int anio = fecha.year();
    // Only years 1..9999 fit the fixed four digits; any other year falls back to Qt's formatting.
    if (anio < 1 || anio > 9999) {
        destino += QDateTime(fecha, hora).toString(kFormato).toLatin1();
        return;
    }
    // Digit by digit: Qt's formatting reads its pattern and the locale every time.
    const struct {
        int valor;
        int cifras;
        char despues;
    } partes[] = {{anio, 4, '-'},          {fecha.month(), 2, '-'}, {fecha.day(), 2, ' '}, {hora.hour(), 2, ':'},
                  {hora.minute(), 2, ':'}, {hora.second(), 2, '.'}, {hora.msec(), 3, 0}};
    // 4+2+2+2+2+2+3 digits plus six separators make exactly 23 bytes; the last part adds no
    // separator.
    char texto[23];
    int en = 0;
    for (auto [valor, cifras, despues] : partes) {
        // Digits are written right to left and zero-padded: milliseconds 45 with three places give
        // "045".
        for (int i = en + cifras - 1; i >= en; --i, valor /= 10)
            texto[i] = char('0' + valor % 10);
        en += cifras;
        if (despues)
            texto[en++] = despues;
    }
    destino.append(texto, en);
}

bool leeFechaGuardada(QStringView texto, QDate& fecha, QTime& hora)
{
    const auto numero = [&](qsizetype desde, qsizetype cifras, int& n) {
        if (desde + cifras > texto.size())
            return false;
        n = 0;
        for (qsizetype i = desde; i < desde + cifras; ++i) {
            const char16_t c = texto[i].unicode();
            if (c < '0' || c > '9')
                return false;
            n = n * 10 + (c - '0');
        }
        return true;
    };
    // The time parts start at zero, so a bare date reads as midnight.
    int a, m, d, h = 0, mi = 0, se = 0, ms = 0;
    if (!numero(0, 4, a) || texto.size() < 10 || texto[4] != u'-' || !numero(5, 2, m) || texto[7] != u'-' ||
        !numero(8, 2, d))
        return false;
    qsizetype i = 10;
    if (i < texto.size()) {
        if ((texto[i] != u' ' && texto[i] != u'T') || !numero(i + 1, 2, h) || texto.size() < i + 6 ||
            texto[i + 3] != u':' || !numero(i + 4, 2, mi))
            return false;
        i += 6;
        if (i < texto.size()) {
            if (texto[i] != u':' || !numero(i + 1, 2, se))
                return false;
            i += 3;
            if (i < texto.size() && texto[i] == u'.') {
                // Any number of fraction digits: milliseconds are the first three.
                int peso = 100;
                for (++i; i < texto.size() && texto[i] >= u'0' && texto[i] <= u'9'; ++i) {
                    ms += (texto[i].unicode() - '0') * peso;
                    peso /= 10;
                }
            }
            // A moment written with its zone: the wall clock is what it says.
            if (i < texto.size() && texto[i] == u'Z') {
                ++i;
            } else if (i < texto.size() && (texto[i] == u'+' || texto[i] == u'-')) {
                // The offset is checked as digits and then discarded; "+05:30", "+0530" and "+05"
                // are all accepted.
                int zona = 0;
                if (!numero(i + 1, 2, zona))
                    return false;
                i += 3;
                if (i < texto.size() && texto[i] == u':')
                    ++i;
                if (i < texto.size() && !numero(i, 2, zona))
                    return false;
                i = qMin(i + 2, texto.size());
            }
            // Anything left over, such as a trailing word, rejects the whole text.
            if (i != texto.size())
                return false;
        }
    }
    fecha = QDate(a, m, d);
    hora = QTime(h, mi, se, ms);
    // The range checks happen here: month 13 or hour 25 pass the digit parsing but fail validity.
    return fecha.isValid() && hora.isValid();
}

QDateTime deBD(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDateTime: {
        // Keep the wall clock the driver read; never convert between zones.
        const QDateTime dt = valor.toDateTime();
        return momentoGuardado(dt.date(), dt.time());
    }
    case QMetaType::QDate: return momentoGuardado(valor.toDate(), QTime(0, 0));
    default: break;
    }
    QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return {};
    QDate fecha;
    QTime hora;
    if (leeFechaGuardada(texto, fecha, hora))
        return momentoGuardado(fecha, hora);
    // This fallback is reached only when leeFechaGuardada refused the text. The fraction is cut or
    // padded to three digits: ".5" becomes ".500" and ".123456" becomes ".123".
    texto.replace('T', ' ');
    // PostgreSQL may give fewer or more than three digits of fraction.
    const int punto = texto.indexOf('.');
    if (punto > 0)
        texto = texto.left(punto) + '.' + texto.mid(punto + 1, 3).leftJustified(3, '0');
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        // The text is cut to the format's length, 16 for "yyyy-MM-dd HH:mm", so anything after
        // that part is ignored.
        const QDateTime dt = QDateTime::fromString(texto.left(QString(formato).size()), formato);
        if (dt.isValid())
            return momentoGuardado(dt.date(), dt.time());
    }
    return {};
}

QDateTime momentoGuardado(QDate fecha, QTime hora)
{
    const QDateTime local(fecha, hora);
    // An invalid date or time is returned as the invalid local moment; only a skipped local hour
    // gets an offset.
    if (local.isValid() || !fecha.isValid() || !hora.isValid())
        return local;
    // The day before's offset is the one the zone jumped from.
    return QDateTime(fecha, hora, Qt::OffsetFromUTC, QDateTime(fecha.addDays(-1), hora).offsetFromUtc());
}

bool esFechaNula(const QDateTime& fecha)
{
    // Only year 9999 counts as the null date; FechaAceptada's year 8888 does not.
    return fecha.isValid() && fecha.date().year() == 9999;
}

bool esAnioDeCuatroCifras(QStringView anio)
{
    if (anio.size() != 4)
        return false;
    for (const QChar ch : anio)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

QString textoAnioNoValido()
{
    return QStringLiteral("El año del asunto no es válido: debe tener cuatro cifras.");
}

}  // namespace db
