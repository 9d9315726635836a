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

void abreSinModo(const QString& item, Registro& r, QWidget* padre)
{
    if (r.abierta) {
        alFrente(*r.abierta);
        return;
    }
    QDialog* d = construye(item, r, padre);
    if (!d)
        return;
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setModal(false);
    r.abierta = d;
    d->show();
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

void abre(const QString& item, QWidget* padre)
{
    auto it = tabla().find(item);
    if (it == tabla().end())
        return;
    try {
        if (it->modo == Modo::NoModal) {
            abreSinModo(item, *it, padre);
            return;
        }
        // A modal screen that has let the main window go (while a child of
        // it is open) is brought to the front, never opened twice.
        if (it->abierta) {
            alFrente(*it->abierta);
            return;
        }
        std::unique_ptr<QDialog> pantalla(construye(item, *it, padre));
        if (!pantalla)
            return;
        it->abierta = pantalla.get();
        dialogos::modal(*pantalla);
    } catch (...) {
        Generales::MensajeDeLaFalla();
    }
    // What the screen held (a search's rows, a grid) goes back to the system with it.
    memoria::devuelve();
}

}  // namespace pantallas
