/*
 * Runs the program from the settings check to the end of the event loop. Main checks the settings,
 * fills the run state and folders, and opens the database behind a splash. It then passes the
 * version gate, makes sure a user exists, shows the login and finally the main window. A failing
 * step shows its own message and returns an exit code before any later step runs; after the
 * connection, the ways out go through TerminaPrograma. Main's unique_ptr owns the connection,
 * while the session only borrows a raw pointer to it.
 */
#include "startup/Arranque.h"

#include "controls/AvisoDeEspera.h"
#include "nucleo/ExplicaErrorBD.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "platform/archivos/Privados.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/settings/Ajustes.h"
#include "platform/settings/RevisionDeAjustes.h"
#include "platform/spelling/Corrector.h"
#include "registration/CapturasPendientes.h"
#include "server/Esquema.h"
#include "startup/Compuerta.h"
#include "startup/FrmAcceso.h"
#include "startup/FrmInicial.h"
#include "startup/FrmSplash.h"
#include "startup/PrimerAdministrador.h"
#include "startup/Sesion.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace arranque {

using Generales::DosEnter;
using Generales::UnEnter;

namespace {

// A message with only Aceptar and no icon, titled with the short program name; the connection and
// schema failures use it.
void mensajeSinIcono(const QString& texto)
{
    dialogos::mensaje({texto, QStringLiteral("TramiqNV"), dialogos::Icono::Ninguno, dialogos::Botones::Aceptar, {}});
}

}  // namespace

bool RevisaAjustes()
{
    const std::optional<ajustes::ErrorDeAjustes> e = ajustes::revisa();
    if (!e)
        return true;
    // The path is written with the platform's own separators, so the clerk sees it as the system
    // shows it.
    const QString archivo = QDir::toNativeSeparators(e->archivo);
    // A known line gives "la línea 12 del archivo de configuración …"; a line of 0 or less means
    // the fault is in the file as a whole, so only the file is named.
    const QString donde =
        e->linea > 0
            ? QStringLiteral("la línea %1 del archivo de configuración %2").arg(QString::number(e->linea), archivo)
            : QStringLiteral("el archivo de configuración %1").arg(archivo);
    dialogos::mensaje({QStringLiteral("Tramiq no se abrirá: %1 tiene un error.").arg(donde) + DosEnter + e->queDice +
                           UnEnter + e->queSeAdmite + DosEnter +
                           QStringLiteral("Avise al administrador del sistema para que lo corrija."),
                       QStringLiteral("Tramiq"),
                       dialogos::Icono::Error,
                       dialogos::Botones::Aceptar,
                       {}});
    // False makes Main return 1 before any picture, folder or connection is made.
    return false;
}

void CargaEstadoDelPrograma()
{
    Generales::EstadoDeSesion& sesion = Generales::sesion();
    // The pictures are loaded once here and kept in the session; other forms, such as the password
    // window, paint them as their background.
    sesion.FondoFormularios = imagenes::carga(QStringLiteral("TramiqFondoFormularios1.jpg"));
    sesion.ImagenMenu = imagenes::carga(QStringLiteral("TramiqImagenMenu1.jpg"));
    sesion.AgendaConFolios = QStringLiteral("NO");
    // Only the day of the version matters, so the time is set to midnight.
    sesion.FechaVersion = QDateTime(kFechaVersion, QTime(0, 0));
}

void CreaCarpetasPropias()
{
    // creaCarpeta is called for every folder the settings list, whether it exists or not.
    for (const QString& carpeta : ajustes::carpetasPropias())
        privados::creaCarpeta(carpeta);
}

std::unique_ptr<db::Connection> ConectaBaseDeDatos(const db::ConnectionSettings& ajustes,
                                                   db::ObservadorDeEspera* espera)
{
    // The observer is attached before open, so the first waits, the open and the schema update,
    // are reported too.
    auto conexion = std::make_unique<db::Connection>(ajustes);
    conexion->observaEsperas(espera);
    try {
        // An SQLite file cannot be made in a folder that does not exist, so its folder is created
        // first; server engines skip this.
        if (ajustes.engine == db::Engine::SQLite)
            privados::creaCarpeta(QFileInfo(ajustes.sqliteFile).absolutePath());
        conexion->open();
    } catch (const db::Error& e) {
        const QString cierre = QStringLiteral("Error en la conexión a la Base de datos, la aplicación se cerrará.");
        // A known cause puts its explanation after the closing line; an unknown one shows the
        // engine's number and description as they come.
        if (const auto x = explicaErrorBD::explica(e, ajustes, explicaErrorBD::Momento::AlIniciar))
            mensajeSinIcono(cierre + DosEnter + x->texto);
        else
            mensajeSinIcono(
                QStringLiteral("Sucedió el error: ") + QString::number(e.number()) + UnEnter + e.description() +
                DosEnter + cierre + UnEnter +
                QStringLiteral("Vuelva a intentar y si persiste en error, apúntelo y comuníquelo a la Tarvosia."));
        // Null makes Main return 1; the unopened connection is destroyed as this returns.
        return nullptr;
    }
    // A separate try, so its message says the tables, not the connection, failed.
    try {
        servidor::actualiza(*conexion);
    } catch (const db::Error& e) {
        if (const auto x = explicaErrorBD::explica(e, ajustes, explicaErrorBD::Momento::AlIniciar))
            mensajeSinIcono(
                QStringLiteral(
                    "No fue posible preparar las tablas de Tramiq en la base de datos, la aplicación se cerrará.") +
                DosEnter + x->texto);
        else
            mensajeSinIcono(e.description() + DosEnter + QStringLiteral("La aplicación se cerrará."));
        return nullptr;
    }
    return conexion;
}

QString TextoConectando(const db::ConnectionSettings& ajustes)
{
    if (ajustes.engine == db::Engine::SQLite)
        return QStringLiteral("Abriendo la base de datos…");
    // An empty host and port 5432 give «localhost», puerto 5432, so the line never shows an empty
    // name.
    return QStringLiteral("Conectando con el servidor de la base de datos «%1», puerto %2…")
        .arg(ajustes.host.isEmpty() ? QStringLiteral("localhost") : ajustes.host)
        .arg(ajustes.port);
}

void AvisaContraseniaExpuesta(const db::ConnectionSettings& ajustes)
{
    // Only PostgreSQL keeps a password in the settings; an empty name from
    // archivoConContraseniaExpuesta leaves nothing to warn about.
    if (ajustes.engine != db::Engine::PostgreSQL)
        return;
    const QString archivo = ajustes::archivoConContraseniaExpuesta();
    if (archivo.isEmpty())
        return;
    // Only a warning: start-up goes on after Aceptar.
    dialogos::mensaje(
        {QStringLiteral(
             "El archivo de configuración %1 guarda la contraseña de la base de datos y otras personas de este equipo pueden leerlo.")
                 .arg(QDir::toNativeSeparators(archivo)) +
             DosEnter +
             QStringLiteral(
                 "Pida al administrador del sistema que lo deje legible sólo para su usuario (chmod 600) o que deje vacía la clave Contrasenia y guarde la contraseña en el archivo de contraseñas de PostgreSQL (~/.pgpass)."),
         QStringLiteral("Tramiq"),
         dialogos::Icono::Advertencia,
         dialogos::Botones::Aceptar,
         {}});
}

std::unique_ptr<FrmInicial> MuestraVentanaPrincipal()
{
    auto principal = std::make_unique<FrmInicial>();
    // Stays false when the read fails, so the main window still opens after the error message,
    // without the banner.
    bool banner = false;
    try {
        // Which database this is, learnt while the server answers: Salir names a capture of this login left pending
        // even once it does not. Failing, the reminders' read would fail as well, and says so.
        capturasPendientes::loginDeLaSesion();
        // The banner depends on the session's role and on whether reminders exist for the clock's
        // current day.
        banner = sesion::MuestraRecordatorio(Generales::sesion().ClaveRolSesion,
                                             sesion::HayRecordatorios(Generales::conexion(), reloj::hoy()));
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e, QStringLiteral("No se pudo revisar si hay folios con recordatorio para hoy."));
    }
    principal->AplicaRecordatorio(banner);
    principal->show();
    return principal;
}

void TerminaPrograma()
{
    // A call made while one is running returns at once, so a single pass closes the windows and
    // the connection.
    static bool enCurso = false;
    if (enCurso)
        return;
    enCurso = true;
    QApplication::closeAllWindows();
    // A reference to the session's own pointer: clearing it clears it for every later reader,
    // while the connection object stays owned by Main.
    db::Connection*& conexion = Generales::sesion().Conexion;
    if (conexion)
        conexion->close();
    conexion = nullptr;
    // This only asks a running event loop to end; Main's early exits return their own code right
    // after.
    QCoreApplication::exit(0);
    enCurso = false;
}

}  // namespace arranque

// Returns 1 for a settings or connection failure, 0 when the gate, the user check or the login
// stops start-up, and otherwise the event loop's code.
int Main()
{
    using namespace arranque;
    // The program ends only through its own ways out, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before anything is made: settings misread would open a database nobody else sees.
    if (!RevisaAjustes())
        return 1;
    CargaEstadoDelPrograma();
    CreaCarpetasPropias();
    // Ready before the first F7, without holding the start back.
    ortografia::precargaCorrectorEspaniol();

    db::ConnectionSettings ajustesBD = ajustes::conexion();
    // The timeout from the settings is always replaced by the program's own number of seconds.
    ajustesBD.connectTimeoutSeconds = kEsperaConexion;
    AvisaContraseniaExpuesta(ajustesBD);
    // Before the connection, so that it outlives it.
    EsperaEnPantalla espera;
    FrmSplash splash;
    // The splash shows the connecting line through the open and the schema update, and is told
    // when they end, whether they succeeded or not.
    splash.MuestraConectando(TextoConectando(ajustesBD));
    std::unique_ptr<db::Connection> conexion = ConectaBaseDeDatos(ajustesBD, &espera);
    splash.TerminaConexion();
    if (!conexion)
        return 1;
    // Set only after the open and the update both succeeded; the session borrows the object Main
    // owns.
    Generales::sesion().Conexion = conexion.get();

    // A closed gate or an unreadable record ends with 0, because the clerk has already been told
    // why.
    if (!compuerta::PasaCompuerta(*conexion, kFechaVersion)) {
        TerminaPrograma();
        return 0;
    }
    bool hayUsuarios = false;
    try {
        // A failure is reported and leaves hayUsuarios false, which ends start-up.
        hayUsuarios = primerAdministrador::Asegura(*conexion);
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e);
    }
    if (!hayUsuarios) {
        TerminaPrograma();
        return 0;
    }

    // The splash is shown modally only once the database is ready, before the login.
    dialogos::modal(splash);
    {
        FrmAcceso acceso;
        if (dialogos::modal(acceso) != QDialog::Accepted) {
            TerminaPrograma();
            return 0;
        }
    }
    std::unique_ptr<FrmInicial> principal = MuestraVentanaPrincipal();
    const int resultado = QApplication::exec();
    // The main window goes first, then the session is reset; the connection is destroyed last,
    // when Main returns.
    principal.reset();
    Generales::reiniciaSesion();
    return resultado;
}
