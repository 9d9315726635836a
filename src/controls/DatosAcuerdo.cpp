#include "controls/DatosAcuerdo.h"

#include "controls/TextoFechas.h"
#include "nucleo/Generales.h"
#include "platform/db/Command.h"
#include "platform/db/Dates.h"
#include "platform/desktop/Reloj.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

const QColor DatosAcuerdo::kColorVigente = QColor(0, 255, 0);
const QColor DatosAcuerdo::kColorVencido = QColor(255, 128, 128);

namespace {

void colorDeFondo(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

QLabel* DatosAcuerdo::valor(const char* nombre)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(20);
    return l;
}

DatosAcuerdo::DatosAcuerdo(QWidget* padre)
    : QGroupBox(QStringLiteral("Datos del Acuerdo:"), padre),
      lblFechaEnvioALaQEM_(valor("LblFechaEnvioALaQEM")),
      lblFechaVencimiento_(valor("LblFechaVencimiento")),
      txtEstablecerFechaVen_(new QLineEdit(QStringLiteral("No Tiene"), this)),
      lblFechaEntregaFisica_(valor("LblFechaEntregaFisica")),
      lblInstruccionAsunto_(valor("LblInstruccionAsunto")),
      lblPrioridadAsunto_(valor("LblPrioridadAsunto")),
      lblFuncionario_(valor("LblFuncionario")),
      lblCargo_(valor("LblCargo")),
      lblArea_(valor("LblArea")),
      lblDependencia_(valor("LblDependencia")),
      lblDomicilio_(valor("LblDomicilio")),
      lblTelefono_(valor("LblTelefono")),
      txtIndicacion_(new QTextEdit(this)),
      lblMensajeFechaVen_(valor("LblMensajeFechaVen"))
{
    lblFechaVencimiento_->setAlignment(Qt::AlignCenter);
    colorDeFondo(lblFechaVencimiento_, kColorVigente);
    txtEstablecerFechaVen_->setObjectName(QStringLiteral("TxtEstablecerFechaVen"));
    txtEstablecerFechaVen_->setReadOnly(true);
    txtEstablecerFechaVen_->setFrame(false);
    txtEstablecerFechaVen_->setAlignment(Qt::AlignCenter);
    txtEstablecerFechaVen_->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    lblFechaEntregaFisica_->setAlignment(Qt::AlignCenter);
    colorDeFondo(lblFechaEntregaFisica_, QColor(255, 224, 192));
    colorDeFondo(lblInstruccionAsunto_, Qt::white);
    lblInstruccionAsunto_->setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    txtIndicacion_->setObjectName(QStringLiteral("TxtIndicacion"));
    txtIndicacion_->setReadOnly(true);
    txtIndicacion_->setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    txtIndicacion_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblMensajeFechaVen_->setText(QStringLiteral("Leyenda en tiempo de diseño."));
    lblMensajeFechaVen_->setAlignment(Qt::AlignCenter);
    lblMensajeFechaVen_->setFont(QFont(QStringLiteral("Comic Sans MS"), 10));
    lblMensajeFechaVen_->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background-color: rgb(255, 128, 128);"));

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(new QLabel(QStringLiteral("Fecha Evío a la QEM:"), this), 0, 0);
    rejilla->addWidget(lblFechaEnvioALaQEM_, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Fecha de Vencimiento:"), this), 0, 2);
    // "No Tiene" lies over the date when the matter has no due date.
    rejilla->addWidget(lblFechaVencimiento_, 0, 3);
    rejilla->addWidget(txtEstablecerFechaVen_, 0, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Fecha Entrega Física:"), this), 0, 4);
    rejilla->addWidget(lblFechaEntregaFisica_, 0, 5);
    rejilla->addWidget(new QLabel(QStringLiteral("Instrucción:"), this), 1, 0);
    rejilla->addWidget(lblInstruccionAsunto_, 1, 1, 1, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Prioridad del Asunto:"), this), 1, 4);
    rejilla->addWidget(lblPrioridadAsunto_, 1, 5);

    auto* funcionario = new QGroupBox(QStringLiteral("Datos del Funcionario:"), this);
    auto* rf = new QGridLayout(funcionario);
    const struct { const char* texto; QLabel* l; } filas[] = {
        {"Se Turnó a:", lblFuncionario_}, {"Cargo:", lblCargo_},         {"Area:", lblArea_},
        {"Dependencia:", lblDependencia_}, {"Domicilio:", lblDomicilio_}, {"Teléfonos:", lblTelefono_},
    };
    int fila = 0;
    for (const auto& f : filas) {
        rf->addWidget(new QLabel(QString::fromUtf8(f.texto), funcionario), fila, 0);
        f.l->setParent(funcionario);
        rf->addWidget(f.l, fila++, 1);
    }
    rejilla->addWidget(funcionario, 2, 0, 1, 6);
    rejilla->addWidget(new QLabel(QStringLiteral("Indicación:"), this), 3, 0);
    rejilla->addWidget(txtIndicacion_, 4, 0, 1, 6);
    rejilla->addWidget(lblMensajeFechaVen_, 5, 0, 1, 6);
}

void DatosAcuerdo::ConsultaDatosAcuerdo(const QString& pFolio, const QString& pAnio)
{
    db::Command cmd(Generales::conexion());
    cmd.setProcedure(QStringLiteral("TMQSDatosAcuerdo"));
    cmd.appendChar(QStringLiteral("@Folio_1"), 5, pFolio.left(5));
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, pAnio.left(4));
    const db::Recordset rs = cmd.execute();
    if (rs.eof()) {
        limpia();
        return;
    }
    lblFechaEnvioALaQEM_->setText(textoFechas::general(rs.fecha(QStringLiteral("FechaEnvioALaQEM"))));
    const QDateTime vencimiento = rs.fecha(QStringLiteral("FechaVencimiento"));
    lblFechaVencimiento_->setText(textoFechas::general(vencimiento));
    muestraVencimiento(vencimiento);
    const QDateTime entrega = rs.fecha(QStringLiteral("FechaEntregaFisica"));
    lblFechaEntregaFisica_->setText(db::esFechaNula(entrega) ? QStringLiteral("Sin Entregar")
                                                             : textoFechas::general(entrega));
    txtIndicacion_->setPlainText(rs.texto(QStringLiteral("Indicacion")));
    lblInstruccionAsunto_->setText(rs.texto(QStringLiteral("DescripInstruccion")));
    lblPrioridadAsunto_->setText(rs.texto(QStringLiteral("DescripPrioridad")));

    fechaDeAcuerdo_ = rs.fecha(QStringLiteral("FechaDeAcuerdo"));
    cveEstatusSegui_ = rs.texto(QStringLiteral("CveEstatusSegui"));
    turnadoAlSec_ = rs.texto(QStringLiteral("TurnadoAlSec")).leftJustified(2, QLatin1Char(' '), true);
    cveInstruccionAsunto_ = rs.texto(QStringLiteral("CveInstruccionAsunto")).leftJustified(1, QLatin1Char(' '), true);
    cveArea_ = rs.texto(QStringLiteral("CveArea"));

    muestraFuncionario(rs.texto(QStringLiteral("CveFuncionario")));
    emit AlDesplegarDatosAcuerdo();
}

void DatosAcuerdo::muestraVencimiento(const QDateTime& vencimiento)
{
    const bool tiene = vencimiento.isValid() && !db::esFechaNula(vencimiento);
    txtEstablecerFechaVen_->setVisible(!tiene);
    lblFechaVencimiento_->setVisible(tiene);
    lblMensajeFechaVen_->setVisible(tiene);
    if (!tiene)
        return;
    lblMensajeFechaVen_->setText(
        QStringLiteral("El asunto ha sido marcado con una Fecha de Vencimiento para su atención y/o resolución."));
    // Green up to and including the due day, light red from the next day on.
    colorDeFondo(lblFechaVencimiento_, reloj::hoy() > vencimiento.date() ? kColorVencido : kColorVigente);
}

void DatosAcuerdo::muestraFuncionario(const QString& cveFuncionario)
{
    db::Recordset rs;
    if (!cveFuncionario.isEmpty()) {
        db::Command cmd(Generales::conexion());
        cmd.setProcedure(QStringLiteral("TMQSDatosFuncionario"));
        cmd.appendChar(QStringLiteral("@CveFuncionario_26"), 3, cveFuncionario.left(3));
        rs = cmd.execute();
    }
    // A matter without an official, or an official no longer in the catalog, shows empty.
    const auto campo = [&rs](const char* nombre) {
        return rs.eof() ? QString() : rs.texto(QString::fromLatin1(nombre));
    };
    lblFuncionario_->setText(campo("NombreFuncionario"));
    lblCargo_->setText(campo("DescripCargo"));
    lblArea_->setText(campo("NombreArea"));
    lblDependencia_->setText(campo("NombreDependencia"));
    lblDomicilio_->setText(campo("Domicilio"));
    lblTelefono_->setText(campo("Telefono"));
}

void DatosAcuerdo::limpia()
{
    for (QLabel* l : {lblFechaEnvioALaQEM_, lblFechaVencimiento_, lblFechaEntregaFisica_, lblInstruccionAsunto_,
                      lblPrioridadAsunto_, lblFuncionario_, lblCargo_, lblArea_, lblDependencia_, lblDomicilio_,
                      lblTelefono_})
        l->clear();
    txtIndicacion_->clear();
    muestraVencimiento({});
    fechaDeAcuerdo_ = {};
    cveEstatusSegui_.clear();
    turnadoAlSec_ = QStringLiteral("  ");
    cveInstruccionAsunto_ = QStringLiteral(" ");
    cveArea_.clear();
}

QString DatosAcuerdo::FechaDeAcuerdo() const { return textoFechas::general(fechaDeAcuerdo_); }
QString DatosAcuerdo::NombreFuncionario() const { return lblFuncionario_->text(); }
QString DatosAcuerdo::DescripCargo() const { return lblCargo_->text(); }
QString DatosAcuerdo::NombreArea() const { return lblArea_->text(); }
QString DatosAcuerdo::NombreDependencia() const { return lblDependencia_->text(); }
QString DatosAcuerdo::Domicilio() const { return lblDomicilio_->text(); }
QString DatosAcuerdo::Telefono() const { return lblTelefono_->text(); }
QString DatosAcuerdo::InstruccionAsunto() const { return lblInstruccionAsunto_->text(); }
QString DatosAcuerdo::PrioridadAsunto() const { return lblPrioridadAsunto_->text(); }
QString DatosAcuerdo::Indicacion() const { return txtIndicacion_->toPlainText(); }
