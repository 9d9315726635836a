/*
 * Lets the clerk tick, from every row of Funcionarios, the officials who get a copy of a matter.
 * The constructor fills the list once and keeps each key in its item's data. Marca sets the ticks
 * from keys, and FuncionariosMarcados reads them back after the dialog closes. Closing with
 * "Cerrar" asks first, and only a "SI" answer sets the flag that Descartada reports before the
 * dialog rejects.
 */
#include "registration/FrmTurnarCopia.h"

#include "controls/BotonesComunes.h"
#include "nucleo/Generales.h"
#include "platform/db/Recordset.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Generales;

FrmTurnarCopia::FrmTurnarCopia(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmTurnarCopia"));
    setWindowTitle(QStringLiteral("Turnar Copia a Funcionario"));
    // Without WindowCloseButtonHint the title bar has no close button, so the clerk leaves through
    // the two buttons or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* titulo =
        new QLabel(QStringLiteral("Seleccione los funcionarios a los cuales les enviará copia del asunto:"), this);
    titulo->setStyleSheet(QStringLiteral("background-color: #FFE0C0;"));
    LstFuncionarios = new QListWidget(this);
    LstFuncionarios->setObjectName(QStringLiteral("LstFuncionarios"));
    CmdAceptar = new ::CmdAceptar(this);
    CmdAceptar->setToolTip(QStringLiteral("Cerrar y confirmar selección"));
    CmdCerrar = new ::CmdCerrar(this);
    CmdCerrar->setToolTip(QStringLiteral("Cerrar sin confirmar selección"));
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(LstFuncionarios, 1);
    cuerpo->addLayout(botones);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(titulo);
    disposicion->addLayout(cuerpo);

    // With no WHERE clause, every official is listed in key order, which is also the order
    // FuncionariosMarcados returns.
    db::Recordset rs =
        conexion().consulta(QStringLiteral("SELECT CveFuncionario, Nombre FROM Funcionarios ORDER BY CveFuncionario"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString clave = rs.texto(QStringLiteral("CveFuncionario"));
        auto* item =
            new QListWidgetItem(clave + QLatin1Char(' ') + rs.texto(QStringLiteral("Nombre")), LstFuncionarios);
        // The key as stored travels with the item, never cut back out of its text.
        item->setData(Qt::UserRole, clave);
        // Every item starts checkable and unticked; Marca is what puts earlier ticks back.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    CentraFormulario(this);

    connect(CmdAceptar, &::CmdAceptar::Click, this, &QDialog::accept);
    // Any answer other than "SI" leaves the dialog open with its ticks as they were.
    connect(CmdCerrar, &::CmdCerrar::Click, this, [this] {
        if (PreguntaSiNo(
                QStringLiteral("Ha hecho clic en el botón cerrar...") + DosEnter +
                QStringLiteral("Si seleccionó algún funcionario ya no se le enviará notificación del asunto.") +
                DosEnter + QStringLiteral("¿Desea continuar sin enviar copia a los funcionarios seleccionados?")) !=
            QLatin1String("SI"))
            return;
        descartada_ = true;
        reject();
    });
}

// Esc is "&Cerrar", which asks before it drops the ticks.
void FrmTurnarCopia::keyPressEvent(QKeyEvent* evento)
{
    // When EscComoSalida does not take the key, QDialog's own handling gets it.
    if (EscComoSalida(evento, CmdCerrar))
        return;
    QDialog::keyPressEvent(evento);
}

QStringList FrmTurnarCopia::FuncionariosMarcados() const
{
    QStringList claves;
    for (int i = 0; i < LstFuncionarios->count(); ++i)
        if (LstFuncionarios->item(i)->checkState() == Qt::Checked)
            claves << LstFuncionarios->item(i)->data(Qt::UserRole).toString();
    return claves;
}

// Each item is set both ways: for keys {"002"} over items 001 and 002, 001 is unticked and 002
// ticked. Keys that match no item are ignored.
void FrmTurnarCopia::Marca(const QStringList& claves)
{
    for (int i = 0; i < LstFuncionarios->count(); ++i) {
        QListWidgetItem* item = LstFuncionarios->item(i);
        item->setCheckState(claves.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
}
