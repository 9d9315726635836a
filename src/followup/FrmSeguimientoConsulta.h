#pragma once
#include "followup/PantallaSeguimiento.h"

// The reading twin of the follow-up screen: a matter's captured data, routing
// and follow-up on four tabs. Its only stores are the sending back of an
// answer awaiting evaluation and the reactivation of a matter concluded for
// information.
class FrmSeguimientoConsulta : public PantallaSeguimiento {
    Q_OBJECT
public:
    explicit FrmSeguimientoConsulta(QWidget* padre = nullptr);
};
