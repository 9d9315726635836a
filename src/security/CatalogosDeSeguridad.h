#pragma once
#include "catalogs/DefinicionCatalogo.h"
#include "catalogs/PantallaCatalogo.h"

// The users, roles, grants and menu options, on the catalog screen engine.
namespace catalogos {

DefinicionCatalogo definicionUsuarios();
DefinicionCatalogo definicionRoles();
DefinicionCatalogo definicionRol_Opcion();
DefinicionCatalogo definicionOpciones();

// The users: area and role from their catalogs, the password written as its
// hash and never shown, and no delete that the session or the system needs.
class FrmCatUsuarios : public PantallaCatalogo {
    Q_OBJECT
public:
    explicit FrmCatUsuarios(QWidget* padre = nullptr);

protected:
    bool validaAntesDeGuardar(const QString& clave, bool agregando) override;
    void antesDeEscribir(Valores& v, bool agregando) override;
    void despuesDeGuardar(const QString& clave, bool agregando) override;
    bool puedeEliminar(const QString& clave) override;
};

// The roles; "Menu" opens the grants of the role shown.
class FrmCatRoles : public PantallaCatalogo {
    Q_OBJECT
public:
    explicit FrmCatRoles(QWidget* padre = nullptr);

    void CmdMenu_Click();
};

// The grants of one role (handed over in ClavePadre): an option is chosen,
// granted or taken away, never corrected.
class FrmCatRol_Opcion : public PantallaCatalogo {
    Q_OBJECT
public:
    explicit FrmCatRol_Opcion(QWidget* padre = nullptr);

protected:
    void alCambiarEstado(Estado e) override;
    bool puedeEliminar(const QString& clave) override;
};

}  // namespace catalogos
