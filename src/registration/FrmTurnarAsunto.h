#pragma once
#include "controls/MarcoFuncionario.h"
#include "nucleo/EnviosDelAsunto.h"
#include "nucleo/TecleadoRehusado.h"
#include "registration/Turnado.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>

class CmbClaveDescrip;
class CmdCambiaRegistro;
class CmdCerrar;
class CmdGuardar;
class DatosCapturaInicial;
class FrmBuscarReg;
class FrmTurnarCopia;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// Routing of a captured or rejected matter to an official, with instruction,
// priority, indication, due date, reminder and copies. A matter in any other
// status is shown with its stored agreement, read-only.
class FrmTurnarAsunto : public QDialog {
    Q_OBJECT
public:
    explicit FrmTurnarAsunto(QWidget* padre = nullptr);
    ~FrmTurnarAsunto() override;

    // Copies are pending for the matter shown.
    bool CopiaParaFuncionario() const { return copiaParaFuncionario_; }
    // The reminder the store sends: worked out from the due date as it stands,
    // so a due date moved after the choice moves the reminder with it.
    QDate FechaRecordatorio() const;
    ::DatosCapturaInicial* Panel() const { return DatosCapturaInicial; }

    // Takes a matter handed over by the correction screen, once.
    void RecibeFolio();

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    // Closing shows what refused stores kept and never put back.
    void done(int resultado) override;

private:
    // One builder per frame, in the order the screen is made.
    void creaDatosAcuerdo();
    QGroupBox* creaInstruccion();
    void creaPie();
    void conecta();

    void Carga();
    void AlExistirFolio();
    void LeeFuncionario();
    void IndicacionPorInstruccion();
    void EstableceFechaVencimiento();
    void DeshaceFechaVencimiento();
    void TurnarCopia();
    void Guarda();
    void Seguimiento();
    void CambiarRegistro();
    void LimpiaDatosAcuerdo();
    void DescartaCopias();
    void MuestraAcuerdoGuardado();
    void MuestraMensajeAUsuario(const QString& texto);
    // The routing as sent, and what the screen does once it is stored.
    EnviosDelAsunto::Envio envioDe(const DatosDelTurno& d);

    // What the clerk chose and typed for the routing.
    struct Turno {
        QString funcionario;
        QString instruccion;
        QString prioridad;
        QString indicacion;
        bool conVencimiento = false;
        QDate vencimiento;
        int recordatorio = 0;
        QStringList copias;
        bool operator==(const Turno&) const = default;
    };
    Turno enPantalla() const;
    // Puts back, over the matter looked up again, what was typed before a
    // refused store; shown instead when the matter can no longer be routed.
    void ReaplicaTecleado();
    // The texts of a routing, to be copied when they cannot go back.
    QList<tecleadoRehusado::TextoNoDevuelto> Textos(const Turno& turno) const;

    QTabWidget* SSTTurnarAsunto;
    ::DatosCapturaInicial* DatosCapturaInicial;
    QGroupBox* FraDatosAcuerdo;
    QLabel* LblFechaEnvioALaQEM;
    QDateEdit* DTPFechaVencimiento;
    QLineEdit* TxtEstablecerFechaVen;
    QPushButton* CmdDeshacer;
    QLabel* LblFechaRecordatorio;
    QComboBox* CmbFechaRecordatorio;
    MarcoFuncionario* FraDatosFuncionario;  // the official last read, kept
    CmbClaveDescrip* CmbInstruccionAsunto;
    CmbClaveDescrip* CmbPrioridadAsunto;
    QPushButton* CmdTurnarCopia;
    QPlainTextEdit* TxtIndicacion;
    QLabel* LblMensajeFechaVen;
    QLabel* LblConsultaFolio;
    QPushButton* CmdSeguimiento;
    CmdCambiaRegistro* CmdCambiarRegistro;
    ::CmdGuardar* CmdGuardar;
    ::CmdCerrar* CmdCerrar;
    QLabel* LblMensajeAUsuario;

    std::unique_ptr<FrmTurnarCopia> copia_;
    std::unique_ptr<FrmBuscarReg> buscar_;
    bool copiaParaFuncionario_ = false;
    bool fechaVenEstablecida_ = false;
    bool guardando_ = false;
    // The routing as the lookup of the matter laid it out.
    Turno mostrado_;
    // What was typed before a store refused because another user changed the
    // matter, each matter's until it is looked up again or the screen closes.
    struct Rehusado {
        Turno mostrado;
        Turno tecleado;
    };
    tecleadoRehusado::PorAsunto<Rehusado> rehusados_;
    // The routing whose answer was lost, until the next Guardar finds out
    // whether it landed.
    EnviosDelAsunto envios_;
};
