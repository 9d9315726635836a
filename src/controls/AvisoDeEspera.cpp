#include "controls/AvisoDeEspera.h"

#include "platform/desktop/EntradaDelOficinista.h"
#include "platform/dialogs/Dialogos.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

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
    setModal(true);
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

// Input meant for anything but the notice is dropped while a call waits.
class EsperaEnPantalla::Filtro final : public QObject {
public:
    explicit Filtro(const QPointer<AvisoDeEspera>& aviso) : aviso_(aviso) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        return entrada::esDelOficinista(*evento) && !delAviso(objeto);
    }

private:
    // The window system's events reach the notice's window before its widgets.
    bool delAviso(QObject* objeto) const
    {
        if (!aviso_)
            return false;
        if (objeto->isWindowType())
            return objeto == static_cast<QObject*>(aviso_->windowHandle());
        for (QObject* o = objeto; o; o = o->parent())
            if (o == aviso_)
                return true;
        return false;
    }

    const QPointer<AvisoDeEspera>& aviso_;
};

EsperaEnPantalla::EsperaEnPantalla() = default;

EsperaEnPantalla::~EsperaEnPantalla()
{
    terminoLaEspera();
}

bool EsperaEnPantalla::sigueEsperando(qint64 milisegundos)
{
    if (milisegundos < kAntesDelAviso)
        return true;
    if (!filtro_) {
        filtro_ = std::make_unique<Filtro>(aviso_);
        qApp->installEventFilter(filtro_.get());
        aviso_ = new AvisoDeEspera(dialogos::ventanaDeReferencia());
        aviso_->show();
    }
    if (aviso_)
        aviso_->MuestraEspera(milisegundos);
    QCoreApplication::processEvents();
    return !aviso_ || !aviso_->Abandonada();
}

void EsperaEnPantalla::terminoLaEspera()
{
    delete aviso_.data();
    filtro_.reset();
}
