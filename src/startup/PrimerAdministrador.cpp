#include "startup/PrimerAdministrador.h"

#include "nucleo/Generales.h"
#include "platform/desktop/SegundoPlano.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/passwords/Contrasenias.h"
#include "startup/ReglasContrasenia.h"

namespace primerAdministrador {

namespace {
const QString kTitulo = QStringLiteral("Tramiq");
}  // namespace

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
    if (!c.consulta(QStringLiteral("SELECT CveUsuario FROM Usuarios")).vacio())
        return true;
    for (;;) {
        const auto primera = dialogos::entrada(
            QStringLiteral("Tramiq aún no tiene usuarios. Se dará de alta al administrador con la clave de usuario "
                           "\"admin\".") +
                Generales::DosEnter +
                QStringLiteral("Escriba la contraseña del administrador (de 1 a 10 letras o números):"),
            kTitulo, {}, true);
        if (!primera)
            return false;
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
        if (!Crea(c, segundoPlano::calcula([&] { return contrasenias::hash(*primera); }))) {
            Generales::MensajeInformativo(
                QStringLiteral("Mientras usted escribía, otro equipo dio de alta al administrador de Tramiq. Entre "
                               "con la clave de usuario \"admin\" y la contraseña que se eligió en ese equipo."));
            return true;
        }
        Generales::MensajeInformativo(
            QStringLiteral("Se dio de alta al administrador. Entre a Tramiq con la clave de usuario \"admin\" y la "
                           "contraseña que acaba de escribir. ;)"));
        return true;
    }
}

}  // namespace primerAdministrador
