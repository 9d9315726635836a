#include "nucleo/Pantallas.h"

#include "nucleo/Generales.h"
#include "nucleo/MenuPrincipal.h"
#include "platform/desktop/Memoria.h"
#include "platform/dialogs/Dialogos.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <memory>

namespace pantallas {

namespace {

struct Registro {
    Fabrica fabrica;
    Modo modo = Modo::Modal;
    QPointer<QDialog> abierta;  // the open screen (a modal one may stop being modal)
};

QHash<QString, Registro>& tabla()
{
    static QHash<QString, Registro> t;
    return t;
}

// The screen of a registered item, built only for a role that holds the item.
QDialog* construye(const QString& item, const Registro& r, QWidget* padre)
{
    return PermiteAbrir(item) ? r.fabrica(padre) : nullptr;
}

void alFrente(QDialog& d)
{
    d.show();
    d.raise();
    d.activateWindow();
}

// The screen of the item, built; null when it must not open or could not
// (the clerk has been told why).
QDialog* construyeODiceQueNo(const QString& item, const Registro& r, QWidget* padre)
{
    try {
        return construye(item, r, padre);
    } catch (...) {
        Generales::MensajeDeLaFalla(
            QStringLiteral("No se pudo abrir la pantalla «%1».").arg(menuPrincipal::textoDe(item)));
        return nullptr;
    }
}

}  // namespace

bool registra(const QString& item, Fabrica fabrica, Modo modo)
{
    tabla().insert(item, Registro{std::move(fabrica), modo, {}});
    return true;
}

bool registrada(const QString& item)
{
    return tabla().contains(item);
}

QStringList items()
{
    QStringList todos = tabla().keys();
    todos.sort();
    return todos;
}

bool PermiteAbrir(const QString& item)
{
    if (menuPrincipal::LeeDerechos(Generales::conexion(), Generales::sesion().CveUsuarioSesion).alcanza(item))
        return true;
    Generales::MensajeInformativo(Generales::sesion().Saludo +
                                  QStringLiteral("Su rol no tiene permiso para entrar a esta pantalla."));
    return false;
}

QDialog* crea(const QString& item, QWidget* padre)
{
    auto it = tabla().find(item);
    return it == tabla().end() ? nullptr : construye(item, *it, padre);
}

bool abre(const QString& item, QWidget* padre)
{
    auto it = tabla().find(item);
    if (it == tabla().end())
        return false;
    // A screen already open (a modal one that has let the main window go
    // while a child of it is open included) is brought to the front, never
    // opened twice.
    if (it->abierta) {
        alFrente(*it->abierta);
        return false;
    }
    std::unique_ptr<QDialog> pantalla(construyeODiceQueNo(item, *it, padre));
    if (!pantalla)
        return false;
    it->abierta = pantalla.get();
    if (it->modo == Modo::NoModal) {
        pantalla->setAttribute(Qt::WA_DeleteOnClose);
        pantalla->setModal(false);
        pantalla.release()->show();
        return true;
    }
    dialogos::modal(*pantalla);
    pantalla.reset();
    // What the screen held (a search's rows, a grid) goes back to the system with it.
    memoria::devuelve();
    return true;
}

}  // namespace pantallas
