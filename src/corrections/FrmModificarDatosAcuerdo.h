#pragma once
#include "corrections/CorreccionDeAsunto.h"

#include <QDialog>

class CajaMultilinea;
class CmbClaveDescrip;
class CmdCerrar;
class CmdGuardar;

// Correction of the routing agreement of the matter the correction screen
// loaded: instruction, priority and indication; the for-information
// instruction concludes the matter.
class FrmModificarDatosAcuerdo : public QDialog {
    Q_OBJECT
public:
    FrmModificarDatosAcuerdo(const AsuntoCargado& asunto, QWidget* padre = nullptr);
    // Whether a correction was stored while the dialog was open.
    bool Almacenado() const { return almacenado_; }

private:
    void Guarda();

    AsuntoCargado asunto_;
    CmbClaveDescrip* CmbInstruccionAsunto;
    CmbClaveDescrip* CmbPrioridadAsunto;
    CajaMultilinea* TxtIndicacion;
    ::CmdGuardar* CmdGuardar;
    ::CmdCerrar* CmdCerrar;
    bool almacenado_ = false;
};
