/*
 * Lists the session area's pending matters and hands one back to a capture panel. The clerk picks
 * a list with the radio buttons. Consultar runs that list's procedure for the area behind a wait
 * panel and loads the rows into the grid's model. Moving the current row fills the summary and
 * state below it. Seleccionar copies the row's folio and year into the destination and accepts,
 * and Imprimir runs the list's report. Choosing another list clears the grid and the detail and
 * disables Seleccionar and Imprimir until the next query.
 */
#include "followup/FrmAsuntosEnTramite.h"

#include "controls/BotonesComunes.h"
#include "controls/DatosCapturaInicial.h"
#include "controls/EjecutaReporte.h"
#include "controls/LecturaEnEspera.h"
#include "controls/MensajeTemporal.h"
#include "controls/ModeloDeFilas.h"
#include "controls/TextoFechas.h"
#include "followup/ListasDePendientes.h"
#include "nucleo/Generales.h"
#include "platform/db/Command.h"
#include "platform/db/Error.h"
#include "platform/desktop/Memoria.h"
#include "platform/dialogs/Dialogos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

FrmAsuntosEnTramite::FrmAsuntosEnTramite(DatosCapturaInicial* destino, QWidget* padre)
    : QDialog(padre), destino_(destino)
{
    setObjectName(QStringLiteral("FrmAsuntosEnTramite"));
    setWindowTitle(QStringLiteral("Consulta de Asuntos en Trámite"));
    // Customizing the hints and asking only for a title leaves no close box on the frame, so the
    // dialog closes through Cerrar or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* l = new QVBoxLayout(this);
    l->addWidget(creaOpciones());
    l->addWidget(creaRejilla(), 1);
    l->addLayout(creaDetalle());
    l->addLayout(creaPie());
    resize(820, 600);
    // conecta runs after creaRejilla because it needs the grid's selection model, which exists
    // only once the model is set.
    conecta();

    CmdImprimir->setEnabled(false);
    CmdSeleccionar->setEnabled(false);
    Generales::CentraFormulario(this);
}

// The six lists to choose from.
QGroupBox* FrmAsuntosEnTramite::creaOpciones()
{
    auto* marco = new QGroupBox(QStringLiteral("Seleccione los asuntos que desea consultar:"), this);
    auto* gOpciones = new QGridLayout(marco);
    // The loop fills OptTipoDeAsuntos by index, so NumListas must not exceed its six slots. Row i
    // % 3 and column i / 3 lay the lists out as two columns of three: i = 4 lands in row 1, column
    // 1.
    for (int i = 0; i < pendientes::NumListas; ++i) {
        OptTipoDeAsuntos[i] = new QRadioButton(pendientes::lista(i).opcion, marco);
        OptTipoDeAsuntos[i]->setObjectName(QStringLiteral("OptTipoDeAsuntos_%1").arg(i));
        gOpciones->addWidget(OptTipoDeAsuntos[i], i % 3, i / 3);
    }
    // One list is checked from the start, so a query always has a list to run.
    OptTipoDeAsuntos[0]->setChecked(true);
    lblArea = new QLabel(marco);
    lblArea->setObjectName(QStringLiteral("lblArea"));
    // Both labels stay hidden; they only carry the last query's values from consulta to imprime.
    lblArea->hide();
    lblNombreReporte = new QLabel(marco);
    lblNombreReporte->setObjectName(QStringLiteral("lblNombreReporte"));
    lblNombreReporte->hide();
    return marco;
}

QTableView* FrmAsuntosEnTramite::creaRejilla()
{
    QVector<ModeloDeFilas::Columna> columnas;
    // Titles and field names are parallel lists, so camposColumnas needs at least as many entries
    // as titulosColumnas. Only FechaRecepcion gets a formatter; the cast picks the overload of
    // textoFechas::corta that takes a QDateTime.
    for (int i = 0; i < pendientes::titulosColumnas().size(); ++i) {
        const QString campo = pendientes::camposColumnas().at(i);
        columnas << ModeloDeFilas::Columna{pendientes::titulosColumnas().at(i), campo,
                                           campo == QLatin1String("FechaRecepcion")
                                               ? static_cast<QString (*)(const QDateTime&)>(&textoFechas::corta)
                                               : nullptr};
    }
    modelo_ = new ModeloDeFilas(columnas, this);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setModel(modelo_);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return DataGrid1;
}

// The summary and the state of the grid's current matter.
QVBoxLayout* FrmAsuntosEnTramite::creaDetalle()
{
    TxtAsunto = new QPlainTextEdit(this);
    TxtAsunto->setObjectName(QStringLiteral("TxtAsunto"));
    TxtAsunto->setReadOnly(true);
    TxtAsunto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The grid, not the summary of its current row, takes the room.
    TxtAsunto->setMaximumHeight(90);
    LblEstadoAsunto = new QLabel(this);
    LblEstadoAsunto->setObjectName(QStringLiteral("LblEstadoAsunto"));
    LblEstadoAsunto->setAlignment(Qt::AlignCenter);
    LblEstadoAsunto->setStyleSheet(QStringLiteral("color: yellow; background-color: #000080;"));
    LblEstadoAsunto->setAutoFillBackground(true);
    auto* detalle = new QVBoxLayout;
    detalle->addWidget(new QLabel(QStringLiteral("Asunto:"), this));
    detalle->addWidget(TxtAsunto);
    detalle->addWidget(new QLabel(QStringLiteral("Estado del Asunto:"), this));
    detalle->addWidget(LblEstadoAsunto);
    return detalle;
}

QHBoxLayout* FrmAsuntosEnTramite::creaPie()
{
    CmdImprimir = new ::CmdImprimir(this);
    CmdConsultar = new CmdConsultaVarios(this);
    CmdConsultar->setObjectName(QStringLiteral("CmdConsultar"));
    CmdSeleccionar = new ::CmdSeleccionar(this);
    CmdCerrar = new ::CmdCerrar(this);
    mensajeTemporal = new MensajeTemporal(this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (BotonImagen* b : {CmdImprimir, CmdConsultar, CmdSeleccionar, CmdCerrar})
        botones->addWidget(b);
    return botones;
}

void FrmAsuntosEnTramite::conecta()
{
    for (QRadioButton* opcion : OptTipoDeAsuntos)
        connect(opcion, &QRadioButton::clicked, this, &FrmAsuntosEnTramite::cambiaOpcion);
    connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &FrmAsuntosEnTramite::MuestraDetalleAsunto);
    connect(CmdConsultar, &BotonImagen::Click, this, &FrmAsuntosEnTramite::consulta);
    connect(CmdSeleccionar, &BotonImagen::Click, this, &FrmAsuntosEnTramite::selecciona);
    connect(CmdImprimir, &BotonImagen::Click, this, &FrmAsuntosEnTramite::imprime);
    connect(CmdCerrar, &BotonImagen::Click, this, &QDialog::reject);
}

void FrmAsuntosEnTramite::keyPressEvent(QKeyEvent* evento)
{
    // When EscComoSalida takes the key, the event ends here; any other key goes on to QDialog.
    if (Generales::EscComoSalida(evento, CmdCerrar))
        return;
    QDialog::keyPressEvent(evento);
}

// Also serves as the reset after a failed or stopped read, so no rows from an earlier list stay
// selectable.
void FrmAsuntosEnTramite::cambiaOpcion()
{
    TxtAsunto->clear();
    LblEstadoAsunto->clear();
    modelo_->limpia();
    CmdSeleccionar->setEnabled(false);
    CmdImprimir->setEnabled(false);
}

// Overriding done covers every way out: accept from Seleccionar, and reject from Cerrar or Esc.
void FrmAsuntosEnTramite::done(int resultado)
{
    // The list can hold a whole area's matters: they go back to the system with the window.
    modelo_->limpia();
    memoria::devuelve();
    QDialog::done(resultado);
}

void FrmAsuntosEnTramite::consulta()
{
    // Enabled up front; the empty and failed paths below disable it again.
    CmdSeleccionar->setEnabled(true);
    TxtAsunto->clear();
    LblEstadoAsunto->clear();
    const QString area = Generales::sesion().CveAreaSesion;
    int indice = 0;
    // Stops at the first checked button, or at the last list if none before it is checked. With
    // the third button checked, indice goes 0, 1, 2 and stops at 2.
    while (indice < pendientes::NumListas - 1 && !OptTipoDeAsuntos[indice]->isChecked())
        ++indice;
    const pendientes::Lista& lista = pendientes::lista(indice);
    // The report name and area are stored before the read, so they name the last list asked for
    // even when the read fails.
    lblNombreReporte->setText(lista.reporte);
    lblArea->setText(area);

    std::optional<db::Recordset> rs = leeLista(lista.procedimiento, area);
    if (!rs) {
        // Either way the grid and detail end up empty, and Seleccionar, which was enabled above,
        // is disabled again.
        cambiaOpcion();
        return;
    }
    modelo_->asigna(std::move(*rs));
    memoria::devuelve();
    CmdImprimir->setEnabled(modelo_->rowCount() > 0);
    if (modelo_->rowCount() < 1) {
        dialogos::mensaje({Generales::sesion().Saludo +
                               QStringLiteral("No existen Asuntos con el estatus seleccionado, verifique. ;)"),
                           QStringLiteral("TramiqNV"),
                           dialogos::Icono::Ninguno,
                           dialogos::Botones::Aceptar,
                           {}});
        CmdImprimir->setEnabled(false);
        CmdSeleccionar->setEnabled(false);
        return;
    }
    // Row 0 becomes current, and its detail is shown by a direct call rather than left to the
    // selection signal.
    DataGrid1->setCurrentIndex(modelo_->index(0, 0));
    MuestraDetalleAsunto();
}

// An area's list can be a large part of the office's matters: while it is
// read the wait panel repaints, with the windows, and its "Cancelar" stops the
// read. None when it failed (the clerk is told) or was stopped.
std::optional<db::Recordset> FrmAsuntosEnTramite::leeLista(const QString& procedimiento, const QString& area)
{
    try {
        // The lambda runs inside leeConEspera and captures procedimiento and area by reference;
        // both outlive the call.
        return leeConEspera(mensajeTemporal, QStringLiteral("Consulta en proceso..."), [&] {
            db::Command cmd(Generales::conexion());
            cmd.setProcedure(procedimiento);
            cmd.appendChar(QStringLiteral("@CveArea"), 3, area);
            return cmd.execute();
        });
    } catch (const db::Error& e) {
        cambiaOpcion();
        Generales::MensajeErrorBD(e, QStringLiteral("No se pudo leer la lista de asuntos del área %1.").arg(area));
        return std::nullopt;
    }
}

void FrmAsuntosEnTramite::MuestraDetalleAsunto()
{
    const int fila = DataGrid1->currentIndex().row();
    if (fila < 0)
        return;
    // Column 6 holds the summary and column 8 the state, following the order of
    // pendientes::camposColumnas.
    TxtAsunto->setPlainText(modelo_->texto(fila, 6));
    LblEstadoAsunto->setText(modelo_->texto(fila, 8));
}

void FrmAsuntosEnTramite::selecciona()
{
    const int fila = DataGrid1->currentIndex().row();
    if (fila < 0)
        return;
    if (destino_) {
        // Columns 0 and 1 are the folio and the year; with no destination, the dialog just
        // accepts.
        destino_->AsignaFolioAControl(modelo_->texto(fila, 0));
        destino_->AsignaAnioACombo(modelo_->texto(fila, 1));
    }
    accept();
}

void FrmAsuntosEnTramite::imprime()
{
    reportes::Seleccion seleccion;
    // The report's only parameter is the area stored by the last consulta.
    seleccion.parametros = {lblArea->text()};
    EjecutaReporte(lblNombreReporte->text(), seleccion, mensajeTemporal);
}
