/*
 * Catches, in the application's event delivery, any exception a handler lets escape, so the
 * program keeps running. notify counts the catch and builds one line naming the screen, the
 * widget, the event type and the failure's text with connection settings stripped out. It prints
 * that line, writes it to the log beside the settings file, then shows the failure message. The
 * count is atomic, and the last line and the log writes share one mutex. textoDeLaFalla rethrows
 * the exception in flight, so it and queFalla work only inside a catch block.
 */
#include "nucleo/Aplicacion.h"

#include "nucleo/Generales.h"
#include "nucleo/RegistroDeFallas.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"
#include "platform/settings/Ajustes.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaEnum>
#include <QMutex>
#include <QWidget>
#include <atomic>

namespace {

std::atomic<int> atrapadas{0};
QMutex mutexDelRegistro;
QString ultima;

// The widget the event was for (or the nearest one that holds its object), by
// its names from the screen down.
QString queWidget(const QObject* receptor)
{
    QStringList nombres;
    // Climbs from the receptor through its parents and stops at the first widget that is a window,
    // so the window itself is left out. Unnamed objects and those named with a "qt_" prefix are
    // skipped. Prepending puts the outermost name first, e.g. "datos/folio (QLineEdit)".
    for (const QObject* o = receptor; o && !(o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow());
         o = o->parent())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
            nombres.prepend(o->objectName());
    return QStringLiteral("%1 (%2)").arg(nombres.join(QLatin1Char('/')),
                                         QString::fromLatin1(receptor->metaObject()->className()));
}

QString quePantalla(const QObject* receptor)
{
    const QObject* o = receptor;
    while (o && !o->isWidgetType())
        o = o->parent();
    if (!o)
        return QStringLiteral("ninguna");
    const QWidget* ventana = static_cast<const QWidget*>(o)->window();
    return QStringLiteral("%1 «%2»").arg(ventana->objectName(), ventana->windowTitle());
}

QString queEvento(const QEvent* evento)
{
    // valueToKey gives null for a type the enum does not name, such as a custom event, so its
    // number is shown instead.
    const char* nombre = QMetaEnum::fromType<QEvent::Type>().valueToKey(evento->type());
    return nombre ? QString::fromLatin1(nombre) : QString::number(int(evento->type()));
}

// The failure being handled, by its own text (a database's with its codes).
QString textoDeLaFalla()
{
    try {
        // Rethrowing the exception in flight lets each catch below pick its kind; called with none
        // in flight, the program terminates.
        throw;
    } catch (const db::Error& e) {
        return QStringLiteral("error de la base de datos %1%2: %3")
            .arg(e.number())
            .arg(e.estadoSql().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(e.estadoSql()))
            .arg(e.description().simplified());
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what()).simplified();
    } catch (...) {
        return QStringLiteral("una falla sin descripción");
    }
}

// The same without the settings of the session's connection or of the
// workstation's, nor any a database client's text names.
QString queFalla()
{
    QList<db::ConnectionSettings> conexiones{ajustes::conexion()};
    if (const db::Connection* c = Generales::sesion().Conexion)
        conexiones.append(c->settings());
    return registroDeFallas::sinAjustesDeConexion(textoDeLaFalla(), conexiones);
}

void anota(const QString& linea)
{
    // One lock over both the assignment and the write keeps ultima equal to the last line written
    // and keeps concurrent lines from mixing in the file.
    const QMutexLocker candado(&mutexDelRegistro);
    ultima = linea;
    if (!registroDeFallas::anota(Aplicacion::archivoDeFallas(), linea))
        qWarning().noquote() << QStringLiteral("No se pudo escribir en") << Aplicacion::archivoDeFallas();
}

}  // namespace

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacion::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        ++atrapadas;
        // Said where the technician can read it: which screen's and widget's handler let it through.
        const QString linea =
            QStringLiteral("%1 Falla que ningún manejador reportó. Pantalla: %2. Widget: %3. Evento: %4. Falla: %5")
                .arg(reloj::ahora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     receptor ? quePantalla(receptor) : QStringLiteral("ninguna"),
                     receptor ? queWidget(receptor) : QStringLiteral("ninguno"),
                     evento ? queEvento(evento) : QStringLiteral("ninguno"), queFalla());
        qWarning().noquote() << linea;
        anota(linea);
        // Showing the message may itself throw; it is caught here so that nothing leaves notify.
        try {
            Generales::MensajeDeLaFalla();
        } catch (...) {
            qWarning("No fue posible mostrar la falla.");
        }
    }
    // Reached only after a caught failure: the event is reported as handled and delivery goes on.
    return true;
}

int Aplicacion::fallasAtrapadas()
{
    return atrapadas;
}

QString Aplicacion::ultimaFalla()
{
    const QMutexLocker candado(&mutexDelRegistro);
    return ultima;
}

QString Aplicacion::archivoDeFallas()
{
    return QFileInfo(ajustes::archivoUsuario()).absoluteDir().filePath(QStringLiteral("Tramiq-fallas.log"));
}
