#include "startup/FrmComentario.h"

#include "controls/BotonesComunes.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {
const bool registrada =
    pantallas::registra(QStringLiteral("MnuComentario"), [](QWidget* padre) { return new FrmComentario(padre); });
}  // namespace

FrmComentario::FrmComentario(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmComentario"));
    setWindowTitle(QStringLiteral("Enviar comentario del sistema"));
    setFixedSize(491, 355);
    imagenes::ponFondo(this, Generales::sesion().FondoFormularios);

    auto* titulo = new QLabel(
        QStringLiteral("Escribe tu comentario o sugerencia acerca de la funcionalidad del NUEVO sistema TRAMIQ"), this);
    titulo->setGeometry(16, 10, 459, 50);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSize(12);
    titulo->setFont(letra);
    titulo->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));

    TxtComentario = new QPlainTextEdit(this);
    TxtComentario->setObjectName(QStringLiteral("TxtComentario"));
    TxtComentario->setGeometry(16, 66, 459, 200);
    TxtComentario->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(TxtComentario->document(), &QTextDocument::contentsChange, this,
            [this](int posicion, int, int agregados) { Limita(posicion, agregados); });

    auto* pista = new QLabel(QStringLiteral("Puedes teclear hasta 1000 caracteres."), this);
    pista->setGeometry(16, 272, 300, 20);
    pista->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));

    auto* aceptar = new CmdAceptar(this);
    aceptar->setAutoDefault(false);
    aceptar->setDefault(false);
    aceptar->move(491 - 2 * 53 - 26, 355 - 53 - 10);
    auto* cerrar = new CmdCerrar(this);
    cerrar->move(491 - 53 - 16, 355 - 53 - 10);
    connect(aceptar, &BotonImagen::Click, this, &FrmComentario::CmdAceptar_Click);
    connect(cerrar, &BotonImagen::Click, this, &QDialog::reject);

    Generales::CentraFormulario(this);
}

void FrmComentario::Limita(int posicion, int agregados)
{
    // What goes past the limit is taken back from what was just typed or pasted.
    const int sobra = TxtComentario->document()->characterCount() - 1 - kLargoMaximo;
    if (sobra <= 0 || agregados <= 0)
        return;
    QTextCursor cursor(TxtComentario->document());
    const int fin = posicion + agregados;
    cursor.setPosition(fin - qMin(sobra, agregados));
    cursor.setPosition(fin, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void FrmComentario::GuardaComentario(db::Connection& c, const QString& comentario)
{
    c.ejecuta(
        QStringLiteral("INSERT INTO Comentario (CveUsuario, NombreUsuario, Comentario, FechaComentario) "
                       "VALUES (?, ?, ?, ?)"),
        {Generales::sesion().CveUsuarioSesion, Generales::sesion().NombreUsuarioSesion, comentario, reloj::ahora()});
}

void FrmComentario::CmdAceptar_Click()
{
    const QString comentario = TxtComentario->toPlainText();
    if (comentario.isEmpty()) {
        Generales::MensajeError(QStringLiteral("Debe proporcionar un comentario. :("));
        return;
    }
    try {
        GuardaComentario(Generales::conexion(), comentario);
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e);
        return;
    }
    Generales::MensajeInformativo(QStringLiteral("Tu mensaje ha sido enviado. Gracias por tu comentario."));
}
