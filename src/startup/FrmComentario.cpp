/*
 * Builds a fixed-size dialog where the session's user types a comment and sends it as a new
 * Comentario row. Limita trims any edit that pushes the text past kLargoMaximo characters.
 * CmdAceptar_Click rejects empty text, then checks whether an earlier send by the same author lost
 * its answer but arrived with the same text, and otherwise inserts a fresh row stamped with the
 * clock. GuardadoDelComentario describes that row for both the insert and the lost-answer check,
 * so the two always agree on its columns.
 */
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
// The registration runs during static initialization, so the menu can open this screen by the name
// "MnuComentario"; the flag only exists to make that call happen.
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
    // contentsChange gives position, characters removed and characters added; only the added count
    // matters for trimming. The removal Limita makes fires this signal again with zero added,
    // which returns at once.
    connect(TxtComentario->document(), &QTextDocument::contentsChange, this,
            [this](int posicion, int, int agregados) { Limita(posicion, agregados); });

    auto* pista = new QLabel(QStringLiteral("Puedes teclear hasta 1000 caracteres."), this);
    pista->setGeometry(16, 272, 300, 20);
    pista->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));

    auto* aceptar = new CmdAceptar(this);
    // Neither auto-default nor default, so pressing Enter never sends the comment by accident.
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
    // Only characters from this edit are removed, never older text. Example: 998 characters, 5
    // pasted at position 10: sobra is 3, fin is 15, and the range 12 to 15 is removed, keeping the
    // first 2 pasted characters.
    cursor.setPosition(fin - qMin(sobra, agregados));
    cursor.setPosition(fin, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

namespace {

// The author key columns, shared by the lost-answer lookup and the row itself, so both refer to
// the same session user.
llamadas::Columnas autor()
{
    return {{QStringLiteral("CveUsuario"), Generales::sesion().CveUsuarioSesion}};
}

}  // namespace

// The author and the moment form the key columns; the user's name and the text go in hacia.
// CmdAceptar_Click compares only hacia, so the moment never decides whether two comments are the
// same.
llamadas::Guardado FrmComentario::GuardadoDelComentario(const QString& comentario, const QDateTime& momento)
{
    return {QStringLiteral("Comentario"),
            autor() << qMakePair(QStringLiteral("FechaComentario"), QVariant(momento)),
            {},
            {{QStringLiteral("NombreUsuario"), Generales::sesion().NombreUsuarioSesion},
             {QStringLiteral("Comentario"), comentario}},
            true};
}

void FrmComentario::GuardaComentario(db::Connection& c, const llamadas::Guardado& comentario)
{
    QStringList columnas;
    QStringList marcas;
    QVariantList valores;
    // Columns are taken from fila first, then hacia. Each value is bound to a "?" placeholder, so
    // the comment text never becomes part of the SQL; only column names do. For example, this
    // yields INSERT INTO Comentario (CveUsuario, FechaComentario, NombreUsuario, Comentario)
    // VALUES (?, ?, ?, ?).
    for (const auto& [columna, valor] : comentario.fila + comentario.hacia) {
        columnas << columna;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    c.ejecuta(QStringLiteral("INSERT INTO Comentario (%1) VALUES (%2)")
                  .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              valores);
}

void FrmComentario::CmdAceptar_Click()
{
    const QString comentario = TxtComentario->toPlainText();
    // Only a truly empty text is refused; text made only of spaces or line breaks is sent.
    if (comentario.isEmpty()) {
        Generales::MensajeError(QStringLiteral("Debe proporcionar un comentario. :("));
        return;
    }
    // This stays empty until the row is built, so a failure while checking the earlier send is not
    // recorded as an uncertain store.
    std::optional<llamadas::Guardado> enviado;
    try {
        db::Connection& c = Generales::conexion();
        // A comment sent before whose answer was lost, and which arrived: the same one is not sent twice.
        if (const auto antes = llamadas::pendienteQueAgrega(QStringLiteral("Comentario"), autor())) {
            // The moment is passed empty because it lives in the key columns, not in hacia.
            const bool elMismo = antes->hacia == GuardadoDelComentario(comentario, {}).hacia;
            // A new row is sent when the earlier one did not arrive, when its outcome cannot be
            // settled, or when its text differs from this one.
            if (llamadas::averigua(c, *antes) == llamadas::Desenlace::SeGuardo && elMismo) {
                Generales::MensajeInformativo(QStringLiteral(
                    "Tu mensaje ya había sido enviado: no se envió de nuevo. Gracias por tu comentario."));
                return;
            }
        }
        // The moment is taken only now, just before the insert, so the row carries the time of
        // this attempt.
        enviado = GuardadoDelComentario(comentario, reloj::ahora());
        GuardaComentario(c, *enviado);
    } catch (const db::Error& e) {
        // Only a failure after the row was built is passed on as a possibly uncertain store, with
        // the exact row that was sent.
        if (enviado)
            llamadas::anotaSiFueIncierto(e, *enviado);
        Generales::MensajeError(Generales::TextoErrorAlmacenarAveriguado(e, QStringLiteral("tu mensaje se envió"),
                                                                         QStringLiteral("Aceptar")));
        return;
    }
    Generales::MensajeInformativo(QStringLiteral("Tu mensaje ha sido enviado. Gracias por tu comentario."));
}
