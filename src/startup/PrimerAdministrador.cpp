/*
 * Creates the administrator of an empty database at start-up. Asegura checks for any user; when
 * there is none, it asks for a password twice, checks it against the password rules, hashes it off
 * the event loop and calls daDeAlta. daDeAlta calls Crea. If the insert's answer was lost, it asks
 * llamadas::averigua whether the row was stored. The outcome picks the message: created here,
 * created by another workstation, or not known, which ends start-up with an explanation.
 */
#include "startup/PrimerAdministrador.h"

#include "llamadas/GuardadoIncierto.h"
#include "nucleo/ExplicaErrorBD.h"
#include "nucleo/Generales.h"
#include "platform/desktop/SegundoPlano.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/passwords/Contrasenias.h"
#include "startup/ReglasContrasenia.h"

namespace primerAdministrador {

namespace {

const QString kTitulo = QStringLiteral("Tramiq");

// Created by this workstation, or by another meanwhile.
enum class Alta { Creado, DeOtroEquipo };

// The administrator with this hash. A store whose answer was lost is found
// out at once, on a new link: stored, by another workstation, or stored now.
// Throws that store's failure while it cannot be found out.
Alta daDeAlta(db::Connection& c, const QString& hash)
{
    try {
        // Crea returns false when its statement touched no row, meaning a user already existed;
        // that case is taken as another workstation's administrator.
        return Crea(c, hash) ? Alta::Creado : Alta::DeOtroEquipo;
    } catch (const db::Error& e) {
        // Only a failure whose outcome is uncertain is looked into; any other failure goes up
        // unchanged.
        if (!e.desenlaceIncierto())
            throw;
        // Describes the row the insert would have left: table Usuarios, keyed by CveUsuario equal
        // to admin, with Clave equal to this hash.
        const llamadas::Guardado alta{QStringLiteral("Usuarios"),
                                      {{QStringLiteral("CveUsuario"), kUsuario}},
                                      {},
                                      {{QStringLiteral("Clave"), hash}},
                                      true};
        // The store is handed to llamadas before the check, so it is noted whatever the check
        // below ends in.
        llamadas::anotaSiFueIncierto(e, alta);
        llamadas::Desenlace d = llamadas::Desenlace::Sabido;
        // If the check itself fails, the original failure is rethrown, so the caller still sees an
        // uncertain outcome rather than the check's own error.
        try {
            d = llamadas::averigua(c, alta);
        } catch (const db::Error&) {
            // Still not known: told as such.
            throw e;
        }
        // SeGuardo means the row with this hash is present, so this workstation's insert took
        // effect.
        if (d == llamadas::Desenlace::SeGuardo)
            return Alta::Creado;
        // Cambio means a row exists without this hash, so another workstation got there first.
        if (d == llamadas::Desenlace::Cambio)
            return Alta::DeOtroEquipo;
    }
    // For any other outcome of the check, the insert is simply tried again, still guarded by its
    // NOT EXISTS.
    return Crea(c, hash) ? Alta::Creado : Alta::DeOtroEquipo;
}

}  // namespace

// The row is inserted only while Usuarios is empty. The call is true only when exactly one row was
// affected; a count of zero (a user already present, or the key conflict met) gives false.
bool Crea(db::Connection& c, const QString& hash)
{
    // ON CONFLICT: a workstation whose check ran before another's insert was
    // committed meets that row on the key and leaves it as it is.
    return c.ejecuta(QStringLiteral("INSERT INTO Usuarios (CveUsuario, CveArea, Clave, Nombre, ClaveRol, Alias) "
                                    "SELECT ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM Usuarios) "
                                    "ON CONFLICT DO NOTHING"),
                     {kUsuario, Generales::CveAreaPrivilegiada, hash, QStringLiteral("Administrador del sistema"), kRol,
                      QStringLiteral("Administrador")}) == 1;
}

bool Asegura(db::Connection& c)
{
    // Any row at all, not only admin, means the database is already set up, so nothing is asked.
    if (!c.consulta(QStringLiteral("SELECT CveUsuario FROM Usuarios")).vacio())
        return true;
    // An invalid or mismatched password starts over at the first prompt; only a cancel (an empty
    // optional) or a finished store leaves the loop.
    for (;;) {
        const auto primera = dialogos::entrada(
            QStringLiteral(
                "Tramiq aún no tiene usuarios. Se dará de alta al administrador con la clave de usuario \"admin\".") +
                Generales::DosEnter +
                QStringLiteral("Escriba la contraseña del administrador (de 1 a 10 letras o números):"),
            kTitulo, {}, true);
        if (!primera)
            return false;
        // Checked before the second prompt, so an invalid password is never asked for twice.
        if (!reglasContrasenia::valida(*primera)) {
            Generales::MensajeError(reglasContrasenia::kMensajeNoValida);
            continue;
        }
        const auto segunda =
            dialogos::entrada(QStringLiteral("Vuelva a escribir la contraseña del administrador:"), kTitulo, {}, true);
        if (!segunda)
            return false;
        if (*segunda != *primera) {
            Generales::MensajeError(QStringLiteral("Las contraseñas no coinciden. Inténtelo nuevamente. :("));
            continue;
        }
        Alta alta = Alta::Creado;
        try {
            // The hash is computed through segundoPlano::calcula so the windows keep painting
            // meanwhile; at this point the first and second entries are equal.
            alta = daDeAlta(c, segundoPlano::calcula([&] { return contrasenias::hash(*primera); }));
        } catch (const db::Error& e) {
            // A database error with a known outcome goes up to the caller. An uncertain one ends
            // start-up and tells the person how the next start will settle it.
            if (!e.desenlaceIncierto())
                throw;
            Generales::MensajeError(explicaErrorBD::explicaDesenlaceIncierto(
                e, QStringLiteral("se dio de alta al administrador"),
                QStringLiteral(
                    "Abra Tramiq de nuevo: si quedó dado de alta, entre con la clave de usuario \"admin\" y la contraseña que acaba de escribir; si no, Tramiq se la volverá a pedir.")));
            return false;
        }
        // The password just typed was not stored, so the message points to the one chosen on the
        // other workstation; the result is still true, because a user now exists.
        if (alta == Alta::DeOtroEquipo) {
            Generales::MensajeInformativo(QStringLiteral(
                "Mientras usted escribía, otro equipo dio de alta al administrador de Tramiq. Entre con la clave de usuario \"admin\" y la contraseña que se eligió en ese equipo."));
            return true;
        }
        Generales::MensajeInformativo(QStringLiteral(
            "Se dio de alta al administrador. Entre a Tramiq con la clave de usuario \"admin\" y la contraseña que acaba de escribir. ;)"));
        return true;
    }
}

}  // namespace primerAdministrador
