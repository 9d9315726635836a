/*
 * Lets the user pick the official a matter is routed to and shows that official's data. The list
 * holds active officials ordered by key, and either a click on it or the list's focus check loads
 * the card for the chosen key.
 */
#include "controls/DatosFuncionario.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/Protege.h"
#include "controls/ValidacionDeFoco.h"

DatosFuncionario::DatosFuncionario(QWidget* padre)
    : MarcoFuncionario(QStringLiteral("Datos del Funcionario al que se turna el asunto:"), padre)
{
    // Both triggers share this loader, so a database failure shows the same message either way.
    const auto carga = [this] {
        controles::protege([this] { cargaFuncionario(); },
                           QStringLiteral("No se pudieron leer los datos del funcionario elegido."));
    };
    connect(lista(), &CmbClaveDescrip::Click, this, carga);
    new ValidacionDeFoco(
        lista(), [] { return true; }, carga);
}

void DatosFuncionario::LLenaComboFuncionario()
{
    lista()->LLenaCmbDescripClave(
        QStringLiteral("SELECT CveFuncionario, Nombre FROM Funcionarios WHERE Activo = 'SI' ORDER BY CveFuncionario"));
}

void DatosFuncionario::cargaFuncionario()
{
    // Only a text that is one of the listed officials names an official.
    const QString clave = lista()->ClaveDelTexto();
    // A text matching no listed official gives an empty key, which clears the card instead of
    // querying.
    muestra(clave.isEmpty() ? std::nullopt : FichaFuncionario::lee(clave));
}

void DatosFuncionario::LimpiaControles()
{
    lista()->setListIndex(-1);
    muestra(std::nullopt);
}
