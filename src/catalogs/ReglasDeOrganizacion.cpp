/*
 * Holds the organisation rules that need no window: which strings are area types, and which
 * required list of an official's record is still unchosen, with the notice to show for it.
 */
#include "catalogs/ReglasDeOrganizacion.h"

namespace catalogos {

bool esTipoDeArea(const QString& tipo)
{
    // The comparison is exact and case-sensitive, so "sp" or " SP" is rejected.
    return tipo == QLatin1String("SP") || tipo == QLatin1String("NORMAL");
}

const QVector<ListaObligatoria>& listasDelFuncionario()
{
    static const QVector<ListaObligatoria> listas = {
        {QStringLiteral("CveArea"), QStringLiteral("Elija de la lista el área del funcionario.")},
        {QStringLiteral("CveDependencia"), QStringLiteral("Elija de la lista la dependencia del funcionario.")},
        {QStringLiteral("CveCargo"), QStringLiteral("Elija de la lista el cargo del funcionario.")},
        {QStringLiteral("CveGenero"), QStringLiteral("Elija de la lista el género del funcionario.")},
        {QStringLiteral("Activo"), QStringLiteral("Elija de la lista si el funcionario está activo (SI o NO).")},
    };
    return listas;
}

QString listaSinElegir(const QStringList& valores)
{
    const QVector<ListaObligatoria>& listas = listasDelFuncionario();
    // Values are matched to lists by position, and value(i) gives an empty string past the end. So
    // {"A", " "} yields the dependency notice, and an empty list yields the area notice.
    for (int i = 0; i < listas.size(); ++i)
        if (valores.value(i).trimmed().isEmpty())
            return listas[i].aviso;
    return {};
}

}  // namespace catalogos
