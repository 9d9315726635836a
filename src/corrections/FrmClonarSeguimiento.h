#pragma once
#include "corrections/ClonacionDeSeguimiento.h"
#include "nucleo/EnviosDelAsunto.h"

#include <QDialog>
#include <array>

class CmbClaveDescrip;
class CmdAceptar;
class CmdCerrar;
class CmdLimpiar;
class Folio;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// Copies the follow-up of a concluded matter onto up to fifteen routed
// matters that their areas have not acted upon, all in one transaction.
class FrmClonarSeguimiento : public QDialog {
    Q_OBJECT
public:
    explicit FrmClonarSeguimiento(QWidget* padre = nullptr);
    static constexpr int kFilas = 15;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Fila {
        QLineEdit* MskFolio;
        QLineEdit* MskAnio;
        QLineEdit* TxtNombreArea;
        QLineEdit* TxtReferDoctoRespuesta;
        // The matter the row's last check found clonable, and its version then.
        QString folioRevisado = {};
        QString anioRevisado = {};
        qint64 version = 0;
    };
    QGroupBox* creaReferencia();
    QVBoxLayout* creaFolios();
    QHBoxLayout* creaPie();
    void conecta();
    void RecuperaDatos();
    void RevisaFila(int i);
    void Limpia();
    void Acepta();
    void VaciaFolios(const QString& anio);
    static QString folioDe(const Fila& f);

    Folio* MskFolioAClonar;
    CmbClaveDescrip* CmbAnioFolioAClonar;
    QPushButton* CmdRecuperaDatos;
    QLineEdit* TxtNombreAreaFolioAClonar;
    QPlainTextEdit* TxtAsunto;
    QPlainTextEdit* TxtRespuesta;
    std::array<Fila, kFilas> filas_;
    ::CmdLimpiar* CmdLimpiar;
    ::CmdAceptar* CmdAceptar;
    ::CmdCerrar* CmdCerrar;
    std::optional<SeguimientoDeReferencia> referencia_;
    // The clone whose answer was lost, until the next Aceptar finds out.
    EnviosDelAsunto envios_;
};
