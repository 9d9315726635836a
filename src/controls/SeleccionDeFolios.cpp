/*
 * Lets the user build a list of folio/year pairs. Adding checks the typed folio and the chosen
 * year, refuses duplicates and folios the database does not find, and lists each pair as
 * "folio/year". Removing drops the selected item. SentenciaDeFolios later splits each item back
 * apart and builds an OR of parameterised conditions, with the values in binding order.
 */
#include "controls/SeleccionDeFolios.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/Folio.h"
#include "controls/Protege.h"
#include "llamadas/ComandoDelAsunto.h"
#include "nucleo/Generales.h"
#include "platform/dialogs/Dialogos.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

SeleccionDeFolios::SeleccionDeFolios(QWidget* padre)
    : QFrame(padre), MskFolio(new ::Folio(this)), CmbAnio(new CmbClaveDescrip(this)),
      CmdAgregarFolio(new QPushButton(this)), CmdQuitarFolio(new QPushButton(this)), LstFolios(new QListWidget(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setStyleSheet(QStringLiteral("SeleccionDeFolios { border: 1px solid rgb(255, 192, 192); }"));
    auto* titulo = new QLabel(QStringLiteral("Proporcione los Folios a Procesar"), this);
    titulo->setObjectName(QStringLiteral("Label2"));
    titulo->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    auto* anio = new QLabel(QStringLiteral("Año:"), this);
    anio->setObjectName(QStringLiteral("Label1"));
    MskFolio->setObjectName(QStringLiteral("MskFolio"));
    CmbAnio->setObjectName(QStringLiteral("CmbAnio"));
    CmdAgregarFolio->setObjectName(QStringLiteral("CmdAgregarFolio"));
    CmdAgregarFolio->setToolTip(QStringLiteral("Agregar folio"));
    CmdAgregarFolio->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    CmdAgregarFolio->setDefault(true);
    CmdQuitarFolio->setObjectName(QStringLiteral("CmdQuitarFolio"));
    CmdQuitarFolio->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    CmdQuitarFolio->setAutoDefault(false);
    LstFolios->setObjectName(QStringLiteral("LstFolios"));
    LstFolios->setSortingEnabled(true);
    QPalette p = LstFolios->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    LstFolios->setPalette(p);

    // Four columns: the folio box spans three, the buttons sit in the fourth, and the list spans
    // the whole bottom row.
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(titulo, 0, 0, 1, 3);
    rejilla->addWidget(MskFolio, 1, 0, 1, 3);
    rejilla->addWidget(anio, 2, 0);
    rejilla->addWidget(CmbAnio, 2, 1);
    rejilla->addWidget(CmdAgregarFolio, 1, 3);
    rejilla->addWidget(CmdQuitarFolio, 2, 3);
    rejilla->addWidget(LstFolios, 3, 0, 1, 4);

    connect(CmdAgregarFolio, &QPushButton::clicked, this, [this] {
        // Wrapped so that a failed folio lookup is reported instead of escaping the click.
        controles::protege([this] { AgregaFolio(); }, QStringLiteral("No se pudo revisar si existe el folio."));
    });
    connect(CmdQuitarFolio, &QPushButton::clicked, this, &SeleccionDeFolios::QuitaFolioDeLista);
}

void SeleccionDeFolios::EstableceAnio()
{
    llenaListaDeAnios(*CmbAnio);
}

void SeleccionDeFolios::AgregaFolio()
{
    const QString folio = folioCompleto(MskFolio->folio());
    // Both the folio and the year's text must be present before anything else is checked.
    if (folio.isEmpty() || CmbAnio->Text().trimmed().isEmpty()) {
        Generales::MensajeError(QStringLiteral("Es necesario dar un folio y un año."));
        return;
    }
    const QString anio = AnioElegido(*CmbAnio);
    // An empty year from AnioElegido ends the add with no message of its own here.
    if (anio.isEmpty())
        return;
    const QString elemento = folio + QLatin1Char('/') + anio;
    // Duplicates are matched on the exact "folio/year" text, so the same folio in another year is
    // accepted.
    if (!LstFolios->findItems(elemento, Qt::MatchExactly).isEmpty()) {
        dialogos::mensaje({QStringLiteral("El folio ya fue seleccionado, verifique. ;)"),
                           QStringLiteral("TramiqNV"),
                           dialogos::Icono::Ninguno,
                           dialogos::Botones::Aceptar,
                           {}});
        return;
    }
    db::Command cmd =
        llamadas::comandoDelAsunto(Generales::conexion(), QStringLiteral("TMQSBuscaFolio"), folio.left(5), anio);
    if (cmd.execute().eof()) {
        Generales::MensajeError(QStringLiteral("El folio:") + folio + QStringLiteral(" del año:") + anio +
                                QStringLiteral(" no existe, verifique. ;)"));
        return;
    }
    LstFolios->addItem(elemento);
}

void SeleccionDeFolios::QuitaFolioDeLista()
{
    QListWidgetItem* elegido = LstFolios->currentItem();
    // A current item is not enough; it must also be selected, otherwise the user gets a message.
    if (!elegido || !elegido->isSelected()) {
        Generales::MensajeError(QStringLiteral("Seleccione un folio para para eliminarlo."));
        return;
    }
    // takeItem takes the item out of the list and returns its ownership, hence the delete.
    delete LstFolios->takeItem(LstFolios->row(elegido));
}

CondicionDeFolios SeleccionDeFolios::SentenciaDeFolios() const
{
    CondicionDeFolios c;
    QStringList partes;
    for (int i = 0; i < LstFolios->count(); ++i) {
        // Items are split at '/', and value() gives empty text for a missing part. E.g.
        // "00123/2009" binds "00123" and then "2009".
        const QStringList folioYAnio = LstFolios->item(i)->text().split(QLatin1Char('/'));
        partes << QStringLiteral("(Folio = ? And Anio = ?)");
        c.valores << folioYAnio.value(0) << folioYAnio.value(1);
    }
    // Two items give "(Folio = ? And Anio = ?) Or (Folio = ? And Anio = ?)" with four values; no
    // items leave both empty.
    c.texto = partes.join(QStringLiteral(" Or "));
    return c;
}
