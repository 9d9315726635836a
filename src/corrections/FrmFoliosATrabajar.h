#pragma once
#include "corrections/AgendaDeFolios.h"

#include <QDate>
#include <QDialog>

class CmdCerrar;
class CmdSeleccionar;
class EleccionDeFolios;
class MarcoDePeriodo;
class MarcoDeUsuarios;
class QPushButton;
class QVBoxLayout;

namespace informes {
struct EntradaDeImpresion;
}  // namespace informes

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
    QVBoxLayout* creaCriterios();
    EleccionDeFolios* creaListas();
    QVBoxLayout* creaBotones();
    void conecta();
    void Carga();
    void TomaElDiaDeHoy();
    void MuestraFolios();
    void Limpia();
    void Selecciona();
    static informes::EntradaDeImpresion elementoDe(const EntradaAgenda& e);
    static EntradaAgenda entradaDe(const informes::EntradaDeImpresion& elemento);

    MarcoDeUsuarios* FraAlcanceUsuarios;
    MarcoDePeriodo* FraAlcanceDias;
    // The matters found and the work list; a click on the work list selects
    // the entry that "&Sel. Reg." hands over.
    EleccionDeFolios* folios_;
    QPushButton* CmdMostrarFolios;
    QPushButton* CmdLimpiarControles;
    ::CmdSeleccionar* CmdSeleccionar;
    ::CmdCerrar* CmdCerrar;
    // The day "Del día de hoy" stands for: the load's, or the last choice of that option.
    QDate diaDeHoy_;
};
