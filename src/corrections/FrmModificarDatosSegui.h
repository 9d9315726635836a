#pragma once
#include "corrections/CorreccionDeAsunto.h"

#include <QDialog>

class CajaMultilinea;
class CmdCerrar;
class CmdGuardar;
class MensajeTemporal;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

// Correction of the follow-up of the matter the correction screen loaded:
// the answer an area gave and, once concluded, its conclusion and type of
// response ("CONRESPUESTA", "CONCLUIDOA").
class FrmModificarDatosSegui : public QDialog {
    Q_OBJECT
public:
    FrmModificarDatosSegui(const AsuntoCargado& asunto, QWidget* padre = nullptr);
    bool Almacenado() const { return almacenado_; }

protected:
    // The secretary level's twin ("CONCLUIDOS") has no conclusion box.
    FrmModificarDatosSegui(const AsuntoCargado& asunto, bool deArea, QWidget* padre);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QVBoxLayout* creaRespuesta();
    void creaTipoRespuesta();
    QHBoxLayout* creaPie();
    QVBoxLayout* creaConclusion();
    void conecta();
    void Guarda();

    AsuntoCargado asunto_;
    bool deArea_;
    QLineEdit* TxtReferDoctoRespuesta;
    CajaMultilinea* RtbResumenRespuesta;
    QLabel* LblOrtografia1;
    CajaMultilinea* RtbComenActEdoAsunto = nullptr;
    QLabel* LblComenActEdoAsunto = nullptr;
    QLabel* LblOrtografia2 = nullptr;
    QGroupBox* FraTipoRespuesta;
    QRadioButton* OptFavorable;
    QRadioButton* OptNoFavorable;
    ::CmdGuardar* CmdGuardar;
    ::CmdCerrar* CmdCerrar;
    ::MensajeTemporal* MensajeTemporal;
    bool almacenado_ = false;
};

// The conclusion of a matter the secretary level concluded.
class FrmModificarDatosSeguiSP : public FrmModificarDatosSegui {
    Q_OBJECT
public:
    FrmModificarDatosSeguiSP(const AsuntoCargado& asunto, QWidget* padre = nullptr);
};
