/*
 * Walks the user through each word that revision_ reports as unknown, one dialog turn per word.
 * Each button first updates revision_; siguiente() then accepts the dialog once the review is
 * finished, or shows the next word. muestraPalabra() fills the panes from revision_, showing the
 * word within its sentence along with the dictionary's suggestions. A replacement that revision_
 * refuses keeps the dialog on the same word and shows a warning naming the length limit.
 */
#include "platform/spelling/DialogoOrtografia.h"

#include "platform/dialogs/Dialogos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ortografia {

namespace {

QPushButton* boton(const QString& nombre, const QString& texto, QWidget* padre)
{
    // Auto-default is turned off so that Enter always triggers Cambiar, the one default button,
    // rather than whichever button has focus.
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

DialogoOrtografia::DialogoOrtografia(const Corrector& corrector, const QString& texto, int longitudMaxima,
                                     QWidget* padre)
    : QDialog(padre), revision_(corrector, texto, longitudMaxima)
{
    setObjectName(QStringLiteral("DialogoOrtografia"));
    setWindowTitle(QStringLiteral("Revisión ortográfica"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* etiquetaOracion = new QLabel(QStringLiteral("No se encontró en el diccionario:"), this);
    oracion_ = new QTextEdit(this);
    oracion_->setObjectName(QStringLiteral("TxtOracion"));
    oracion_->setReadOnly(true);
    // The read-only pane passes Tab on to the next control instead of taking it as input.
    oracion_->setTabChangesFocus(true);
    etiquetaOracion->setBuddy(oracion_);

    auto* etiquetaCambiar = new QLabel(QStringLiteral("Ca&mbiar por:"), this);
    cambiarPor_ = new QLineEdit(this);
    cambiarPor_->setObjectName(QStringLiteral("TxtCambiarPor"));
    etiquetaCambiar->setBuddy(cambiarPor_);

    auto* etiquetaSugerencias = new QLabel(QStringLiteral("&Sugerencias:"), this);
    sugerencias_ = new QListWidget(this);
    sugerencias_->setObjectName(QStringLiteral("LstSugerencias"));
    etiquetaSugerencias->setBuddy(sugerencias_);

    cambiar_ = boton(QStringLiteral("CmdCambiar"), QStringLiteral("&Cambiar"), this);
    cambiar_->setDefault(true);
    auto* cambiarTodas = boton(QStringLiteral("CmdCambiarTodas"), QStringLiteral("Cambiar &todas"), this);
    auto* omitir = boton(QStringLiteral("CmdOmitir"), QStringLiteral("&Omitir"), this);
    auto* omitirTodas = boton(QStringLiteral("CmdOmitirTodas"), QStringLiteral("Omitir to&das"), this);
    auto* cancelar = boton(QStringLiteral("CmdCancelar"), QStringLiteral("Cancelar"), this);

    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {cambiar_, cambiarTodas, omitir, omitirTodas})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(cancelar);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(etiquetaOracion, 0, 0);
    rejilla->addWidget(oracion_, 1, 0);
    rejilla->addWidget(etiquetaCambiar, 2, 0);
    rejilla->addWidget(cambiarPor_, 3, 0);
    rejilla->addWidget(etiquetaSugerencias, 4, 0);
    rejilla->addWidget(sugerencias_, 5, 0);
    rejilla->addLayout(botones, 0, 1, 6, 1);
    resize(520, 380);

    // Picking a suggestion copies it into the field, so every button acts on the field's text,
    // which the user may still edit.
    connect(sugerencias_, &QListWidget::currentTextChanged, cambiarPor_, &QLineEdit::setText);
    // A double-click acts on the field's text, exactly as Cambiar does.
    connect(sugerencias_, &QListWidget::itemDoubleClicked, this, [this] { cambia(false); });
    connect(cambiar_, &QPushButton::clicked, this, [this] { cambia(false); });
    connect(cambiarTodas, &QPushButton::clicked, this, [this] { cambia(true); });
    connect(omitir, &QPushButton::clicked, this, [this] {
        revision_.omite();
        siguiente();
    });
    connect(omitirTodas, &QPushButton::clicked, this, [this] {
        revision_.omiteTodas();
        siguiente();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Shows the first word; if the review is already finished, muestraPalabra() does nothing and
    // the panes start empty.
    muestraPalabra();
}

void DialogoOrtografia::cambia(bool todas)
{
    const QString por = cambiarPor_->text();
    // A false result is reported as exceeding longitudMaxima(); siguiente() is not called, so the
    // same word stays on screen.
    if (todas ? revision_.cambiaTodas(por) : revision_.cambia(por)) {
        siguiente();
        return;
    }
    dialogos::mensaje({QStringLiteral("No se puede hacer el cambio: el texto admite a lo más %1 caracteres.")
                           .arg(revision_.longitudMaxima()),
                       windowTitle(),
                       dialogos::Icono::Advertencia,
                       dialogos::Botones::Aceptar,
                       {}});
}

void DialogoOrtografia::siguiente()
{
    if (revision_.terminada())
        accept();
    else
        muestraPalabra();
}

void DialogoOrtografia::muestraPalabra()
{
    if (revision_.terminada())
        return;
    const QString t = revision_.texto();
    const Tramo o = revision_.oracion();
    const Tramo p = revision_.actual();
    // Shows only the current sentence: the text from the sentence start up to the word, then the
    // word in red, then the rest up to the sentence end. Each piece is HTML-escaped, so "<" and
    // "&" in the text appear literally, and pre-wrap keeps its spaces and line breaks.
    oracion_->setHtml(QStringLiteral("<span style=\"white-space:pre-wrap;\">") +
                      t.mid(o.inicio, p.inicio - o.inicio).toHtmlEscaped() +
                      QStringLiteral("<span style=\"color:#c00000; font-weight:bold;\">") +
                      revision_.palabra().toHtmlEscaped() + QStringLiteral("</span>") +
                      t.mid(p.fin(), o.fin() - p.fin()).toHtmlEscaped() + QStringLiteral("</span>"));
    const QStringList lista = revision_.sugerencias();
    sugerencias_->clear();
    sugerencias_->addItems(lista);
    // With no suggestions the field holds the word itself, so Cambiar without editing replaces the
    // word with itself.
    if (lista.isEmpty())
        cambiarPor_->setText(revision_.palabra());
    else
        sugerencias_->setCurrentRow(0);
    cambiarPor_->setFocus();
    // The whole field is selected so that typing replaces the proposal.
    cambiarPor_->selectAll();
}

}  // namespace ortografia
