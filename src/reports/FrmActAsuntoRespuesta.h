#pragma once
#include "nucleo/EnviosDelAsunto.h"
#include "nucleo/TecleadoRehusado.h"
#include "reports/ConsultaRespuesta.h"

#include <QDialog>
#include <QHash>

class BotonImagen;
class EntradaDeFolio;
class ListaDeAsuntos;
class MensajeTemporal;
class ModeloDeFilas;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// Routed matters searched by official, instruction and priority: their three
// texts corrected one matter at a time, and the response report printed for
// the matters gathered in a list.
class FrmActAsuntoRespuesta : public QDialog {
    Q_OBJECT
public:
    explicit FrmActAsuntoRespuesta(QWidget* padre = nullptr);

    QComboBox* cboFuncionario;
    QComboBox* cboInstruccion;
    QComboBox* cboPrioridad;
    QPushButton* CmdBuscar;
    QPushButton* CmdLimpiar;
    QTableView* GridResultados;
    QLabel* lblTotal;
    QRadioButton* Option1_0;
    QRadioButton* Option1_1;
    QRadioButton* Option1_2;
    QPlainTextEdit* txtAsunto;
    QPlainTextEdit* txtIndicacion;
    QPlainTextEdit* txtRespuesta;
    BotonImagen* CmdGuardar;
    QPushButton* CmdAgregar;
    QPushButton* cmdSelTodos;
    QLineEdit* txtFolio;
    QComboBox* CboAnio;
    ListaDeAsuntos* lstImprime;
    QPushButton* cmdQuitaTodos;
    QPushButton* CmdImprimir;
    BotonImagen* CmdCerrar;
    MensajeTemporal* mensajeTemporal;

    const informes::ClavesDeRespuesta& claves() const { return claves_; }
    // The data row whose texts are in the three boxes; -1 when none is.
    int filaCargada() const { return filaCargada_; }

    void Buscar();
    void Limpiar();
    // Closing shows what refused stores kept and never stored.
    void done(int resultado) override;
    void Guardar();
    void SeleccionaRegistro();
    void SeleccionaTodos();
    void QuitaTodos();
    // Enter in the folio or year box: the typed matter, when it exists, goes into the list.
    void AgregaFolio();
    void Imprimir();
    void BuscaFolio();

private:
    // One builder per frame, in the order the screen is made.
    QMenuBar* creaMenu();
    QGroupBox* creaCriterios();
    void creaResultados();
    QGroupBox* creaFoliosAImprimir();
    void dispone(QMenuBar* menu, QGroupBox* marcoCriterios, QGroupBox* marcoFolios);
    void conecta();

    void cargaFila(int fila);
    void ajustaColumnas(int minimo);
    void eligeTexto();
    informes::FolioAnio asuntoDeFila(int fila) const;
    static informes::EntradaDeImpresion entradaDe(const informes::FolioAnio& asunto);
    void quitaCarga();
    informes::TextosDelAsunto textosDeFila(int fila) const;
    // The version of the row's matter as this screen last knew it: read by the
    // search, or left by this screen's own store.
    qint64 versionDeFila(int fila) const;

    EntradaDeFolio* entrada_;
    ModeloDeFilas* modelo_;
    informes::ClavesDeRespuesta claves_;
    int filaCargada_ = -1;
    QHash<int, qint64> versionesGuardadas_;
    // What the clerk typed over a matter whose store was refused because
    // another user changed it: put back whenever that matter's row is loaded
    // again, after any search or "Limpiar", until that matter's store. Each
    // matter's by its folio and year.
    struct Tecleado {
        informes::TextosDelAsunto cargados;
        informes::TextosDelAsunto tecleados;
    };
    tecleadoRehusado::PorAsunto<Tecleado> tecleados_;
    // The store whose answer was lost, until the next Guardar finds out.
    EnviosDelAsunto envios_;
};
