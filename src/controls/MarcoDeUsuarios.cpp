/*
 * Builds the user-scope group: two radio options and a user list filled from the Usuarios table
 * ordered by name. The list is enabled only while the single-user option is checked. usuario turns
 * the choice into a key, empty for all users, or no answer after telling the clerk that no user is
 * picked.
 */
#include "controls/MarcoDeUsuarios.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/ControlesConNombre.h"
#include "nucleo/Generales.h"
#include "platform/db/Dialect.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using namespace controlesConNombre;

MarcoDeUsuarios::MarcoDeUsuarios(QWidget* padre) : QGroupBox(QStringLiteral("Alcance de usuarios"), padre)
{
    setObjectName(QStringLiteral("FraAlcanceUsuarios"));
    OptalcanceUsuarios_0 = opcion(QStringLiteral("Del usuario que capturó el asunto"), "OptalcanceUsuarios_0", this);
    OptalcanceUsuarios_1 = opcion(QStringLiteral("De todos los usuarios"), "OptalcanceUsuarios_1", this);
    CmbUsuario = new CmbClaveDescrip(this);
    CmbUsuario->setObjectName(QStringLiteral("CmbUsuario"));
    auto* g = new QGridLayout(this);
    g->addWidget(OptalcanceUsuarios_0, 0, 0, 1, 2);
    g->addWidget(OptalcanceUsuarios_1, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Usuario:"), this), 2, 0);
    g->addWidget(CmbUsuario, 2, 1);

    // The list follows the first option's toggled state, so checking the second option disables
    // it.
    connect(OptalcanceUsuarios_0, &QRadioButton::toggled, CmbUsuario, &QWidget::setEnabled);
    CmbUsuario->LLenaCmbDescripClave(QStringLiteral("SELECT CveUsuario, Nombre FROM Usuarios ORDER BY Nombre") +
                                     db::dialect::enEspanol());
    OptalcanceUsuarios_0->setChecked(true);
}

void MarcoDeUsuarios::reinicia()
{
    OptalcanceUsuarios_0->setChecked(true);
    setEnabled(true);
}

std::optional<QString> MarcoDeUsuarios::usuario() const
{
    // An empty string, not nullopt, means every user; nullopt is kept for a choice that is not
    // complete.
    if (!OptalcanceUsuarios_0->isChecked())
        return QString();
    const QString clave = CmbUsuario->ClaveElegida();
    if (clave.isEmpty()) {
        Generales::MensajeError(QStringLiteral("Es necesario seleccionar un usuario. :("));
        CmbUsuario->setFocus();
        return std::nullopt;
    }
    return clave;
}
