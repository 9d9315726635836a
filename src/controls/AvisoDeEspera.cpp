#include "controls/AvisoDeEspera.h"

#include "platform/dialogs/Dialogos.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The wait a call may have before the clerk is told of it.
constexpr qint64 kAntesDelAviso = 1000;

QString textoDeEspera(qint64 milisegundos)
{
    const qint64 segundos = milisegundos / 1000;
    return QStringLiteral("Tramiq espera la respuesta de la base de datos desde hace %1 %2.")
        .arg(segundos)
        .arg(segundos == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"));
}

}  // namespace

AvisoDeEspera::AvisoDeEspera(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AvisoDeEspera"));
    setWindowTitle(QStringLiteral("Tramiq"));
    // Not modal: the window system would drop a click on the screens below
    // (Cerrar, say), which the wait holds for after it. Nor does it take the
    // keyboard: what the clerk types is for the screen.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    auto* capa = new QVBoxLayout(this);
    LblEspera = new QLabel(textoDeEspera(kAntesDelAviso), this);
    LblEspera->setObjectName(QStringLiteral("LblEspera"));
    // Wide enough for the longest wait, so that the notice keeps its size while it counts.
    LblEspera->setMinimumWidth(LblEspera->fontMetrics().horizontalAdvance(textoDeEspera(999000)));
    capa->addWidget(LblEspera);
    auto* ayuda = new QLabel(QStringLiteral("Puede seguir esperando o dejar de esperar."), this);
    ayuda->setObjectName(QStringLiteral("LblAyudaEspera"));
    capa->addWidget(ayuda);
    CmdDejarDeEsperar = new QPushButton(QStringLiteral("Dejar de esperar"), this);
    CmdDejarDeEsperar->setObjectName(QStringLiteral("CmdDejarDeEsperar"));
    // Only a click gives up: not a key typed for the screen before the notice came.
    CmdDejarDeEsperar->setAutoDefault(false);
    CmdDejarDeEsperar->setFocusPolicy(Qt::ClickFocus);
    capa->addWidget(CmdDejarDeEsperar, 0, Qt::AlignHCenter);
    connect(CmdDejarDeEsperar, &QPushButton::clicked, this, [this] {
        abandonada_ = true;
        CmdDejarDeEsperar->setEnabled(false);
        LblEspera->setText(QStringLiteral("Dejando de esperar la respuesta de la base de datos…"));
    });
}

void AvisoDeEspera::MuestraEspera(qint64 milisegundos)
{
    if (!abandonada_)
        LblEspera->setText(textoDeEspera(milisegundos));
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
        aviso_->show();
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
