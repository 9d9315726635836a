/*
 * Builds the matter search screen and drives it. There are four parts: the criteria frame, a
 * covering frame laid over it after a search, the results grid with the current row's summary, and
 * the command buttons. Asu.Rec. and Buscar read rows from the program's connection into
 * ModeloDeFilas inside controles::protege, with the wait panel showing. Once rows are listed,
 * Buscar is disabled, Nueva consulta and Sel. Reg. are enabled, and the covering frame is raised.
 * Nueva consulta clears the screen and gives the criteria back. Choosing a row stores its folio
 * and year and then emits ClickEnBtnSeleccionar.
 */
#include "controls/BuscarReg.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/CmbMuniLoca.h"
#include "controls/ControlesConNombre.h"
#include "controls/MensajeTemporal.h"
#include "controls/ModeloDeFilas.h"
#include "controls/Protege.h"
#include "controls/TextoFechas.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Memoria.h"
#include "platform/desktop/Reloj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

// The light red that an operator list takes while its criterion is incomplete.
const QColor BuscarReg::kColorIncompleto = QColor(255, 192, 192);

namespace {

const QString kConsultaEnProceso = QStringLiteral("Consulta en proceso...");

// Both roles are set, so the colour shows whichever of the two the style paints the list with.
void colorDeLista(QComboBox* lista, const QColor& color)
{
    QPalette p = lista->palette();
    p.setColor(QPalette::Button, color);
    p.setColor(QPalette::Base, color);
    lista->setPalette(p);
}

// Item indexes are 0 Sin contemplar, 1 Igual a, 2 Contenga and 3 Comience con. The index is read
// back as buscarReg::Operador, so this order must follow that enum's values.
QComboBox* listaDeOperadores(QWidget* padre, const QString& nombre, bool conPatrones)
{
    auto* l = new QComboBox(padre);
    l->setObjectName(nombre);
    l->addItems({QStringLiteral("Sin contemplar"), QStringLiteral("Igual a")});
    if (conPatrones)
        l->addItems({QStringLiteral("Contenga"), QStringLiteral("Comience con")});
    return l;
}

// Hides the wait panel however the work ends.
struct EsperaVisible {
    // Shows the panel on construction and hides it in the destructor, whether the work returns
    // early or throws out to controles::protege.
    explicit EsperaVisible(::MensajeTemporal* m) : m_(m) { m_->muestra(kConsultaEnProceso); }
    ~EsperaVisible() { m_->oculta(); }
    ::MensajeTemporal* m_;
};

}  // namespace

// CmbTurnado, CmbFuncionario and CmbMuniLocaInteresado start null and are made in creaCriterios.
// conecta runs last because it needs every control, and it needs the grid's selection model, which
// exists only once creaResultados has set the model.
BuscarReg::BuscarReg(QWidget* padre)
    : QWidget(padre),
      FraCriterios(new QGroupBox(QStringLiteral("Seleccione y/o capture los criterios de búsqueda:"), this)),
      CmbTurnado(nullptr), CmbFuncionario(nullptr), CmbMuniLocaInteresado(nullptr), FraOtraConsulta(new QFrame(this)),
      DGBusqueda(new QTableView(this)),
      modelo_(new ModeloDeFilas(
          {{QStringLiteral("Folio"), QStringLiteral("Folio")},
           {QStringLiteral("Año"), QStringLiteral("Anio")},
           {QStringLiteral("Nombre del Suscriptor"), QStringLiteral("NombreSuscriptor")},
           {QStringLiteral("Entrega Física"), QStringLiteral("FechaEntregaFisica"), &textoFechas::general},
           {QStringLiteral("Nombre del Interesado"), QStringLiteral("NombreInteresado")},
           {QStringLiteral("Referencia"), QStringLiteral("ReferenciaAsunto")}},
          this)),
      TxtResumenAsunto(new QTextEdit(this)),
      CmdAsuntosRecientes(
          new BotonImagen({"CmdAsuntosRecientes", QStringLiteral("&Asu.Rec."),
                           QStringLiteral("Recuperar los asuntos recientes"), QStyle::SP_FileDialogDetailedView},
                          this)),
      CmdNuevaConsulta(new BotonImagen(
          {"CmdNuevaConsulta", QStringLiteral("&Nva.Con."), QStringLiteral("Nueva Consulta"), QStyle::SP_FileIcon},
          this)),
      CmdBuscar(new BotonImagen(
          {"CmdBuscar", QStringLiteral("&Buscar"), QStringLiteral("Buscar Ahora"), QStyle::SP_FileDialogContentsView},
          this)),
      CmdSeleccionar(new ::CmdSeleccionar(this)), MensajeTemporal(new ::MensajeTemporal(this))
{
    creaCriterios();
    creaOtraConsulta();
    QLabel* tituloGrid = creaResultados();
    dispone(tituloGrid);

    // Both stay disabled until a result is listed.
    CmdNuevaConsulta->setEnabled(false);
    CmdSeleccionar->setEnabled(false);
    conecta();
}

// The criteria: five texts, three dates, the routing and the interested party's place.
void BuscarReg::creaCriterios()
{
    FraCriterios->setObjectName(QStringLiteral("FraCriterios"));
    auto* rc = new QGridLayout(FraCriterios);
    const char* etiquetasTexto[] = {
        "Referencia:", "Nombre del Suscriptor:", "Dependencia Del Suscriptor:", "Interesado:", "Asunto:"};
    const char* cajas[] = {"TxtReferenciaAsunto", "TxtNombreSuscriptor", "TxtDependenciaSuscriptor",
                           "TxtNombreInteresado", "TxtAsunto"};
    int fila = 0;
    // i and fila advance together. The five text criteria take rows 0 to 4, the dates rows 5 to 7,
    // the routing row 8, and the interested party's place row 9 across all three columns.
    for (int i = 0; i < 5; ++i, ++fila) {
        CmbCriterio[i] = listaDeOperadores(FraCriterios, QStringLiteral("CmbCriterio_%1").arg(i), true);
        txtCriterio_[i] = new QLineEdit(FraCriterios);
        txtCriterio_[i]->setObjectName(QString::fromLatin1(cajas[i]));
        rc->addWidget(new QLabel(QString::fromUtf8(etiquetasTexto[i]), FraCriterios), fila, 0);
        rc->addWidget(CmbCriterio[i], fila, 1);
        rc->addWidget(txtCriterio_[i], fila, 2);
        // The summary's box does not select its text on focus.
        if (i < 4)
            txtCriterio_[i]->installEventFilter(this);
    }
    const char* etiquetasFecha[] = {"Fecha de recepción:", "Fecha de acuerdo:", "Fecha de entrega física:"};
    const char* pickers[] = {"DTPFechaRecepcion", "DTPFechaDeAcuerdo", "DTPFechaEntregaFisica"};
    for (int i = 0; i < 3; ++i, ++fila) {
        CmbCriterioFecha[i] = listaDeOperadores(FraCriterios, QStringLiteral("CmbCriterioFecha_%1").arg(i), false);
        dtpFecha_[i] = controlesConNombre::fecha(pickers[i], FraCriterios);
        // Every date starts at today; criterios() reads a date only while its list is at Igual a.
        dtpFecha_[i]->setDate(reloj::hoy());
        rc->addWidget(new QLabel(QString::fromUtf8(etiquetasFecha[i]), FraCriterios), fila, 0);
        rc->addWidget(CmbCriterioFecha[i], fila, 1);
        rc->addWidget(dtpFecha_[i], fila, 2);
    }
    // Without patterns, the routing list has only Sin contemplar and Igual a.
    CmbTurnado = listaDeOperadores(FraCriterios, QStringLiteral("CmbTurnado"), false);
    CmbFuncionario = new CmbClaveDescrip(FraCriterios);
    CmbFuncionario->setObjectName(QStringLiteral("CmbFuncionario"));
    rc->addWidget(new QLabel(QStringLiteral("Turnado:"), FraCriterios), fila, 0);
    rc->addWidget(CmbTurnado, fila, 1);
    rc->addWidget(CmbFuncionario, fila++, 2);
    auto* fraInteresado = new QGroupBox(QStringLiteral("Interesado:"), FraCriterios);
    CmbMuniLocaInteresado = new CmbMuniLoca(fraInteresado);
    CmbMuniLocaInteresado->setObjectName(QStringLiteral("CmbMuniLocaInteresado"));
    (new QVBoxLayout(fraInteresado))->addWidget(CmbMuniLocaInteresado);
    rc->addWidget(fraInteresado, fila, 0, 1, 3);
}

// Laid over the criteria after a search.
void BuscarReg::creaOtraConsulta()
{
    FraOtraConsulta->setObjectName(QStringLiteral("FraOtraConsulta"));
    // The frame shares grid cell (0, 0) with the criteria. Filling its own background lets it hide
    // them once it is raised.
    FraOtraConsulta->setAutoFillBackground(true);
    auto* leyenda = new QLabel(QStringLiteral("   Haga clic en el botón <Nueva consulta> para realizar otra consulta"),
                               FraOtraConsulta);
    leyenda->setStyleSheet(QStringLiteral("color: rgb(255, 192, 128);"));
    leyenda->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    leyenda->setWordWrap(true);
    (new QVBoxLayout(FraOtraConsulta))->addWidget(leyenda, 0, Qt::AlignCenter);
    FraOtraConsulta->hide();
}

// The grid of matters found, the summary of the chosen one and the buttons that widen the grid.
QLabel* BuscarReg::creaResultados()
{
    DGBusqueda->setObjectName(QStringLiteral("DGBusqueda"));
    DGBusqueda->setToolTip(QStringLiteral(
        "Haga doble clic en el registro o clic en el registro deseado y despues clic en el botón < Sel. Reg.>. "));
    DGBusqueda->setModel(modelo_);
    DGBusqueda->setSelectionBehavior(QAbstractItemView::SelectRows);
    DGBusqueda->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is read-only and selects one whole row; its current row drives the summary and the
    // choice.
    DGBusqueda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DGBusqueda->horizontalHeader()->setStretchLastSection(true);
    // At this point the model has its columns but no rows, so each column starts at least as wide
    // as its title.
    anchoDeTitulos();
    auto* tituloGrid = new QLabel(QStringLiteral("Asuntos Ordenados del Más Reciente al Más Antiguo"), this);
    TxtResumenAsunto->setObjectName(QStringLiteral("TxtResumenAsunto"));
    TxtResumenAsunto->setReadOnly(true);
    TxtResumenAsunto->setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    TxtResumenAsunto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtResumenAsunto->setMaximumHeight(60);

    const char* textosGrid[] = {"&Extender Grid >>>", "&Contraer Grid >>>"};
    for (int i = 0; i < 2; ++i) {
        CmdExtenderContraerGrid[i] = new QPushButton(QString::fromUtf8(textosGrid[i]), this);
        CmdExtenderContraerGrid[i]->setObjectName(QStringLiteral("CmdExtenderContraerGrid_%1").arg(i));
        CmdExtenderContraerGrid[i]->setAutoDefault(false);
    }
    // Only one of the pair shows at a time; extiendeGrid swaps them.
    CmdExtenderContraerGrid[1]->hide();
    return tituloGrid;
}

void BuscarReg::dispone(QLabel* tituloGrid)
{
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->addWidget(FraCriterios, 0, 0);
    // Placed in the same cell as FraCriterios, so the two overlap; raise() is what puts this frame
    // on top.
    rejilla->addWidget(FraOtraConsulta, 0, 0);
    rejilla->addWidget(tituloGrid, 1, 0);
    rejilla->addWidget(DGBusqueda, 2, 0);
    auto* filaResumen = new QHBoxLayout;
    filaResumen->addWidget(new QLabel(QStringLiteral("Asunto:"), this));
    filaResumen->addWidget(TxtResumenAsunto, 1);
    auto* botonesGrid = new QVBoxLayout;
    botonesGrid->addWidget(CmdExtenderContraerGrid[0]);
    botonesGrid->addWidget(CmdExtenderContraerGrid[1]);
    filaResumen->addLayout(botonesGrid);
    rejilla->addLayout(filaResumen, 3, 0);
    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdAsuntosRecientes);
    botones->addWidget(CmdNuevaConsulta);
    botones->addWidget(CmdBuscar);
    botones->addWidget(CmdSeleccionar);
    botones->addStretch();
    rejilla->addLayout(botones, 4, 0);
    // The wait panel is not in any layout; it stays hidden until EsperaVisible shows it.
    MensajeTemporal->hide();
}

void BuscarReg::conecta()
{
    // Each reading action runs inside controles::protege, with the text to show if it fails.
    connect(CmdAsuntosRecientes, &BotonImagen::Click, this, [this] {
        controles::protege([this] { asuntosRecientes(); },
                           QStringLiteral("No se pudieron leer los asuntos recientes."));
    });
    connect(CmdBuscar, &BotonImagen::Click, this, [this] {
        controles::protege([this] { busca(); },
                           QStringLiteral("No se pudieron buscar los asuntos con los criterios elegidos."));
    });
    connect(CmdNuevaConsulta, &BotonImagen::Click, this, &BuscarReg::nuevaConsulta);
    connect(CmdSeleccionar, &BotonImagen::Click, this, &BuscarReg::selecciona);
    connect(DGBusqueda, &QTableView::doubleClicked, this, &BuscarReg::selecciona);
    // The summary follows the current row whether it moves by click, by keys or by muestraFilas.
    connect(DGBusqueda->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &BuscarReg::muestraResumen);
    // activated fires only on the clerk's choice. Each time Igual a is chosen, the functionary
    // list is read again.
    connect(CmbTurnado, &QComboBox::activated, this, [this](int indice) {
        if (indice == int(buscarReg::Operador::IgualA))
            controles::protege([this] { listaFuncionarios(); },
                               QStringLiteral("No se pudo llenar la lista de funcionarios: conserva los que tenía."));
    });
    connect(CmdExtenderContraerGrid[0], &QPushButton::clicked, this, [this] { extiendeGrid(true); });
    connect(CmdExtenderContraerGrid[1], &QPushButton::clicked, this, [this] { extiendeGrid(false); });
}

bool BuscarReg::eventFilter(QObject* objeto, QEvent* evento)
{
    // Selecting is deferred to the next loop turn, so it happens after the focus event, and any
    // click that caused it, have been handled. Because the box is the timer's context, a box
    // destroyed before then gets no call.
    if (evento->type() == QEvent::FocusIn)
        if (auto* caja = qobject_cast<QLineEdit*>(objeto))
            QTimer::singleShot(0, caja, [caja] { Generales::SeleccionaTexto(caja); });
    // The base result is returned, so the event still reaches the box.
    return QWidget::eventFilter(objeto, evento);
}

void BuscarReg::ConsultaInicial()
{
    // Lists the recent matters exactly as read, with no trimming and no message. A db::Error
    // leaves the grid as it was.
    const buscarReg::Consulta c = buscarReg::recientes(regsARecuperar_);
    muestraFilas(Generales::conexion().consulta(c.texto, c.valores));
}

void BuscarReg::PreparaMpioLocaInteres()
{
    CmbMuniLocaInteresado->LlenaCmbMunicipios();
}

void BuscarReg::asuntosRecientes()
{
    // The buttons and the frame change only after the rows arrive, so a failed reading leaves them
    // as they were. Unlike busca, this leaves FraCriterios enabled, though covered.
    EsperaVisible espera(MensajeTemporal);
    ConsultaInicial();
    CmdBuscar->setEnabled(false);
    CmdNuevaConsulta->setEnabled(true);
    CmdSeleccionar->setEnabled(true);
    FraOtraConsulta->show();
    FraOtraConsulta->raise();
}

buscarReg::Criterios BuscarReg::criterios() const
{
    // The text criteria are always carried with their operator, even Sin contemplar. A date and
    // the functionary's key are filled only at Igual a; the place keys are always filled.
    buscarReg::Criterios c;
    for (int i = 0; i < 5; ++i)
        c.textos[i] = {buscarReg::Operador(CmbCriterio[i]->currentIndex()), txtCriterio_[i]->text()};
    for (int i = 0; i < 3; ++i)
        if (CmbCriterioFecha[i]->currentIndex() == int(buscarReg::Operador::IgualA))
            c.fechas[i] = dtpFecha_[i]->date();
    if (CmbTurnado->currentIndex() == int(buscarReg::Operador::IgualA))
        c.cveFuncionario = CmbFuncionario->Clave(3);
    c.cveMunicipio = CmbMuniLocaInteresado->ClaveMunicipio();
    c.cveLocalidad = CmbMuniLocaInteresado->ClaveLocalidad();
    return c;
}

void BuscarReg::busca()
{
    EsperaVisible espera(MensajeTemporal);
    // One more than are listed tells whether more matched.
    const buscarReg::Criterios cr = criterios();
    // The query is built first, before anything is read, only to learn which text criteria
    // (indexes 0 to 4) are incomplete.
    const buscarReg::Consulta c = buscarReg::busqueda(cr, Generales::conexion().engine(), regsARecuperar_ + 1);
    // Rows left out get their colour back; a filled row keeps its mark until then.
    for (int i = 0; i < 5; ++i) {
        if (CmbCriterio[i]->currentIndex() == int(buscarReg::Operador::SinContemplar))
            colorDeLista(CmbCriterio[i], palette().color(QPalette::Button));
        else if (c.incompletos.contains(i))
            colorDeLista(CmbCriterio[i], kColorIncompleto);
    }
    // Date lists are never marked here; they only get their colour back when left out.
    for (QComboBox* l : CmbCriterioFecha)
        if (l->currentIndex() == int(buscarReg::Operador::SinContemplar))
            colorDeLista(l, palette().color(QPalette::Button));
    // With any incomplete criterion, nothing is read and the grid and buttons keep their state.
    if (!c.incompletos.isEmpty()) {
        Generales::MensajeError(
            QStringLiteral("No esposible recuperar los datos debido a que algún criterio esta incompleto. verifique."));
        return;
    }
    // For example, with regsARecuperar_ at 50, up to 51 rows are asked for. 51 rows means there
    // are more and 50 are kept; 50 or fewer are all shown, with no message.
    db::Recordset filas = buscarReg::busca(Generales::conexion(), cr, regsARecuperar_ + 1);
    if (filas.vacio()) {
        // The panel is hidden before the modal message, so it does not stay over the screen while
        // the message waits.
        MensajeTemporal->oculta();
        Generales::MensajeInformativo(QStringLiteral("No existen registros con los criterios seleccionados."));
        return;
    }
    const bool hayMas = filas.cuenta() > regsARecuperar_;
    if (hayMas)
        filas = db::Recordset(filas.campos(), filas.filas().mid(0, regsARecuperar_));
    muestraFilas(std::move(filas));
    FraOtraConsulta->show();
    FraOtraConsulta->raise();
    CmdBuscar->setEnabled(false);
    CmdNuevaConsulta->setEnabled(true);
    CmdSeleccionar->setEnabled(true);
    // After a search the criteria are disabled as well as covered.
    FraCriterios->setEnabled(false);
    if (hayMas) {
        MensajeTemporal->oculta();
        Generales::MensajeInformativo(
            QStringLiteral("Se muestran los %1 asuntos más recientes; precise la búsqueda para ver los demás.")
                .arg(regsARecuperar_));
    }
}

void BuscarReg::muestraFilas(db::Recordset filas)
{
    modelo_->asigna(std::move(filas));
    anchoDeTitulos();
    // The first row is current, as a freshly opened result's.
    if (modelo_->rowCount() > 0)
        DGBusqueda->setCurrentIndex(modelo_->index(0, 0));
    muestraResumen();
}

// No column narrower than its title (a new result gives the columns their
// default width back).
void BuscarReg::anchoDeTitulos()
{
    QHeaderView* encabezado = DGBusqueda->horizontalHeader();
    for (int i = 0; i < modelo_->columnCount(); ++i)
        encabezado->resizeSection(i, std::max(encabezado->sectionSize(i), encabezado->sectionSizeHint(i)));
}

void BuscarReg::muestraResumen()
{
    // The row is -1 when no row is current, and it is passed on as it is.
    const int fila = DGBusqueda->currentIndex().row();
    TxtResumenAsunto->setPlainText(modelo_->texto(fila, QStringLiteral("ResumenAsunto")));
}

int BuscarReg::filasListadas() const
{
    return modelo_->rowCount();
}

void BuscarReg::nuevaConsulta()
{
    LimpiaControles();
    CmdBuscar->setEnabled(true);
    FraCriterios->setEnabled(true);
    FraOtraConsulta->hide();
}

void BuscarReg::LimpiaControles()
{
    // The summary's criterion keeps its text.
    for (int i = 0; i < 4; ++i)
        txtCriterio_[i]->clear();
    for (QDateEdit* d : dtpFecha_)
        d->setDate(reloj::hoy());
    // Index -1 leaves no functionary chosen.
    CmbFuncionario->setListIndex(-1);
    modelo_->limpia();
    memoria::devuelve();
    TxtResumenAsunto->clear();
    // Nueva consulta stays enabled; only the choice of a row is withdrawn, since the grid is
    // empty.
    CmdSeleccionar->setEnabled(false);
}

void BuscarReg::selecciona()
{
    const int fila = DGBusqueda->currentIndex().row();
    // No current row (-1), or an index outside the listed rows, chooses nothing and emits nothing.
    if (fila < 0 || fila >= modelo_->rowCount())
        return;
    folio_ = modelo_->texto(fila, QStringLiteral("Folio"));
    anio_ = modelo_->texto(fila, QStringLiteral("Anio"));
    // The folio and year are stored before the signal, so its slots can read Folio() and Anio().
    emit ClickEnBtnSeleccionar();
}

void BuscarReg::listaFuncionarios()
{
    CmbFuncionario->RellenaCmbClaveDescrip(
        QStringLiteral("SELECT CveFuncionario, Nombre FROM Funcionarios ORDER BY CveFuncionario"));
}

void BuscarReg::extiendeGrid(bool extender)
{
    FraCriterios->setVisible(!extender);
    // On contracting, the covering frame comes back only while Buscar is disabled, that is, while
    // a result is listed. Before any search the criteria show uncovered.
    FraOtraConsulta->setVisible(!extender && !CmdBuscar->isEnabled());
    CmdExtenderContraerGrid[0]->setVisible(!extender);
    CmdExtenderContraerGrid[1]->setVisible(extender);
}
