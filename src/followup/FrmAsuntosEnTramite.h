/*
 * Declares the pending-matters dialog. Its widgets are public pointers, while the builders, the
 * handlers and the list read stay private.
 */
#pragma once
#include "platform/db/Recordset.h"

#include <QDialog>
#include <optional>

class BotonImagen;
class DatosCapturaInicial;
class MensajeTemporal;
class ModeloDeFilas;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTableView;
class QVBoxLayout;

// The matters of the user's area that wait for something, in six lists; a
// chosen one goes (folio and year) into the follow-up screen's panel.
class FrmAsuntosEnTramite : public QDialog {
    Q_OBJECT
public:
    FrmAsuntosEnTramite(DatosCapturaInicial* destino, QWidget* padre = nullptr);

    // There is one button per list, so this size must keep pace with pendientes::NumListas.
    QRadioButton* OptTipoDeAsuntos[6];
    QTableView* DataGrid1;
    QPlainTextEdit* TxtAsunto;
    QLabel* LblEstadoAsunto;
    // Hidden; these two labels carry the area and report name of the last query on to printing.
    QLabel* lblArea;
    QLabel* lblNombreReporte;
    BotonImagen* CmdImprimir;
    BotonImagen* CmdConsultar;
    BotonImagen* CmdSeleccionar;
    BotonImagen* CmdCerrar;
    MensajeTemporal* mensajeTemporal;

    // Overridden to empty the list on every way of closing.
    void done(int resultado) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QGroupBox* creaOpciones();
    QTableView* creaRejilla();
    QVBoxLayout* creaDetalle();
    QHBoxLayout* creaPie();
    void conecta();
    void cambiaOpcion();
    void consulta();
    std::optional<db::Recordset> leeLista(const QString& procedimiento, const QString& area);
    void selecciona();
    void imprime();
    void MuestraDetalleAsunto();

    // May be null; then selecting only closes the dialog.
    DatosCapturaInicial* destino_;
    ModeloDeFilas* modelo_;
};
