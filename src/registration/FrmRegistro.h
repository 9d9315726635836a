#pragma once
#include "registration/CapturasPendientes.h"
#include "registration/ReglasRegistro.h"

#include <QDialog>
#include <memory>
#include <vector>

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
    // Closing while the outcome of the screen's capture is unknown says so
    // and lets it go; the workstation still settles it before the next
    // capture of the login is stored.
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
    // After a capture of that login whose outcome is unknown (its answer
    // lost, or the program ended while it was on its way), on this screen or
    // another, in this session or an earlier one, it is settled before
    // storing: the same document is looked for first, and found stored nothing
    // is asked nor stored; another document has it given up.
    void Guarda();
    struct Envio;
    // Gives up each of `otras` (the login's captures of other documents), and
    // tells the clerk what became of it: true when the screen's may be stored
    // now, false when one of them was stored or could not be found out.
    bool abandonaLasOtras(const QString& login, std::vector<std::unique_ptr<capturasPendientes::Retenida>>& otras);
    // The capture under the workstation's turn: noted, sent, forgotten; sent
    // again under a new identifier when its own was given up elsewhere.
    Envio almacena(const QString& login, CapturaEnPantalla& c);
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
    // The screen's capture whose outcome is unknown, held while the screen
    // remembers it.
    std::unique_ptr<capturasPendientes::Retenida> pendiente_;
};
