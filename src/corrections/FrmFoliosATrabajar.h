#pragma once
#include "corrections/AgendaDeFolios.h"

#include <QDate>
#include <QDialog>

class CmdCerrar;
class CmdSeleccionar;
class MarcoDePeriodo;
class MarcoDeUsuarios;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The agenda of folios to work on: a work list of matters chosen by capturing
// user and capture period, handed one at a time to the correction screen.
// There is one agenda per run: it is loaded at its first use and closing only
// hides it, so its lists and criteria last until the program ends.
//
// A report screen that copies the work list reads it without opening the
// agenda:
//
//   if (Generales::sesion().AgendaConFolios == QLatin1String("SI"))
//       for (const EntradaAgenda& e : FrmFoliosATrabajar::FoliosSeleccionados())
//           lista->addItem(e.texto());   // or use e.folio and e.anio as they are
//
// The correction screen shows it with FrmFoliosATrabajar::instancia() through
// dialogos::modal and takes the chosen matter from FolioElegido.
class FrmFoliosATrabajar : public QDialog {
    Q_OBJECT
public:
    // The run's agenda, loaded on the first call.
    static FrmFoliosATrabajar& instancia();
    // The work list in its order; empty when the agenda was never loaded.
    static QList<EntradaAgenda> FoliosSeleccionados();
    // Ends the run's agenda (at the program's end, and between tests).
    static void descarta();

    void reject() override;

signals:
    // "&Sel. Reg.": the matter of the selected work-list entry.
    void FolioElegido(const QString& folio, const QString& anio);

private:
    explicit FrmFoliosATrabajar(QWidget* padre);
    void Carga();
    void TomaElDiaDeHoy();
    void MuestraFolios();
    void Agrega(QListWidgetItem* elemento);
    void AgregaTodos();
    void Quita(QListWidgetItem* elemento);
    void QuitaTodos();
    void Limpia();
    void Selecciona();
    void ActualizaTotales();
    QListWidgetItem* nuevoElemento(const EntradaAgenda& e) const;
    static EntradaAgenda entradaDe(const QListWidgetItem* elemento);

    MarcoDeUsuarios* FraAlcanceUsuarios;
    MarcoDePeriodo* FraAlcanceDias;
    QListWidget* CmbFoliosASeleccionar;
    QLabel* LblTotalDeFolios;
    QListWidget* LstFoliosSeleccionados;
    QLabel* LblTotalAProcesar;
    QPushButton* CmdAgregarTodos;
    QPushButton* CmdQuitar;
    QPushButton* CmdQuitarTodos;
    QPushButton* CmdMostrarFolios;
    QPushButton* CmdLimpiarControles;
    ::CmdSeleccionar* CmdSeleccionar;
    ::CmdCerrar* CmdCerrar;
    // The day "Del día de hoy" stands for: the load's, or the last choice of that option.
    QDate diaDeHoy_;
};
