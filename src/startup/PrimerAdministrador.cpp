#include "startup/PrimerAdministrador.h"

#include "platform/dialogs/Dialogos.h"
#include "platform/passwords/Contrasenias.h"
#include "startup/Generales.h"
#include "startup/ReglasContrasenia.h"

namespace primerAdministrador {

namespace {
const QString kTitulo = QStringLiteral("Tramiq");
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
        c.ejecuta(QStringLiteral("INSERT INTO Usuarios (CveUsuario, CveArea, Clave, Nombre, ClaveRol, Alias) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {kUsuario, Generales::CveAreaPrivilegiada, contrasenias::hash(*primera),
                   QStringLiteral("Administrador del sistema"), kRol, QStringLiteral("Administrador")});
        Generales::MensajeInformativo(
            QStringLiteral("Se dio de alta al administrador. Entre a Tramiq con la clave de usuario \"admin\" y la "
                           "contraseña que acaba de escribir. ;)"));
        return true;
    }
}

}  // namespace primerAdministrador
