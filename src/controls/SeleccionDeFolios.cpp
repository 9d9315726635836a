#include "controls/SeleccionDeFolios.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/ComandoDelAsunto.h"
#include "controls/Folio.h"
#include "controls/Protege.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Reloj.h"
#include "platform/dialogs/Dialogos.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

SeleccionDeFolios::SeleccionDeFolios(QWidget* padre)
    : QFrame(padre),
      mskFolio_(new ::Folio(this)),
      cmbAnio_(new CmbClaveDescrip(this)),
      cmdAgregarFolio_(new QPushButton(this)),
      cmdQuitarFolio_(new QPushButton(this)),
      lstFolios_(new QListWidget(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setStyleSheet(QStringLiteral("SeleccionDeFolios { border: 1px solid rgb(255, 192, 192); }"));
    auto* titulo = new QLabel(QStringLiteral("Proporcione los Folios a Procesar"), this);
    titulo->setObjectName(QStringLiteral("Label2"));
    titulo->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    auto* anio = new QLabel(QStringLiteral("Año:"), this);
    anio->setObjectName(QStringLiteral("Label1"));
    mskFolio_->setObjectName(QStringLiteral("MskFolio"));
    cmbAnio_->setObjectName(QStringLiteral("CmbAnio"));
    cmdAgregarFolio_->setObjectName(QStringLiteral("CmdAgregarFolio"));
    cmdAgregarFolio_->setToolTip(QStringLiteral("Agregar folio"));
    cmdAgregarFolio_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdAgregarFolio_->setDefault(true);
    cmdQuitarFolio_->setObjectName(QStringLiteral("CmdQuitarFolio"));
    cmdQuitarFolio_->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    cmdQuitarFolio_->setAutoDefault(false);
    lstFolios_->setObjectName(QStringLiteral("LstFolios"));
    lstFolios_->setSortingEnabled(true);
    QPalette p = lstFolios_->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    lstFolios_->setPalette(p);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(titulo, 0, 0, 1, 3);
    rejilla->addWidget(mskFolio_, 1, 0, 1, 3);
    rejilla->addWidget(anio, 2, 0);
    rejilla->addWidget(cmbAnio_, 2, 1);
    rejilla->addWidget(cmdAgregarFolio_, 1, 3);
    rejilla->addWidget(cmdQuitarFolio_, 2, 3);
    rejilla->addWidget(lstFolios_, 3, 0, 1, 4);

    connect(cmdAgregarFolio_, &QPushButton::clicked, this, [this] { controles::protege([this] { AgregaFolio(); }); });
    connect(cmdQuitarFolio_, &QPushButton::clicked, this, &SeleccionDeFolios::QuitaFolioDeLista);
}

void SeleccionDeFolios::EstableceAnio()
{
    cmbAnio_->Clear();
    cmbAnio_->LlenaCmbConUnDato(QStringLiteral("SELECT Anio FROM Anio"));
    cmbAnio_->setText(QString::number(reloj::hoy().year()));
}

void SeleccionDeFolios::AgregaFolio()
{
    const QString folio = folioCompleto(mskFolio_->folio());
    const QString anio = cmbAnio_->Clave(4).trimmed();
    if (folio.isEmpty() || anio.isEmpty()) {
        Generales::MensajeError(QStringLiteral("Es necesario dar un folio y un año."));
        return;
    }
    const QString elemento = folio + QLatin1Char('/') + anio;
    if (!lstFolios_->findItems(elemento, Qt::MatchExactly).isEmpty()) {
        dialogos::mensaje({QStringLiteral("El folio ya fue seleccionado, verifique. ;)"), QStringLiteral("TramiqNV"),
                           dialogos::Icono::Ninguno, dialogos::Botones::Aceptar, {}});
        return;
    }
    db::Command cmd = comandoDelAsunto(Generales::conexion(), QStringLiteral("TMQSBuscaFolio"), folio.left(5), anio.left(4));
    if (cmd.execute().eof()) {
        Generales::MensajeError(QStringLiteral("El folio:") + folio + QStringLiteral(" del año:") + anio +
                                QStringLiteral(" no existe, verifique. ;)"));
        return;
    }
    lstFolios_->addItem(elemento);
}

void SeleccionDeFolios::QuitaFolioDeLista()
{
    QListWidgetItem* elegido = lstFolios_->currentItem();
    if (!elegido || !elegido->isSelected()) {
        Generales::MensajeError(QStringLiteral("Seleccione un folio para para eliminarlo."));
        return;
    }
    delete lstFolios_->takeItem(lstFolios_->row(elegido));
}

CondicionDeFolios SeleccionDeFolios::SentenciaDeFolios() const
{
    CondicionDeFolios c;
    QStringList partes;
    for (int i = 0; i < lstFolios_->count(); ++i) {
        const QStringList folioYAnio = lstFolios_->item(i)->text().split(QLatin1Char('/'));
        partes << QStringLiteral("(Folio = ? And Anio = ?)");
        c.valores << folioYAnio.value(0) << folioYAnio.value(1);
    }
    c.texto = partes.join(QStringLiteral(" Or "));
    return c;
}
