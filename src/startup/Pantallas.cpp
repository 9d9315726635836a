#include "startup/Pantallas.h"

#include "platform/db/Error.h"
#include "platform/desktop/Memoria.h"
#include "platform/dialogs/Dialogos.h"
#include "startup/Generales.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <exception>
#include <memory>

namespace pantallas {

namespace {

struct Registro {
    Fabrica fabrica;
    Modo modo = Modo::Modal;
    QPointer<QDialog> abierta;   // the open screen (a modal one may stop being modal)
};

QHash<QString, Registro>& tabla()
{
    static QHash<QString, Registro> t;
    return t;
}

void abreSinModo(Registro& r, QWidget* padre)
{
    if (r.abierta) {
        r.abierta->show();
        r.abierta->raise();
        r.abierta->activateWindow();
        return;
    }
    QDialog* d = r.fabrica(padre);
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

QDialog* crea(const QString& item, QWidget* padre)
{
    auto it = tabla().find(item);
    return it == tabla().end() ? nullptr : it->fabrica(padre);
}

void abre(const QString& item, QWidget* padre)
{
    auto it = tabla().find(item);
    if (it == tabla().end())
        return;
    try {
        if (it->modo == Modo::NoModal) {
            abreSinModo(*it, padre);
            return;
        }
        // A modal screen that has let the main window go (while a child of
        // it is open) is brought to the front, never opened twice.
        if (it->abierta) {
            it->abierta->show();
            it->abierta->raise();
            it->abierta->activateWindow();
            return;
        }
        std::unique_ptr<QDialog> pantalla(it->fabrica(padre));
        if (!pantalla)
            return;
        it->abierta = pantalla.get();
        dialogos::modal(*pantalla);
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e);
    } catch (const std::exception& e) {
        Generales::MensajeError(Generales::Saludo + QString::fromLocal8Bit(e.what()));
    }
    // What the screen held (a search's rows, a grid) goes back to the system with it.
    memoria::devuelve();
}

}  // namespace pantallas
