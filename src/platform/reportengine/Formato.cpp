/*
 * Reads dates and numbers from values in several forms and turns them into the text a page shows.
 * formatea relies on comoFecha and comoNumero. It writes common date patterns itself and writes
 * numbers by their format's decimals and thousands sign. sustituye fills each {key} through a
 * lookup.
 */
#include "platform/reportengine/Formato.h"

#include "platform/db/Dates.h"

#include <QRegularExpression>
#include <cmath>

namespace reportes {

QDateTime comoFecha(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::QDateTime || valor.typeId() == QMetaType::QDate)
        return db::deBD(valor);
    // Text tries the stored form first, then the client forms in the listed order; the first that
    // fits wins.
    const QString texto = valor.toString().trimmed();
    const QDateTime guardada = db::deBD(texto);
    if (guardada.isValid())
        return guardada;
    for (const char* formato : {"MM/dd/yyyy HH:mm:ss.zzz", "MM/dd/yyyy HH:mm:ss:zzz", "MM/dd/yyyy HH:mm:ss",
                                "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(texto, QString::fromLatin1(formato));
        if (dt.isValid())
            return QDateTime(dt.date(), dt.time());
    }
    return {};
}

std::optional<double> comoNumero(const QVariant& valor)
{
    if (valor.isNull())
        return std::nullopt;
    bool ok = false;
    // Read through its trimmed text with Qt's C-locale parsing: " 12.5 " gives 12.5, and
    // infinities and NaN count as no number.
    const double d = valor.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

namespace {

// The date in the Qt pattern: written here for the fields the templates use
// (dd, MM, yyyy, HH, mm, ss, between signs that are no letters), which is most
// of a report's work on a date; through Qt for any other pattern.
QString textoDeFecha(const QDate& fecha, const QTime& hora, const QString& patron)
{
    QString texto;
    texto.reserve(patron.size());
    for (qsizetype i = 0; i < patron.size();) {
        const QChar signo = patron.at(i);
        // n is the length of a run of one sign: "yyyy" is one run of 4, and "dd/MM" is three runs.
        qsizetype n = 1;
        while (i + n < patron.size() && patron.at(i + n) == signo)
            ++n;
        int valor = -1;
        switch (signo.unicode()) {
        case 'd': valor = n == 2 ? fecha.day() : -1; break;
        case 'M': valor = n == 2 ? fecha.month() : -1; break;
        case 'y': valor = n == 4 && fecha.year() > 0 && fecha.year() < 10000 ? fecha.year() : -1; break;
        case 'H': valor = n == 2 ? hora.hour() : -1; break;
        case 'm': valor = n == 2 ? hora.minute() : -1; break;
        case 's': valor = n == 2 ? hora.second() : -1; break;
        default:
            // Any other letter, or a quote, hands the whole pattern to Qt on a UTC date-time, so
            // no time zone shifts the clock.
            if (signo.isLetter() || signo == QLatin1Char('\''))
                return QDateTime(fecha, hora, Qt::UTC).toString(patron);
            texto.append(QStringView(patron).mid(i, n));
            i += n;
            continue;
        }
        // A run of the wrong length ("d", "MMM", "yy") or a year outside 1 to 9999 also goes to
        // Qt.
        if (valor < 0)
            return QDateTime(fecha, hora, Qt::UTC).toString(patron);
        // Each field with its zeros ahead: a year of four figures, the rest of two.
        for (int divisor = n == 4 ? 1000 : 10; divisor > 0; divisor /= 10)
            texto.append(QChar(u'0' + valor / divisor % 10));
        i += n;
    }
    return texto;
}

QString formateaNumero(double d, const QString& formato)
{
    const int punto = int(formato.indexOf('.'));
    // Decimals are the signs after the point: "#,##0.00" gives 2, and "0" gives 0.
    const int decimales = punto < 0 ? 0 : int(formato.size()) - punto - 1;
    QString texto = QString::number(std::abs(d), 'f', decimales);
    if (formato.contains(',')) {
        const int finEntero = decimales > 0 ? int(texto.indexOf('.')) : int(texto.size());
        // Commas go every three figures back from the end of the whole part, never at its start:
        // -1234.5 with "#,##0.00" becomes 1,234.50.
        for (int i = finEntero - 3; i > 0; i -= 3)
            texto.insert(i, ',');
    }
    // A minus goes on only when a shown figure is not zero: -0.001 with "0.00" shows 0.00.
    const bool negativo = d < 0 && texto.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negativo ? QLatin1Char('-') + texto : texto;
}

}  // namespace

QString formatea(const QVariant& valor, TipoValor tipo, const QString& formato)
{
    if (valor.isNull())
        return {};
    switch (tipo) {
    case TipoValor::Fecha: {
        const QString patron = formato.isEmpty() ? QStringLiteral("dd/MM/yyyy") : formato;
        // The stored form, and a date the engine read, are shown as their wall
        // clock: no local time in between.
        QDate fecha;
        QTime hora;
        const QString guardada = valor.typeId() == QMetaType::QString ? valor.toString() : QString();
        // A text in the stored form is read as its wall clock. Otherwise a QDate is taken at
        // midnight, a QDateTime as it is, and any other value through comoFecha.
        if (guardada.isEmpty() || !db::leeFechaGuardada(QStringView(guardada).trimmed(), fecha, hora)) {
            if (valor.typeId() == QMetaType::QDate) {
                fecha = valor.toDate();
                hora = QTime(0, 0);
            } else {
                const QDateTime dt = valor.typeId() == QMetaType::QDateTime ? valor.toDateTime() : comoFecha(valor);
                fecha = dt.date();
                hora = dt.time();
            }
        }
        // An invalid date, or one in year 9999, shows empty.
        if (!fecha.isValid() || fecha.year() == 9999)
            return {};
        return textoDeFecha(fecha, hora, patron);
    }
    case TipoValor::Numero: {
        const std::optional<double> d = comoNumero(valor);
        if (!d)
            return valor.toString();
        if (formato.isEmpty())
            return QString::number(*d, 'g', 15);
        return formateaNumero(*d, formato);
    }
    case TipoValor::Texto: break;
    }
    return valor.toString();
}

QString sustituye(const QString& texto, const std::function<std::optional<QString>(const QString&)>& valor)
{
    QString resultado;
    int i = 0;
    while (i < texto.size()) {
        const int abre = int(texto.indexOf('{', i));
        // The key ends at the first '}' after the '{': "{a{b}" asks for "a{b". A '{' with no '}'
        // after it is copied, with the rest of the text, as it is.
        const int cierra = abre < 0 ? -1 : int(texto.indexOf('}', abre + 1));
        if (abre < 0 || cierra < 0) {
            resultado += texto.mid(i);
            break;
        }
        resultado += texto.mid(i, abre - i);
        const QString clave = texto.mid(abre + 1, cierra - abre - 1);
        const std::optional<QString> v = valor(clave);
        // An unknown key keeps its braces: "Del {1} al {x}", with only 1 known as A, gives "Del A
        // al {x}".
        resultado += v ? *v : texto.mid(abre, cierra - abre + 1);
        i = cierra + 1;
    }
    return resultado;
}

}  // namespace reportes
