#pragma once
#include "catalogs/PantallaCatalogo.h"

namespace catalogos {

// The years catalog: a year typed must lie between the first year of the
// system and the next one.
class FrmCatAnio : public PantallaCatalogo {
    Q_OBJECT
public:
    explicit FrmCatAnio(QWidget* padre = nullptr);

    // Whether the key box's text may stand: four blanks, or a year from 2005
    // to the clock's year plus one.
    static bool anioAdmitido(const QString& texto);

protected:
    void alSalirDeClave() override;
    bool validaAntesDeGuardar(const QString& clave, bool agregando) override;

private:
    bool revisaAnio();
};

}  // namespace catalogos
