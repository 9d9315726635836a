#pragma once
#include <QGroupBox>
#include <optional>

class CmbClaveDescrip;
class QRadioButton;

// The user-scope frame ("FraAlcanceUsuarios") of the screens that choose
// matters by their capturing user: one user from the list of users, or every
// user. It opens on one user, the list filled and open to a choice.
class MarcoDeUsuarios : public QGroupBox {
    Q_OBJECT
public:
    explicit MarcoDeUsuarios(QWidget* padre);

    QRadioButton* OptalcanceUsuarios_0;
    QRadioButton* OptalcanceUsuarios_1;
    CmbClaveDescrip* CmbUsuario;

    // One user chosen again, and the frame open to changes.
    void reinicia();
    // The chosen user's key, empty for every user. Only a user chosen from the
    // list counts: without one, the clerk is told, the list takes the focus
    // and there is no answer.
    std::optional<QString> usuario() const;
};
