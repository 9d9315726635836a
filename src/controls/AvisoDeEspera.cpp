#include "controls/AvisoDeEspera.h"

#include "platform/dialogs/Dialogos.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The wait a call may have before the clerk is told of it.
constexpr qint64 kAntesDelAviso = 1000;
// What the notice leaves of its window on either side.
constexpr int kMargen = 8;

QString textoDeEspera(qint64 milisegundos)
{
    const qint64 segundos = milisegundos / 1000;
    return QStringLiteral("Tramiq espera la respuesta de la base de datos desde hace %1 %2.")
        .arg(segundos)
        .arg(segundos == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"));
}

}  // namespace

AvisoDeEspera::AvisoDeEspera(QWidget* ventana)
{
    setObjectName(QStringLiteral("AvisoDeEspera"));
    setWindowTitle(QStringLiteral("Tramiq"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    // Colours of its own, whatever its window paints itself with (a picture behind, letters of another colour).
    QPalette paleta = QApplication::palette(this);
    paleta.setResolveMask(~QPalette::ResolveMask(0));
    setPalette(paleta);
    setAutoFillBackground(true);
    // A click on it stops at it: the screen below never gets it.
    setAttribute(Qt::WA_NoMousePropagation);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // On its own, it does not take the keyboard either.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* capa = new QVBoxLayout(this);
    LblEspera = new QLabel(textoDeEspera(kAntesDelAviso), this);
    LblEspera->setObjectName(QStringLiteral("LblEspera"));
    LblEspera->setWordWrap(true);
    capa->addWidget(LblEspera);
    LblAyudaEspera = new QLabel(QStringLiteral("Puede seguir esperando o dejar de esperar."), this);
    LblAyudaEspera->setObjectName(QStringLiteral("LblAyudaEspera"));
    LblAyudaEspera->setWordWrap(true);
    capa->addWidget(LblAyudaEspera);
    CmdDejarDeEsperar = new QPushButton(QStringLiteral("Dejar de esperar"), this);
    CmdDejarDeEsperar->setObjectName(QStringLiteral("CmdDejarDeEsperar"));
    // Only a click gives up, and it leaves the keyboard where it was: not a
    // key typed for the screen before the notice came.
    CmdDejarDeEsperar->setAutoDefault(false);
    CmdDejarDeEsperar->setFocusPolicy(Qt::NoFocus);
    capa->addWidget(CmdDejarDeEsperar, 0, Qt::AlignHCenter);
    // Wide enough for the longest wait, so that it keeps its size while it counts.
    const QMargins m = capa->contentsMargins() + contentsMargins();
    ancho_ = LblEspera->fontMetrics().horizontalAdvance(textoDeEspera(999000)) + m.left() + m.right();
    connect(CmdDejarDeEsperar, &QPushButton::clicked, this, [this] {
        abandonada_ = true;
        CmdDejarDeEsperar->setEnabled(false);
        LblEspera->setText(QStringLiteral("Dejando de esperar la respuesta de la base de datos…"));
        // The choice is made: no line offers it any more.
        LblAyudaEspera->hide();
        centra();
    });
    ponEn(ventana);
}

void AvisoDeEspera::ponEn(QWidget* ventana)
{
    if (ventana)
        setParent(ventana, Qt::Widget);
    else
        setParent(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus);
    centra();
    show();
    raise();
}

void AvisoDeEspera::centra()
{
    // A window narrower than the notice gets it folded to its width.
    const QWidget* ventana = parentWidget();
    const int ancho = ventana ? std::min(ancho_, ventana->width() - 2 * kMargen) : ancho_;
    const int alto = heightForWidth(ancho);
    if (ventana)
        setGeometry((ventana->width() - ancho) / 2, (ventana->height() - alto) / 2, ancho, alto);
    else
        resize(ancho, alto);
}

void AvisoDeEspera::MuestraEspera(qint64 milisegundos)
{
    if (!abandonada_)
        LblEspera->setText(textoDeEspera(milisegundos));
    // Its window may have changed its size meanwhile.
    centra();
}

EsperaEnPantalla::EsperaEnPantalla()
{
    fin_.setSingleShot(true);
    fin_.setInterval(0);
    QObject::connect(&fin_, &QTimer::timeout, &fin_, [this] { terminaLaEspera(); });
}

EsperaEnPantalla::~EsperaEnPantalla()
{
    retencion_.reset();
    terminaLaEspera();
}

bool EsperaEnPantalla::sigueEsperando(qint64 milisegundos)
{
    // A connection of another thread has no windows to keep alive.
    if (QThread::currentThread() != qApp->thread())
        return true;
    // Another call of the same wait: no loop turned since the last one ended.
    fin_.stop();
    if (!desde_.isValid())
        desde_.start();
    // What the call itself waited counts whole, even when it was told late.
    antes_ = std::max(antes_, milisegundos - desde_.elapsed());
    if (!retencion_) {
        retencion_ = std::make_unique<segundoPlano::Retencion>();
        if (aviso_)
            retencion_->dejaPasar(aviso_);
    }
    const qint64 esperado = antes_ + desde_.elapsed();
    if (esperado >= kAntesDelAviso && !aviso_) {
        aviso_ = new AvisoDeEspera(dialogos::ventanaDeReferencia());
        retencion_->dejaPasar(aviso_);
    } else if (aviso_ && !aviso_->isVisible()) {
        // The handler closed its window meanwhile: the notice goes on in the one in front now.
        aviso_->ponEn(dialogos::ventanaDeReferencia());
    }
    if (aviso_)
        aviso_->MuestraEspera(esperado);
    retencion_->turna();
    abandonada_ = abandonada_ || (aviso_ && aviso_->Abandonada());
    return !abandonada_;
}

void EsperaEnPantalla::terminoLaEspera()
{
    // What the clerk did goes back once the handler returns; the notice stays
    // while another call follows at once.
    retencion_.reset();
    fin_.start();
}

void EsperaEnPantalla::terminaLaEspera()
{
    delete aviso_.data();
    desde_.invalidate();
    antes_ = 0;
    abandonada_ = false;
}
