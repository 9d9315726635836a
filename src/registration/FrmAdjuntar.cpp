/*
 * Dialog that lists the scanned files, lets the clerk move up to 255 of them into a selection,
 * shows a preview of the one clicked, and links the selection to one matter. Guarda checks that
 * every selected name still resolves to a path before sending anything, then asks, for each file,
 * whether a store whose answer was lost already linked it, and sends only the rest in one call. On
 * a database error, every file's link is passed to anotaSiFueIncierto and the message depends on
 * whether the outcome is unknown, the file was already linked, or something else failed.
 */
#include "registration/FrmAdjuntar.h"

#include "controls/BotonesComunes.h"
#include "nucleo/ExplicaErrorBD.h"
#include "nucleo/Generales.h"
#include "platform/db/Error.h"
#include "platform/dialogs/Dialogos.h"
#include "registration/Adjuntos.h"
#include "registration/VistaPrevia.h"
#include "server/NombreDeAdjunto.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Generales;

namespace {

void avisoSimple(const QString& texto)
{
    // A plain message with no icon and a single Aceptar button.
    dialogos::mensaje({texto, QStringLiteral("TramiqNV"), dialogos::Icono::Ninguno, dialogos::Botones::Aceptar, {}});
}

}  // namespace

FrmAdjuntar::FrmAdjuntar(const QString& folio, const QString& anio, QWidget* padre)
    : QDialog(padre), folio_(folio), anio_(anio)
{
    setObjectName(QStringLiteral("FrmAdjuntar"));
    setWindowTitle(QStringLiteral("Adjuntar archivos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* banner = new QLabel(QStringLiteral("Seleccione el(los) archivo(s) a adjuntar"), this);
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral("font-weight: bold; color: #C04000; background-color: #FFE0C0;"));
    Archivos = new QListWidget(this);
    Archivos->setObjectName(QStringLiteral("Archivos"));
    CmdAgregar = new QPushButton(QStringLiteral(">"), this);
    CmdAgregar->setObjectName(QStringLiteral("CmdAgregar"));
    CmdAgregar->setToolTip(QStringLiteral("Adjuntar archivo"));
    CmdQuitar = new QPushButton(QStringLiteral("<"), this);
    CmdQuitar->setObjectName(QStringLiteral("CmdQuitar"));
    CmdQuitar->setToolTip(QStringLiteral("Quitar archivo"));
    LstArchivos = new QListWidget(this);
    LstArchivos->setObjectName(QStringLiteral("LstArchivos"));
    Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setMinimumSize(240, 180);
    Imagen->setStyleSheet(QStringLiteral("border: 1px solid #FF8080;"));
    CmdGuardar = new ::CmdGuardar(this);
    CmdCerrar = new ::CmdCerrar(this);
    // No button becomes the default, so Enter in a list does not press one.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    auto* g = new QGridLayout(this);
    g->addWidget(banner, 0, 0, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Archivos:"), this), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Archivos a adjuntar:"), this), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Vista Previa:"), this), 1, 3);
    g->addWidget(Archivos, 2, 0);
    auto* flechas = new QVBoxLayout;
    flechas->addStretch();
    flechas->addWidget(CmdAgregar);
    flechas->addWidget(CmdQuitar);
    flechas->addStretch();
    g->addLayout(flechas, 2, 1);
    g->addWidget(LstArchivos, 2, 2);
    g->addWidget(Imagen, 2, 3);
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdGuardar);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    g->addLayout(botones, 2, 4);

    connect(Archivos, &QListWidget::itemClicked, this, &FrmAdjuntar::EligeArchivo);
    connect(CmdAgregar, &QPushButton::clicked, this, &FrmAdjuntar::Agrega);
    connect(CmdQuitar, &QPushButton::clicked, this, &FrmAdjuntar::Quita);
    connect(CmdGuardar, &::CmdGuardar::Click, this, &FrmAdjuntar::Guarda);
    connect(CmdCerrar, &::CmdCerrar::Click, this, &QDialog::reject);

    CentraFormulario(this);
    const auto nombres = ArchivosEscaneados();
    // When the scanned folder cannot be listed, the dialog still opens with empty lists and
    // Guardar disabled.
    if (!nombres) {
        MensajeError(
            sesion().Saludo +
            QStringLiteral(
                "La ubicación donde se encuentran los archivos digitalizados no esta disponible, inténtelo más tarde. ") +
            DosEnter + QStringLiteral("Si la situación persiste. Comuníquelo al personal responsable del sistema. ;)"));
        CmdGuardar->setEnabled(false);
        return;
    }
    Archivos->addItems(*nombres);
}

void FrmAdjuntar::EligeArchivo()
{
    // Nothing happens when the click leaves no current item.
    if (Archivos->currentItem())
        MuestraVistaPrevia(Imagen, RutaDeEscaneado(Archivos->currentItem()->text()));
}

void FrmAdjuntar::Agrega()
{
    if (!Archivos->currentItem())
        return;
    const QString nombre = Archivos->currentItem()->text();
    // A name already selected is not added twice.
    if (!LstArchivos->findItems(nombre, Qt::MatchExactly).isEmpty()) {
        avisoSimple(QStringLiteral("El archivo ya fue seleccionado"));
        return;
    }
    // The selection stops at kMaximoSeleccion; for example, with 255 names the next Agrega is
    // refused.
    if (LstArchivos->count() >= kMaximoSeleccion) {
        MensajeError(QStringLiteral("No es posible seleccionar más de %1 archivos a la vez. :(").arg(kMaximoSeleccion));
        return;
    }
    LstArchivos->addItem(nombre);
}

void FrmAdjuntar::Quita()
{
    // takeItem hands the item over, so it is deleted here.
    if (LstArchivos->currentItem())
        delete LstArchivos->takeItem(LstArchivos->currentRow());
}

void FrmAdjuntar::Guarda()
{
    if (LstArchivos->count() == 0) {
        MensajeError(QStringLiteral("Seleccione al menos un archivo. ;)"));
        return;
    }
    QStringList nombres;
    for (int i = 0; i < LstArchivos->count(); ++i) {
        const QString nombre = LstArchivos->item(i)->text();
        // Every name is checked before anything is linked, so a file that no longer resolves stops
        // the whole store.
        if (RutaDeEscaneado(nombre).isEmpty()) {
            MensajeError(MensajeDeEscaneadoInservible(nombre));
            return;
        }
        nombres << nombre;
    }
    // Disabled during the store; it is enabled again only on an error, so after success it stays
    // disabled.
    CmdGuardar->setEnabled(false);
    QString enCurso;
    try {
        // A store whose answer was lost is found out first: the files it linked are not linked again.
        QStringList porAdjuntar;
        // Only files not known to have been linked by an earlier store are linked now.
        for (const QString& nombre : nombres)
            if (llamadas::averigua(conexion(), vinculo(nombre)) != llamadas::Desenlace::SeGuardo)
                porAdjuntar << nombre;
        // When every file was already linked, nothing is sent and the success message still shows.
        if (!porAdjuntar.isEmpty())
            AdjuntaArchivos(conexion(), folio_, anio_, porAdjuntar, enCurso);
    } catch (const db::Error& e) {
        CmdGuardar->setEnabled(true);
        // Each file's link is passed on, including those the check had found already linked.
        for (const QString& nombre : nombres)
            llamadas::anotaSiFueIncierto(e, vinculo(nombre));
        // An unknown outcome gets its own explanation, telling the clerk that the next Guardar
        // checks first.
        if (e.desenlaceIncierto())
            MensajeError(
                sesion().Saludo +
                explicaErrorBD::explicaDesenlaceIncierto(
                    e, QStringLiteral("los archivos se adjuntaron"),
                    QStringLiteral(
                        "Oprima «Guardar» de nuevo: Tramiq revisará primero cuáles quedaron adjuntos y no los adjuntará dos veces.")));
        else if (e.number() == servidor::ErrorArchivoYaAdjunto)
            MensajeError(sesion().Saludo +
                         QStringLiteral("No es posible adjuntar los archivos debido a que el archivo: ") + enCurso +
                         QStringLiteral(" ya se habían adjuntado, elimínelo de la selección y vuelva a intentar. :("));
        else
            MensajeErrorBD(e, QStringLiteral("No es posible adjuntar los archivos. :("));
        return;
    }
    MuestraEnBarraEstado(QStringLiteral("La operación de adjuntar archivos se realizó correctamente. ;)"));
}

llamadas::Guardado FrmAdjuntar::vinculo(const QString& nombre) const
{
    // The link is named by the matter's folio and year and the file's name.
    return {
        QStringLiteral("ArchivosAdjuntos"),
        {{QStringLiteral("Folio"), folio_}, {QStringLiteral("Anio"), anio_}, {QStringLiteral("NombreArchivo"), nombre}},
        {},
        {},
        true};
}
