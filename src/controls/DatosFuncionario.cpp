#include "controls/DatosFuncionario.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/Protege.h"
#include "controls/ValidacionDeFoco.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

DatosFuncionario::DatosFuncionario(QWidget* padre)
    : QGroupBox(QStringLiteral("Datos del Funcionario al que se turna el asunto:"), padre),
      CmbFuncionario(new CmbClaveDescrip(this)), LblCargo(new QLabel(this)), LblArea(new QLabel(this)),
      LblDependencia(new QLabel(this)), LblDomicilio(new QLabel(this)), LblTelefonos(new QLabel(this))
{
    CmbFuncionario->setObjectName(QStringLiteral("CmbFuncionario"));
    const struct {
        QLabel* l;
        const char* nombre;
    } etiquetas[] = {
        {LblCargo, "LblCargo"},         {LblArea, "LblArea"},           {LblDependencia, "LblDependencia"},
        {LblDomicilio, "LblDomicilio"}, {LblTelefonos, "LblTelefonos"},
    };
    for (const auto& e : etiquetas) {
        e.l->setObjectName(QString::fromLatin1(e.nombre));
        e.l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        e.l->setMinimumHeight(20);
    }
    auto* forma = new QFormLayout(this);
    forma->addRow(QStringLiteral("Turnar a:"), CmbFuncionario);
    forma->addRow(QStringLiteral("Cargo:"), LblCargo);
    forma->addRow(QStringLiteral("Area:"), LblArea);
    forma->addRow(QStringLiteral("Dependencia:"), LblDependencia);
    forma->addRow(QStringLiteral("Domicilio:"), LblDomicilio);
    forma->addRow(QStringLiteral("Teléfonos:"), LblTelefonos);

    connect(CmbFuncionario, &CmbClaveDescrip::Click, this,
            [this] { controles::protege([this] { cargaFuncionario(); }); });
    new ValidacionDeFoco(
        CmbFuncionario, [] { return true; }, [this] { controles::protege([this] { cargaFuncionario(); }); });
}

void DatosFuncionario::LLenaComboFuncionario()
{
    CmbFuncionario->LLenaCmbDescripClave(
        QStringLiteral("SELECT CveFuncionario, Nombre FROM Funcionarios WHERE Activo = 'SI' ORDER BY CveFuncionario"));
}

void DatosFuncionario::cargaFuncionario()
{
    // Only a text that is one of the listed officials names an official.
    const QString clave = CmbFuncionario->ClaveDelTexto();
    muestra(clave.isEmpty() ? std::nullopt : FichaFuncionario::lee(clave));
}

void DatosFuncionario::muestra(std::optional<FichaFuncionario> ficha)
{
    ficha_ = std::move(ficha);
    muestraFicha(ficha_ ? &*ficha_ : nullptr, LblCargo, LblArea, LblDependencia, LblDomicilio, LblTelefonos);
}

void DatosFuncionario::LimpiaControles()
{
    CmbFuncionario->setListIndex(-1);
    muestra(std::nullopt);
}
