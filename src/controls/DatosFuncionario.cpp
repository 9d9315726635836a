#include "controls/DatosFuncionario.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/Protege.h"
#include "controls/ValidacionDeFoco.h"

DatosFuncionario::DatosFuncionario(QWidget* padre)
    : MarcoFuncionario(QStringLiteral("Datos del Funcionario al que se turna el asunto:"), padre)
{
    connect(lista(), &CmbClaveDescrip::Click, this, [this] { controles::protege([this] { cargaFuncionario(); }); });
    new ValidacionDeFoco(
        lista(), [] { return true; }, [this] { controles::protege([this] { cargaFuncionario(); }); });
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
    muestra(clave.isEmpty() ? std::nullopt : FichaFuncionario::lee(clave));
}

void DatosFuncionario::LimpiaControles()
{
    lista()->setListIndex(-1);
    muestra(std::nullopt);
}
