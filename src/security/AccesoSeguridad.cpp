#include "security/AccesoSeguridad.h"

#include "nucleo/Generales.h"
#include "platform/dialogs/Dialogos.h"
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
    const menuPrincipal::Derechos d = menuPrincipal::LeeDerechos(Generales::conexion(), Generales::sesion().CveUsuarioSesion);
    const QString menu = menuDe(item);
    if (d.permite(item) && (menu.isEmpty() || d.permite(menu)))
        return true;
    Generales::MensajeInformativo(Generales::sesion().Saludo +
                                  QStringLiteral("Su rol no tiene permiso para entrar a esta pantalla."));
    return false;
}

const QStringList& avisosSinReporte()
{
    static const QStringList avisos = {QStringLiteral("Reporet en Impresora"), QStringLiteral("Reporte en Pantalla"),
                                       QStringLiteral("Cancelar: No se imprime nada")};
    return avisos;
}

void AvisoDeImpresion()
{
    const QString respuesta = Generales::ImpresoraOPantalla();
    const int i = respuesta == QLatin1String("Impresora") ? 0 : respuesta == QLatin1String("Pantalla") ? 1 : 2;
    dialogos::mensaje({avisosSinReporte()[i], QStringLiteral("TramiqNV"), dialogos::Icono::Ninguno,
                       dialogos::Botones::Aceptar, {}});
}

}  // namespace accesoSeguridad
