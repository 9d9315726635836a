#pragma once
#include "followup/PantallaSeguimiento.h"

class QWidget;

// The follow-up of a routed matter: the area accepts or rejects it and
// answers it, the receiving unit concludes or sends the answer back, the
// private office concludes or re-routes what was routed to it, and a matter
// concluded for information is reactivated.
// The routing screen hands it a matter through the "ClicBotonSegui" hand-over.
class FrmSeguimiento : public PantallaSeguimiento {
    Q_OBJECT
public:
    explicit FrmSeguimiento(QWidget* padre = nullptr);

    BotonImagen* CmdAsuntosEnTramite;
    // The "Plantillas" tab, seen only by the receiving unit.
    QWidget* plantillas;

protected:
    void alMostrarAsunto() override;
    void alOtroRegistro() override;
    void alEncontrarAsunto() override;

private:
    void notificaAceptacionORechazo();
    void notificaRespuesta();
    void concluye();
    void aceptaSP();
    void muestraPendientes();
};
