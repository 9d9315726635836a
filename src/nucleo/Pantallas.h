#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// The one table through which the main window opens its screens: a menu item's
// name leads to the factory of the screen it opens. A screen's own file
// registers it from a static, for example
//
//   const bool registrada = pantallas::registra(QStringLiteral("MnuTips"),
//       [](QWidget* padre) { return new FrmTips(padre); });
//
// An item with no screen registered opens nothing.
namespace pantallas {

enum class Modo {
    Modal,    // the main window waits until the screen closes
    NoModal,  // the main window stays usable; a second choice brings it to the front
};

// Returns a new screen, or null when it must not open (the factory has said
// why, e.g. the session's role lacks the right); the table owns it (a modal screen is deleted when it
// closes, a modeless one deletes itself on close), so a screen never sets
// Qt::WA_DeleteOnClose itself.
using Fabrica = std::function<QDialog*(QWidget* padre)>;

// Returns true, so that it can initialise a static.
bool registra(const QString& item, Fabrica fabrica, Modo modo = Modo::Modal);
bool registrada(const QString& item);
// Every item with a screen, sorted; with crea, lets a check cover every
// screen the main window can open, whoever registered it.
QStringList items();
// A new screen of the item, not shown; null when none is registered.
QDialog* crea(const QString& item, QWidget* padre);

// Opens the screen of the item over the parent. A database error raised while
// the screen opens or runs is shown, and the main window goes on.
void abre(const QString& item, QWidget* padre);

}  // namespace pantallas
