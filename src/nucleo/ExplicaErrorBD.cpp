/*
 * Turns a database error into the text the clerk reads. explica maps db::causaDe to a sentence on
 * what happened and one on what to do, naming the server, the SQLite file or the settings file
 * involved. It also says whether to reopen the program or repeat the operation (Momento), then
 * adds a one-line detail for the administrator. explicaRechazo covers the program's own refusals
 * and constraint violations, explicaDesenlaceIncierto a store whose answer was lost, and
 * explicaInesperado anything else. Paragraphs are split by carriage returns.
 */
#include "nucleo/ExplicaErrorBD.h"

#include "platform/db/Causa.h"
#include "platform/settings/Ajustes.h"
#include "platform/settings/RevisionDeAjustes.h"

#include <QDir>
#include <QRegularExpression>

namespace explicaErrorBD {

namespace {

// Lines are joined by a carriage return alone; two of them leave a blank line before the detail.
const QString kEnter = QStringLiteral("\r");

QString cuandoVuelva(Momento momento)
{
    // At start-up there is no operation to repeat, so the clerk is told to open the program again.
    return momento == Momento::AlIniciar ? QStringLiteral("abra Tramiq de nuevo.")
                                         : QStringLiteral("repita la operación.");
}

// Shown in the platform's own separators, as every path in these texts is.
QString archivoSqlite(const db::ConnectionSettings& a)
{
    return QDir::toNativeSeparators(a.sqliteFile);
}

QString servidor(const db::ConnectionSettings& a)
{
    // An empty host is shown as localhost, e.g. "«localhost», puerto 5432".
    return QStringLiteral("«%1», puerto %2").arg(a.host.isEmpty() ? QStringLiteral("localhost") : a.host).arg(a.port);
}

QString archivoDeAjustes()
{
    return QDir::toNativeSeparators(ajustes::archivoUsuario());
}

// The file whose line gives the key its value (the workstation's own when neither does).
QString archivoQueDa(const QString& clave)
{
    // The key is looked up under the BaseDeDatos section. An empty answer, meaning no file gives
    // it, falls back to the workstation's settings file.
    const QString archivo = ajustes::archivoQueDa(QStringLiteral("BaseDeDatos/") + clave);
    return archivo.isEmpty() ? archivoDeAjustes() : QDir::toNativeSeparators(archivo);
}

// libpq breaks its texts into indented lines: one line here.
QString enUnaLinea(const QString& texto)
{
    // Each run of line breaks or tabs, with the spaces around it, becomes one space, so a line
    // break followed by indentation collapses to a single space.
    static const QRegularExpression saltos(QStringLiteral("\\s*[\\r\\n\\t]+\\s*"));
    return texto.trimmed().replace(saltos, QStringLiteral(" "));
}

}  // namespace

QString lineaDeDetalle(const db::Error& error)
{
    return QStringLiteral("Detalle para el administrador: ") + enUnaLinea(error.description());
}

QString explicaInesperado(const db::Error& error)
{
    // Used when nothing more precise applies: it names the error number and its description in one
    // line for the administrator.
    return QStringLiteral("La base de datos respondió con un error que Tramiq no esperaba.") + kEnter +
           QStringLiteral("Si vuelve a suceder, avise al administrador del sistema.") + kEnter + kEnter +
           QStringLiteral("Detalle para el administrador: error %1: %2")
               .arg(error.number())
               .arg(enUnaLinea(error.description()));
}

std::optional<Rechazo> explicaRechazo(const db::Error& error)
{
    // The program's own refusals, by their error numbers.
    const bool propio = error.number() == db::ErrorSinCambio || error.number() == db::ErrorDatoInvalido ||
                        error.number() == db::ErrorFoliosAgotados || error.number() == db::ErrorCapturaReclamada;
    // SQLSTATE class 23 is the standard class of integrity constraint violations.
    const bool deLasTablas = error.estadoSql().startsWith(QLatin1String("23"));
    // Any other error is not a refusal; it gets no Rechazo here.
    if (!propio && !deLasTablas)
        return std::nullopt;
    // The codes read, e.g., "error N (23503)", or just "error N" when the error carries no
    // SQLSTATE.
    QString codigos = QStringLiteral("error %1").arg(error.number());
    if (!error.estadoSql().isEmpty())
        codigos += QStringLiteral(" (%1)").arg(error.estadoSql());
    // The engine's own refusals name its constraints, in its words: the clerk
    // reads what it means and the administrator the words.
    static const QRegularExpression delMotor(QStringLiteral("constraint|restricci|llave for|viola "),
                                             QRegularExpression::CaseInsensitiveOption);
    // Only a table's refusal whose text names a constraint is reworded. The program's own
    // refusals, and a class-23 error without such words, reach the clerk in the database's own
    // description.
    if (!propio && delMotor.match(error.description()).hasMatch()) {
        return Rechazo{
            QStringLiteral(
                "Un dato que esta operación usa ya no existe o cambió: otro usuario pudo haberlo borrado o cambiado mientras tanto. Vuelva a cargar la pantalla y elija de nuevo."),
            QStringLiteral("Detalle para el administrador: %1: %2").arg(codigos, enUnaLinea(error.description()))};
    }
    // The description is already the clerk's text, so the detail carries only the codes.
    return Rechazo{error.description().trimmed(),
                   QStringLiteral("Detalle para el administrador: ") + codigos + QLatin1Char('.')};
}

QString explicaDesenlaceIncierto(const db::Error& error, const QString& queNoSeSabe, const QString& queHacer)
{
    QString porQue;
    // The two abandoned waits have their own reason; any other cause is told as a lost connection.
    switch (db::causaDe(error)) {
    case db::Causa::EsperaAbandonada:
        porQue = QStringLiteral("se dejó de esperar la respuesta de la base de datos antes de que contestara.");
        break;
    case db::Causa::TiempoAgotado:
        porQue = QStringLiteral("la base de datos no contestó a tiempo y se dejó de esperar su respuesta.");
        break;
    default: porQue = QStringLiteral("la conexión con la base de datos se perdió antes de que contestara."); break;
    }
    // With queNoSeSabe "la respuesta se guardó", the text opens "No se sabe si la respuesta se
    // guardó: " followed by the reason.
    return QStringLiteral("No se sabe si %1: ").arg(queNoSeSabe) + porQue + kEnter + queHacer + kEnter + kEnter +
           lineaDeDetalle(error);
}

std::optional<Explicacion> explica(const db::Error& error, const db::ConnectionSettings& a, Momento momento)
{
    // Whether the engine is SQLite or a server decides the texts for a read-only or full database.
    const bool sqlite = a.engine == db::Engine::SQLite;
    QString queSucedio;
    QString queHacer;
    switch (db::causaDe(error)) {
    // An unknown cause, like a text that cannot be stored, gets no explanation here.
    case db::Causa::Desconocida:
    // Told by the screen, which knows the field (Generales).
    case db::Causa::TextoNoGuardable: return std::nullopt;
    case db::Causa::ServidorInalcanzable:
        // The server did not answer at its host and port; the advice ends by telling the clerk to
        // reopen or repeat once it works.
        queSucedio = QStringLiteral("El servidor de la base de datos (%1) no respondió.").arg(servidor(a));
        queHacer =
            QStringLiteral(
                "Revise que este equipo esté conectado a la red de la oficina. Si lo está, avise al administrador del servidor: puede estar apagado o detenido. Cuando vuelva a funcionar, ") +
            cuandoVuelva(momento);
        break;
    case db::Causa::NombreDesconocido:
        // Here the host name itself did not resolve, so the host is shown without the port.
        queSucedio =
            QStringLiteral(
                "No se encontró en la red el servidor de la base de datos «%1»: ningún equipo responde a ese nombre.")
                .arg(a.host);
        // Names the file whose line actually gives Servidor, since the key may come from a file
        // other than the workstation's own.
        queHacer =
            QStringLiteral(
                "Avise al administrador del sistema: debe revisar la clave Servidor de la sección [BaseDeDatos] del archivo de configuración %1. Si el nombre está bien escrito, revise que este equipo esté conectado a la red de la oficina.")
                .arg(archivoQueDa(QStringLiteral("Servidor")));
        break;
    case db::Causa::EquipoNoAdmitido:
        queSucedio =
            QStringLiteral(
                "El servidor de la base de datos (%1) no admite a este equipo: su red no está entre las que el servidor atiende para el usuario «%2» y la base de datos «%3».")
                .arg(servidor(a), a.user, a.database);
        // The fix is on the server's side (the networks it admits) or in this workstation's
        // Usuario and Nombre keys.
        queHacer =
            QStringLiteral(
                "Avise al técnico del servidor: debe agregar la red de este equipo con el guion de preparación del servidor (prepara-servidor.sh --red, con la red y su máscara), o corregir las claves Usuario y Nombre del archivo de configuración de este equipo (%1) si no son las que el guion imprimió.")
                .arg(archivoDeAjustes());
        break;
    case db::Causa::SinCifrado:
        queSucedio =
            QStringLiteral(
                "El servidor de la base de datos (%1) no acepta conexiones cifradas, y Tramiq no envía sus datos sin cifrar por la red.")
                .arg(servidor(a));
        queHacer = QStringLiteral(
            "Avise al técnico del servidor: el guion de preparación del servidor (prepara-servidor.sh) lo deja listo para las conexiones cifradas.");
        break;
    case db::Causa::ServidorAntiguo:
        // The server's own description says what happened; only the advice is written here.
        queSucedio = error.description();
        queHacer = QStringLiteral("Avise al técnico del servidor: Tramiq necesita PostgreSQL 14 o posterior.");
        break;
    case db::Causa::AjusteRechazado:
        queSucedio = error.description();
        queHacer = QStringLiteral(
            "Avise al técnico del servidor: Tramiq abre cada sesión con ese ajuste y no trabaja sin él; la respuesta del servidor dice por qué no lo aceptó.");
        break;
    case db::Causa::CertificadoDistinto:
        // Names the certificate file this workstation compares against, so the technician knows
        // which one is meant.
        queSucedio =
            QStringLiteral(
                "El servidor de la base de datos (%1) presentó un certificado que no es el que este equipo guarda para reconocerlo (%2), y Tramiq no se conectó: podría no ser el servidor de la oficina.")
                .arg(servidor(a), QDir::toNativeSeparators(ajustes::certificadoDelServidor()));
        queHacer = QStringLiteral(
            "Avise al técnico del servidor. Si el servidor o su certificado cambiaron (un servidor nuevo, o restaurado de un respaldo), debe copiar el certificado nuevo del servidor en ese archivo, en este equipo y en cada equipo que lo tenga. Si no cambiaron, no lo reemplace: otro equipo podría estar haciéndose pasar por el servidor.");
        break;
    case db::Causa::EsquemaPorActualizar:
        // The tables need creating or updating and the working user may not do it, so the user is
        // named and the script advised.
        queSucedio = error.description();
        queHacer =
            QStringLiteral(
                "El usuario «%1», con el que trabajan los equipos, no puede crear ni cambiar las tablas. Avise al técnico del servidor: debe crearlas o actualizarlas en el servidor con el guion prepara-servidor.sh y el tramiq-esquema de la misma versión que el Tramiq de este equipo.")
                .arg(a.user);
        break;
    // The advice depends on where the refused password came from: the settings' Contrasenia key or
    // PostgreSQL's password file.
    case db::Causa::AccesoRechazado:
        queSucedio =
            QStringLiteral("El servidor de la base de datos rechazó el usuario «%1» o su contraseña.").arg(a.user);
        // Without a password in the settings, the one the server refused came from PostgreSQL's password file.
        if (a.password.isEmpty())
            queHacer =
                QStringLiteral(
                    "Avise al administrador del sistema: la contraseña se tomó del archivo de contraseñas de PostgreSQL de este equipo (%1), porque la clave Contrasenia del archivo de configuración está vacía; debe corregir en ese archivo la línea del usuario «%2», o la clave Usuario de la sección [BaseDeDatos] en el archivo de configuración de este equipo (%3).")
                    .arg(QDir::toNativeSeparators(ajustes::archivoDeContraseniasPostgres()), a.user,
                         archivoDeAjustes());
        else
            queHacer =
                QStringLiteral(
                    "Avise al administrador del sistema: debe corregir las claves Usuario y Contrasenia de la sección [BaseDeDatos] en el archivo de configuración de este equipo (%1).")
                    .arg(archivoDeAjustes());
        break;
    case db::Causa::FaltaContrasenia: {
        const QString pgpass = QDir::toNativeSeparators(ajustes::archivoDeContraseniasPostgres());
        queSucedio = QStringLiteral(
                         "El servidor de la base de datos pidió la contraseña del usuario «%1» y Tramiq no tiene una.")
                         .arg(a.user);
        // Two cases: a password file that others can read, which is not used, or no password
        // anywhere.
        if (ajustes::abiertoAOtros(ajustes::archivoDeContraseniasPostgres()))
            queHacer =
                QStringLiteral(
                    "El archivo de contraseñas de PostgreSQL (%1) puede ser leído por otras personas de este equipo y por eso no se usó. Avise al administrador del sistema: debe dejarlo legible sólo para su usuario (chmod 600 %1).")
                    .arg(pgpass);
        else
            queHacer =
                QStringLiteral(
                    "Avise al administrador del sistema: debe escribirla en la clave Contrasenia de la sección [BaseDeDatos] del archivo de configuración de este equipo (%1) o en el archivo de contraseñas de PostgreSQL (%2).")
                    .arg(archivoDeAjustes(), pgpass);
        break;
    }
    case db::Causa::BaseInexistente:
        // Names the database and the server together, since either key can be wrong.
        queSucedio =
            QStringLiteral("La base de datos «%1» no existe en el servidor (%2).").arg(a.database, servidor(a));
        queHacer =
            QStringLiteral(
                "Avise al administrador del sistema: debe corregir la clave Nombre de la sección [BaseDeDatos] en el archivo de configuración de este equipo (%1) o preparar el servidor.")
                .arg(archivoDeAjustes());
        break;
    case db::Causa::SinPermiso:
        queSucedio = QStringLiteral("El usuario «%1» no tiene en la base de datos «%2» un permiso que Tramiq necesita.")
                         .arg(a.user, a.database);
        queHacer = QStringLiteral(
            "Avise al técnico del servidor: ese usuario debe poder consultar, agregar, cambiar y borrar los datos de las tablas de Tramiq (SELECT, INSERT, UPDATE y DELETE) y crear tablas temporales; el guion de preparación del servidor (prepara-servidor.sh), ejecutado de nuevo en el servidor, se los da. Las tablas mismas las crea y actualiza ese guion, no este usuario.");
        break;
    case db::Causa::ConexionPerdida:
        queSucedio = QStringLiteral("Se perdió la conexión con la base de datos.");
        queHacer = QStringLiteral(
            "Tramiq se volverá a conectar en la siguiente operación. Si el problema continúa, revise la red de este equipo o avise al administrador del servidor.");
        break;
    // Unlike EsperaAbandonada, this says the operation was cancelled and advises waiting some
    // minutes.
    case db::Causa::TiempoAgotado:
        queSucedio =
            QStringLiteral("El servidor de la base de datos tardó demasiado en responder y la operación se canceló.");
        queHacer = QStringLiteral(
            "Espere unos minutos y repita la operación. Si vuelve a suceder, avise al administrador del servidor.");
        break;
    // Told with Momento like ServidorInalcanzable: at start-up, reopen; otherwise, repeat.
    case db::Causa::EsperaAbandonada:
        queSucedio = QStringLiteral("Se dejó de esperar la respuesta de la base de datos.");
        queHacer = QStringLiteral("Cuando la base de datos vuelva a responder, ") + cuandoVuelva(momento) +
                   QStringLiteral(" Si sigue sin responder, avise al administrador del servidor.");
        break;
    // Unlike ConexionPerdida, the unfinished session may still store what it was sent, so the
    // advice is to wait and repeat rather than store anew.
    case db::Causa::SesionSinTerminar:
        queSucedio = QStringLiteral(
            "El servidor de la base de datos todavía no termina la conexión de este equipo que se perdió: lo que se le envió aún podría guardarse, y hasta que termine no se puede saber si se guardó.");
        queHacer = QStringLiteral(
            "Espere unos minutos y repita la operación: Tramiq volverá a revisarlo antes de guardar. Si vuelve a suceder, avise al administrador del servidor: puede terminar esa conexión (su número está en el detalle).");
        break;
    case db::Causa::BaseOcupada:
        // A database held by another operation: the advice is only to wait and repeat.
        queSucedio = QStringLiteral("La base de datos estuvo ocupada por otra operación y no atendió a tiempo.");
        queHacer = QStringLiteral(
            "Espere un momento y repita la operación. Si vuelve a suceder, avise al administrador del sistema.");
        break;
    case db::Causa::SoloLectura:
        queSucedio = QStringLiteral("La base de datos sólo permite consultar: no es posible guardar cambios.");
        // A read-only SQLite file points to file or folder permissions; a read-only server points
        // to the server's mode.
        queHacer =
            sqlite
                ? QStringLiteral(
                      "Avise al administrador del sistema: este equipo no puede escribir en el archivo de la base de datos (%1) o en su carpeta.")
                      .arg(archivoSqlite(a))
                : QStringLiteral("Avise al administrador del servidor: la base de datos está en modo de sólo lectura.");
        break;
    case db::Causa::ArchivoInaccesible:
        // Points at the ArchivoSQLite key and its folder's permissions, naming the settings file.
        queSucedio = QStringLiteral("No fue posible abrir el archivo de la base de datos (%1).").arg(archivoSqlite(a));
        queHacer =
            QStringLiteral(
                "Avise al administrador del sistema: debe revisar la clave ArchivoSQLite del archivo de configuración de este equipo (%1) y los permisos de su carpeta.")
                .arg(archivoDeAjustes());
        break;
    // For a damaged, foreign or failing file, the advice opens with what not to do: not delete,
    // replace or move it.
    case db::Causa::ArchivoDaniado:
        queSucedio =
            QStringLiteral("El archivo de la base de datos (%1) está dañado y no se puede leer.").arg(archivoSqlite(a));
        queHacer = QStringLiteral(
            "No lo borre ni lo reemplace. Avise al administrador del sistema: debe revisarlo o recuperarlo de su respaldo.");
        break;
    case db::Causa::NoEsBaseDeDatos:
        queSucedio = QStringLiteral("El archivo indicado como base de datos (%1) no es una base de datos de Tramiq.")
                         .arg(archivoSqlite(a));
        queHacer =
            QStringLiteral(
                "No lo borre: puede ser otro documento. Avise al administrador del sistema: debe revisar la clave ArchivoSQLite del archivo de configuración de este equipo (%1).")
                .arg(archivoDeAjustes());
        break;
    case db::Causa::FallaDeDisco:
        queSucedio =
            QStringLiteral("El disco donde está el archivo de la base de datos (%1) falló al leerlo o escribirlo.")
                .arg(archivoSqlite(a));
        queHacer = QStringLiteral(
            "No borre ni mueva el archivo. Avise al administrador del sistema: debe revisar ese disco o la carpeta de red donde está.");
        break;
    case db::Causa::DiscoLleno:
        // Only the SQLite case can name the full disk's file; the server's disk is not known here.
        queSucedio = sqlite ? QStringLiteral("El disco donde está el archivo de la base de datos (%1) está lleno.")
                                  .arg(archivoSqlite(a))
                            : QStringLiteral("El disco donde se guarda la base de datos está lleno.");
        queHacer =
            sqlite
                ? QStringLiteral(
                      "No borre ni mueva el archivo. Avise al administrador del sistema para que libere espacio en ese disco.")
                : QStringLiteral("Avise al administrador del sistema para que libere espacio.");
        break;
    }
    // Every explained cause ends with the administrator's one-line detail after a blank line.
    return Explicacion{queSucedio + kEnter + queHacer + kEnter + kEnter + lineaDeDetalle(error)};
}

}  // namespace explicaErrorBD
