#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

// A desktop of its own for a test: the freedesktop variables point at an empty
// tree, so the real opener finds no application until the test installs one.
// The variables are given back when it ends.
class EscritorioDePrueba {
public:
    EscritorioDePrueba();
    ~EscritorioDePrueba();
    EscritorioDePrueba(const EscritorioDePrueba&) = delete;
    EscritorioDePrueba& operator=(const EscritorioDePrueba&) = delete;

    enum class Termina {
        EnSeguida,   // as soon as it has written what it was given
        AlSoltarla,  // only once suelta() is called (or the desktop ends)
    };
    // Makes a program the default application for the type: it writes the
    // path it was given into marca() (whole, in one step), creates fin() when
    // it ends, and ends with the code.
    void instalaAplicacion(const QString& tipo, int codigoDeSalida = 0, Termina termina = Termina::EnSeguida);
    // Lets an application installed with Termina::AlSoltarla end.
    void suelta() const;
    // From here on the desktop's xdg-mime answers only once sueltaHerramientas()
    // is called (or the desktop ends): a desktop that is slow to answer.
    void retieneHerramientas();
    void sueltaHerramientas() const;
    // The path the application was given, once it has written it (waits for it).
    QString abiertoPorLaAplicacion() const;
    QString marca() const;
    QString fin() const;

private:
    QString soltada() const;
    QString herramientasSueltas() const;

    QTemporaryDir raiz_;
    QList<QPair<QByteArray, QByteArray>> anteriores_;
    QList<QByteArray> ausentes_;
};

inline const QString kTipoDocx =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
