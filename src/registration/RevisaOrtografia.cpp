/*
 * Runs the spell-check dialog over a line edit or text box and writes the corrected text back only
 * when the dialog is accepted. The three RevisaOrtografia overloads differ only in how the text is
 * read, bounded and written. revisa shows the optional wait panel and hides it on every way out.
 */
#include "registration/RevisaOrtografia.h"

#include "controls/MensajeTemporal.h"
#include "nucleo/Generales.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/spelling/Corrector.h"
#include "platform/spelling/DialogoOrtografia.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

namespace {

const QString kFalla =
    QStringLiteral("Se sucitó un error o se cerró el corrector sin terminar la revisión, vuelva a intentar. ;)");

void muestraPanel(MensajeTemporal* espera)
{
    if (espera)
        espera->muestra(QStringLiteral("Cargando y ejecutando el corrector ortográfico."));
}

void ocultaPanel(MensajeTemporal* espera)
{
    if (espera)
        espera->oculta();
}

// Its own box, not MensajeError's: OK and Cancel, and the answer is not used.
void mensajeFalla(const QString& motivo)
{
    // An empty reason leaves only the fixed text; otherwise the reason follows it.
    const QString texto = motivo.isEmpty() ? kFalla : kFalla + Generales::DosEnter + motivo;
    dialogos::mensaje(
        {texto, QStringLiteral("Tramiq"), dialogos::Icono::Error, dialogos::Botones::AceptarCancelar, {}});
}

void revisa(QWidget* caja, const QString& texto, int longitudMaxima, MensajeTemporal* espera,
            const std::function<void(const QString&)>& escribe)
{
    muestraPanel(espera);
    QString error;
    // A null corrector ends the check and passes its error text to the message.
    const auto corrector = ortografia::correctorEspaniol(&error);
    if (!corrector) {
        ocultaPanel(espera);
        mensajeFalla(error);
        return;
    }
    ortografia::DialogoOrtografia dialogo(*corrector, texto, longitudMaxima, caja->window());
    // This is checked before the dialog is shown: a text with nothing to correct gets only an
    // informative message.
    if (dialogo.terminada()) {
        ocultaPanel(espera);
        Generales::MensajeInformativo(
            QStringLiteral("La revisión ortográfica ha terminado: no se encontraron errores."));
        return;
    }
    if (dialogos::modal(dialogo) != QDialog::Accepted) {
        ocultaPanel(espera);
        mensajeFalla({});
        return;
    }
    // The text is written before the panel is hidden, and only on Accepted, so a cancelled check
    // leaves the box untouched.
    escribe(dialogo.texto());
    ocultaPanel(espera);
}

}  // namespace

void RevisaOrtografia(QLineEdit* caja, MensajeTemporal* espera)
{
    // A line edit's limit is its own maxLength; the text boxes take their limit from the caller.
    revisa(caja, caja->text(), caja->maxLength(), espera, [caja](const QString& t) { caja->setText(t); });
}

void RevisaOrtografia(QTextEdit* caja, int longitudMaxima, MensajeTemporal* espera)
{
    revisa(caja, caja->toPlainText(), longitudMaxima, espera, [caja](const QString& t) { caja->setPlainText(t); });
}

void RevisaOrtografia(QPlainTextEdit* caja, int longitudMaxima, MensajeTemporal* espera)
{
    revisa(caja, caja->toPlainText(), longitudMaxima, espera, [caja](const QString& t) { caja->setPlainText(t); });
}
