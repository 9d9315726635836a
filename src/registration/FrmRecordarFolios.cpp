/*
 * A dialog listing the matters whose reminder falls on today, with the summary of the current row
 * shown below the table. FoliosARecordar is queried once, in the constructor, and its rows fill a
 * three-column read-only model. The third column holds the summary. MuestraResumen copies that
 * column of whichever row becomes current into the text box. The first row is made current after
 * the signal is connected, so with at least one row the summary is filled as soon as the dialog
 * opens.
 */
#include "registration/FrmRecordarFolios.h"

#include "controls/BotonesComunes.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Recordset.h"
#include "platform/desktop/Reloj.h"
#include "registration/Recordatorios.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Generales;

FrmRecordarFolios::FrmRecordarFolios(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmRecordarFolios"));
    setWindowTitle(QStringLiteral("Folios a recordar el día de hoy"));
    // The title bar shows no close button; Cerrar is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* titulo = new QLabel(QStringLiteral("Folios a Recordar el Día de Hoy"), this);
    DGFoliosARecordar = new QTableView(this);
    DGFoliosARecordar->setObjectName(QStringLiteral("DGFoliosARecordar"));
    // Starts with zero rows and three columns: folio, year and summary.
    modelo_ = new QStandardItemModel(0, 3, this);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Folio"), QStringLiteral("Año"), QStringLiteral("Asunto")});
    DGFoliosARecordar->setModel(modelo_);
    // Cells cannot be edited, so the summary read from column 2 is always the text loaded from the
    // query.
    DGFoliosARecordar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DGFoliosARecordar->horizontalHeader()->setStretchLastSection(true);
    auto* resumen = new QLabel(QStringLiteral("Resumen del asunto:"), this);
    resumen->setStyleSheet(QStringLiteral("font-weight: bold;"));
    TxtAsunto = new QPlainTextEdit(this);
    TxtAsunto->setObjectName(QStringLiteral("TxtAsunto"));
    TxtAsunto->setReadOnly(true);
    CmdCerrar = new ::CmdCerrar(this);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(CmdCerrar);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(titulo);
    disposicion->addWidget(DGFoliosARecordar, 1);
    disposicion->addWidget(resumen);
    disposicion->addWidget(TxtAsunto);
    disposicion->addLayout(pie);

    CentraFormulario(this);
    imagenes::ponFondo(this, sesion().FondoFormularios);
    // Runs only here. A dialog left open keeps the rows for the day it was opened and is not
    // refreshed.
    db::Recordset rs = FoliosARecordar(conexion(), reloj::hoy());
    // One model row per record until eof; each field is read as text.
    for (; !rs.eof(); rs.moveNext())
        modelo_->appendRow({new QStandardItem(rs.texto(QStringLiteral("Folio"))),
                            new QStandardItem(rs.texto(QStringLiteral("Anio"))),
                            new QStandardItem(rs.texto(QStringLiteral("ResumenAsunto")))});
    // Connected before the first row is made current, so that change already calls MuestraResumen.
    connect(DGFoliosARecordar->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FrmRecordarFolios::MuestraResumen);
    // With no rows, no index is made current and the summary box stays empty.
    if (modelo_->rowCount() > 0)
        DGFoliosARecordar->setCurrentIndex(modelo_->index(0, 0));
    connect(CmdCerrar, &::CmdCerrar::Click, this, &QDialog::reject);
}

void FrmRecordarFolios::MuestraResumen()
{
    const QModelIndex actual = DGFoliosARecordar->currentIndex();
    // Always reads column 2 of the current row, whichever cell is current. A current index at row
    // 3, column 0 shows item (3, 2); an invalid index clears the box.
    TxtAsunto->setPlainText(actual.isValid() ? modelo_->index(actual.row(), 2).data().toString() : QString());
}

namespace {
// Registers the screen under its menu name when the program starts.
const bool registrada = pantallas::registra(QStringLiteral("MnuRecordarFolios"),
                                            [](QWidget* padre) { return new FrmRecordarFolios(padre); });
}  // namespace
