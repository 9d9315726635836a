#pragma once
#include "corrections/CorreccionDeAsunto.h"
#include "corrections/FrmModificarDatosAcuerdo.h"
#include "corrections/FrmModificarDatosSegui.h"
#include "nucleo/EnviosDelAsunto.h"

#include <QDialog>
#include <optional>

class CamposDelAsunto;
class CmbClaveDescrip;
class CmdCancelar;
class CmdCerrar;
class CmdGuardar;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Correction of a registered matter's captured data: the matter is loaded by
// folio and year within the user's area and its fields are rewritten; from
// here its agreement and follow-up are corrected, it is routed again, and the
// folio agenda feeds it.
class FrmModificoDatosAsunto : public QDialog {
    Q_OBJECT
public:
    explicit FrmModificoDatosAsunto(QWidget* padre = nullptr);

    // Loads the matter of the folio box and the year list.
    void RecuperaAsunto();
    // Empties the screen: no matter stays loaded.
    void Limpia_texto();
    // The matter loaded and shown, empty when none is.
    const AsuntoCargado& Asunto() const { return asunto_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    // Closing shows what refused stores kept and never put back.
    void done(int resultado) override;

private:
    // One builder per frame, in the order the screen is made.
    QGroupBox* creaFolio();
    void creaCampos();
    void disponDatosDocto(QGroupBox* fraDocto);
    void creaBotones();
    void dispone(QGroupBox* fraDocto, QGroupBox* fraSusc);
    void conecta();

    void Carga();
    // Shows the matter read, and puts back what was typed over it before.
    void MuestraAsunto(const AsuntoCargado& asunto, const CapturaEnPantalla& captura);
    void MuestraTecleadoDe(const QString& folio, const QString& anio);
    void Guarda();
    void Cancela();
    void Turna();
    void CorrigeAcuerdo();
    void CorrigeSeguimiento();
    void AbreAgenda();
    void RecibeDeAgenda(const QString& folio, const QString& anio);
    // The folio or year no longer names the loaded matter: nothing may be written.
    void OlvidaAsunto();
    void SuscriptorTecleado();

    QLineEdit* TxtFolio;
    CmbClaveDescrip* CboAnio;
    QLineEdit* TxtSec;
    QPushButton* CmdValidaFolio;
    CamposDelAsunto* campos_;
    QPushButton* CmdTurnar;
    QPushButton* CmdDatosAcuerdo;
    QPushButton* CmdDatosSeguimiento;
    ::CmdGuardar* CmdGuardar;
    ::CmdCancelar* CmdCancelar;
    ::CmdCerrar* CmdCerrar;
    AsuntoCargado asunto_;
    // The loaded matter's data as its fields gave them back right after the load.
    CapturaEnPantalla mostrada_;
    // What the clerk typed over a matter whose stores were refused because
    // another user changed it, here or in its dialogs: put back when that
    // matter is loaded again (the dialogs', when they open on it again), each
    // matter's by its folio and year, whatever was loaded in between.
    struct Tecleado {
        std::optional<std::pair<CapturaEnPantalla, CapturaEnPantalla>> datos;  // as shown, as typed
        std::optional<FrmModificarDatosAcuerdo::Tecleado> acuerdo;
        std::optional<FrmModificarDatosSegui::Tecleado> seguimiento;
    };
    tecleadoRehusado::PorAsunto<Tecleado> tecleados_;
    // The correction whose answer was lost, until the next Guardar finds out.
    EnviosDelAsunto envios_;
    // The pending typing of the loaded matter.
    Tecleado& tecleadoDelAsunto();
    static QList<tecleadoRehusado::TextoNoDevuelto> Textos(const Tecleado& t);
    bool cargando_ = false;
};
