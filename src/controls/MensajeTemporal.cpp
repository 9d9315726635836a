/*
 * Builds a fixed-size wait panel: two boxed captions over an orange backing widget, plus a
 * progress bar and a cancel button kept hidden in a strip below them. muestra centres the panel
 * and paints it at once. AvanceEnEspera calls iniciaAvance, avanza and terminaAvance in that
 * order: the panel grows to uncover the strip, a segundoPlano::Retencion holds other input back,
 * and events run only inside avanza. The button's slot and the Esc filter both set cancelado_, and
 * avanza reports it.
 */
#include "controls/MensajeTemporal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kAncho = 361;
constexpr int kAlto = 109;
// The strip the bar and the button take below the texts.
constexpr int kAltoAvance = 34;
// How often a long work lets the panel repaint and take the user's events.
constexpr int kMilisegundosEntreEventos = 40;

// Makes one bold, centred, boxed caption in the given text and background colours.
QLabel* etiqueta(QWidget* padre, const char* nombre, const QRect& lugar, const QString& colorTexto,
                 const QString& fondo)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(lugar);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(1);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background-color: %2; border: 1px solid black; }").arg(colorTexto, fondo));
    return l;
}

}  // namespace

// Esc stops the work, as the panel's "Cancelar" does.
class MensajeTemporal::EscDetiene : public QObject {
public:
    explicit EscDetiene(MensajeTemporal* panel) : QObject(panel), panel_(panel) {}

    bool eventFilter(QObject*, QEvent* evento) override
    {
        // Only keys that come from the user (spontaneous) count, so keys the program sends itself
        // pass. The press and the release of Esc are both swallowed, but only the press sets
        // cancelado_.
        if (!evento->spontaneous() || (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease) ||
            static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Escape)
            return false;
        if (evento->type() == QEvent::KeyPress)
            panel_->cancelado_ = true;
        return true;
    }

private:
    MensajeTemporal* panel_;
};

MensajeTemporal::MensajeTemporal(QWidget* padre) : QFrame(padre)
{
    setObjectName(QStringLiteral("MensajeTemporal"));
    setFixedSize(kAncho, kAlto);

    auto* pic = new QWidget(this);
    pic->setObjectName(QStringLiteral("PicMensaje"));
    // The backing widget is tall enough for the strip from the start; the frame's fixed size
    // decides whether the strip shows.
    pic->setGeometry(0, 0, kAncho, kAlto + kAltoAvance);
    pic->setAutoFillBackground(true);
    QPalette paleta = pic->palette();
    paleta.setColor(QPalette::Window, QColor(255, 192, 128));
    pic->setPalette(paleta);

    LblProceso = etiqueta(pic, "LblProceso", QRect(20, 24, 313, 21), QStringLiteral("rgb(255,255,0)"),
                          QStringLiteral("rgb(192,64,0)"));
    LblProceso->setText(QStringLiteral("Leyenda en tiempo de diseño"));

    const QColor tip = palette().color(QPalette::ToolTipBase);
    QLabel* leyenda = etiqueta(pic, "LblLeyenda2", QRect(4, 60, 345, 25), QStringLiteral("rgb(255,128,0)"), tip.name());
    leyenda->setText(QStringLiteral("Espere un momento por favor ...."));

    barra_ = new QProgressBar(pic);
    barra_->setObjectName(QStringLiteral("BarraAvance"));
    barra_->setGeometry(4, kAlto, 245, 24);
    barra_->setAlignment(Qt::AlignCenter);
    barra_->hide();
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), pic);
    cancelar_->setObjectName(QStringLiteral("CmdCancelarProceso"));
    cancelar_->setToolTip(QStringLiteral("Detener el proceso (Esc)"));
    cancelar_->setGeometry(255, kAlto - 1, 94, 26);
    cancelar_->setAutoDefault(false);
    cancelar_->hide();
    connect(cancelar_, &QPushButton::clicked, this, [this] { cancelado_ = true; });

    hide();
}

void MensajeTemporal::setLeyendaProceso(const QString& texto)
{
    LblProceso->setText(texto);
}

void MensajeTemporal::centra()
{
    // With no parent the panel keeps its place. Otherwise it is centred in the parent's
    // coordinates, e.g. an 800x600 parent puts the 361x109 panel at (219, 245).
    if (QWidget* padre = parentWidget())
        move((padre->width() - width()) / 2, (padre->height() - height()) / 2);
}

void MensajeTemporal::muestra(const QString& leyenda)
{
    setLeyendaProceso(leyenda);
    centra();
    show();
    raise();
    repaint();
}

void MensajeTemporal::oculta()
{
    hide();
}

void MensajeTemporal::iniciaAvance()
{
    // Clears the cancel flag, so a stop asked for in an earlier work does not end this one.
    cancelado_ = false;
    barra_->reset();
    barra_->show();
    cancelar_->show();
    // Adding kAltoAvance to the height uncovers the bar and the button without any relayout, and
    // the panel is centred again for its new size.
    setFixedSize(kAncho, kAlto + kAltoAvance);
    centra();
    raise();
    // Everything else the clerk does meanwhile waits for the work's end, as during any wait.
    retencion_ = std::make_unique<segundoPlano::Retencion>();
    // The retention lets only this panel take input, so the Cancelar button keeps working during
    // the wait.
    retencion_->dejaPasar(this);
    esc_ = new EscDetiene(this);
    // Installed on the whole application, so Esc reaches the filter whichever window has the
    // focus.
    qApp->installEventFilter(esc_);
    // An invalid timer makes the first avanza call update the bar and turn the event loop at once.
    desdeEventos_.invalidate();
}

bool MensajeTemporal::avanza(qint64 hecho, qint64 total, const QString& formato)
{
    // Events are taken at the first step and then every few tens of milliseconds.
    if (desdeEventos_.isValid() && desdeEventos_.elapsed() < kMilisegundosEntreEventos)
        return !cancelado_;
    barra_->setFormat(formato);
    // A work of no known total (a query) leaves the bar empty, with its text.
    barra_->setRange(0, int(std::clamp<qint64>(total, 1, INT_MAX)));
    // With total 0 the value is clamped to 0..0 and the bar stays empty. With total 500 and hecho
    // 120, the range is 0..500 and the bar shows 120 (24%).
    barra_->setValue(int(std::clamp<qint64>(hecho, 0, total > 0 ? INT_MAX : 0)));
    // Pending events run here under the retention; this is the only point where a click on
    // Cancelar or Esc can set cancelado_.
    retencion_->turna();
    desdeEventos_.start();
    return !cancelado_;
}

void MensajeTemporal::terminaAvance()
{
    // The Esc filter goes first; deleting it also takes it off the application's filters. The
    // retention is released after it.
    delete esc_;
    esc_ = nullptr;
    retencion_.reset();
    barra_->hide();
    cancelar_->hide();
    setFixedSize(kAncho, kAlto);
    centra();
}

// Starts the progress on construction and ends it on destruction, so leaving the work by an
// exception still hides the bar and the button. With a null panel every call does nothing and
// avanza always returns true.
AvanceEnEspera::AvanceEnEspera(MensajeTemporal* panel) : panel_(panel)
{
    if (panel_)
        panel_->iniciaAvance();
}

AvanceEnEspera::~AvanceEnEspera()
{
    if (panel_)
        panel_->terminaAvance();
}

bool AvanceEnEspera::avanza(qint64 hecho, qint64 total, const QString& formato)
{
    return !panel_ || panel_->avanza(hecho, total, formato);
}
