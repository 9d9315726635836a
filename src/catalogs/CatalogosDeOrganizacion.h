#pragma once
#include "catalogs/PantallaCatalogo.h"

// The organisation and geography catalogs.
namespace catalogos {

DefinicionCatalogo definicionAreas();
DefinicionCatalogo definicionCargos();
DefinicionCatalogo definicionDependencias();
DefinicionCatalogo definicionEstadosRepublica();
DefinicionCatalogo definicionFuncionarios();
DefinicionCatalogo definicionMunicipios();
DefinicionCatalogo definicionLocalidades();

// An area is stored only with a type of the list.
class FrmCatAreas : public PantallaCatalogo {
    Q_OBJECT
public:
    explicit FrmCatAreas(QWidget* padre = nullptr);

protected:
    bool validaAntesDeGuardar(const QString& clave, bool agregando) override;
};

// An official is stored only with an entry chosen in each list.
class FrmCatFuncionarios : public PantallaCatalogo {
    Q_OBJECT
public:
    explicit FrmCatFuncionarios(QWidget* padre = nullptr);

protected:
    bool validaAntesDeGuardar(const QString& clave, bool agregando) override;
};

// The municipalities; "Localidad" opens the localities of the one shown
// beside this screen, and closing this screen closes that one too.
class FrmCatMunicipios : public PantallaCatalogo {
    Q_OBJECT
public:
    explicit FrmCatMunicipios(QWidget* padre = nullptr);

    void CmdLocalidad_Click();
};

}  // namespace catalogos
