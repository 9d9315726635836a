/*
 * Lists the file names linked to one matter, previews the one clicked in a label, and hands its
 * path to the desktop to open. The constructor reads the list and can throw; muestra wraps that
 * and runs the dialog modally. EligeArchivo turns a name into a path kept in ruta_. Imprime needs
 * that path, so a click must come before Imprimir.
 */
#include "registration/FrmVerArchivosAdjuntos.h"

#include "controls/BotonesComunes.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Escritorio.h"
#include "platform/dialogs/Dialogos.h"
#include "registration/Adjuntos.h"
#include "registration/VistaPrevia.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <memory>

using namespace Generales;

FrmVerArchivosAdjuntos::FrmVerArchivosAdjuntos(const QString& folio, const QString& anio, QWidget* padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmVerArchivosAdjuntos"));
    setWindowTitle(QStringLiteral("Ver archivos adjuntos"));
    auto* banner = new QLabel(QStringLiteral("Haga clic en un archivo apra verlo en vista previa"), this);
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral("font-weight: bold; color: #804000; background-color: #FFE0C0;"));
    lista = new QListWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setMinimumSize(320, 240);
    Imagen->setFrameShape(QFrame::Box);
    Imagen->setStyleSheet(QStringLiteral("border: 1px solid #FF0000;"));
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    // It is hidden from the start; Imprime writes the path it opens into it.
    Label4->hide();
    CmdImprimir = new ::CmdImprimir(this);
    CmdCerrar = new ::CmdCerrar(this);
    auto* g = new QGridLayout(this);
    g->addWidget(banner, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Archivos adjuntos:"), this), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Vista Previa:"), this), 1, 1);
    g->addWidget(lista, 2, 0);
    g->addWidget(Imagen, 2, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdImprimir);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    g->addLayout(botones, 2, 2);
    g->addWidget(Label4, 3, 0);

    connect(lista, &QListWidget::itemClicked, this, &FrmVerArchivosAdjuntos::EligeArchivo);
    connect(CmdImprimir, &::CmdImprimir::Click, this, &FrmVerArchivosAdjuntos::Imprime);
    connect(CmdCerrar, &::CmdCerrar::Click, this, &QDialog::reject);

    CentraFormulario(this);
    // With an empty folio no query runs, so the list stays empty and the message below is shown.
    if (!folio.isEmpty())
        lista->addItems(ArchivosDelAsunto(conexion(), folio, anio));
    // The message appears while the dialog is still being built, before it is shown. Imprimir is
    // hidden, but the list and Cerrar stay.
    if (lista->count() == 0) {
        dialogos::mensaje({QStringLiteral("El Folio no tiene Archivos Adjuntos"),
                           QStringLiteral("TramiqNV"),
                           dialogos::Icono::Ninguno,
                           dialogos::Botones::Aceptar,
                           {}});
        CmdImprimir->hide();
    }
}

void FrmVerArchivosAdjuntos::muestra(const QString& folio, const QString& anio, QWidget* padre)
{
    std::unique_ptr<FrmVerArchivosAdjuntos> visor;
    // Only the constructor is inside the try: a db::Error from reading the file list ends here
    // with a message and no dialog.
    try {
        visor = std::make_unique<FrmVerArchivosAdjuntos>(folio, anio, padre);
    } catch (const db::Error& e) {
        MensajeErrorBD(e, QStringLiteral("No se pudo leer la lista de archivos adjuntos del asunto."));
        return;
    }
    // The dialog lives in visor until modal returns, and then it is destroyed.
    dialogos::modal(*visor);
}

void FrmVerArchivosAdjuntos::EligeArchivo()
{
    // With no current item the name is empty, and it still goes through the same path lookup.
    const QString nombre = lista->currentItem() ? lista->currentItem()->text() : QString();
    const QString ruta = RutaDeEscaneado(nombre);
    // An empty path also clears ruta_, so Imprime then asks for a click instead of opening the
    // file chosen before.
    if (ruta.isEmpty()) {
        ruta_.clear();
        Imagen->clear();  // no picture of another file under this name
        MensajeError(MensajeDeEscaneadoInservible(nombre));
        return;
    }
    ruta_ = ruta;
    MuestraVistaPrevia(Imagen, ruta_);
}

void FrmVerArchivosAdjuntos::Imprime()
{
    if (ruta_.isEmpty()) {
        MensajeError(QStringLiteral("Haga clic en un archivo de la lista para poder abrirlo. :)"));
        return;
    }
    Label4->setText(ruta_);
    if (!escritorio::abreArchivo(ruta_))
        MensajeError(QStringLiteral("No hay una aplicación que pueda abrir el archivo ") + ruta_ +
                     QStringLiteral(". :("));
}
