#include "registration/RevisaOrtografia.h"

#include "platform/dialogs/Dialogos.h"
#include "platform/spelling/Corrector.h"
#include "platform/spelling/DialogoOrtografia.h"
#include "startup/Generales.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

namespace {

const QString kFalla = QStringLiteral(
    "Se sucitó un error o se cerró el corrector sin terminar la revisión, vuelva a intentar. ;)");

void muestraPanel(QWidget* panel)
{
    if (!panel)
        return;
    panel->setProperty("LeyendaProceso", QStringLiteral("Cargando y ejecutando el corrector ortográfico."));
    panel->setVisible(true);
}

void ocultaPanel(QWidget* panel)
{
    if (panel)
        panel->setVisible(false);
}

// Its own box, not MensajeError's: OK and Cancel, and the answer is not used.
void mensajeFalla(const QString& motivo)
{
    const QString texto = motivo.isEmpty() ? kFalla : kFalla + Generales::DosEnter + motivo;
    dialogos::mensaje({texto, QStringLiteral("Tramiq"), dialogos::Icono::Error, dialogos::Botones::AceptarCancelar, {}});
}

void revisa(QWidget* caja, const QString& texto, int longitudMaxima, QWidget* panel,
            const std::function<void(const QString&)>& escribe)
{
    muestraPanel(panel);
    QString error;
    const auto corrector = ortografia::correctorEspaniol(&error);
    if (!corrector) {
        ocultaPanel(panel);
        mensajeFalla(error);
        return;
    }
    ortografia::DialogoOrtografia dialogo(*corrector, texto, longitudMaxima, caja->window());
    if (dialogo.terminada()) {
        ocultaPanel(panel);
        Generales::MensajeInformativo(QStringLiteral("La revisión ortográfica ha terminado: no se encontraron errores."));
        return;
    }
    if (dialogos::modal(dialogo) != QDialog::Accepted) {
        ocultaPanel(panel);
        mensajeFalla({});
        return;
    }
    escribe(dialogo.texto());
    ocultaPanel(panel);
}

}  // namespace

void RevisaOrtografia(QLineEdit* caja, QWidget* panelEspera)
{
    revisa(caja, caja->text(), caja->maxLength(), panelEspera, [caja](const QString& t) { caja->setText(t); });
}

void RevisaOrtografia(QTextEdit* caja, int longitudMaxima, QWidget* panelEspera)
{
    revisa(caja, caja->toPlainText(), longitudMaxima, panelEspera,
           [caja](const QString& t) { caja->setPlainText(t); });
}

void RevisaOrtografia(QPlainTextEdit* caja, int longitudMaxima, QWidget* panelEspera)
{
    revisa(caja, caja->toPlainText(), longitudMaxima, panelEspera,
           [caja](const QString& t) { caja->setPlainText(t); });
}
