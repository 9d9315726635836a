/*
 * A fixed-size dialog holding the search panel and a close button. Choosing a result writes its
 * folio and year into the destination panel and accepts the dialog, while the close button marks
 * the window as unloaded and rejects it. muestra keeps one window in the caller's unique_ptr
 * across openings, points it at the current panel on each call, and destroys it only after a
 * close.
 */
#include "controls/FrmBuscarReg.h"

#include "controls/BotonesComunes.h"
#include "controls/BuscarReg.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/Protege.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Memoria.h"
#include "platform/dialogs/Dialogos.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

FrmBuscarReg::FrmBuscarReg(DatosCapturaInicial* destino, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), buscarReg_(new BuscarReg(this)),
      CmdCerrar(new ::CmdCerrar(this)), destino_(destino)
{
    setObjectName(QStringLiteral("FrmBuscarReg"));
    setWindowTitle(QStringLiteral("Búsqueda de registro"));
    buscarReg_->setObjectName(QStringLiteral("BuscarReg"));
    // "&Cerrar" at the foot of a column of its own, beside the search's
    // buttons: below them the window would not fit 800 px.
    auto* disposicion = new QHBoxLayout(this);
    disposicion->addWidget(buscarReg_, 1);
    auto* pie = new QVBoxLayout;
    pie->addStretch();
    pie->addWidget(CmdCerrar);
    disposicion->addLayout(pie);
    // 10080/15 by 7980/15 gives 672 by 532 pixels.
    resize(10080 / 15, 7980 / 15);
    // Fixed at the larger of the layout's hint and that size, so the user cannot resize it.
    setFixedSize(sizeHint().expandedTo(size()));

    connect(buscarReg_, &BuscarReg::ClickEnBtnSeleccionar, this, &FrmBuscarReg::entregaFolio);
    connect(CmdCerrar, &BotonImagen::Click, this, [this] {
        descargada_ = true;
        reject();
    });

    Generales::CentraFormulario(this);
    buscarReg_->PreparaMpioLocaInteres();
    buscarReg_->setRegsARecuperar(Generales::sesion().PrefRegsARecuperar);
}

void FrmBuscarReg::entregaFolio()
{
    // destino_ is a QPointer, so a panel destroyed since the window opened reads as null; nothing
    // is written, but the dialog is still accepted.
    if (destino_) {
        destino_->AsignaFolioAControl(buscarReg_->Folio());
        destino_->AsignaAnioACombo(buscarReg_->Anio());
    }
    accept();
}

void FrmBuscarReg::muestra(std::unique_ptr<FrmBuscarReg>& ventana, DatosCapturaInicial* destino, QWidget* padre)
{
    // If construction throws, protege shows its message and ventana stays empty, so the next check
    // returns.
    if (!ventana)
        controles::protege([&] { ventana = std::make_unique<FrmBuscarReg>(destino, padre); },
                           QStringLiteral("No se pudo abrir la búsqueda de asuntos."));
    if (!ventana)
        return;
    // The destination is replaced on each call, so a reused window writes into the panel that
    // opened it this time.
    ventana->destino_ = destino;
    dialogos::modal(*ventana);
    // Only a close frees the window; after a selection it is kept, with its criteria and results,
    // for the next opening.
    if (ventana->descargada()) {
        ventana.reset();
        memoria::devuelve();
    }
}
