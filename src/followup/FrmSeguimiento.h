#pragma once
#include "followup/AlmacenaSeguimiento.h"
#include "followup/PantallaSeguimiento.h"

#include <optional>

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
    // The area's acceptance or rejection as the screen sends it.
    struct Decision {
        seguimiento::Llave llave;
        bool aceptado = true;
        QDateTime fecha;
        QString comentario;
        QString historia;
        seguimiento::Sello sello;
    };
    // Before storing after a decision whose answer was lost: when that one
    // landed, says so, shows it as stored and returns it; nothing is stored.
    std::optional<Decision> decididaAntes(const Decision& ahora);

    void notificaAceptacionORechazo();
    void notificaRespuesta();
    void concluye();
    void aceptaSP();
    void muestraPendientes();

    // The decision whose answer was lost, until the next one finds out
    // whether it landed.
    std::optional<Decision> sinSaber_;
};
