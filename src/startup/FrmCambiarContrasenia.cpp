/*
 * Builds the password change window and saves a new password for the session's user. Both boxes
 * take only letters and digits: a key filter handles typed keys and a validator handles pasted
 * text. Aceptar checks that the boxes match and follow the rules, then hashes the password in the
 * background and writes it. When a write's outcome is uncertain, the change is kept in sinSaber_.
 * The next Aceptar first asks whether it was stored with the same password, so it is not written
 * twice.
 */
#include "startup/FrmCambiarContrasenia.h"
#include "startup/BotonDeDialogo.h"

#include "nucleo/ExplicaErrorBD.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Error.h"
#include "platform/desktop/SegundoPlano.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/passwords/Contrasenias.h"
#include "startup/ReglasContrasenia.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace {

QLabel* etiqueta(QWidget* padre, const QString& texto, const QRect& lugar)
{
    auto* l = new QLabel(texto, padre);
    l->setGeometry(lugar);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("QLabel { color: rgb(192,96,0); background: transparent; }"));
    return l;
}

QLineEdit* caja(QWidget* padre, const char* nombre, const QRect& lugar)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setGeometry(lugar);
    t->setEchoMode(QLineEdit::Password);
    t->setMaxLength(reglasContrasenia::kLargoMaximo);
    // Pasted text obeys the same rule as typed keys.
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]{0,10}")), t));
    return t;
}

// The registration runs while static objects are set up; the flag itself is never read.
const bool registrada = pantallas::registra(QStringLiteral("MnuCambiarContrasenia"),
                                            [](QWidget* padre) { return new FrmCambiarContrasenia(padre); });

}  // namespace

FrmCambiarContrasenia::FrmCambiarContrasenia(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmCambiarContrasenia"));
    setWindowTitle(QStringLiteral("Cambio de Contraseña"));
    setFixedSize(312, 178);
    // The background is the picture CargaEstadoDelPrograma loaded into the session.
    imagenes::ponFondo(this, Generales::sesion().FondoFormularios);

    auto* fondo = new QFrame(this);
    fondo->setGeometry(10, 14, 292, 84);
    fondo->setStyleSheet(
        QStringLiteral("QFrame { background-color: rgba(255,210,160,200); border: 1px solid rgb(255,192,128); }"));
    etiqueta(this, QStringLiteral("Contraseña nueva:"), QRect(18, 26, 154, 22));
    etiqueta(this, QStringLiteral("Confirma contraseña:"), QRect(18, 62, 154, 22));
    TxtContrasenia = caja(this, "TxtContrasenia", QRect(176, 26, 116, 22));
    TxtConfirmaContrasenia = caja(this, "TxtConfirmaContrasenia", QRect(176, 62, 116, 22));
    // The dialog filters its own boxes' keys in eventFilter.
    TxtContrasenia->installEventFilter(this);
    TxtConfirmaContrasenia->installEventFilter(this);

    QPushButton* aceptar = botonDeDialogo(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStyle::SP_DialogApplyButton,
                                          QRect(112, 114, 90, 50));
    QPushButton* cerrar = botonDeDialogo(this, "CmdCerrar", QStringLiteral("&Cerrar"), QStyle::SP_DialogCloseButton,
                                         QRect(212, 114, 90, 50));
    connect(aceptar, &QPushButton::clicked, this, &FrmCambiarContrasenia::CmdAceptar_Click);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);

    Generales::CentraFormulario(this);
}

bool FrmCambiarContrasenia::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only letters A-Z, a-z and digits reach the boxes; Backspace, Enter,
    // blanks and signs are dropped. Keys that type nothing (arrows, Delete,
    // Tab) work as usual.
    if (evento->type() == QEvent::KeyPress && (objeto == TxtContrasenia || objeto == TxtConfirmaContrasenia)) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Returning true consumes the key, so the box never sees it.
        if (reglasContrasenia::descartaTecla(tecla->key(), tecla->text()))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmCambiarContrasenia::GuardaContrasenia(db::Connection& c, const QString& usuario, const QString& hash)
{
    // Returns the rows changed; 0 means no user has that key, and that is raised as an error so
    // the caller never reports success.
    const int filas = c.ejecuta(QStringLiteral("UPDATE Usuarios SET Clave = ? WHERE CveUsuario = ?"), {hash, usuario});
    if (filas == 0)
        throw db::Error(db::ErrorSinCambio,
                        QStringLiteral("No se encontró al usuario %1: la contraseña no se modificó.").arg(usuario));
}

void FrmCambiarContrasenia::guarda(const QString& nueva)
{
    db::Connection& c = Generales::conexion();
    // A pending uncertain write is resolved first: if the server stored it and its hash matches
    // the new password, nothing is written again. Otherwise the pending change is dropped and the
    // password is written afresh.
    if (sinSaber_) {
        // enviado is the hash the pending write tried to store, taken from its first hacia value.
        const QString enviado = sinSaber_->hacia.value(0).second.toString();
        const bool laMisma = llamadas::averigua(c, *sinSaber_) == llamadas::Desenlace::SeGuardo &&
                             segundoPlano::calcula([&] { return contrasenias::verifica(enviado, nueva); });
        sinSaber_.reset();
        if (laMisma)
            return;
    }
    const QString usuario = Generales::sesion().CveUsuarioSesion;
    // Hashed once before the try, so the same value goes to the write and, on failure, to the
    // pending change.
    const QString hash = segundoPlano::calcula([&] { return contrasenias::hash(nueva); });
    try {
        GuardaContrasenia(c, usuario, hash);
    } catch (const db::Error& e) {
        const llamadas::Guardado cambio{QStringLiteral("Usuarios"),
                                        {{QStringLiteral("CveUsuario"), usuario}},
                                        {},
                                        {{QStringLiteral("Clave"), hash}}};
        // Every failure is handed to anotaSiFueIncierto, but only an uncertain one is kept for the
        // next Aceptar; throw passes the error on to CmdAceptar_Click.
        llamadas::anotaSiFueIncierto(e, cambio);
        if (e.desenlaceIncierto())
            sinSaber_ = cambio;
        throw;
    }
}

void FrmCambiarContrasenia::CmdAceptar_Click()
{
    // A mismatch only shows a message, then both boxes are cleared below.
    if (TxtContrasenia->text() != TxtConfirmaContrasenia->text()) {
        dialogos::mensaje({QStringLiteral("La contraseñas no coinciden"),
                           QStringLiteral("TramiqNV"),
                           dialogos::Icono::Ninguno,
                           dialogos::Botones::Aceptar,
                           {}});
    } else if (!reglasContrasenia::valida(TxtContrasenia->text())) {
        // Two empty boxes are equal, but an empty password would let anyone in.
        Generales::MensajeError(reglasContrasenia::kMensajeNoValida);
        // The return skips the clearing, so both boxes keep their text and the focus goes back to
        // the first.
        TxtContrasenia->setFocus();
        return;
    } else {
        try {
            guarda(TxtContrasenia->text());
        } catch (const db::Error& e) {
            // What was typed stays, for the next Aceptar.
            if (e.desenlaceIncierto())
                Generales::MensajeError(explicaErrorBD::explicaDesenlaceIncierto(
                    e, QStringLiteral("su contraseña cambió"),
                    QStringLiteral(
                        "Oprima «Aceptar» de nuevo: Tramiq revisará primero si ya cambió y no la cambiará dos veces. Si sale de Tramiq antes, al volver a entrar pruebe primero con la contraseña nueva y, si no la acepta, con la anterior.")));
            else
                Generales::MensajeError(Generales::sesion().Saludo + Generales::TextoErrorAlmacenar(e));
            // Skips the clearing below, so the same text can be sent again.
            return;
        }
        // Success leaves the window open and clears both boxes.
        Generales::MensajeInformativo(QStringLiteral("Contraseña Modificada"));
    }
    TxtContrasenia->clear();
    TxtConfirmaContrasenia->clear();
}
