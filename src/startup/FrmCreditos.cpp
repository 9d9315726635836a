/*
 * Builds the fixed-size credits dialog: a boxed title, two tinted panels naming who implemented
 * the system and who helped, a support note, a button that opens the comment screen, and a close
 * button. The dialog is registered under "MnuAcercaDe" during static initialization. It opens the
 * comment screen by name through pantallas, with no direct use of FrmComentario.
 */
#include "startup/FrmCreditos.h"

#include "controls/BotonesComunes.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

const bool registrada =
    pantallas::registra(QStringLiteral("MnuAcercaDe"), [](QWidget* padre) { return new FrmCreditos(padre); });

// The bold title, a blank line and then the text are passed as one string with HTML tags, which
// QLabel shows as rich text. The fill's alpha of 220 lets the form background show faintly
// through.
QLabel* panel(QWidget* padre, const QString& titulo, const QString& texto, const QRect& lugar)
{
    auto* l = new QLabel(QStringLiteral("<b>%1</b><br><br>%2").arg(titulo, texto), padre);
    l->setGeometry(lugar);
    l->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    l->setWordWrap(true);
    l->setMargin(8);
    l->setStyleSheet(
        QStringLiteral("QLabel { background-color: rgba(255,236,210,220); border: 1px solid rgb(192,128,64); }"));
    return l;
}

}  // namespace

// Title bar only, with no system buttons, so closing goes through Cerrar or Esc.
FrmCreditos::FrmCreditos(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmCreditos"));
    setWindowTitle(QStringLiteral("Créditos"));
    setFixedSize(711, 410);
    imagenes::ponFondo(this, Generales::sesion().FondoFormularios);

    auto* titulo = new QLabel(QStringLiteral("Velmora - Tramiq"), this);
    titulo->setGeometry(205, 12, 300, 30);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setFrameShape(QFrame::Box);
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSize(12);
    letra.setBold(true);
    titulo->setFont(letra);

    panel(
        this, QStringLiteral("Implementó"),
        QStringLiteral(
            "Departamento de Desarrollo de Sistemas<br>Análisis, diseño y programación<br><br>Área de Bases de Datos<br>Administración del servidor"),
        QRect(16, 56, 330, 250));
    panel(
        this, QStringLiteral("Colaboradores y Usuarios Expertos"),
        QStringLiteral(
            "Personal de la Oficialía de Partes (QEM)<br>Recepción y turno de asuntos<br><br>Personal de la Secretaría Particular<br>Seguimiento y conclusión<br><br>Enlaces de las áreas<br>Pruebas y revisión"),
        QRect(365, 56, 330, 190));
    auto* soporte = new QLabel(
        QStringLiteral("<b>Soporte Técnico:</b> extensión 1200<br>Departamento de Soporte Técnico de la Tarvosia"),
        this);
    soporte->setGeometry(365, 252, 330, 54);
    soporte->setWordWrap(true);
    soporte->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));

    auto* enviar = new QPushButton(QStringLiteral("Envíar Comentario"), this);
    enviar->setObjectName(QStringLiteral("CmdEnviaComen"));
    enviar->setGeometry(16, 330, 160, 53);
    // Not auto-default, so Enter in the dialog does not open the comment screen.
    enviar->setAutoDefault(false);
    enviar->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(192,255,192); }"));
    auto* cerrar = new CmdCerrar(this);
    cerrar->move(711 - 53 - 16, 410 - 53 - 14);
    // Opened by registry name, with this dialog as parent; it is the same name FrmComentario
    // registers under.
    connect(enviar, &QPushButton::clicked, this, [this] { pantallas::abre(QStringLiteral("MnuComentario"), this); });
    connect(cerrar, &BotonImagen::Click, this, &QDialog::reject);

    Generales::CentraFormulario(this);
}
