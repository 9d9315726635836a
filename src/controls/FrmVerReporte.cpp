/*
 * Builds the fixed-size report preview dialog: a viewer over most of the window, a close button
 * that rejects the dialog, and a small picture label. The viewer gets a wait callback that shows
 * the temporary message while CuentaPaginas counts the pages. It also gets a failure callback,
 * shared with the print handler, that drops the report source, hides the message, shows the error
 * and closes the dialog. Rendering is asked for only from showEvent.
 */
#include "controls/FrmVerReporte.h"

#include "controls/EjecutaReporte.h"
#include "controls/MensajeTemporal.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

FrmVerReporte::FrmVerReporte(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmVerReporte"));
    setWindowTitle(QStringLiteral("Vista previa del reporte"));
    setFixedSize(798, 540);
    imagenes::ponFondo(this, Generales::sesion().FondoFormularios);

    CRViewer1 = new reportes::VisorReporte(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    CRViewer1->setGeometry(0, 0, 789, 481);

    CmdCerrar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Cerrar"), this);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    CmdCerrar->setToolTip(QStringLiteral("Cerrar ésta pantalla"));
    CmdCerrar->setDefault(true);
    CmdCerrar->setGeometry(698, 487, 90, 45);
    connect(CmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 517, 60, 15);
    Image1->setScaledContents(true);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(60, 15));

    mensajeTemporal = new MensajeTemporal(this);
    // The panel is hidden before the count's answer goes back to the viewer.
    CRViewer1->fijaEspera([this](reportes::Composicion& reporte) {
        mensajeTemporal->muestra(QStringLiteral("Generando reporte...."));
        const bool contadas = CuentaPaginas(reporte, mensajeTemporal);
        mensajeTemporal->oculta();
        return contadas;
    });
    // Rows that could not be read leave nothing to show.
    const auto falla = [this](const reportes::Error& e) {
        // The source is cleared first, so the viewer holds no report once the dialog is rejected.
        CRViewer1->setReportSource(nullptr);
        mensajeTemporal->oculta();
        MuestraErrorReporte(e);
        reject();
    };
    CRViewer1->fijaAlFallar(falla);
    connect(CRViewer1, &reportes::VisorReporte::imprimir, this, [this, falla] {
        // Printing needs a loaded report; with none the signal does nothing, and a reportes::Error
        // while printing takes the same path as a failed read.
        if (const auto reporte = CRViewer1->reportSource()) {
            try {
                ImprimeReporte(*reporte, mensajeTemporal);
            } catch (const reportes::Error& e) {
                falla(e);
            }
        }
    });
}

void FrmVerReporte::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // viewReport runs after the base class has shown the dialog, so the wait callback's panel
    // appears over a visible window; the close button then takes the focus.
    CRViewer1->viewReport();
    CmdCerrar->setFocus();
}
