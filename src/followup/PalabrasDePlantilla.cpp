/*
 * Supplies the Spanish words the templates are filled with: month names, dates in words, gendered
 * adjectives and articles, trimming, capitalisation and a small table of place-name corrections.
 * Every function is pure, and the only state is two function-local constant tables.
 */
#include "followup/PalabrasDePlantilla.h"

#include <array>
#include <utility>

namespace plantillas {

QString NombreDelMes(int mes)
{
    static const std::array<const char*, 12> meses = {"enero",      "febrero", "marzo",     "abril",
                                                      "mayo",       "junio",   "julio",     "agosto",
                                                      "septiembre", "octubre", "noviembre", "diciembre"};
    // Guards the index below, so month 0 or 13 gives empty text instead of reading outside the
    // array.
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromLatin1(meses[size_t(mes - 1)]);
}

QString FechaEnPalabras(const QDate& fecha)
{
    // For 5 March 2009 this yields "5 de marzo de 2009". The day is not zero-padded.
    if (!fecha.isValid())
        return {};
    return QString::number(fecha.day()) + QStringLiteral(" de ") + NombreDelMes(fecha.month()) +
           QStringLiteral(" de ") + QString::number(fecha.year());
}

QString PalabraSignado(const QString& generoDocto)
{
    // The comparison is exact, so "El" or " el" counts as feminine.
    return generoDocto == QLatin1String("el") ? QStringLiteral("signado") : QStringLiteral("signada");
}

QString PalabraRecibido(const QString& generoDocto)
{
    return generoDocto == QLatin1String("el") ? QStringLiteral("recibido") : QStringLiteral("recibida");
}

QString ArticuloSuscriptor(const QString& generoSuscriptor)
{
    // 'H' is matched case-sensitively anywhere in the key; a lower-case 'h' counts as a woman.
    return generoSuscriptor.contains(QLatin1Char('H')) ? QStringLiteral("el") : QStringLiteral("la");
}

QString PalabraOriginario(const QString& generoSuscriptor)
{
    return generoSuscriptor.contains(QLatin1Char('H')) ? QStringLiteral("originario") : QStringLiteral("originaria");
}

QString QuitaBlancos(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    // A string of only spaces leaves inicio equal to fin, so the result is empty.
    while (inicio < fin && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && texto.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return texto.mid(inicio, fin - inicio);
}

QString Capitaliza(const QString& nombre)
{
    // Empty text stays empty. The first character is kept as stored, so "OAXACA" becomes "Oaxaca",
    // and " OAXACA" becomes " oaxaca".
    return nombre.left(1) + nombre.mid(1).toLower();
}

QString CorrigeLocalidad(const QString& capitalizada)
{
    // Compared exactly, case included: these are the capitalised forms.
    static const std::array<std::pair<QString, QString>, 2> tabla = {{
        {QStringLiteral("Mexico, d.f."), QStringLiteral("México, D.F.")},
        {QStringLiteral("Oaxaca de juarez"), QStringLiteral("Oaxaca de Juárez")},
    }};
    // A capitalised form matching no entry is returned unchanged.
    for (const auto& [escrita, oficial] : tabla)
        if (capitalizada == escrita)
            return oficial;
    return capitalizada;
}

}  // namespace plantillas
