#pragma once
#include "followup/DatosSeguimiento.h"
#include "followup/ReglasSeguimiento.h"
#include "llamadas/DestinoDelTurno.h"
#include "nucleo/TecleadoRehusado.h"

#include <QDateTime>
#include <QWidget>

class BotonImagen;
class CajaMultilinea;
class CmbClaveDescrip;
class DatosFuncionario;
class EtiquetaZoom;
class MarcoZoom;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The "Seguimiento SP" tab of the follow-up screens: the private office's
// conclusion or re-routing, laid out by the matter's state. The consultation
// screen builds it without the store and reactivation buttons.
class PanelSeguimientoSP : public QWidget {
    Q_OBJECT
public:
    PanelSeguimientoSP(bool conAcciones, QWidget* padre);

    void limpia();
    void muestra(const FilaSeguimiento& fila, const QString& estatusSegui, const QDateTime& ahora);

    // What the clerk chose and typed for the conclusion or the re-routing.
    struct Tecleado {
        bool returnar = false;
        QString referencia;
        QString texto;
        seguimiento::TipoRespuesta tipo = seguimiento::TipoRespuesta::Ninguna;
        DestinoDelTurno destino;  // the re-routing's
        bool operator==(const Tecleado&) const = default;
    };
    Tecleado tecleado() const;
    // Puts back what the clerk changed from `antes` while the tab still offers
    // the action; otherwise nothing goes back and the texts are handed back.
    // Reads the official put back.
    tecleadoRehusado::Reaplicado reaplica(const Tecleado& antes, const Tecleado& suyo);
    // What was chosen and typed, when changed from `antes`, to be copied.
    QList<tecleadoRehusado::TextoNoDevuelto> textos(const Tecleado& antes, const Tecleado& suyo) const;

    // The two layouts of the action frame.
    void disposicionConcluir();
    void disposicionReturnar();

    // Where the re-routing goes: the official on the tab, the due date when
    // one was set, the instruction and priority chosen.
    DestinoDelTurno destino() const;
    bool fechaVenEstablecida() const { return fechaVenEstablecida_; }
    QDateTime fechaActEdoAsuntoSec() const { return fechaActEdo_; }
    void fijaFechaActEdoAsuntoSec(const QDateTime& fecha);
    // LblFechaReturno shows the day's date; the value keeps the moment.
    void fijaFechaReturno(const QDateTime& fecha);
    QDateTime fechaReturno() const { return fechaReturno_; }

    QGroupBox* FraSeguimientoSP;
    QGroupBox* FraConcluirReturnar;
    QRadioButton* OptConcluirSP;
    QRadioButton* OptReturnar;
    QLabel* LblFechaActEdoAsuntoSec;
    QLabel* LblReferDoctoSecretaria;
    QLineEdit* TxtReferDoctoSecretaria;
    QGroupBox* FraInstrucComenSec;
    CajaMultilinea* TxtInstrucComenSec;
    QGroupBox* FraTipoRespuestaSP;
    QRadioButton* OptFavorableSP;
    QRadioButton* OptNoFavorableSP;
    ::DatosFuncionario* DatosFuncionario;
    QGroupBox* FraInstrucPriorCopia;
    CmbClaveDescrip* CmbInstruccionAsunto;
    CmbClaveDescrip* CmbPrioridadAsunto;
    QLabel* LblFechaVencimiento;
    QDateTimeEdit* DTPFechaVencimiento;
    QLineEdit* TxtEstablecerFechaVen;
    QPushButton* CmdDeshacer;
    QLabel* LblReturno;
    QLabel* LblFechaReturno;
    BotonImagen* CmdAceptar = nullptr;
    QPushButton* CmdReactivarAsunto = nullptr;
    EtiquetaZoom* LblZoomRespuestaSP;
    MarcoZoom* FraZoomDetalleSP;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void creaConcluirReturnar();
    void creaInstruccion();
    QWidget* creaVencimiento();
    void creaAcciones();
    void disponMarcos(QWidget* fecha);
    void creaZoom();
    void conecta();
    void establecerFecha(bool establecida);
    void llenaListas();

    bool fechaVenEstablecida_ = false;
    QDateTime fechaActEdo_;
    QDateTime fechaReturno_;
};
