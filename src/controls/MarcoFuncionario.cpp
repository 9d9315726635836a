/*
 * Builds an official's group box: a form with the pick list and five sunken labels for the
 * official's details. It keeps the last FichaFuncionario shown so that the Cve accessors can
 * answer from it.
 */
#include "controls/MarcoFuncionario.h"

#include "controls/CmbClaveDescrip.h"

#include <QFormLayout>
#include <QLabel>

MarcoFuncionario::MarcoFuncionario(const QString& titulo, QWidget* padre)
    : QGroupBox(titulo, padre), CmbFuncionario(new CmbClaveDescrip(this)), LblCargo(new QLabel(this)),
      LblArea(new QLabel(this)), LblDependencia(new QLabel(this)), LblDomicilio(new QLabel(this)),
      LblTelefonos(new QLabel(this))
{
    CmbFuncionario->setObjectName(QStringLiteral("CmbFuncionario"));
    // Names and frames the five labels in one loop; each gets a minimum height, so an empty label
    // keeps its row.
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
}

void MarcoFuncionario::muestra(std::optional<FichaFuncionario> ficha)
{
    ficha_ = std::move(ficha);
    // With no ficha, a default-built one supplies the texts, so every label is overwritten rather
    // than left with the previous official's text.
    const FichaFuncionario vacia;
    const FichaFuncionario& f = ficha_ ? *ficha_ : vacia;
    LblCargo->setText(f.Cargo);
    LblArea->setText(f.Area);
    LblDependencia->setText(f.Dependencia);
    LblDomicilio->setText(f.Domicilio);
    LblTelefonos->setText(f.Telefono);
}
