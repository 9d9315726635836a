#pragma once
#include "corrections/AlmacenaCorreccion.h"
#include "corrections/CorreccionDeAsunto.h"
#include "nucleo/EnviosDelAsunto.h"
#include "nucleo/TecleadoRehusado.h"

#include <QDialog>
#include <optional>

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
    // Whether a correction was stored, and the version of the matter's row after it.
    bool Almacenado() const { return almacenado_; }
    qint64 VersionEscrita() const { return asunto_.Version; }

    // What the clerk typed over what the dialog showed, kept when a store was
    // refused because another user changed the matter; `estatus` is the
    // matter's status then, which decides what the dialog corrects.
    struct Tecleado {
        CorreccionSeguimiento mostrado;
        CorreccionSeguimiento tecleado;
        QString estatus;
    };
    const std::optional<Tecleado>& Rehusado() const { return rehusado_; }
    // What the clerk changed before a refused store, put back over the matter as loaded now.
    void Reaplica(const Tecleado& tecleado);
    // Whether it can go back over the matter as loaded now: the matter is
    // still in the status it was typed for.
    static bool Reaplicable(const Tecleado& tecleado, const AsuntoCargado& asunto);
    // What the clerk changed, to be shown when it cannot go back.
    static QList<tecleadoRehusado::TextoNoDevuelto> Textos(const Tecleado& tecleado);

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
    CorreccionSeguimiento enPantalla() const;
    void muestra(const CorreccionSeguimiento& datos);

    AsuntoCargado asunto_;
    CorreccionSeguimiento mostrado_;
    std::optional<Tecleado> rehusado_;
    // The correction whose answer was lost, until the next Guardar finds out.
    EnviosDelAsunto envios_;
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
