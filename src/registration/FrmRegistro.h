#pragma once
#include "registration/ReglasRegistro.h"

#include <QDialog>

class CamposDelAsunto;
class CmbClaveDescrip;
class CmdCancelar;
class CmdCerrar;
class CmdGuardar;
class Folio;
class QGroupBox;
class QLabel;
class QPushButton;

// Capture of a new matter: the document's data, the signer, the interested
// party and the summary; the database assigns the folio when it is stored.
class FrmRegistro : public QDialog {
    Q_OBJECT
public:
    explicit FrmRegistro(QWidget* padre = nullptr);

    // What the screen would store, keys only from chosen list items.
    CapturaEnPantalla Captura() const;
    // Fills cargo, dependency and gender of a frequent signer.
    void BuscaSuscriptor();

public slots:
    // Closing while the outcome of a capture is unknown says so; the
    // workstation still looks for it before the next capture is stored.
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // One builder per frame, in the order the screen is made.
    QGroupBox* creaDatosDocto();
    void creaCampos();
    void creaBotones();
    void dispone(QGroupBox* fraDocto, QGroupBox* fraSusc);
    void conecta();

    void Carga();
    void Guarda();
    // The capture, once the workstation's turn is taken.
    void almacena(const CapturaEnPantalla& c);
    // After a capture of that login whose outcome is unknown (its answer
    // lost, or the program ended while it was on its way), on this screen or
    // another, in this session or an earlier one, it is looked for before
    // storing: true when this press is done (it was found, and the clerk told,
    // or it could not be looked for).
    bool guardadaAntes(const QString& login, const CapturaEnPantalla& c);
    void LimpiaCaptura();
    void MuestraMensajeAUsuario(const QString& texto);
    // The folio a store left and its message; after a store that failed,
    // neither (an earlier folio would read as this one's).
    void MuestraGuardado(const QString& folio);

    Folio* MskFolio;
    CmbClaveDescrip* CmbAnio;
    QLabel* LblMensajeAUsuario;
    QPushButton* CmdNuevo;
    ::CmdCancelar* CmdCancelar;
    ::CmdGuardar* CmdGuardar;
    ::CmdCerrar* CmdCerrar;
    CamposDelAsunto* campos_;
    bool guardando_ = false;
};
