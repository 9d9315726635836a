/*
 * Builds the dialog that shows a matter's history: a caption, the history text loaded once at
 * construction into a box that nothing reads back, and a close button that accepts the dialog.
 */
#include "followup/FrmAntecedentes.h"

#include "controls/BotonesComunes.h"
#include "nucleo/Generales.h"
#include "platform/dialogs/Dialogos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

FrmAntecedentes::FrmAntecedentes(const QString& vAntecedentes, QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmAntecedentes"));
    setWindowTitle(QStringLiteral("Antecedentes del seguimiento"));
    // The session's form background is applied only when one is set; otherwise the default palette
    // stays.
    if (!Generales::sesion().FondoFormularios.isNull()) {
        QPalette p = palette();
        p.setBrush(QPalette::Window, QBrush(Generales::sesion().FondoFormularios));
        setPalette(p);
    }
    auto* leyenda = new QLabel(
        QStringLiteral(
            "Enseguida se enlistan por orden cronológico, el nombre del área que rechazó o dío respuesta a éste asunto."),
        this);
    leyenda->setAlignment(Qt::AlignCenter);
    leyenda->setWordWrap(true);
    leyenda->setStyleSheet(QStringLiteral("color: #804000; font: bold 9.75pt \"Arial\"; background: transparent;"));
    auto* marco = new QGroupBox(QStringLiteral("Antecedentes"), this);
    RTBAntecedentesRechazo = new QTextEdit(marco);
    RTBAntecedentesRechazo->setObjectName(QStringLiteral("RTBAntecedentesRechazo"));
    // The stored lines are separated by a lone CR.
    RTBAntecedentesRechazo->setPlainText(dialogos::textoVisible(vAntecedentes));
    (new QVBoxLayout(marco))->addWidget(RTBAntecedentesRechazo);
    CmdCerrar = new ::CmdCerrar(this);
    // Closing accepts, but the result carries nothing, since the dialog hands back no data.
    connect(CmdCerrar, &BotonImagen::Click, this, &QDialog::accept);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(CmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(leyenda);
    // Stretch factor 1 gives the history box all the extra height when the dialog grows.
    l->addWidget(marco, 1);
    l->addLayout(pie);
    resize(560, 380);
    // Centred after the resize, so the final 560 by 380 size is what gets centred.
    Generales::CentraFormulario(this);
}
