#include "nucleo/Aplicacion.h"

#include "nucleo/Generales.h"

#include <QDebug>

namespace {
int atrapadas = 0;
}  // namespace

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacion::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        ++atrapadas;
        // Said where the technician can read it: which window's handler let it through.
        qWarning().noquote() << QStringLiteral("Falla que ningún manejador reportó, en")
                             << (receptor ? receptor->objectName() : QString())
                             << (receptor ? QString::fromLatin1(receptor->metaObject()->className()) : QString());
        try {
            Generales::MensajeDeLaFalla();
        } catch (...) {
            qWarning("No fue posible mostrar la falla.");
        }
    }
    return true;
}

int Aplicacion::fallasAtrapadas()
{
    return atrapadas;
}
