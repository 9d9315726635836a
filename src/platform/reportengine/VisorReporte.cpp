#include "platform/reportengine/VisorReporte.h"

#include "platform/reportengine/Dibujo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace reportes {

namespace {

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, const QString& ayuda)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

VisorReporte::VisorReporte(QWidget* padre) : QWidget(padre)
{
    primera_ = boton(this, QStringLiteral("CmdPrimeraPagina"), QStringLiteral("|<"), QStringLiteral("Primera página"));
    anterior_ = boton(this, QStringLiteral("CmdPaginaAnterior"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    siguiente_ = boton(this, QStringLiteral("CmdPaginaSiguiente"), QStringLiteral(">"), QStringLiteral("Página siguiente"));
    ultima_ = boton(this, QStringLiteral("CmdUltimaPagina"), QStringLiteral(">|"), QStringLiteral("Última página"));
    numero_ = new QLabel(this);
    numero_->setObjectName(QStringLiteral("LblPagina"));
    cmbZoom_ = new QComboBox(this);
    cmbZoom_->setObjectName(QStringLiteral("CmbZoom"));
    cmbZoom_->setFocusPolicy(Qt::TabFocus);
    for (int z : {50, 75, 100, 150, 200})
        cmbZoom_->addItem(QStringLiteral("%1%").arg(z), z);
    cmbZoom_->addItem(QStringLiteral("Ancho de página"), 0);
    cmbZoom_->setCurrentIndex(cmbZoom_->findData(zoom_));
    imprimir_ = boton(this, QStringLiteral("CmdImprimirReporte"), QStringLiteral("Imprimir"),
                      QStringLiteral("Imprimir el reporte en la impresora predeterminada"));

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {static_cast<QWidget*>(primera_), static_cast<QWidget*>(anterior_),
                       static_cast<QWidget*>(numero_), static_cast<QWidget*>(siguiente_),
                       static_cast<QWidget*>(ultima_), static_cast<QWidget*>(cmbZoom_)})
        barra->addWidget(w);
    barra->addStretch();
    barra->addWidget(imprimir_);

    hoja_ = new QLabel;
    hoja_->setObjectName(QStringLiteral("Hoja"));
    hoja_->setAlignment(Qt::AlignCenter);
    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("AreaHoja"));
    area_->setWidget(hoja_);
    area_->setWidgetResizable(true);
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addLayout(barra);
    columna->addWidget(area_, 1);

    connect(primera_, &QPushButton::clicked, this, [this] { muestraPagina(0); });
    connect(anterior_, &QPushButton::clicked, this, [this] { muestraPagina(pagina_ - 1); });
    connect(siguiente_, &QPushButton::clicked, this, [this] { muestraPagina(pagina_ + 1); });
    connect(ultima_, &QPushButton::clicked, this, [this] { muestraPagina(totalPaginas() - 1); });
    connect(cmbZoom_, &QComboBox::activated, this, [this](int i) { fijaZoom(cmbZoom_->itemData(i).toInt()); });
    connect(imprimir_, &QPushButton::clicked, this, &VisorReporte::imprimir);
    actualizaBotones();
}

void VisorReporte::setReportSource(std::shared_ptr<const Documento> documento)
{
    documento_ = std::move(documento);
    pagina_ = 0;
    dibuja();
}

void VisorReporte::viewReport()
{
    muestraPagina(0);
}

int VisorReporte::totalPaginas() const
{
    return documento_ ? int(documento_->paginas.size()) : 0;
}

void VisorReporte::muestraPagina(int pagina)
{
    if (totalPaginas() == 0)
        pagina = 0;
    else
        pagina = std::clamp(pagina, 0, totalPaginas() - 1);
    pagina_ = pagina;
    dibuja();
}

void VisorReporte::fijaZoom(int porciento)
{
    zoom_ = std::max(0, porciento);
    const int i = cmbZoom_->findData(zoom_);
    if (i >= 0)
        cmbZoom_->setCurrentIndex(i);
    dibuja();
}

QImage VisorReporte::imagenActual() const
{
    return hoja_->pixmap().toImage();
}

void VisorReporte::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (zoom_ == 0)
        dibuja();
}

void VisorReporte::dibuja()
{
    actualizaBotones();
    if (totalPaginas() == 0) {
        hoja_->clear();
        return;
    }
    double ppp = logicalDpiX() * zoom_ / 100.0;
    if (zoom_ == 0) {
        // Leave room for the vertical scroll bar a page usually needs.
        const int disponible =
            area_->width() - 2 * area_->frameWidth() - area_->verticalScrollBar()->sizeHint().width() - 4;
        ppp = std::max(24.0, disponible * UnidadesPorPulgada / documento_->tamano.width());
    }
    hoja_->setPixmap(QPixmap::fromImage(imagenDePagina(*documento_, pagina_, ppp)));
}

void VisorReporte::actualizaBotones()
{
    const int total = totalPaginas();
    numero_->setText(total == 0 ? QString() : QStringLiteral("Página %1 de %2").arg(pagina_ + 1).arg(total));
    primera_->setEnabled(pagina_ > 0);
    anterior_->setEnabled(pagina_ > 0);
    siguiente_->setEnabled(pagina_ + 1 < total);
    ultima_->setEnabled(pagina_ + 1 < total);
    imprimir_->setEnabled(total > 0);
}

}  // namespace reportes
