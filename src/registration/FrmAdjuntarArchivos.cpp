/*
 * A dialog for attaching files: the user looks a matter up by folio and year, then opens the
 * attach picker for that matter. When DatosCapturaInicial emits ExisteFolio, the found folio and
 * year go into folio_ and anio_ and Adjuntar is enabled. Any edit the user types in the folio box
 * clears both and disables the button again. Adjunta therefore always works on the last matter the
 * lookup confirmed, and opens FrmAdjuntar for it. The screen registers itself under a menu name so
 * the factory in pantallas can build it.
 */
#include "registration/FrmAdjuntarArchivos.h"

#include "controls/BotonesComunes.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/Folio.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "platform/dialogs/Dialogos.h"
#include "registration/FrmAdjuntar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Generales;

FrmAdjuntarArchivos::FrmAdjuntarArchivos(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmAdjuntarArchivos"));
    setWindowTitle(QStringLiteral("Adjuntar archivos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    DatosCapturaInicial = new ::DatosCapturaInicial(this);
    DatosCapturaInicial->setObjectName(QStringLiteral("DatosCapturaInicial"));
    CmdAdjuntar = new QPushButton(style()->standardIcon(QStyle::SP_FileLinkIcon), QStringLiteral("&Adjuntar"), this);
    CmdAdjuntar->setObjectName(QStringLiteral("CmdAdjuntar"));
    CmdAdjuntar->setAutoDefault(false);
    // Stays off until a lookup confirms a folio; the ExisteFolio handler is the only place that
    // turns it on.
    CmdAdjuntar->setEnabled(false);
    CmdCerrar = new ::CmdCerrar(this);
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdAdjuntar);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    auto* disposicion = new QHBoxLayout(this);
    disposicion->addWidget(DatosCapturaInicial, 1);
    disposicion->addLayout(botones);

    imagenes::ponFondo(this, sesion().FondoFormularios);
    DatosCapturaInicial->EstableceAnio();
    DatosCapturaInicial->setCveAreaUsuario(sesion().CveAreaSesion);
    CentraFormulario(this);

    // Files go only to the matter the lookup found; typing another folio
    // takes that matter away until it is found.
    connect(DatosCapturaInicial, &::DatosCapturaInicial::ExisteFolio, this, [this] {
        folio_ = DatosCapturaInicial->Folio();
        anio_ = DatosCapturaInicial->Anio();
        // If the lookup hands back an empty folio, the button stays off, so Adjunta never receives
        // an empty folio from a click.
        CmdAdjuntar->setEnabled(!folio_.isEmpty());
    });
    // Qt emits textEdited only for user edits, not for setText. A folio written into the box by
    // code therefore does not discard the found matter.
    connect(DatosCapturaInicial->cajaFolio()->caja(), &QLineEdit::textEdited, this, [this] {
        folio_.clear();
        anio_.clear();
        CmdAdjuntar->setEnabled(false);
    });
    connect(CmdAdjuntar, &QPushButton::clicked, this, &FrmAdjuntarArchivos::Adjunta);
    connect(CmdCerrar, &::CmdCerrar::Click, this, &QDialog::reject);
}

void FrmAdjuntarArchivos::Adjunta()
{
    // This repeats the rule the button's state already keeps: with no found matter, nothing is
    // opened.
    if (folio_.isEmpty()) {
        MensajeError(QStringLiteral("Consulte primero el asunto al que adjuntará los archivos. :)"));
        return;
    }
    // The dialog is built on the stack with this screen as parent, so it is destroyed when Adjunta
    // returns.
    FrmAdjuntar adjuntar(folio_, anio_, this);
    dialogos::modal(adjuntar);
}

namespace {
// Initialising this namespace-scope constant runs the registration at static initialisation. The
// stored bool is not read anywhere in the file.
const bool registrada = pantallas::registra(QStringLiteral("MnuAdjuntarArchivo"),
                                            [](QWidget* padre) { return new FrmAdjuntarArchivos(padre); });
}  // namespace
