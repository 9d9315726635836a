/*
 * Routes every message box, text prompt, file picker and modal screen through one replaceable
 * handler, held in a single process-wide slot. The default handler runs Qt's standard dialogs,
 * each blocking in its own exec() loop and parented to the window the clerk is looking at.
 * instala() swaps the handler and hands back the previous one, so a caller can put it back.
 * cajaDeMensaje() builds the box that both message calls show.
 */
#include "platform/dialogs/Dialogos.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace dialogos {

namespace {

// Icono::Ninguno, and any value the switch does not name, fall through to NoIcon.
QMessageBox::Icon icono(Icono i)
{
    switch (i) {
    case Icono::Informacion: return QMessageBox::Information;
    case Icono::Advertencia: return QMessageBox::Warning;
    case Icono::Error: return QMessageBox::Critical;
    case Icono::Pregunta: return QMessageBox::Question;
    case Icono::Ninguno: break;
    }
    return QMessageBox::NoIcon;
}

// Room the window manager takes on a title bar beside the title: the
// window's icon and its buttons.
constexpr int kBarraDeTituloSinTitulo = 150;

class Real : public Manejador {
public:
    Respuesta mensaje(const Mensaje& m) override
    {
        const std::unique_ptr<QMessageBox> box = cajaDeMensaje(m);
        // Any result other than Yes, No or Ok falls through, such as Cancel or the close box.
        switch (box->exec()) {
        case QMessageBox::Yes: return Respuesta::Si;
        case QMessageBox::No: return Respuesta::No;
        case QMessageBox::Ok: return Respuesta::Aceptar;
        default: break;
        }
        // The close box answers No on a Yes/No question, as Esc does.
        return m.botones == Botones::SiNo ? Respuesta::No : Respuesta::Cancelar;
    }

    int mensajePropio(const Mensaje& m) override
    {
        const std::unique_ptr<QMessageBox> box = cajaDeMensaje(m);
        // Custom buttons keep the order of m.botonesPropios. The result is the clicked one's
        // index, so clicking the second of {"Keep","Drop"} gives 1. Closing without one of them
        // gives -1 from indexOf.
        QList<QAbstractButton*> botones;
        for (const QString& b : m.botonesPropios)
            botones << box->addButton(b, QMessageBox::AcceptRole);
        box->exec();
        return int(botones.indexOf(box->clickedButton()));
    }

    std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& inicial,
                                   bool oculta) override
    {
        bool ok = false;
        const QString r = QInputDialog::getText(ventanaDeReferencia(), titulo, textoVisible(texto),
                                                oculta ? QLineEdit::Password : QLineEdit::Normal, inicial, &ok);
        // A cancelled prompt gives nullopt, so an accepted empty text stays distinct from a
        // cancel.
        if (!ok)
            return std::nullopt;
        return r;
    }

    QStringList abrirArchivos(const QString& titulo, const QString& carpeta, const QString& filtro,
                              bool varios) override
    {
        if (varios)
            return QFileDialog::getOpenFileNames(ventanaDeReferencia(), titulo, carpeta, filtro);
        const QString f = QFileDialog::getOpenFileName(ventanaDeReferencia(), titulo, carpeta, filtro);
        // A cancelled single pick comes back as an empty list, not as a list holding one empty
        // name.
        return f.isEmpty() ? QStringList() : QStringList{f};
    }

    QString guardarArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) override
    {
        // An empty string means the clerk cancelled.
        return QFileDialog::getSaveFileName(ventanaDeReferencia(), titulo, carpeta, filtro);
    }

    int modal(QDialog& pantalla) override { return pantalla.exec(); }
};

// The slot is created with the real handler on first use. It is returned by reference so instala()
// can replace what every later call reaches.
std::shared_ptr<Manejador>& actual()
{
    static std::shared_ptr<Manejador> m = std::make_shared<Real>();
    return m;
}

}  // namespace

// The box is owned by the returned pointer and is not yet shown; the caller runs it.
std::unique_ptr<QMessageBox> cajaDeMensaje(const Mensaje& m)
{
    auto box = std::make_unique<QMessageBox>(icono(m.icono), m.titulo, textoVisible(m.texto), QMessageBox::NoButton,
                                             ventanaDeReferencia());
    if (m.botonesPropios.isEmpty()) {
        switch (m.botones) {
        case Botones::Aceptar: box->setStandardButtons(QMessageBox::Ok); break;
        case Botones::AceptarCancelar: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Botones::SiNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Botones::SiNoCancelar:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        if (m.noPorOmision)
            box->setDefaultButton(QMessageBox::No);
    }
    // A text the user may need elsewhere (what a refused store could not put
    // back) can be selected and copied from any box.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A short text would make the box too narrow for its own title ("T…q").
    // The box sizes itself to its layout, so the room is a spacer there.
    const int titulo = box->fontMetrics().horizontalAdvance(m.titulo) + kBarraDeTituloSinTitulo;
    // The spacer fills a new last row spanning every column. For a 200 px title it is 350 px wide.
    // A layout that is not a grid gets no spacer.
    if (auto* rejilla = qobject_cast<QGridLayout*>(box->layout()))
        rejilla->addItem(new QSpacerItem(titulo, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), rejilla->rowCount(), 0,
                         1, rejilla->columnCount());
    return box;
}

// Turns CRLF into LF first and only then lone CRs. Doing the lone CRs first would make "\r\n" into
// "\n\n", a blank line. "a\r\nb\rc" becomes "a\nb\nc".
QString textoVisible(const QString& texto)
{
    QString r = texto;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.replace('\r', '\n');
    return r;
}

// Each call reads the slot anew, so a handler installed between calls takes over from the next
// one.
Respuesta mensaje(const Mensaje& m)
{
    return actual()->mensaje(m);
}
int mensajePropio(const Mensaje& m)
{
    return actual()->mensajePropio(m);
}

std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& inicial, bool oculta)
{
    return actual()->entrada(texto, titulo, inicial, oculta);
}

QStringList abrirArchivos(const QString& titulo, const QString& carpeta, const QString& filtro, bool varios)
{
    return actual()->abrirArchivos(titulo, carpeta, filtro, varios);
}

QString guardarArchivo(const QString& titulo, const QString& carpeta, const QString& filtro)
{
    return actual()->guardarArchivo(titulo, carpeta, filtro);
}

int modal(QDialog& pantalla)
{
    return actual()->modal(pantalla);
}

// A null handler reinstates a fresh real one.
std::shared_ptr<Manejador> instala(std::shared_ptr<Manejador> m)
{
    std::shared_ptr<Manejador> anterior = actual();
    actual() = m ? std::move(m) : std::make_shared<Real>();
    return anterior;
}

// A box with no window under it lands wherever the window manager puts it
// (top-left with some), away from what the clerk is looking at.
QWidget* ventanaDeReferencia()
{
    // A modal dialog comes first, so the box lands above it rather than behind it. Then comes the
    // active window, then the first visible top-level that is not a popup or tooltip; with none,
    // the box has no parent.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            return w;
    return nullptr;
}

}  // namespace dialogos
