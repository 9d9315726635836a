/*
 * Builds a dialog that searches routed matters by official, instruction and priority keys, shows
 * them in a grid, lets the clerk correct one matter's three texts and gathers matters into a print
 * list for the response report. The constructor builds each frame, lays them out, connects
 * signals, fills the three key combos from the database, and disables the edit and print buttons.
 * Buscar fills the model. Loading a row through cargaFila sets filaCargada_, which Guardar and
 * SeleccionaRegistro need. A refused store keeps what was typed in tecleados_, keyed by folio and
 * year, and later loads of that matter put it back until a store succeeds.
 */
#include "reports/FrmActAsuntoRespuesta.h"

#include "controls/BotonesComunes.h"
#include "controls/ControlesConNombre.h"
#include "controls/EjecutaReporte.h"
#include "controls/LecturaEnEspera.h"
#include "controls/ListaDeAsuntos.h"
#include "controls/MensajeTemporal.h"
#include "controls/ModeloDeFilas.h"
#include "controls/TextosCortos.h"
#include "followup/PalabrasDePlantilla.h"
#include "llamadas/ComandoDelAsunto.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "nucleo/TecleadoRehusado.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/desktop/Memoria.h"
#include "platform/desktop/SegundoPlano.h"
#include "platform/dialogs/Dialogos.h"
#include "reports/EntradaDeFolio.h"
#include "reports/TablaDeTrabajo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

using namespace informes;
using namespace controlesConNombre;

namespace {

// The texts typed over those loaded, with the captions the screen gives them.
QList<tecleadoRehusado::TextoNoDevuelto> textosTecleados(const informes::TextosDelAsunto& cargados,
                                                         const informes::TextosDelAsunto& tecleados)
{
    // Only fields whose typed text differs from the loaded one are noted. Given a default
    // TextosDelAsunto as the loaded texts, every non-empty typed text is noted.
    QList<tecleadoRehusado::TextoNoDevuelto> textos;
    // Pointers to members let one loop compare and note the three texts in a fixed order: Asunto,
    // Indicación, Respuesta.
    const struct {
        const char* campo;
        QString informes::TextosDelAsunto::*texto;
    } campos[] = {{"Asunto", &informes::TextosDelAsunto::resumen},
                  {"Indicación", &informes::TextosDelAsunto::indicacion},
                  {"Respuesta", &informes::TextosDelAsunto::respuesta}};
    for (const auto& c : campos)
        if (tecleados.*c.texto != cargados.*c.texto)
            tecleadoRehusado::anota(textos, QString::fromUtf8(c.campo), tecleados.*c.texto);
    return textos;
}

// Registers a factory for this dialog under the key MnuRespuestaInteresado during static
// initialisation; the bool only gives the call a place to run.
const bool registrada = pantallas::registra(QStringLiteral("MnuRespuestaInteresado"),
                                            [](QWidget* padre) { return new FrmActAsuntoRespuesta(padre); });

// Indexes into the result's columns: folio, year and the three texts. Columns 2 to 4 are not named
// here. ajustaColumnas uses the three text indexes to give those columns extra width.
enum Columna { ColFolio = 0, ColAnio = 1, ColResumen = 5, ColIndicacion = 6, ColRespuesta = 7 };

// Plain notice box with no icon and a single Aceptar button, used for messages that are not
// errors.
void avisa(const QString& texto)
{
    dialogos::mensaje({texto, QStringLiteral("Tramiq"), dialogos::Icono::Ninguno, dialogos::Botones::Aceptar, {}});
}

// Editable so the clerk can type to find an entry, while NoInsert keeps typed text from becoming a
// new item. A key reaches claves_ only when an existing item is activated.
QComboBox* criterio(const char* nombre, QWidget* padre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(260);
    return c;
}

// Appends one item per row, its text made of the row's columns, its key as data.
void llena(QComboBox* lista, const QString& sql, const std::function<QString(const QString&, const QString&)>& texto)
{
    // Column 0 is the key, stored as item data, and column 1 the description. For example, the row
    // ("07", "Turnar") with the instruction formatter becomes the item "07 -- Turnar" with data
    // "07".
    const db::Recordset rs = Generales::conexion().consulta(sql);
    for (const QVariantList& fila : rs.filas())
        lista->addItem(texto(fila.value(0).toString(), fila.value(1).toString()), fila.value(0).toString());
    // Starts with no item chosen and an empty edit text, so no key is in claves_ until the clerk
    // activates one.
    lista->setCurrentIndex(-1);
    lista->setEditText(QString());
}

// Columns that show the result's fields in their order, under these captions.
QVector<ModeloDeFilas::Columna> columnasDelGrid(const QStringList& titulos)
{
    QVector<ModeloDeFilas::Columna> columnas;
    for (const QString& t : titulos)
        columnas << ModeloDeFilas::Columna{t, {}};
    return columnas;
}

QPlainTextEdit* caja(const char* nombre, QWidget* padre)
{
    auto* t = new QPlainTextEdit(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    // Disabled until eligeTexto enables the box whose option is checked.
    t->setEnabled(false);
    // The grid above gets the room; the box keeps a few lines and scrolls.
    t->setMaximumHeight(170);
    return t;
}

}  // namespace

FrmActAsuntoRespuesta::FrmActAsuntoRespuesta(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmActAsuntoRespuesta"));
    setWindowTitle(QStringLiteral("Reporte de Folios con Instruccion y Respuesta"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    imagenes::ponFondo(this, Generales::sesion().FondoFormularios);

    QMenuBar* menu = creaMenu();
    QGroupBox* marcoCriterios = creaCriterios();
    creaResultados();
    QGroupBox* marcoFolios = creaFoliosAImprimir();
    // The scoped ::CmdCerrar names the button class, not the member of the same name that receives
    // it.
    CmdCerrar = new ::CmdCerrar(this);
    mensajeTemporal = new MensajeTemporal(this);
    // The layout needs every frame built first. conecta runs after it because it connects the
    // widgets made above, and GridResultados has a selection model only once its model is set.
    dispone(menu, marcoCriterios, marcoFolios);
    conecta();

    // Officials are ordered by name, with the dialect's Spanish suffix appended to the query. Each
    // shows name then key: key 12 appears as "<name>  --12".
    llena(cboFuncionario,
          QStringLiteral("SELECT CveFuncionario, Nombre FROM Funcionarios ORDER BY Nombre") + db::dialect::enEspanol(),
          [](const QString& clave, const QString& nombre) { return nombre + QStringLiteral("  --") + clave; });
    llena(
        cboInstruccion,
        QStringLiteral("SELECT CveInstruccionAsunto, Descripcion FROM InstruccionAsunto ORDER BY CveInstruccionAsunto"),
        [](const QString& clave, const QString& d) { return clave + QStringLiteral(" -- ") + d; });
    llena(cboPrioridad,
          QStringLiteral("SELECT CvePrioridadAsunto, Descripcion FROM PrioridadAsunto ORDER BY CvePrioridadAsunto"),
          [](const QString& clave, const QString& d) { return clave + QStringLiteral(" -- ") + d; });

    // Clearing, editing, saving, adding and printing start disabled; the criteria and Buscar
    // remain usable.
    for (QWidget* w : std::initializer_list<QWidget*>{CmdLimpiar, Option1_0, Option1_1, Option1_2, CmdGuardar,
                                                      CmdAgregar, cmdSelTodos, cmdQuitaTodos, CmdImprimir})
        w->setEnabled(false);
    Generales::CentraFormulario(this);
}

QMenuBar* FrmActAsuntoRespuesta::creaMenu()
{
    auto* menu = new QMenuBar(this);
    QMenu* mnuBuscaFolio = menu->addMenu(QStringLiteral("&Buscar "));
    mnuBuscaFolio->setObjectName(QStringLiteral("mnuBuscaFolio"));
    QAction* mnuBuscaFolios = mnuBuscaFolio->addAction(QStringLiteral("Buscar Folio"));
    mnuBuscaFolios->setObjectName(QStringLiteral("mnuBuscaFolios"));
    mnuBuscaFolios->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // The action is also added to the dialog itself, so its Ctrl+B shortcut belongs to this window
    // as well as to the menu.
    addAction(mnuBuscaFolios);
    connect(mnuBuscaFolios, &QAction::triggered, this, &FrmActAsuntoRespuesta::BuscaFolio);
    return menu;
}

// The three criteria and the search button beside them.
QGroupBox* FrmActAsuntoRespuesta::creaCriterios()
{
    auto* marcoCriterios = new QGroupBox(QStringLiteral("Seleccione los Criterios de Búsqueda"), this);
    cboFuncionario = criterio("cboFuncionario", marcoCriterios);
    cboInstruccion = criterio("cboInstruccion", marcoCriterios);
    cboPrioridad = criterio("cboPrioridad", marcoCriterios);
    CmdLimpiar = boton(QStringLiteral("Limpiar"), "CmdLimpiar", marcoCriterios);
    CmdLimpiar->setToolTip(QStringLiteral("Cancelar la operación"));
    auto* gCriterios = new QGridLayout(marcoCriterios);
    gCriterios->addWidget(new QLabel(QStringLiteral("Funcionario:"), marcoCriterios), 0, 0);
    gCriterios->addWidget(cboFuncionario, 0, 1);
    gCriterios->addWidget(new QLabel(QStringLiteral("Instrucción:"), marcoCriterios), 1, 0);
    gCriterios->addWidget(cboInstruccion, 1, 1);
    gCriterios->addWidget(new QLabel(QStringLiteral("Prioridad:"), marcoCriterios), 2, 0);
    gCriterios->addWidget(cboPrioridad, 2, 1);
    gCriterios->addWidget(CmdLimpiar, 0, 2);
    // CmdBuscar is parented to the dialog, not the frame. dispone places it beside the frame,
    // aligned to the frame's bottom.
    CmdBuscar = boton(QStringLiteral("Buscar"), "CmdBuscar", this);
    CmdBuscar->setToolTip(QStringLiteral("Búsqueda por clave"));
    return marcoCriterios;
}

// The grid of matters found, the three texts of the chosen one and the buttons that take it to the list.
void FrmActAsuntoRespuesta::creaResultados()
{
    // The model starts with the columns of columnasDeRespuesta(), so the grid has captions before
    // any search.
    modelo_ = new ModeloDeFilas(columnasDelGrid(columnasDeRespuesta()), this);
    GridResultados = new QTableView(this);
    GridResultados->setObjectName(QStringLiteral("GridResultados"));
    GridResultados->setModel(modelo_);
    // The grid selects one whole row at a time and is read-only. Texts change only through the
    // boxes below and Guardar.
    GridResultados->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridResultados->setSelectionMode(QAbstractItemView::SingleSelection);
    GridResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ensanchaConLasFilasALaVista(GridResultados);
    lblTotal = etiqueta(QString(), "lblTotal", this);

    Option1_0 = opcion(QStringLiteral("Modifica Asunto"), "Option1_0", this);
    Option1_1 = opcion(QStringLiteral("Modifica Indicación"), "Option1_1", this);
    Option1_2 = opcion(QStringLiteral("Modifica Respuesta"), "Option1_2", this);
    txtAsunto = caja("txtAsunto", this);
    txtIndicacion = caja("txtIndicacion", this);
    txtRespuesta = caja("txtRespuesta", this);
    // Only the Asunto box shows at first. eligeTexto later shows the box that matches the checked
    // option.
    txtIndicacion->hide();
    txtRespuesta->hide();
    CmdGuardar = new ::CmdGuardar(this);
    CmdGuardar->setToolTip(QStringLiteral("Guardar datos"));
    CmdAgregar = boton(QStringLiteral("> &Selecciona Registro"), "CmdAgregar", this);
    CmdAgregar->setToolTip(QStringLiteral("Agregar un registro"));
    cmdSelTodos = boton(QStringLiteral(">> Seleccionar Todos"), "cmdSelTodos", this);
}

QGroupBox* FrmActAsuntoRespuesta::creaFoliosAImprimir()
{
    auto* marcoFolios = new QGroupBox(QStringLiteral("Folios a Imprimir"), this);
    // EntradaDeFolio builds the folio and year boxes. The dialog keeps its own pointers to them so
    // it can place them in this frame's grid.
    entrada_ = new EntradaDeFolio(marcoFolios);
    txtFolio = entrada_->txtFolio;
    CboAnio = entrada_->CboAnio;
    CboAnio->setMinimumWidth(80);
    lstImprime = new ListaDeAsuntos(false, marcoFolios);
    lstImprime->setObjectName(QStringLiteral("lstImprime"));
    cmdQuitaTodos = boton(QStringLiteral("    <<       Quitar Todos"), "cmdQuitaTodos", marcoFolios);
    CmdImprimir = boton(QStringLiteral("Imprimir"), "CmdImprimir", marcoFolios);
    CmdImprimir->setToolTip(QStringLiteral("Imprime catálogo"));
    auto* gFolios = new QGridLayout(marcoFolios);
    gFolios->addWidget(txtFolio, 0, 0);
    gFolios->addWidget(CboAnio, 0, 1);
    gFolios->addWidget(lstImprime, 1, 0, 1, 2);
    gFolios->addWidget(cmdQuitaTodos, 2, 0, 1, 2);
    gFolios->addWidget(CmdImprimir, 3, 0, 1, 2);
    return marcoFolios;
}

void FrmActAsuntoRespuesta::dispone(QMenuBar* menu, QGroupBox* marcoCriterios, QGroupBox* marcoFolios)
{
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(marcoCriterios);
    arriba->addWidget(CmdBuscar, 0, Qt::AlignBottom);
    arriba->addStretch();
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("TOTAL DE FOLIOS:"), this));
    total->addWidget(lblTotal);
    auto* opciones = new QVBoxLayout;
    opciones->addWidget(Option1_0);
    opciones->addWidget(Option1_1);
    opciones->addWidget(Option1_2);
    opciones->addStretch();
    opciones->addWidget(CmdGuardar);
    // The three boxes are stacked in one grid cell, so switching options swaps them in place.
    auto* textos = new QGridLayout;
    textos->addWidget(txtAsunto, 0, 0);
    textos->addWidget(txtIndicacion, 0, 0);
    textos->addWidget(txtRespuesta, 0, 0);
    auto* agregar = new QVBoxLayout;
    agregar->addStretch();
    agregar->addWidget(CmdAgregar);
    agregar->addWidget(cmdSelTodos);
    agregar->addStretch();
    auto* abajo = new QHBoxLayout;
    abajo->addLayout(opciones);
    abajo->addLayout(textos, 1);
    abajo->addLayout(agregar);
    abajo->addWidget(marcoFolios);
    auto* cierre = new QHBoxLayout;
    cierre->addStretch();
    cierre->addWidget(CmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menu);
    l->addLayout(arriba);
    // Stretch factor 1 gives the grid any extra height.
    l->addWidget(GridResultados, 1);
    l->addLayout(total);
    l->addLayout(abajo);
    l->addLayout(cierre);
    resize(1100, 720);
    // With minimo 0 there is no floor beyond the caption width, the 260 for text columns and the
    // width the short texts need.
    ajustaColumnas(0);
}

void FrmActAsuntoRespuesta::conecta()
{
    // A key is taken only when an item is activated. Typing in the box without choosing an item
    // leaves claves_ as it was.
    connect(cboFuncionario, &QComboBox::activated, this,
            [this](int i) { claves_.funcionario = cboFuncionario->itemData(i).toString(); });
    connect(cboInstruccion, &QComboBox::activated, this,
            [this](int i) { claves_.instruccion = cboInstruccion->itemData(i).toString(); });
    connect(cboPrioridad, &QComboBox::activated, this,
            [this](int i) { claves_.prioridad = cboPrioridad->itemData(i).toString(); });
    connect(CmdBuscar, &QPushButton::clicked, this, &FrmActAsuntoRespuesta::Buscar);
    connect(CmdLimpiar, &QPushButton::clicked, this, &FrmActAsuntoRespuesta::Limpiar);
    // Keyboard moves and setCurrentIndex both load the row here. Only the clicked handler below
    // also enables the three options.
    connect(GridResultados->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) { cargaFila(actual.row()); });
    connect(GridResultados, &QTableView::clicked, this, [this](const QModelIndex& i) {
        cargaFila(i.row());
        // cargaFila leaves filaCargada_ unchanged for an invalid row, so the options are enabled
        // only while some row is loaded.
        if (filaCargada_ >= 0)
            for (QRadioButton* o : {Option1_0, Option1_1, Option1_2})
                o->setEnabled(true);
    });
    for (QRadioButton* o : {Option1_0, Option1_1, Option1_2})
        connect(o, &QRadioButton::clicked, this, &FrmActAsuntoRespuesta::eligeTexto);
    connect(CmdGuardar, &BotonImagen::Click, this, &FrmActAsuntoRespuesta::Guardar);
    connect(CmdAgregar, &QPushButton::clicked, this, &FrmActAsuntoRespuesta::SeleccionaRegistro);
    connect(cmdSelTodos, &QPushButton::clicked, this, &FrmActAsuntoRespuesta::SeleccionaTodos);
    connect(cmdQuitaTodos, &QPushButton::clicked, this, &FrmActAsuntoRespuesta::QuitaTodos);
    // Choosing an entry in the print list removes it from that list.
    connect(lstImprime, &ListaDeAsuntos::entradaElegida, lstImprime, &ListaDeAsuntos::quita);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmActAsuntoRespuesta::Imprimir);
    connect(CmdCerrar, &BotonImagen::Click, this, &QDialog::reject);
    // Enter in the folio or year box adds that matter to the print list.
    connect(entrada_, &EntradaDeFolio::Enter, this, &FrmActAsuntoRespuesta::AgregaFolio);
}

// Forgets the loaded row, so Guardar and SeleccionaRegistro act on none, and disables saving. The
// boxes keep their text.
void FrmActAsuntoRespuesta::quitaCarga()
{
    filaCargada_ = -1;
    CmdGuardar->setEnabled(false);
}

void FrmActAsuntoRespuesta::Buscar()
{
    lblTotal->clear();
    // Whatever is in the boxes now belongs to no row of the coming result.
    quitaCarga();
    // Versions saved here are keyed by row number, and a new result would reuse those numbers for
    // other matters.
    versionesGuardadas_.clear();
    db::Recordset rs;
    try {
        const Consulta c = consultaDeRespuestas(claves_);
        // An official's answers can be a large part of the office's matters: the
        // window repaints while they are read, and the panel's "Cancelar" stops it.
        std::optional<db::Recordset> leidas =
            leeConEspera(mensajeTemporal, QStringLiteral("Consulta en proceso..."),
                         [&] { return Generales::conexion().consulta(c.sql, c.valores); });
        // An empty optional ends the search. The former rows stay in the grid, but no row is
        // loaded.
        if (!leidas)
            return;
        rs = std::move(*leidas);
    } catch (const db::Error& e) {
        // After a database error the message is shown and the grid keeps its former rows.
        Generales::MensajeErrorBD(e, QStringLiteral("No se pudieron buscar los asuntos con esos parámetros."));
        return;
    }
    // An empty result leaves the model as it was. hayFilas below counts whatever rows the model
    // still holds.
    if (rs.vacio()) {
        avisa(QStringLiteral("NO Existen Registros con esos Parámetros"));
    } else {
        lblTotal->setText(QString::number(rs.cuenta()));
        // Columns are reset before rows are assigned, because Limpiar sets its own caption list.
        modelo_->ponColumnas(columnasDelGrid(columnasDeRespuesta()));
        modelo_->asigna(std::move(rs));
        memoria::devuelve();
        ajustaColumnas(0);
    }
    const bool hayFilas = modelo_->rowCount() > 0;
    if (!hayFilas)
        for (QWidget* w :
             std::initializer_list<QWidget*>{Option1_0, Option1_1, Option1_2, CmdImprimir, CmdAgregar, cmdSelTodos})
            w->setEnabled(false);
    else {
        CmdAgregar->setEnabled(true);
        cmdSelTodos->setEnabled(true);
        CmdLimpiar->setEnabled(true);
        // The first row is the one loaded, so that nothing of the former result lingers.
        GridResultados->setCurrentIndex(modelo_->index(0, 0));
        cargaFila(0);
    }
}

void FrmActAsuntoRespuesta::ajustaColumnas(int minimo)
{
    // No caption is cut; the three texts get room to be read.
    const QFontMetrics fm(GridResultados->horizontalHeader()->font());
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        // Each column is as wide as its caption plus 28 pixels. From column 2 on it is at least
        // minimo, the three text columns are at least 260, and no column is narrower than its
        // short texts need. For example, with minimo 167, a caption 60 pixels wide in column 3
        // gets max(88, 167) = 167.
        int ancho = fm.horizontalAdvance(modelo_->headerData(c, Qt::Horizontal).toString()) + 28;
        // Folio and year, columns 0 and 1, are exempt from minimo.
        if (c >= 2)
            ancho = std::max(ancho, minimo);
        if (c == ColResumen || c == ColIndicacion || c == ColRespuesta)
            ancho = std::max(ancho, 260);
        GridResultados->setColumnWidth(c, std::max(ancho, anchoDeTextosCortos(*GridResultados, c)));
    }
}

void FrmActAsuntoRespuesta::cargaFila(int fila)
{
    // Out-of-range rows, such as -1 from an empty selection, are ignored and leave the loaded row
    // unchanged.
    if (fila < 0 || fila >= modelo_->rowCount())
        return;
    filaCargada_ = fila;
    TextosDelAsunto textos = textosDeFila(fila);
    const FolioAnio asunto = asuntoDeFila(fila);
    // Until it is stored, each load of that matter's row brings it back.
    const Tecleado* tecleado = tecleados_.busca(asunto.folio, asunto.anio);
    const bool devuelto = tecleado != nullptr;
    if (devuelto) {
        // The kept entry's texts, both those loaded then and those typed, are applied over what
        // the grid holds now.
        textos = reaplicaTextos(tecleado->cargados, tecleado->tecleados, textos);
        Generales::MuestraEnBarraEstado(tecleadoRehusado::kDeVuelta);
    }
    txtAsunto->setPlainText(textos.resumen);
    txtIndicacion->setPlainText(textos.indicacion);
    txtRespuesta->setPlainText(textos.respuesta);
    // What came back can be saved at once, in the box its option shows.
    if (devuelto) {
        for (QRadioButton* o : {Option1_0, Option1_1, Option1_2})
            o->setEnabled(true);
        // eligeTexto enables saving and shows the box for whichever option is checked.
        eligeTexto();
    }
}

TextosDelAsunto FrmActAsuntoRespuesta::textosDeFila(int fila) const
{
    // Reads from the grid. After a store here, the grid holds the stored text as trimmed by
    // QuitaBlancos.
    return {modelo_->texto(fila, ColResumen), modelo_->texto(fila, ColIndicacion), modelo_->texto(fila, ColRespuesta)};
}

qint64 FrmActAsuntoRespuesta::versionDeFila(int fila) const
{
    // A version left by this screen's own store for the row wins over the "Version" column. If the
    // search read 5 and a store here returned 6, later stores send 6.
    return versionesGuardadas_.value(fila, modelo_->texto(fila, QStringLiteral("Version")).toLongLong());
}

void FrmActAsuntoRespuesta::eligeTexto()
{
    // Saving needs a loaded row: after a save or a search there is none until one is picked.
    CmdGuardar->setEnabled(filaCargada_ >= 0);
    const struct {
        QRadioButton* opcion;
        QPlainTextEdit* caja;
    } pares[] = {{Option1_0, txtAsunto}, {Option1_1, txtIndicacion}, {Option1_2, txtRespuesta}};
    // Only the box whose option is checked is visible and editable. While no option is checked,
    // all three boxes hide.
    for (const auto& p : pares) {
        p.caja->setVisible(p.opcion->isChecked());
        p.caja->setEnabled(p.opcion->isChecked());
    }
}

void FrmActAsuntoRespuesta::Guardar()
{
    if (filaCargada_ < 0)
        return;
    // All three boxes are sent, not only the visible one.
    const TextosDelAsunto textos{txtAsunto->toPlainText(), txtIndicacion->toPlainText(), txtRespuesta->toPlainText()};
    // A non-empty text from revisaLargos is the error to show, and then nothing is sent.
    const QString largo = revisaLargos(textos);
    if (!largo.isEmpty()) {
        Generales::MensajeError(largo);
        return;
    }
    const FolioAnio asunto = asuntoDeFila(filaCargada_);
    // The grid's texts before this store, used to decide whether a refused store kept anything
    // different.
    const TextosDelAsunto cargados = textosDeFila(filaCargada_);
    // Describes this store to EnviosDelAsunto: what is sent, its wording in messages, the button,
    // the typed texts compared against empty ones, what runs after success and what the clerk is
    // told.
    EnviosDelAsunto::Envio envio{
        .escrito = envioDeTextos(asunto, versionDeFila(filaCargada_), textos),
        .que = QStringLiteral("La corrección de los textos"),
        .femenina = true,
        .boton = CmdGuardar->text(),
        .textos = textosTecleados({}, textos),
        .sigue =
            [this, asunto, textos](qint64 version) {
                // The row of that matter, as loaded now.
                versionesGuardadas_[filaCargada_] = version;
                // A stored matter no longer needs its refused typing put back.
                tecleados_.toma(asunto.folio, asunto.anio);
                // The grid shows what was stored, so that loading the row again brings the
                // correction back.
                modelo_->fijaTexto(filaCargada_, ColResumen, plantillas::QuitaBlancos(textos.resumen));
                modelo_->fijaTexto(filaCargada_, ColIndicacion, plantillas::QuitaBlancos(textos.indicacion));
                modelo_->fijaTexto(filaCargada_, ColRespuesta, plantillas::QuitaBlancos(textos.respuesta));
                // The boxes empty and no row stays loaded, so the clerk must pick a row before the
                // next store.
                txtAsunto->clear();
                txtIndicacion->clear();
                txtRespuesta->clear();
                quitaCarga();
            },
        .dice = [] { Generales::MensajeInformativo(QStringLiteral("Registro actualizado")); }};
    // The follow-up returned by guarda runs only after the try block, so a db::Error thrown while
    // it runs is not caught here.
    std::function<void()> sigue;
    try {
        sigue = envios_.guarda(
            envio, [&] { return guardaTextos(Generales::conexion(), asunto, versionDeFila(filaCargada_), textos); });
    } catch (const db::Error& e) {
        // The boxes keep what was typed, and it comes back over the row searched again.
        const bool conserva = llamadas::conservaLoTecleado(e, envio.escrito.guardado(), textos != cargados);
        // A later refused store of the same matter replaces the earlier pair.
        if (conserva)
            tecleados_.de(asunto.folio, asunto.anio) = Tecleado{cargados, textos};
        Generales::MensajeError(EnviosDelAsunto::textoDeLaFalla(e, envio, conserva));
        return;
    }
    sigue();
}

void FrmActAsuntoRespuesta::done(int resultado)
{
    // Before the dialog closes, each kept matter is reported with only the texts that differ from
    // those loaded.
    tecleados_.alCerrar([](const Tecleado& t) { return textosTecleados(t.cargados, t.tecleados); });
    QDialog::done(resultado);
}

FolioAnio FrmActAsuntoRespuesta::asuntoDeFila(int fila) const
{
    return {modelo_->texto(fila, ColFolio), modelo_->texto(fila, ColAnio)};
}

EntradaDeImpresion FrmActAsuntoRespuesta::entradaDe(const FolioAnio& asunto)
{
    // Folio F of year A shows as "F/A/VOQ". SeleccionaRegistro checks this text for duplicates.
    return {asunto, asunto.folio + QLatin1Char('/') + asunto.anio + QStringLiteral("/VOQ")};
}

void FrmActAsuntoRespuesta::SeleccionaRegistro()
{
    // With no row loaded nothing is added, but the print buttons are still enabled below.
    if (filaCargada_ >= 0) {
        const EntradaDeImpresion e = entradaDe(asuntoDeFila(filaCargada_));
        if (lstImprime->contiene(e.texto))
            avisa(QStringLiteral("El Folio ya fué Seleccionado. Verifique"));
        else
            lstImprime->agrega(e);
    }
    CmdImprimir->setEnabled(true);
    cmdQuitaTodos->setEnabled(true);
}

void FrmActAsuntoRespuesta::SeleccionaTodos()
{
    // An official's matters can be a few hundred thousand: their entries are
    // made off the window thread, the pointer saying to wait, and go into the
    // list at once.
    const ModeloDeFilas::Copia grid = modelo_->copia();
    // The list's sort mode is read here, on the window thread, and passed into the background
    // work.
    const bool ordenada = lstImprime->ordenada();
    lstImprime->ponTodas(segundoPlano::calcula([&grid, ordenada] {
        QList<EntradaDeImpresion> todas;
        todas.reserve(grid.filas());
        for (int i = 0; i < grid.filas(); ++i)
            todas << entradaDe({grid.texto(i, ColFolio), grid.texto(i, ColAnio)});
        return ListaDeAsuntos::prepara(std::move(todas), ordenada);
    }));
    CmdImprimir->setEnabled(true);
    cmdQuitaTodos->setEnabled(true);
    // Once every row is in, single adds stay disabled until QuitaTodos.
    CmdAgregar->setEnabled(false);
}

void FrmActAsuntoRespuesta::QuitaTodos()
{
    lstImprime->clear();
    CmdImprimir->setEnabled(false);
    cmdQuitaTodos->setEnabled(false);
    // Re-enables single adds, which SeleccionaTodos turned off.
    CmdAgregar->setEnabled(true);
}

void FrmActAsuntoRespuesta::AgregaFolio()
{
    // tecleado() tells the clerk when the matter does not exist, so nothing more is needed here
    // when it returns none.
    if (const std::optional<FolioAnio> asunto = entrada_->tecleado())
        lstImprime->agrega(entradaDe(*asunto));
}

void FrmActAsuntoRespuesta::Imprimir()
{
    if (lstImprime->count() == 0) {
        Generales::MensajeError(QStringLiteral("Es necesario seleccionar al menos un folio. :("));
        return;
    }
    QList<FolioAnio> folios;
    folios.reserve(lstImprime->count());
    for (const EntradaDeImpresion& e : lstImprime->entradas())
        folios << e.asunto;
    // "SI" picks the report with the indication; any other answer picks the other file.
    const QString archivo =
        Generales::PreguntaSiNo(QStringLiteral(" ¿Desea imprimir el Reporte con Indicación ? ")) == QLatin1String("SI")
            ? QStringLiteral("TMQRAsuntosInstruccionRespuestaOK.rpt")
            : QStringLiteral("TMQRAsuntosInstruccionRespuestaOK2.rpt");
    EjecutaReporte(archivo, seleccionConFolios(folios, {}, consultaDelReporteDeRespuesta()), mensajeTemporal);
}

void FrmActAsuntoRespuesta::BuscaFolio()
{
    const std::optional<QString> respuesta = dialogos::entrada(QStringLiteral("Numero de Folio..."), QString());
    // A cancelled prompt and an empty answer are both treated as an invalid folio.
    if (!respuesta || respuesta->isEmpty()) {
        avisa(QStringLiteral("Folio Inválido..."));
        return;
    }
    for (int i = 0; i < modelo_->rowCount(); ++i) {
        // Rows are matched on the folio text alone, not the year, and the first match is the one
        // shown.
        if (modelo_->texto(i, ColFolio) != *respuesta)
            continue;
        // Setting the current index also loads that row through currentRowChanged.
        GridResultados->setCurrentIndex(modelo_->index(i, 0));
        GridResultados->scrollTo(modelo_->index(i, 0), QAbstractItemView::PositionAtTop);
        GridResultados->setFocus();
        return;
    }
    Generales::MensajeInformativo(QStringLiteral("El Folio no se encontró"));
}

void FrmActAsuntoRespuesta::Limpiar()
{
    lblTotal->clear();
    for (QComboBox* c : {cboFuncionario, cboInstruccion, cboPrioridad}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // Chosen keys are forgotten, so the next search runs with none.
    claves_ = {};
    quitaCarga();
    versionesGuardadas_.clear();
    // A refused text is kept: "Limpiar" is how the clerk clears a chosen key to search the matter again.
    modelo_->ponColumnas(columnasDelGrid(
        {QStringLiteral("Folio"), QStringLiteral("Año"), QStringLiteral("Fecha "), QStringLiteral("Indicación"),
         QStringLiteral("Prioridad Asunto"), QStringLiteral("Asunto"), QStringLiteral("Respuesta"),
         QStringLiteral("Suscriptor"), QStringLiteral("Cargo"), QStringLiteral("Dependencia")}));
    memoria::devuelve();
    // 2500 twips, or more where a caption needs it.
    ajustaColumnas(167);
    txtAsunto->clear();
    txtIndicacion->clear();
    txtRespuesta->clear();
    // The print list is emptied too, so printing starts over.
    lstImprime->clear();
    // Only the criteria, Buscar and Limpiar stay usable afterwards.
    for (QWidget* w : std::initializer_list<QWidget*>{CmdGuardar, CmdAgregar, cmdSelTodos, CmdImprimir, cmdQuitaTodos,
                                                      Option1_0, Option1_1, Option1_2})
        w->setEnabled(false);
}
