#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// The one table through which the main window and the screens open screens: a
// menu item's name leads to the factory of the screen it opens, and the screen
// opens only for a role that holds the item. A screen's own file registers it
// from a static, for example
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
// why); the table owns it (a modal screen is deleted when it
// closes, a modeless one deletes itself on close), so a screen never sets
// Qt::WA_DeleteOnClose itself.
using Fabrica = std::function<QDialog*(QWidget* padre)>;

// Returns true, so that it can initialise a static.
bool registra(const QString& item, Fabrica fabrica, Modo modo = Modo::Modal);
bool registrada(const QString& item);
// Every item with a screen, sorted; with crea, lets a check cover every
// screen the main window can open, whoever registered it.
QStringList items();
// Whether the session's role holds the item (and the top menu that holds it),
// read again from the database, so that a right taken away stops the screen
// before the next login; when not, says so.
bool PermiteAbrir(const QString& item);

// A new screen of the item, not shown; null when none is registered or the
// role lacks the item.
QDialog* crea(const QString& item, QWidget* padre);

// Opens the screen of the item over the parent, when the role holds the item.
// A failure while the screen is built (its first reads) is shown, saying that
// the screen could not be opened, and the caller goes on. True when the screen
// was opened (a modal one has closed by now): only then can it have stored.
bool abre(const QString& item, QWidget* padre);

}  // namespace pantallas
