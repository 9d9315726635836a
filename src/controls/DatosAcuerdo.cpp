/*
 * Shows one matter's agreement data in a group box of sunken labels. ConsultaDatosAcuerdo runs
 * TMQSDatosAcuerdo for a folio and year, fills the dates, instruction, priority and indication,
 * and keeps some of the row's fields. It then reads the routed official through
 * TMQSDatosFuncionario. The due date decides which of two widgets sharing a grid cell is visible,
 * and colours the date against today. A folio without a row clears everything through limpia, and
 * AlDesplegarDatosAcuerdo is emitted only after a row has been fully shown.
 */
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

// Due-date background up to and including the due day; kColorVencido is used from the next day on.
const QColor DatosAcuerdo::kColorVigente = QColor(0, 255, 0);
const QColor DatosAcuerdo::kColorVencido = QColor(255, 128, 128);

namespace {

// The Window role is only painted when autoFillBackground is on, so both are set together.
void colorDeFondo(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

// Makes a read-only value label parented to the box. The minimum height keeps an empty label from
// collapsing its row.
QLabel* DatosAcuerdo::valor(const char* nombre)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(20);
    return l;
}

// Every label is created in the initializer list with the box as parent, so the members are valid
// before the body lays them out.
DatosAcuerdo::DatosAcuerdo(QWidget* padre)
    : QGroupBox(QStringLiteral("Datos del Acuerdo:"), padre), LblFechaEnvioALaQEM(valor("LblFechaEnvioALaQEM")),
      LblFechaVencimiento(valor("LblFechaVencimiento")),
      TxtEstablecerFechaVen(new QLineEdit(QStringLiteral("No Tiene"), this)),
      LblFechaEntregaFisica(valor("LblFechaEntregaFisica")), LblInstruccionAsunto(valor("LblInstruccionAsunto")),
      LblPrioridadAsunto(valor("LblPrioridadAsunto")), LblFuncionario(valor("LblFuncionario")),
      LblCargo(valor("LblCargo")), LblArea(valor("LblArea")), LblDependencia(valor("LblDependencia")),
      LblDomicilio(valor("LblDomicilio")), LblTelefono(valor("LblTelefono")), TxtIndicacion(new QTextEdit(this)),
      LblMensajeFechaVen(valor("LblMensajeFechaVen"))
{
    LblFechaVencimiento->setAlignment(Qt::AlignCenter);
    colorDeFondo(LblFechaVencimiento, kColorVigente);
    TxtEstablecerFechaVen->setObjectName(QStringLiteral("TxtEstablecerFechaVen"));
    // A read-only, frameless, centred yellow box that shows "No Tiene" in place of a due date.
    TxtEstablecerFechaVen->setReadOnly(true);
    TxtEstablecerFechaVen->setFrame(false);
    TxtEstablecerFechaVen->setAlignment(Qt::AlignCenter);
    TxtEstablecerFechaVen->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    LblFechaEntregaFisica->setAlignment(Qt::AlignCenter);
    colorDeFondo(LblFechaEntregaFisica, QColor(255, 224, 192));
    colorDeFondo(LblInstruccionAsunto, Qt::white);
    LblInstruccionAsunto->setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    TxtIndicacion->setObjectName(QStringLiteral("TxtIndicacion"));
    TxtIndicacion->setReadOnly(true);
    TxtIndicacion->setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    TxtIndicacion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LblMensajeFechaVen->setText(QStringLiteral("Leyenda en tiempo de diseño."));
    LblMensajeFechaVen->setAlignment(Qt::AlignCenter);
    LblMensajeFechaVen->setFont(QFont(QStringLiteral("Comic Sans MS"), 10));
    // The design-time text is replaced by muestraVencimiento whenever a due date is shown, and the
    // label is hidden otherwise.
    LblMensajeFechaVen->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background-color: rgb(255, 128, 128);"));

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(new QLabel(QStringLiteral("Fecha Evío a la QEM:"), this), 0, 0);
    rejilla->addWidget(LblFechaEnvioALaQEM, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Fecha de Vencimiento:"), this), 0, 2);
    // "No Tiene" lies over the date when the matter has no due date.
    rejilla->addWidget(LblFechaVencimiento, 0, 3);
    // Added after the date label in the same cell, so it lies on top. muestraVencimiento keeps
    // exactly one of the two visible.
    rejilla->addWidget(TxtEstablecerFechaVen, 0, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Fecha Entrega Física:"), this), 0, 4);
    rejilla->addWidget(LblFechaEntregaFisica, 0, 5);
    rejilla->addWidget(new QLabel(QStringLiteral("Instrucción:"), this), 1, 0);
    rejilla->addWidget(LblInstruccionAsunto, 1, 1, 1, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Prioridad del Asunto:"), this), 1, 4);
    rejilla->addWidget(LblPrioridadAsunto, 1, 5);

    auto* funcionario = new QGroupBox(QStringLiteral("Datos del Funcionario:"), this);
    auto* rf = new QGridLayout(funcionario);
    // Pairs each caption with its value label, so the official's rows are laid out in one loop in
    // this order.
    const struct {
        const char* texto;
        QLabel* l;
    } filas[] = {
        {"Se Turnó a:", LblFuncionario},  {"Cargo:", LblCargo},         {"Area:", LblArea},
        {"Dependencia:", LblDependencia}, {"Domicilio:", LblDomicilio}, {"Teléfonos:", LblTelefono},
    };
    int fila = 0;
    for (const auto& f : filas) {
        rf->addWidget(new QLabel(QString::fromUtf8(f.texto), funcionario), fila, 0);
        // These labels were created with the outer box as parent and are moved into the official's
        // group box.
        f.l->setParent(funcionario);
        rf->addWidget(f.l, fila++, 1);
    }
    rejilla->addWidget(funcionario, 2, 0, 1, 6);
    rejilla->addWidget(new QLabel(QStringLiteral("Indicación:"), this), 3, 0);
    rejilla->addWidget(TxtIndicacion, 4, 0, 1, 6);
    rejilla->addWidget(LblMensajeFechaVen, 5, 0, 1, 6);
}

// Runs the matter's procedure and shows its first row. Throws whatever the command throws, leaving
// the widgets unchanged up to the failing step.
void DatosAcuerdo::ConsultaDatosAcuerdo(const QString& pFolio, const QString& pAnio)
{
    db::Command cmd(Generales::conexion());
    cmd.setProcedure(QStringLiteral("TMQSDatosAcuerdo"));
    // The folio is cut to five characters and the year to four, the widths of the procedure's char
    // parameters.
    cmd.appendChar(QStringLiteral("@Folio_1"), 5, pFolio.left(5));
    cmd.appendChar(QStringLiteral("@Anio_2"), 4, pAnio.left(4));
    const db::Recordset rs = cmd.execute();
    // No row for this folio and year: everything is cleared, and AlDesplegarDatosAcuerdo is not
    // emitted.
    if (rs.eof()) {
        limpia();
        return;
    }
    LblFechaEnvioALaQEM->setText(textoFechas::general(rs.fecha(QStringLiteral("FechaEnvioALaQEM"))));
    const QDateTime vencimiento = rs.fecha(QStringLiteral("FechaVencimiento"));
    LblFechaVencimiento->setText(textoFechas::general(vencimiento));
    muestraVencimiento(vencimiento);
    const QDateTime entrega = rs.fecha(QStringLiteral("FechaEntregaFisica"));
    // A null delivery date is shown as "Sin Entregar" instead of a formatted date.
    LblFechaEntregaFisica->setText(db::esFechaNula(entrega) ? QStringLiteral("Sin Entregar")
                                                            : textoFechas::general(entrega));
    TxtIndicacion->setPlainText(rs.texto(QStringLiteral("Indicacion")));
    LblInstruccionAsunto->setText(rs.texto(QStringLiteral("DescripInstruccion")));
    LblPrioridadAsunto->setText(rs.texto(QStringLiteral("DescripPrioridad")));

    // Kept from the row for the getters rather than shown; FechaDeAcuerdo formats this stored
    // value.
    fechaDeAcuerdo_ = rs.fecha(QStringLiteral("FechaDeAcuerdo"));
    cveEstatusSegui_ = rs.texto(QStringLiteral("CveEstatusSegui"));
    // Padded or cut to exactly two characters. For example, "A" becomes "A " and "ABC" becomes
    // "AB"; limpia resets it to two blanks.
    turnadoAlSec_ = rs.texto(QStringLiteral("TurnadoAlSec")).leftJustified(2, QLatin1Char(' '), true);
    // Forced to exactly one character in the same way; limpia resets it to one blank.
    cveInstruccionAsunto_ = rs.texto(QStringLiteral("CveInstruccionAsunto")).leftJustified(1, QLatin1Char(' '), true);
    cveArea_ = rs.texto(QStringLiteral("CveArea"));

    // Read after the matter's fields, so the signal below comes only once the official is shown
    // too.
    muestraFuncionario(rs.texto(QStringLiteral("CveFuncionario")));
    emit AlDesplegarDatosAcuerdo();
}

void DatosAcuerdo::muestraVencimiento(const QDateTime& vencimiento)
{
    // A due date counts only when it is valid and not the null date. The invalid default that
    // limpia passes therefore shows "No Tiene" and hides the date and its message.
    const bool tiene = vencimiento.isValid() && !db::esFechaNula(vencimiento);
    TxtEstablecerFechaVen->setVisible(!tiene);
    LblFechaVencimiento->setVisible(tiene);
    LblMensajeFechaVen->setVisible(tiene);
    if (!tiene)
        return;
    // The message is set on every call that has a due date, replacing the design-time text.
    LblMensajeFechaVen->setText(
        QStringLiteral("El asunto ha sido marcado con una Fecha de Vencimiento para su atención y/o resolución."));
    // Green up to and including the due day, light red from the next day on.
    colorDeFondo(LblFechaVencimiento, reloj::hoy() > vencimiento.date() ? kColorVencido : kColorVigente);
}

void DatosAcuerdo::muestraFuncionario(const QString& cveFuncionario)
{
    // With an empty key no procedure runs and rs stays default-constructed.
    db::Recordset rs;
    if (!cveFuncionario.isEmpty()) {
        db::Command cmd(Generales::conexion());
        cmd.setProcedure(QStringLiteral("TMQSDatosFuncionario"));
        // The official's key is cut to three characters, the width of its char parameter.
        cmd.appendChar(QStringLiteral("@CveFuncionario_26"), 3, cveFuncionario.left(3));
        rs = cmd.execute();
    }
    // A matter without an official, or an official no longer in the catalog, shows empty.
    const auto campo = [&rs](const char* nombre) {
        // A field is read only when rs is not at its end; otherwise each label gets an empty
        // string.
        return rs.eof() ? QString() : rs.texto(QString::fromLatin1(nombre));
    };
    LblFuncionario->setText(campo("NombreFuncionario"));
    LblCargo->setText(campo("DescripCargo"));
    LblArea->setText(campo("NombreArea"));
    LblDependencia->setText(campo("NombreDependencia"));
    LblDomicilio->setText(campo("Domicilio"));
    LblTelefono->setText(campo("Telefono"));
}

// Returns the box to its "no matter" state: labels and indication empty, "No Tiene" shown, kept
// fields reset.
void DatosAcuerdo::limpia()
{
    for (QLabel* l : {LblFechaEnvioALaQEM, LblFechaVencimiento, LblFechaEntregaFisica, LblInstruccionAsunto,
                      LblPrioridadAsunto, LblFuncionario, LblCargo, LblArea, LblDependencia, LblDomicilio, LblTelefono})
        l->clear();
    TxtIndicacion->clear();
    // A default QDateTime is invalid, so this hides the date label and its message and shows "No
    // Tiene".
    muestraVencimiento({});
    fechaDeAcuerdo_ = {};
    cveEstatusSegui_.clear();
    turnadoAlSec_ = QStringLiteral("  ");
    cveInstruccionAsunto_ = QStringLiteral(" ");
    cveArea_.clear();
}

// Formatted from the date kept by the last read, which limpia resets, not from any label.
QString DatosAcuerdo::FechaDeAcuerdo() const
{
    return textoFechas::general(fechaDeAcuerdo_);
}
// The official's getters return the labels' text: empty after limpia, when the matter has no
// official, or when the official is not in the catalog.
QString DatosAcuerdo::NombreFuncionario() const
{
    return LblFuncionario->text();
}
QString DatosAcuerdo::DescripCargo() const
{
    return LblCargo->text();
}
QString DatosAcuerdo::NombreArea() const
{
    return LblArea->text();
}
QString DatosAcuerdo::NombreDependencia() const
{
    return LblDependencia->text();
}
QString DatosAcuerdo::Domicilio() const
{
    return LblDomicilio->text();
}
QString DatosAcuerdo::Telefono() const
{
    return LblTelefono->text();
}
QString DatosAcuerdo::InstruccionAsunto() const
{
    return LblInstruccionAsunto->text();
}
QString DatosAcuerdo::PrioridadAsunto() const
{
    return LblPrioridadAsunto->text();
}
// The indication as plain text from its read-only box, empty after limpia.
QString DatosAcuerdo::Indicacion() const
{
    return TxtIndicacion->toPlainText();
}
