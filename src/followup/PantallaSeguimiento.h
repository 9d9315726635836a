#pragma once
#include "followup/AlmacenaSeguimiento.h"
#include "followup/PanelSeguimientoArea.h"
#include "followup/PanelSeguimientoSP.h"
#include "nucleo/EnviosDelAsunto.h"
#include "nucleo/TecleadoRehusado.h"
#include "platform/db/Error.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class BotonImagen;
class DatosAcuerdo;
class DatosCapturaInicial;
class FrmBuscarReg;
class MensajeTemporal;
class QHBoxLayout;
class QLabel;
class QTabWidget;

// What the follow-up screen and its consultation twin share: the matter's
// lookup and gates, the layout of its follow-up by state, "&Otro Reg", the
// history, the sending back of an answer and the reactivation.
class PantallaSeguimiento : public QDialog {
    Q_OBJECT
public:
    ~PantallaSeguimiento() override;

    // The history of the displayed matter; a single blank means none.
    QString vAntecedentes = QStringLiteral(" ");

    void MuestraMensajeAUsuario(const QString& texto);

    ::DatosCapturaInicial* DatosCapturaInicial;
    ::DatosAcuerdo* DatosAcuerdo;
    PanelSeguimientoArea* area;
    PanelSeguimientoSP* sp;
    QTabWidget* SSTSeguimiento;
    QLabel* LblConsultaFolio;
    QLabel* LblMensajeAUsuario;
    BotonImagen* CmdCambiarRegistro;
    BotonImagen* CmdCerrar;
    MensajeTemporal* mensajeTemporal;

protected:
    enum Pestania { TabAsunto, TabAcuerdo, TabArea, TabSP, TabPlantillas };

    PantallaSeguimiento(bool conAcciones, const QString& modulo, QWidget* padre);
    // Loads the screen; the subclass calls it once its own controls exist.
    void carga();
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    // Closing shows what refused stores kept and never put back.
    void done(int resultado) override;

    // After a matter passed the gates, and after "&Otro Reg".
    virtual void alMostrarAsunto() {}
    virtual void alOtroRegistro() {}
    // Every lookup that found a matter, refused or not.
    virtual void alEncontrarAsunto() {}

    bool confirma();
    QHBoxLayout* pie() const { return pie_; }
    // The server's time when the matter was last laid out.
    QDateTime fechaServidor() const { return fechaServidor_; }
    int ultimaPestania() const;
    // A store of the displayed matter (EnviosDelAsunto): through `almacena`,
    // once the clerk answers yes to `pregunta`, unless the one sent before from
    // the same version landed. Then nothing is asked, and the screen goes on
    // with `sigue` of the store that landed, the version it left kept and what
    // the tabs show taken as shown. A failure is told; refused because another
    // user changed the matter, what the clerk chose and typed on the tabs is
    // kept and put back when the same matter is laid out again. True when
    // stored or found stored.
    bool guarda(EnviosDelAsunto::Envio envio, const std::function<qint64()>& almacena,
                const std::function<bool()>& pregunta);

private:
    // What the clerk can choose and type on the follow-up's tabs.
    struct Tecleado {
        PanelSeguimientoArea::Tecleado area;
        PanelSeguimientoSP::Tecleado sp;
        bool operator==(const Tecleado&) const = default;
    };
    Tecleado enPantalla() const;
    void reaplicaTecleado();
    void recibeFolio();
    void alExistirFolio();
    void alDesplegarDatosAcuerdo();
    void otroRegistro();
    void tramite();
    void reactiva();
    void muestraAntecedentes();
    void buscaRegistro();

    // After a store: the matter's version it left, for the screen's next
    // store; what the tabs show now is what later typing is told from.
    void almacenado(qint64 version);

    QString modulo_;
    QHBoxLayout* pie_;
    QDateTime fechaServidor_;
    QString mensajeConfirmacion_;
    // The search of F2 keeps its criteria, results and row until its own "&Cerrar".
    std::unique_ptr<FrmBuscarReg> buscar_;
    // The tabs as the last layout of a matter, or its last store, left them.
    Tecleado mostrado_;
    // The follow-up of the matter looked up was laid out.
    bool desplegado_ = false;
    // What was chosen and typed over them before a refused store, each
    // matter's until it is laid out again or the screen closes.
    struct Rehusado {
        Tecleado mostrado;
        Tecleado tecleado;
    };
    tecleadoRehusado::PorAsunto<Rehusado> rehusados_;
    // The store whose answer was lost, until the next finds out what became of it.
    EnviosDelAsunto envios_;
};

// Folio and year of the displayed matter, and the stamp of a store made now.
namespace seguimiento {
struct Llave;
struct Sello;
Llave llaveDe(const ::DatosCapturaInicial* panel);
Sello selloActual();
}  // namespace seguimiento
