#pragma once
#include "catalogs/DatosCatalogo.h"
#include "catalogs/DefinicionCatalogo.h"
#include "catalogs/EstadoCatalogo.h"

#include <QDialog>
#include <QPointer>
#include <QStyle>
#include <functional>

class BotonImagen;
class MensajeTemporal;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace catalogos {

// A button of the catalog screens' bars: without a caption a top-row button
// (picture only), with one a bottom-row button; wide enough for its caption.
BotonImagen* botonDeCatalogo(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda,
                             QStyle::StandardPixmap icono);

// Imprimir of a screen with no report: the printer question, then a box that
// only tells the answer; nothing is printed.
void avisoDeImpresionSinReporte();

// The one catalog screen: shows one row of its table at a time and adds,
// corrects, deletes, finds, lists in a grid and prints, as its definition
// says. A catalog that differs overrides the hooks below.
//
// Open it through carga(), which reads the table and may throw db::Error:
//
//   auto* p = new PantallaCatalogo(definicionTipoDocto(), padre);
//   p->carga();
class PantallaCatalogo : public QDialog {
    Q_OBJECT

public:
    PantallaCatalogo(DefinicionCatalogo definicion, QWidget* padre = nullptr, QString clavePadre = {});
    ~PantallaCatalogo() override;

    // Reads the table and shows its first row (Browse) or nothing (Empty).
    void carga();

    Estado estado() const { return estado_; }
    // The key of the row shown, as stored; empty when none is shown.
    const QString& claveActual() const { return claveActual_; }
    const QString& clavePadre() const { return clavePadre_; }
    const DefinicionCatalogo& definicion() const { return def_; }

    // The buttons' handlers, as their clicks run them.
    void CmdAgregar_Click();
    void CmdCorregir_Click();
    void CmdGuardar_Click();
    void CmdCancelar_Click();
    void CmdEliminar_Click();
    void CmdBuscar_Click();
    void CmdConsultaTodo_Click();
    void CmdCierraGrid_Click();
    void CmdImprimir_Click();
    void CmdCerrar_Click();

protected:
    // Hooks, each a no-op unless a catalog overrides it.
    // After carga() read the table.
    virtual void alCargar() {}
    // After every change of state (to enable a button of its own).
    virtual void alCambiarEstado(Estado) {}
    // After a row was put into the controls.
    virtual void alMostrarFila(const Fila&) {}
    // Before a store, once the key was normalised and found new (adding) or
    // present (correcting): false stops it, the screen stays in Editing with
    // what was typed; the hook tells the user why.
    virtual bool validaAntesDeGuardar(const QString& clave, bool agregando);
    // The columns about to be written; a catalog may change, add or drop some.
    virtual void antesDeEscribir(Valores&, bool /*agregando*/) {}
    // After a successful store.
    virtual void despuesDeGuardar(const QString& /*clave*/, bool /*agregando*/) {}
    // Before the delete question (beside the in-use checks): false stops it.
    virtual bool puedeEliminar(const QString& /*clave*/) { return true; }
    // The key box lost the focus while adding (e.g. a year's range check).
    virtual void alSalirDeClave() {}
    // Imprimir: the report run, or the printer question and its notice.
    virtual void imprime();

    // For the hooks and for catalogs with controls of their own.
    DatosCatalogo datos();
    QLineEdit* cajaClave() const { return cajaClave_; }
    QString textoClave() const;  // the key box's text, prompt blanks included
    void vaciaClave();           // empties the key box, mask kept
    QWidget* control(const QString& columna) const;
    QString valor(const QString& columna) const;
    void ponValor(const QString& columna, const QString& texto);
    QGroupBox* marco() const { return Frame1; }
    MensajeTemporal* espera() const { return espera_; }
    // Re-reads the table and shows its first row (or Empty).
    void relee();
    void muestraFila(const Fila& fila);
    void ponEstado(Estado e);

    // A button of the bottom row, left of Agregar (in the order added). It is
    // enabled exactly when Corregir is, unless `comoCorregir` is false.
    BotonImagen* agregaBoton(const char* nombre, const QString& texto, const QString& ayuda,
                             QStyle::StandardPixmap icono, bool comoCorregir = true);

    // Opens a child screen for the row shown: ClavePadre gets the stored key,
    // the factory builds the child (which reads it), carga() runs on it. A
    // modal child runs to its end; a modeless one is single: a second press
    // brings it to the front. With `ocultaPadre`, this screen hides while the
    // modeless child is open and shows again, no longer modal, when it closes.
    enum class Hija { Modal, SinModo, SinModoOcultaPadre };
    void abreHija(const std::function<PantallaCatalogo*(QWidget* padre)>& fabrica, Hija modo);
    QDialog* hijaAbierta() const { return hija_; }

    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void done(int resultado) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Previos {
        QString textoClave;
        QString claveActual;
        QStringList valores;
        Estado estado = Estado::Vacio;
    };

    void ponVentana();
    void creaBotonesSuperiores();
    void creaMarco();
    void creaBotonesInferiores();
    void creaRejilla();
    void conecta();
    QWidget* creaControl(const Campo& campo, int fila);
    void llenaLista(int indice);
    // The description of a key in a field's list ("description - key"); empty when the list lacks it.
    QString descripcionEnLista(int indice, const QString& clave) const;
    void bloquea(bool bloqueado, bool claveAbierta);
    void vaciaCampos(bool listasTambien);
    QStringList valores() const;
    void ponValores(const QStringList& valores);
    Valores valoresAEscribir() const;
    void reportaNoExiste(const QString& clave);
    // The key being added exists: the notice, and what the catalog empties then.
    void rehusaDuplicada();
    bool puedeCerrar() const;
    void colocaBotonesInferiores();
    void ajustaAnchos();
    void creaListaClave(int fila);

    // Another workstation changed the row being corrected: it is shown as it
    // is now, with what was typed over it, still in Editing.
    void reaplicaSobre(const Fila& ahora);
    // An add whose answer was lost finds its key with other values: the row
    // is shown as it is now, to be corrected, with what was typed since that
    // add over it.
    void muestraAltaCambiada(const QString& clave, const Fila& ahora);

    DefinicionCatalogo def_;
    QString clavePadre_;
    Estado estado_ = Estado::Vacio;
    bool agregando_ = false;
    QString claveActual_;
    // The row shown as it was read, and what its controls gave back for it:
    // a correction is written only over that row.
    std::optional<Fila> filaLeida_;
    QStringList valoresLeidos_;
    // What was typed for a store whose answer was lost: when it landed, the
    // next Guardar stores again only what was typed since.
    QStringList tecleadoSinSaber_;
    Previos previos_;
    int filaRejilla_ = -1;
    QVector<Fila> filasRejilla_;

    BotonImagen* CmdImprimir;
    BotonImagen* CmdBuscar;
    BotonImagen* CmdConsultaTodo;
    BotonImagen* CmdCierraGrid;
    BotonImagen* CmdGuardar;
    BotonImagen* CmdCancelar;
    BotonImagen* CmdAgregar;
    BotonImagen* CmdCorregir;
    BotonImagen* CmdEliminar;
    BotonImagen* CmdCerrar;
    QVector<QPair<BotonImagen*, bool>> propios_;
    QGroupBox* Frame1;
    QLineEdit* cajaClave_;
    QLineEdit* cajaPadre_ = nullptr;
    QComboBox* listaClave_ = nullptr;
    QVector<QWidget*> controles_;
    QFrame* rejilla_;
    QLabel* tituloRejilla_;
    QTableView* DGTodoElCatalogo;
    QStandardItemModel* modelo_;
    MensajeTemporal* espera_;
    QPointer<QDialog> hija_;
    int altoBotones_ = 0;
};

}  // namespace catalogos
