#include "security/AccesoSeguridad.h"

#include "startup/Generales.h"
#include "startup/MenuPrincipal.h"

namespace accesoSeguridad {

namespace {

QString menuDe(const QString& item)
{
    for (const menuPrincipal::Menu& m : menuPrincipal::menus())
        for (const menuPrincipal::Item& i : m.items)
            if (item == QLatin1String(i.nombre))
                return QString::fromLatin1(m.nombre);
    return {};
}

}  // namespace

bool PermiteAbrir(const QString& item)
{
    const menuPrincipal::Derechos d = menuPrincipal::LeeDerechos(Generales::conexion(), Generales::CveUsuarioSesion);
    const QString menu = menuDe(item);
    if (d.permite(item) && (menu.isEmpty() || d.permite(menu)))
        return true;
    Generales::MensajeInformativo(Generales::Saludo +
                                  QStringLiteral("Su rol no tiene permiso para entrar a esta pantalla."));
    return false;
}

}  // namespace accesoSeguridad
