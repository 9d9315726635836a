#include "controls/DatosFuncionario.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/Protege.h"
#include "controls/ValidacionDeFoco.h"
#include "nucleo/Generales.h"
#include "platform/db/Command.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

DatosFuncionario::DatosFuncionario(QWidget* padre)
    : QGroupBox(QStringLiteral("Datos del Funcionario al que se turna el asunto:"), padre),
      CmbFuncionario(new CmbClaveDescrip(this)),
      LblCargo(new QLabel(this)),
      LblArea(new QLabel(this)),
      LblDependencia(new QLabel(this)),
      LblDomicilio(new QLabel(this)),
      LblTelefonos(new QLabel(this))
{
    CmbFuncionario->setObjectName(QStringLiteral("CmbFuncionario"));
    const struct { QLabel* l; const char* nombre; } etiquetas[] = {
        {LblCargo, "LblCargo"}, {LblArea, "LblArea"}, {LblDependencia, "LblDependencia"},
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
    CmbFuncionario->LLenaCmbDescripClave(QStringLiteral(
        "SELECT CveFuncionario, Nombre FROM Funcionarios WHERE Activo = 'SI' ORDER BY CveFuncionario"));
}

void DatosFuncionario::cargaFuncionario()
{
    // Only a text that is one of the listed officials names an official.
    const QString clave = CmbFuncionario->ClaveDelTexto();
    if (clave.isEmpty()) {
        limpiaDatos();
        return;
    }
    db::Command cmd(Generales::conexion());
    cmd.setProcedure(QStringLiteral("TMQSDatosFuncionario"));
    cmd.appendChar(QStringLiteral("@CveFuncionario_1"), 3, clave);
    const db::Recordset rs = cmd.execute();
    if (rs.eof()) {
        limpiaDatos();
        return;
    }
    cveFuncionario_ = clave;
    LblCargo->setText(rs.texto(QStringLiteral("CveCargo")) + QLatin1Char(' ') + rs.texto(QStringLiteral("DescripCargo")));
    LblArea->setText(rs.texto(QStringLiteral("CveArea")) + QLatin1Char(' ') + rs.texto(QStringLiteral("NombreArea")));
    LblDependencia->setText(rs.texto(QStringLiteral("CveDependencia")) + QLatin1Char(' ') +
                             rs.texto(QStringLiteral("NombreDependencia")));
    LblDomicilio->setText(rs.texto(QStringLiteral("Domicilio")));
    LblTelefonos->setText(rs.texto(QStringLiteral("Telefono")));
    cveCargo_ = rs.texto(QStringLiteral("CveCargo"));
    cveArea_ = rs.texto(QStringLiteral("CveArea"));
    cveDependencia_ = rs.texto(QStringLiteral("CveDependencia"));
}

void DatosFuncionario::limpiaDatos()
{
    for (QLabel* l : {LblCargo, LblArea, LblDependencia, LblDomicilio, LblTelefonos})
        l->clear();
    cveFuncionario_.clear();
    cveCargo_.clear();
    cveArea_.clear();
    cveDependencia_.clear();
}

void DatosFuncionario::LimpiaControles()
{
    CmbFuncionario->setListIndex(-1);
    limpiaDatos();
}
