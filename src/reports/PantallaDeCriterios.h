#pragma once
#include <QDialog>

class BotonImagen;
class MensajeTemporal;
class QLayout;

// What the report screens that print from a few criteria share: no close box
// ("&Cerrar" is the way out), the forms' background, and "&Imprimir" and
// "&Cerrar" in a column at the right of the criteria. A screen builds its
// criteria, hands their layout to colocaCriterios (the buttons come after them
// in the tab order), sets its starting values and ends with ajustaYCentra.
class PantallaDeCriterios : public QDialog {
    Q_OBJECT
public:
    BotonImagen* CmdImprimir = nullptr;
    BotonImagen* CmdCerrar = nullptr;
    MensajeTemporal* mensajeTemporal = nullptr;

    // "&Imprimir": the report of the criteria as the screen holds them now.
    virtual void Imprime() = 0;

protected:
    PantallaDeCriterios(const QString& nombre, const QString& titulo, QWidget* padre);
    void colocaCriterios(QLayout* criterios);
    // Sized for the largest of the states its options give, centred; the
    // options chosen stay chosen, and nothing moves when another is chosen.
    void ajustaYCentra();
};
