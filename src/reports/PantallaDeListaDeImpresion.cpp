/*
 * Builds the dialog shared by the print-list screens: folio, year and a fixed, disabled "VOQ" box
 * at the top, the list with the agenda button below them, "&Imprimir" and "&Cerrar" in a column at
 * the right, and a status line under everything. Matters reach lstImprime by typing or from the
 * agenda, and the subclass's imprime reads them back through entradas(). The button runs imprime
 * only through corre, which allows one run at a time.
 */
#include "reports/PantallaDeListaDeImpresion.h"

#include "controls/BotonesComunes.h"
#include "controls/ListaDeAsuntos.h"
#include "controls/MensajeTemporal.h"
#include "corrections/FrmFoliosATrabajar.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "reports/EntradaDeFolio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PantallaDeListaDeImpresion::PantallaDeListaDeImpresion(const QString& nombre, const QString& titulo, bool ordenada,
                                                       QWidget* padre)
    : QDialog(padre)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    // No close box: "&Cerrar" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    imagenes::ponFondo(this, Generales::sesion().FondoFormularios);

    auto* lblFolio = new QLabel(QStringLiteral("Folio:"), this);
    entrada_ = new EntradaDeFolio(this);
    // The folio box and the year list are EntradaDeFolio's own controls, kept here as well so the
    // layout and the subclasses can reach them directly.
    txtFolio = entrada_->txtFolio;
    CboAnio = entrada_->CboAnio;
    // Its text is appended to every typed entry's display text, and disabling it keeps that text
    // fixed.
    TxtSec = new QLineEdit(QStringLiteral("VOQ"), this);
    TxtSec->setObjectName(QStringLiteral("TxtSec"));
    TxtSec->setEnabled(false);
    // ordenada decides whether added entries are sorted into place or appended in order.
    lstImprime = new ListaDeAsuntos(ordenada, this);
    lstImprime->setObjectName(QStringLiteral("lstImprime"));
    lstImprime->setToolTip(QStringLiteral("Haga clic para quitar el folio"));
    CmdFoliosAgenda = new QPushButton(QStringLiteral("Cargar Folios de la Agenda"), this);
    CmdFoliosAgenda->setObjectName(QStringLiteral("CmdFoliosAgenda"));
    // With auto-default off, Enter pressed in the capture boxes does not press this button.
    CmdFoliosAgenda->setAutoDefault(false);
    CmdImprimir = new ::CmdImprimir(this);
    CmdCerrar = new ::CmdCerrar(this);
    mensajeTemporal = new MensajeTemporal(this);
    lblEstado = new QLabel(QStringLiteral("Capture el folio y pulse enter para seleccionarlo"), this);
    lblEstado->setObjectName(QStringLiteral("StatusBar1"));
    lblEstado->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblEstado->setAutoFillBackground(true);

    auto* captura = new QHBoxLayout;
    captura->addWidget(lblFolio);
    captura->addWidget(txtFolio);
    captura->addWidget(CboAnio);
    captura->addWidget(TxtSec);
    captura->addStretch();
    // Wide enough for six digits plus 16 pixels of frame and margin; the section box gets five
    // characters plus 12.
    txtFolio->setFixedWidth(txtFolio->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    TxtSec->setFixedWidth(TxtSec->fontMetrics().horizontalAdvance(QStringLiteral("VOQVO")) + 12);
    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(captura);
    izquierda->addWidget(lstImprime, 1);
    izquierda->addWidget(CmdFoliosAgenda);
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdImprimir);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addLayout(botones);
    auto* l = new QVBoxLayout(this);
    l->addLayout(cuerpo, 1);
    l->addWidget(lblEstado);
    resize(430, 380);

    // The agenda can be loaded only when the session's AgendaConFolios is exactly "SI".
    CmdFoliosAgenda->setEnabled(Generales::sesion().AgendaConFolios == QLatin1String("SI"));

    connect(entrada_, &EntradaDeFolio::Enter, this, &PantallaDeListaDeImpresion::AgregaFolio);
    // A click on an entry goes straight to the list's own quita, so removing an entry takes no
    // code in this class.
    connect(lstImprime, &ListaDeAsuntos::entradaElegida, lstImprime, &ListaDeAsuntos::quita);
    connect(CmdFoliosAgenda, &QPushButton::clicked, this, &PantallaDeListaDeImpresion::CargaAgenda);
    connect(CmdImprimir, &BotonImagen::Click, this, &PantallaDeListaDeImpresion::corre);
    connect(CmdCerrar, &BotonImagen::Click, this, &QDialog::reject);
    Generales::CentraFormulario(this);
}

void PantallaDeListaDeImpresion::AgregaFolio()
{
    // tecleado gives nothing when the typed matter cannot be added, and then the list is left
    // unchanged. Otherwise the shown text has the form folio/year/VOQ.
    if (const std::optional<informes::FolioAnio> asunto = entrada_->tecleado())
        lstImprime->agrega(
            {*asunto, asunto->folio + QLatin1Char('/') + asunto->anio + QLatin1Char('/') + TxtSec->text()});
}

void PantallaDeListaDeImpresion::CargaAgenda()
{
    QList<informes::EntradaDeImpresion> agenda;
    for (const EntradaAgenda& e : FrmFoliosATrabajar::FoliosSeleccionados())
        agenda << informes::EntradaDeImpresion{{e.folio, e.anio}, e.texto()};
    lstImprime->agregaTodas(agenda);
}

QList<informes::EntradaDeImpresion> PantallaDeListaDeImpresion::entradas() const
{
    return lstImprime->entradas();
}

void PantallaDeListaDeImpresion::corre()
{
    // If imprime lets events run, for instance while it shows a message, a second click arriving
    // meanwhile returns here at once.
    if (corriendo_)
        return;
    corriendo_ = true;
    CmdImprimir->setEnabled(false);
    imprime();
    CmdImprimir->setEnabled(true);
    corriendo_ = false;
}
