/*
 * Previews a report one page at a time: a bar of navigation buttons, a page number and a zoom box
 * sits over a scrolled label that holds the page as an image. A zero-interval single-shot timer
 * counts pages of the Composicion in slices between user events, while navigation counts the pages
 * it needs at once. Every count goes through cuentaProtegido, which on an Error drops the report
 * and hands the error to alFallar_. dibuja redraws only when the report, page, scale, completeness
 * or restart count differs from the last drawing.
 */
#include "platform/reportengine/VisorReporte.h"

#include "platform/reportengine/Dibujo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace reportes {

namespace {

// Pages counted in one go: more than this ask the host to wait.
constexpr int kPaginasSinEspera = 20;

// With autoDefault off, the button does not become a dialog's default button when focused.
// Tab-only focus keeps a click from taking focus away from where it was.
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
    anterior_ =
        boton(this, QStringLiteral("CmdPaginaAnterior"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    siguiente_ =
        boton(this, QStringLiteral("CmdPaginaSiguiente"), QStringLiteral(">"), QStringLiteral("Página siguiente"));
    ultima_ = boton(this, QStringLiteral("CmdUltimaPagina"), QStringLiteral(">|"), QStringLiteral("Última página"));
    numero_ = new QLabel(this);
    numero_->setObjectName(QStringLiteral("LblPagina"));
    CmbZoom = new QComboBox(this);
    CmbZoom->setObjectName(QStringLiteral("CmbZoom"));
    CmbZoom->setFocusPolicy(Qt::TabFocus);
    for (int z : {50, 75, 100, 150, 200})
        CmbZoom->addItem(QStringLiteral("%1%").arg(z), z);
    CmbZoom->addItem(QStringLiteral("Ancho de página"), 0);
    // Selects the entry whose data equals the starting zoom_. The "Ancho de página" entry carries
    // 0, which means fit to width.
    CmbZoom->setCurrentIndex(CmbZoom->findData(zoom_));
    imprimir_ = boton(this, QStringLiteral("CmdImprimirReporte"), QStringLiteral("Imprimir"),
                      QStringLiteral("Imprimir el reporte en la impresora predeterminada"));

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w :
         {static_cast<QWidget*>(primera_), static_cast<QWidget*>(anterior_), static_cast<QWidget*>(numero_),
          static_cast<QWidget*>(siguiente_), static_cast<QWidget*>(ultima_), static_cast<QWidget*>(CmbZoom)})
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

    // The count goes on in short slices between the user's events.
    conteo_ = new QTimer(this);
    // Interval 0 and single-shot: each slice runs once after pending events, and
    // cuentaEnSegundoPlano starts the timer again while pages remain.
    conteo_->setSingleShot(true);
    conteo_->setInterval(0);
    connect(conteo_, &QTimer::timeout, this, &VisorReporte::cuentaEnSegundoPlano);

    connect(primera_, &QPushButton::clicked, this, [this] { muestraPagina(0); });
    connect(anterior_, &QPushButton::clicked, this, [this] { muestraPagina(pagina_ - 1); });
    connect(siguiente_, &QPushButton::clicked, this, [this] { muestraPagina(pagina_ + 1); });
    connect(ultima_, &QPushButton::clicked, this, &VisorReporte::muestraUltimaPagina);
    connect(CmbZoom, &QComboBox::activated, this, [this](int i) { fijaZoom(CmbZoom->itemData(i).toInt()); });
    connect(imprimir_, &QPushButton::clicked, this, &VisorReporte::imprimir);
    actualizaBotones();
}

// Clearing dibujada_ makes the new report draw even at the same page and scale. When no page is
// known yet, one is counted at once. If that count fails, cuentaProtegido has already emptied the
// viewer, so the method returns.
void VisorReporte::setReportSource(std::shared_ptr<Composicion> reporte)
{
    reporte_ = std::move(reporte);
    dibujada_ = {};
    pagina_ = 0;
    // Remembered so that a later layout restart can be noticed and the page redrawn.
    reinicios_ = reporte_ ? reporte_->reinicios() : 0;
    if (reporte_ && reporte_->paginasConocidas() == 0 && !cuentaProtegido([this] { reporte_->cuenta(1); }))
        return;
    dibuja();
    conteo_->start();
}

// Only Error is caught; other exceptions reach the caller. The timer is stopped and the viewer
// emptied and redrawn before alFallar_ runs, so the callback sees an empty viewer.
bool VisorReporte::cuentaProtegido(const std::function<void()>& paso)
{
    try {
        paso();
        return true;
    } catch (const Error& e) {
        conteo_->stop();
        reporte_.reset();
        pagina_ = 0;
        dibuja();
        if (alFallar_)
            alFallar_(e);
        return false;
    }
}

void VisorReporte::viewReport()
{
    muestraPagina(0);
}

int VisorReporte::totalPaginas() const
{
    return reporte_ ? reporte_->paginasConocidas() : 0;
}

bool VisorReporte::conteoCompleto() const
{
    return !reporte_ || reporte_->completa();
}

// Counts one slice. If the layout restarted, the page index is clamped: for example, pagina_ 7
// with 5 pages now known becomes 4.
void VisorReporte::cuentaEnSegundoPlano()
{
    if (conteoCompleto())
        return;
    if (!cuentaProtegido([this] { reporte_->cuentaDurante(kTramoEnSegundoPlano); }))
        return;
    if (reporte_->reinicios() != reinicios_) {
        // Laid out anew from the first page: what is shown is drawn again.
        reinicios_ = reporte_->reinicios();
        pagina_ = std::min(pagina_, std::max(0, totalPaginas() - 1));
        dibuja();
    }
    if (conteoCompleto())
        dibuja();  // the page's foot now says how many there are
    else {
        actualizaBotones();
        conteo_->start();
    }
}

// Counts only what the page needs. For example, with 3 pages known, asking for index 5 counts 5 +
// 1 - 3 = 3 pages. A page 20 or more past the known ones goes the way of the last page instead. If
// the report ends sooner, the index is clamped to its last page.
void VisorReporte::muestraPagina(int pagina)
{
    pagina = std::max(0, pagina);
    if (reporte_ && pagina >= totalPaginas() && !reporte_->completa()) {
        if (pagina - totalPaginas() < kPaginasSinEspera) {
            if (!cuentaProtegido([&] { reporte_->cuenta(pagina + 1 - totalPaginas()); }))
                return;
        } else {
            muestraUltimaPagina();
            return;
        }
    }
    pagina_ = totalPaginas() == 0 ? 0 : std::min(pagina, totalPaginas() - 1);
    dibuja();
}

// Without espera_, the pages are counted in batches of 20 until cuenta returns true. With espera_,
// the host does the counting and returns false when the wait is stopped.
void VisorReporte::muestraUltimaPagina()
{
    if (reporte_ && !reporte_->completa()) {
        // Stopped so that background slices do not run during the wait.
        conteo_->stop();
        bool contadas = true;
        if (!cuentaProtegido([&] {
                if (!espera_)
                    while (!reporte_->cuenta(kPaginasSinEspera)) {}
                else
                    contadas = espera_(*reporte_);
            }))
            return;
        if (!contadas) {
            // Stopped: the page shown stays, and the count goes on in the background.
            conteo_->start();
            return;
        }
    }
    pagina_ = std::max(0, totalPaginas() - 1);
    dibuja();
}

void VisorReporte::fijaZoom(int porciento)
{
    // A negative value becomes 0, fit to width. A value with no entry in the box leaves the box's
    // selection as it was.
    zoom_ = std::max(0, porciento);
    const int i = CmbZoom->findData(zoom_);
    if (i >= 0)
        CmbZoom->setCurrentIndex(i);
    dibuja();
}

// An image of the pixmap now shown. It is null when nothing is shown.
QImage VisorReporte::imagenActual() const
{
    return hoja_->pixmap().toImage();
}

void VisorReporte::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Only the fit-to-width scale depends on the viewport's width.
    if (zoom_ == 0)
        dibuja();
}

void VisorReporte::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    dibuja();
}

void VisorReporte::dibuja()
{
    actualizaBotones();
    if (totalPaginas() == 0) {
        hoja_->clear();
        dibujada_ = {};
        return;
    }
    // A page is drawn once for what it shows, when it can be seen: the
    // preview opens with one drawing, not one for each step of its showing.
    if (!isVisible())
        return;
    const Hoja& hoja = reporte_->hoja();
    // Pixels per inch of the page. For example, 96 dpi at 150% gives 144.
    double ppp = logicalDpiX() * zoom_ / 100.0;
    if (zoom_ == 0) {
        // Leave room for the vertical scroll bar a page usually needs.
        const int disponible =
            area_->width() - 2 * area_->frameWidth() - area_->verticalScrollBar()->sizeHint().width() - 4;
        ppp = std::max(24.0, disponible * UnidadesPorPulgada / hoja.tamano.width());
    }
    // Includes completeness and the restart count, so finishing the count or a new layout redraws
    // the same page at the same scale.
    const Dibujada ahora{reporte_.get(), pagina_, ppp, reporte_->completa(), reporte_->reinicios()};
    if (ahora == dibujada_)
        return;
    hoja_->setPixmap(QPixmap::fromImage(imagenDePagina(hoja, reporte_->pagina(pagina_), ppp)));
    dibujada_ = ahora;
}

void VisorReporte::actualizaBotones()
{
    const int total = totalPaginas();
    // While the count goes on, the number so far with a mark that more may come.
    const QString de = conteoCompleto() ? QString::number(total) : QString::number(total) + QStringLiteral("…");
    numero_->setText(total == 0 ? QString() : QStringLiteral("Página %1 de %2").arg(pagina_ + 1).arg(de));
    primera_->setEnabled(pagina_ > 0);
    anterior_->setEnabled(pagina_ > 0);
    // Next and last stay enabled on the last known page while the count goes on, since more pages
    // may come.
    siguiente_->setEnabled(pagina_ + 1 < total || !conteoCompleto());
    ultima_->setEnabled(pagina_ + 1 < total || !conteoCompleto());
    // Printing is allowed once at least one page is known.
    imprimir_->setEnabled(total > 0);
}

}  // namespace reportes
