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
      cmbFuncionario_(new CmbClaveDescrip(this)),
      lblCargo_(new QLabel(this)),
      lblArea_(new QLabel(this)),
      lblDependencia_(new QLabel(this)),
      lblDomicilio_(new QLabel(this)),
      lblTelefonos_(new QLabel(this))
{
    cmbFuncionario_->setObjectName(QStringLiteral("CmbFuncionario"));
    const struct { QLabel* l; const char* nombre; } etiquetas[] = {
        {lblCargo_, "LblCargo"}, {lblArea_, "LblArea"}, {lblDependencia_, "LblDependencia"},
        {lblDomicilio_, "LblDomicilio"}, {lblTelefonos_, "LblTelefonos"},
    };
    for (const auto& e : etiquetas) {
        e.l->setObjectName(QString::fromLatin1(e.nombre));
        e.l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        e.l->setMinimumHeight(20);
    }
    auto* forma = new QFormLayout(this);
    forma->addRow(QStringLiteral("Turnar a:"), cmbFuncionario_);
    forma->addRow(QStringLiteral("Cargo:"), lblCargo_);
    forma->addRow(QStringLiteral("Area:"), lblArea_);
    forma->addRow(QStringLiteral("Dependencia:"), lblDependencia_);
    forma->addRow(QStringLiteral("Domicilio:"), lblDomicilio_);
    forma->addRow(QStringLiteral("Teléfonos:"), lblTelefonos_);

    connect(cmbFuncionario_, &CmbClaveDescrip::Click, this,
            [this] { controles::protege([this] { cargaFuncionario(); }); });
    new ValidacionDeFoco(
        cmbFuncionario_, [] { return true; }, [this] { controles::protege([this] { cargaFuncionario(); }); });
}

void DatosFuncionario::LLenaComboFuncionario()
{
    cmbFuncionario_->LLenaCmbDescripClave(QStringLiteral(
        "SELECT CveFuncionario, Nombre FROM Funcionarios WHERE Activo = 'SI' ORDER BY CveFuncionario"));
}

void DatosFuncionario::cargaFuncionario()
{
    // Only a text that is one of the listed officials names an official.
    const QString clave = cmbFuncionario_->ClaveDelTexto();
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
    lblCargo_->setText(rs.texto(QStringLiteral("CveCargo")) + QLatin1Char(' ') + rs.texto(QStringLiteral("DescripCargo")));
    lblArea_->setText(rs.texto(QStringLiteral("CveArea")) + QLatin1Char(' ') + rs.texto(QStringLiteral("NombreArea")));
    lblDependencia_->setText(rs.texto(QStringLiteral("CveDependencia")) + QLatin1Char(' ') +
                             rs.texto(QStringLiteral("NombreDependencia")));
    lblDomicilio_->setText(rs.texto(QStringLiteral("Domicilio")));
    lblTelefonos_->setText(rs.texto(QStringLiteral("Telefono")));
    cveCargo_ = rs.texto(QStringLiteral("CveCargo"));
    cveArea_ = rs.texto(QStringLiteral("CveArea"));
    cveDependencia_ = rs.texto(QStringLiteral("CveDependencia"));
}

void DatosFuncionario::limpiaDatos()
{
    for (QLabel* l : {lblCargo_, lblArea_, lblDependencia_, lblDomicilio_, lblTelefonos_})
        l->clear();
    cveFuncionario_.clear();
    cveCargo_.clear();
    cveArea_.clear();
    cveDependencia_.clear();
}

void DatosFuncionario::LimpiaControles()
{
    cmbFuncionario_->setListIndex(-1);
    limpiaDatos();
}
