#pragma once
#include "followup/DatosSeguimiento.h"
#include "followup/ReglasSeguimiento.h"
#include "nucleo/TecleadoRehusado.h"

#include <QDateTime>
#include <QWidget>

class BotonImagen;
class CajaMultilinea;
class EtiquetaZoom;
class MarcoZoom;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The "Seguimiento Area" tab of the follow-up screens: the area's decision and
// response and the receiving unit's evaluation, laid out by the matter's state.
// The consultation screen builds it without the store buttons.
class PanelSeguimientoArea : public QWidget {
    Q_OBJECT
public:
    PanelSeguimientoArea(bool conAcciones, QWidget* padre);

    // Back to the state of a new screen: no text, frame or button of an
    // earlier matter is left.
    void limpia();
    // Lays out the matter's state; fechaServidor (the server's clock at the
    // display) dates an offered response and the evaluation, ahora (the
    // workstation's) an undecided matter's acceptance.
    void muestra(const FilaSeguimiento& fila, const QString& estatusSegui, const QDateTime& fechaServidor,
                 const QDateTime& ahora);

    // What the clerk chose and typed on the tab, by action.
    struct Tecleado {
        struct Decision {
            bool rechazado = false;
            QString comentario;
            bool operator==(const Decision&) const = default;
        } decision;
        struct Respuesta {
            QString referencia;
            QString resumen;
            bool operator==(const Respuesta&) const = default;
        } respuesta;
        struct Evaluacion {
            bool concluir = false;
            seguimiento::TipoRespuesta tipo = seguimiento::TipoRespuesta::Ninguna;
            QString comentario;
            bool operator==(const Evaluacion&) const = default;
        } evaluacion;
        bool operator==(const Tecleado&) const = default;
    };
    Tecleado tecleado() const;
    // Puts back, in each action the tab still offers, what the clerk changed
    // from `antes`; of an action changed but no longer offered nothing goes
    // back, and its texts are handed back to be shown.
    tecleadoRehusado::Reaplicado reaplica(const Tecleado& antes, const Tecleado& suyo);
    // The texts of every action changed from `antes`, to be copied.
    QList<tecleadoRehusado::TextoNoDevuelto> textos(const Tecleado& antes, const Tecleado& suyo) const;

    // The conclude (ticked) and send-back (cleared) modes of the evaluation.
    void modoConcluir(bool concluir);
    // The response frame offered empty, dated with the given moment.
    void ofreceRespuesta(const QDateTime& fecha);

    void fijaFechaAceptaRechaza(const QDateTime& fecha);
    void fijaFechaRespuesta(const QDateTime& fecha);

    // Dates as values, beside the labels that show them.
    QDateTime fechaAceptaRechaza() const { return fechaAceptaRechaza_; }
    QDateTime fechaRespuesta() const { return fechaRespuesta_; }
    QDateTime fechaActEdoAsunto() const { return fechaActEdoAsunto_; }

    QPushButton* CmdAntecedentes;
    QLabel* LblFechaDeAcuerdo;
    QGroupBox* FraAceptaRechaza;
    QRadioButton* OptAsuntoAceptado;
    QRadioButton* OptAsuntoRechazado;
    QLabel* LblFechaAceptaRechazaTurno;
    CajaMultilinea* TxtComenAceptaRechazaTurno;
    BotonImagen* CmdNotificarAceptacionORechazo = nullptr;
    QPushButton* CmdDarRespuesta = nullptr;
    QGroupBox* FraRespuesta;
    QLineEdit* TxtReferenciaDoctoRespuesta;
    QLabel* LblFechaRespuesta;
    CajaMultilinea* TxtResumenRespuesta;
    BotonImagen* CmdNotificarRespuesta = nullptr;
    QGroupBox* FraEstadoAsunto;
    QCheckBox* ChkConcluir;
    QGroupBox* FraTipoRespuesta;
    QRadioButton* OptFavorable;
    QRadioButton* OptNoFavorable;
    QLabel* LblFechaActEdoAsunto;
    QLabel* LblComentario;
    CajaMultilinea* TxtComenActEdoAsunto;
    QPushButton* CmdTramite;
    BotonImagen* CmdConcluir = nullptr;
    QPushButton* CmdReactivarAsunto;
    EtiquetaZoom* LblZoomAceptaRechaza;
    EtiquetaZoom* LblZoomRespuesta;
    EtiquetaZoom* LblZoomConclusion;
    MarcoZoom* FraZoomDetalle;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    // One builder per frame, in the order the panel is made.
    void creaAceptaRechaza(bool conAcciones);
    void creaRespuesta(bool conAcciones);
    void creaEstadoAsunto(bool conAcciones);
    void disponMarcos();
    void creaZooms();

    void colocaZoom();
    void fijaFechaActEdo(const QDateTime& fecha);
    // The texts of one action, with the captions the tab gives them.
    QList<tecleadoRehusado::TextoNoDevuelto> textosDe(const Tecleado::Decision& d) const;
    QList<tecleadoRehusado::TextoNoDevuelto> textosDe(const Tecleado::Respuesta& r) const;
    QList<tecleadoRehusado::TextoNoDevuelto> textosDe(const Tecleado::Evaluacion& e) const;

    QWidget* FraDatosSeguimiento;
    QDateTime fechaAceptaRechaza_;
    QDateTime fechaRespuesta_;
    QDateTime fechaActEdoAsunto_;
};
