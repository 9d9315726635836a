#pragma once
#include "platform/db/Connection.h"

#include <QKeySequence>
#include <QSet>
#include <QString>
#include <vector>

// The main window's menus as a table, and the menu rights of a user's role.
namespace menuPrincipal {

struct Item {
    const char* nombre;  // the name Rol_Opcion.Menu and Opciones.Menu hold
    QString texto;       // "-" for a separator
    QKeySequence atajo;
    QString ayuda;  // the status-bar hint while the item is highlighted
    bool oculto = false;
};

struct Menu {
    const char* nombre;
    QString texto;
    std::vector<Item> items;
};

const std::vector<Menu>& menus();

// The items toolbar buttons 1 to 5 go with, in button order.
const QStringList& itemsDeBotones();

// The role that holds every item.
inline const QString kRolTodo = QStringLiteral("rol01");

// An item's text as the clerk reads it in the menu ("Reporte Por Folios");
// the name itself for a name that is no item.
QString textoDe(const QString& item);

// The top menu that holds an item; empty for a top menu itself or a name
// that is no item.
QString menuDe(const QString& item);

struct Derechos {
    bool todos = false;
    QSet<QString> menus;
    bool permite(const QString& nombre) const { return todos || menus.contains(nombre); }
    // The item and the top menu that holds it: the main window greys an
    // item whose menu the role lacks.
    bool alcanza(const QString& item) const
    {
        const QString menu = menuDe(item);
        return permite(item) && (menu.isEmpty() || permite(menu));
    }
};

// The role is read again from Usuarios by the user's key; "rol01" holds every
// item, any other role the items it is granted in Rol_Opcion.
Derechos LeeDerechos(db::Connection& c, const QString& cveUsuario);

}  // namespace menuPrincipal
