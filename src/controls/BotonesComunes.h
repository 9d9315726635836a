#pragma once
#include "controls/BotonImagen.h"

// The ten shared picture buttons. Each keeps its own caption, tooltip and
// picture, so that a screen only places it and answers its Click.

// "&Aceptar": the default button of its dialog (Enter presses it).
class CmdAceptar : public BotonImagen {
    Q_OBJECT
public:
    explicit CmdAceptar(QWidget* padre = nullptr);
};

class CmdCerrar : public BotonImagen {
    Q_OBJECT
public:
    explicit CmdCerrar(QWidget* padre = nullptr);
};

class CmdCancelar : public BotonImagen {
    Q_OBJECT
public:
    explicit CmdCancelar(QWidget* padre = nullptr);
};

class CmdEliminar : public BotonImagen {
    Q_OBJECT
public:
    explicit CmdEliminar(QWidget* padre = nullptr);
};

class CmdGuardar : public BotonImagen {
    Q_OBJECT
public:
    explicit CmdGuardar(QWidget* padre = nullptr);
};

class CmdImprimir : public BotonImagen {
    Q_OBJECT
public:
    explicit CmdImprimir(QWidget* padre = nullptr);
};

class CmdLimpiar : public BotonImagen {
    Q_OBJECT
public:
    explicit CmdLimpiar(QWidget* padre = nullptr);
};

class CmdSeleccionar : public BotonImagen {
    Q_OBJECT
public:
    explicit CmdSeleccionar(QWidget* padre = nullptr);
};

class CmdCambiaRegistro : public BotonImagen {
    Q_OBJECT
public:
    explicit CmdCambiaRegistro(QWidget* padre = nullptr);
};

class CmdConsultaVarios : public BotonImagen {
    Q_OBJECT
public:
    explicit CmdConsultaVarios(QWidget* padre = nullptr);
};
