#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QMessageBox;
class QWidget;

// The one seam for message boxes, questions, input boxes, file pickers and
// modal screens. The program shows real dialogs; tests install a Manejador
// that answers from a queue and fails on anything it did not expect.
namespace dialogos {

enum class Icono { Ninguno, Informacion, Advertencia, Error, Pregunta };
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar };
enum class Respuesta { Aceptar, Cancelar, Si, No };

struct Mensaje {
    QString texto;
    QString titulo;
    Icono icono = Icono::Ninguno;
    Botones botones = Botones::Aceptar;
    // Labels that replace the standard buttons, in order (e.g. "Impresora",
    // "Pantalla", "Cancelar"); the answer is then the index of the one chosen,
    // or -1 when the box is closed with its close box.
    QStringList botonesPropios;
    // A question whose default button (the one Enter presses) is No.
    bool noPorOmision = false;
};

class Manejador {
public:
    virtual ~Manejador() = default;
    virtual Respuesta mensaje(const Mensaje& m) = 0;
    virtual int mensajePropio(const Mensaje& m) = 0;
    virtual std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& inicial,
                                           bool oculta) = 0;
    virtual QStringList abrirArchivos(const QString& titulo, const QString& carpeta, const QString& filtro,
                                      bool varios) = 0;
    virtual QString guardarArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) = 0;
    // Runs a modal screen to its end and returns its result code.
    virtual int modal(QDialog& pantalla) = 0;
};

// The message box: a lone CR in the text shows as a new line.
Respuesta mensaje(const Mensaje& m);
int mensajePropio(const Mensaje& m);
// Empty optional when cancelled.
std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& inicial = {},
                               bool oculta = false);
QStringList abrirArchivos(const QString& titulo, const QString& carpeta, const QString& filtro, bool varios);
QString guardarArchivo(const QString& titulo, const QString& carpeta, const QString& filtro);
int modal(QDialog& pantalla);

// Replaces the handler; returns the one it replaced. Null restores the real dialogs.
std::shared_ptr<Manejador> instala(std::shared_ptr<Manejador> m);

// The real box a message is shown in, not yet shown: its buttons, its
// default button, and wide enough for its title.
std::unique_ptr<QMessageBox> cajaDeMensaje(const Mensaje& m);

// The text as a box shows it: CR LF and lone CR become new lines.
QString textoVisible(const QString& texto);

// The window a box is centred over: the modal screen, else the active window, else
// the one showing (the splash before any window is active).
QWidget* ventanaDeReferencia();

}  // namespace dialogos
