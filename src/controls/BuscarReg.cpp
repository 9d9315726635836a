#include "controls/BuscarReg.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/CmbMuniLoca.h"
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

const QColor BuscarReg::kColorIncompleto = QColor(255, 192, 192);

namespace {

const QString kConsultaEnProceso = QStringLiteral("Consulta en proceso...");

void colorDeLista(QComboBox* lista, const QColor& color)
{
    QPalette p = lista->palette();
    p.setColor(QPalette::Button, color);
    p.setColor(QPalette::Base, color);
    lista->setPalette(p);
}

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
    explicit EsperaVisible(MensajeTemporal* m) : m_(m) { m_->muestra(kConsultaEnProceso); }
    ~EsperaVisible() { m_->oculta(); }
    MensajeTemporal* m_;
};

}  // namespace

BuscarReg::BuscarReg(QWidget* padre)
    : QWidget(padre),
      fraCriterios_(new QGroupBox(QStringLiteral("Seleccione y/o capture los criterios de búsqueda:"), this)),
      cmbTurnado_(nullptr),
      cmbFuncionario_(nullptr),
      cmbMuniLocaInteresado_(nullptr),
      fraOtraConsulta_(new QFrame(this)),
      dgBusqueda_(new QTableView(this)),
      modelo_(new ModeloDeFilas({{QStringLiteral("Folio"), QStringLiteral("Folio")},
                                 {QStringLiteral("Año"), QStringLiteral("Anio")},
                                 {QStringLiteral("Nombre del Suscriptor"), QStringLiteral("NombreSuscriptor")},
                                 {QStringLiteral("Entrega Física"), QStringLiteral("FechaEntregaFisica"), &textoFechas::general},
                                 {QStringLiteral("Nombre del Interesado"), QStringLiteral("NombreInteresado")},
                                 {QStringLiteral("Referencia"), QStringLiteral("ReferenciaAsunto")}},
                                this)),
      txtResumenAsunto_(new QTextEdit(this)),
      cmdAsuntosRecientes_(new BotonImagen({"CmdAsuntosRecientes", QStringLiteral("&Asu.Rec."),
                                            QStringLiteral("Recuperar los asuntos recientes"),
                                            QStyle::SP_FileDialogDetailedView},
                                           this)),
      cmdNuevaConsulta_(new BotonImagen(
          {"CmdNuevaConsulta", QStringLiteral("&Nva.Con."), QStringLiteral("Nueva Consulta"), QStyle::SP_FileIcon},
          this)),
      cmdBuscar_(new BotonImagen(
          {"CmdBuscar", QStringLiteral("&Buscar"), QStringLiteral("Buscar Ahora"), QStyle::SP_FileDialogContentsView},
          this)),
      cmdSeleccionar_(new CmdSeleccionar(this)),
      mensajeTemporal_(new MensajeTemporal(this))
{
    creaCriterios();
    creaOtraConsulta();
    QLabel* tituloGrid = creaResultados();
    dispone(tituloGrid);

    cmdNuevaConsulta_->setEnabled(false);
    cmdSeleccionar_->setEnabled(false);
    conecta();
}

// The criteria: five texts, three dates, the routing and the interested party's place.
void BuscarReg::creaCriterios()
{
    fraCriterios_->setObjectName(QStringLiteral("FraCriterios"));
    auto* rc = new QGridLayout(fraCriterios_);
    const char* etiquetasTexto[] = {"Referencia:", "Nombre del Suscriptor:", "Dependencia Del Suscriptor:",
                                    "Interesado:", "Asunto:"};
    const char* cajas[] = {"TxtReferenciaAsunto", "TxtNombreSuscriptor", "TxtDependenciaSuscriptor",
                           "TxtNombreInteresado", "TxtAsunto"};
    int fila = 0;
    for (int i = 0; i < 5; ++i, ++fila) {
        cmbCriterio_[i] = listaDeOperadores(fraCriterios_, QStringLiteral("CmbCriterio_%1").arg(i), true);
        txtCriterio_[i] = new QLineEdit(fraCriterios_);
        txtCriterio_[i]->setObjectName(QString::fromLatin1(cajas[i]));
        rc->addWidget(new QLabel(QString::fromUtf8(etiquetasTexto[i]), fraCriterios_), fila, 0);
        rc->addWidget(cmbCriterio_[i], fila, 1);
        rc->addWidget(txtCriterio_[i], fila, 2);
        // The summary's box does not select its text on focus.
        if (i < 4)
            txtCriterio_[i]->installEventFilter(this);
    }
    const char* etiquetasFecha[] = {"Fecha de recepción:", "Fecha de acuerdo:", "Fecha de entrega física:"};
    const char* pickers[] = {"DTPFechaRecepcion", "DTPFechaDeAcuerdo", "DTPFechaEntregaFisica"};
    for (int i = 0; i < 3; ++i, ++fila) {
        cmbCriterioFecha_[i] = listaDeOperadores(fraCriterios_, QStringLiteral("CmbCriterioFecha_%1").arg(i), false);
        dtpFecha_[i] = new QDateEdit(reloj::hoy(), fraCriterios_);
        dtpFecha_[i]->setObjectName(QString::fromLatin1(pickers[i]));
        dtpFecha_[i]->setCalendarPopup(true);
        dtpFecha_[i]->setDisplayFormat(textoFechas::kFormatoCorto);
        rc->addWidget(new QLabel(QString::fromUtf8(etiquetasFecha[i]), fraCriterios_), fila, 0);
        rc->addWidget(cmbCriterioFecha_[i], fila, 1);
        rc->addWidget(dtpFecha_[i], fila, 2);
    }
    cmbTurnado_ = listaDeOperadores(fraCriterios_, QStringLiteral("CmbTurnado"), false);
    cmbFuncionario_ = new CmbClaveDescrip(fraCriterios_);
    cmbFuncionario_->setObjectName(QStringLiteral("CmbFuncionario"));
    rc->addWidget(new QLabel(QStringLiteral("Turnado:"), fraCriterios_), fila, 0);
    rc->addWidget(cmbTurnado_, fila, 1);
    rc->addWidget(cmbFuncionario_, fila++, 2);
    auto* fraInteresado = new QGroupBox(QStringLiteral("Interesado:"), fraCriterios_);
    cmbMuniLocaInteresado_ = new CmbMuniLoca(fraInteresado);
    cmbMuniLocaInteresado_->setObjectName(QStringLiteral("CmbMuniLocaInteresado"));
    (new QVBoxLayout(fraInteresado))->addWidget(cmbMuniLocaInteresado_);
    rc->addWidget(fraInteresado, fila, 0, 1, 3);
}

// Laid over the criteria after a search.
void BuscarReg::creaOtraConsulta()
{
    fraOtraConsulta_->setObjectName(QStringLiteral("FraOtraConsulta"));
    fraOtraConsulta_->setAutoFillBackground(true);
    auto* leyenda = new QLabel(QStringLiteral("   Haga clic en el botón <Nueva consulta> para realizar otra consulta"),
                               fraOtraConsulta_);
    leyenda->setStyleSheet(QStringLiteral("color: rgb(255, 192, 128);"));
    leyenda->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    leyenda->setWordWrap(true);
    (new QVBoxLayout(fraOtraConsulta_))->addWidget(leyenda, 0, Qt::AlignCenter);
    fraOtraConsulta_->hide();
}

// The grid of matters found, the summary of the chosen one and the buttons that widen the grid.
QLabel* BuscarReg::creaResultados()
{
    dgBusqueda_->setObjectName(QStringLiteral("DGBusqueda"));
    dgBusqueda_->setToolTip(QStringLiteral("Haga doble clic en el registro o clic en el registro deseado y despues "
                                           "clic en el botón < Sel. Reg.>. "));
    dgBusqueda_->setModel(modelo_);
    dgBusqueda_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgBusqueda_->setSelectionMode(QAbstractItemView::SingleSelection);
    dgBusqueda_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgBusqueda_->horizontalHeader()->setStretchLastSection(true);
    anchoDeTitulos();
    auto* tituloGrid = new QLabel(QStringLiteral("Asuntos Ordenados del Más Reciente al Más Antiguo"), this);
    txtResumenAsunto_->setObjectName(QStringLiteral("TxtResumenAsunto"));
    txtResumenAsunto_->setReadOnly(true);
    txtResumenAsunto_->setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    txtResumenAsunto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResumenAsunto_->setMaximumHeight(60);

    const char* textosGrid[] = {"&Extender Grid >>>", "&Contraer Grid >>>"};
    for (int i = 0; i < 2; ++i) {
        cmdExtenderContraerGrid_[i] = new QPushButton(QString::fromUtf8(textosGrid[i]), this);
        cmdExtenderContraerGrid_[i]->setObjectName(QStringLiteral("CmdExtenderContraerGrid_%1").arg(i));
        cmdExtenderContraerGrid_[i]->setAutoDefault(false);
    }
    cmdExtenderContraerGrid_[1]->hide();
    return tituloGrid;
}

void BuscarReg::dispone(QLabel* tituloGrid)
{
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->addWidget(fraCriterios_, 0, 0);
    rejilla->addWidget(fraOtraConsulta_, 0, 0);
    rejilla->addWidget(tituloGrid, 1, 0);
    rejilla->addWidget(dgBusqueda_, 2, 0);
    auto* filaResumen = new QHBoxLayout;
    filaResumen->addWidget(new QLabel(QStringLiteral("Asunto:"), this));
    filaResumen->addWidget(txtResumenAsunto_, 1);
    auto* botonesGrid = new QVBoxLayout;
    botonesGrid->addWidget(cmdExtenderContraerGrid_[0]);
    botonesGrid->addWidget(cmdExtenderContraerGrid_[1]);
    filaResumen->addLayout(botonesGrid);
    rejilla->addLayout(filaResumen, 3, 0);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdAsuntosRecientes_);
    botones->addWidget(cmdNuevaConsulta_);
    botones->addWidget(cmdBuscar_);
    botones->addWidget(cmdSeleccionar_);
    botones->addStretch();
    rejilla->addLayout(botones, 4, 0);
    mensajeTemporal_->hide();
}

void BuscarReg::conecta()
{
    connect(cmdAsuntosRecientes_, &BotonImagen::Click, this, [this] { controles::protege([this] { asuntosRecientes(); }); });
    connect(cmdBuscar_, &BotonImagen::Click, this, [this] { controles::protege([this] { busca(); }); });
    connect(cmdNuevaConsulta_, &BotonImagen::Click, this, &BuscarReg::nuevaConsulta);
    connect(cmdSeleccionar_, &BotonImagen::Click, this, &BuscarReg::selecciona);
    connect(dgBusqueda_, &QTableView::doubleClicked, this, &BuscarReg::selecciona);
    connect(dgBusqueda_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &BuscarReg::muestraResumen);
    connect(cmbTurnado_, &QComboBox::activated, this, [this](int indice) {
        if (indice == int(buscarReg::Operador::IgualA))
            controles::protege([this] { listaFuncionarios(); });
    });
    connect(cmdExtenderContraerGrid_[0], &QPushButton::clicked, this, [this] { extiendeGrid(true); });
    connect(cmdExtenderContraerGrid_[1], &QPushButton::clicked, this, [this] { extiendeGrid(false); });
}

bool BuscarReg::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn)
        if (auto* caja = qobject_cast<QLineEdit*>(objeto))
            QTimer::singleShot(0, caja, [caja] { Generales::SeleccionaTexto(caja); });
    return QWidget::eventFilter(objeto, evento);
}

void BuscarReg::ConsultaInicial()
{
    const buscarReg::Consulta c = buscarReg::recientes(regsARecuperar_);
    muestraFilas(Generales::conexion().consulta(c.texto, c.valores));
}

void BuscarReg::PreparaMpioLocaInteres()
{
    cmbMuniLocaInteresado_->LlenaCmbMunicipios();
}

void BuscarReg::asuntosRecientes()
{
    EsperaVisible espera(mensajeTemporal_);
    ConsultaInicial();
    cmdBuscar_->setEnabled(false);
    cmdNuevaConsulta_->setEnabled(true);
    cmdSeleccionar_->setEnabled(true);
    fraOtraConsulta_->show();
    fraOtraConsulta_->raise();
}

buscarReg::Criterios BuscarReg::criterios() const
{
    buscarReg::Criterios c;
    for (int i = 0; i < 5; ++i)
        c.textos[i] = {buscarReg::Operador(cmbCriterio_[i]->currentIndex()), txtCriterio_[i]->text()};
    for (int i = 0; i < 3; ++i)
        if (cmbCriterioFecha_[i]->currentIndex() == int(buscarReg::Operador::IgualA))
            c.fechas[i] = dtpFecha_[i]->date();
    if (cmbTurnado_->currentIndex() == int(buscarReg::Operador::IgualA))
        c.cveFuncionario = cmbFuncionario_->Clave(3);
    c.cveMunicipio = cmbMuniLocaInteresado_->ClaveMunicipio();
    c.cveLocalidad = cmbMuniLocaInteresado_->ClaveLocalidad();
    return c;
}

void BuscarReg::busca()
{
    EsperaVisible espera(mensajeTemporal_);
    // One more than are listed tells whether more matched.
    const buscarReg::Consulta c = buscarReg::busqueda(criterios(), Generales::conexion().engine(), regsARecuperar_ + 1);
    // Rows left out get their colour back; a filled row keeps its mark until then.
    for (int i = 0; i < 5; ++i) {
        if (cmbCriterio_[i]->currentIndex() == int(buscarReg::Operador::SinContemplar))
            colorDeLista(cmbCriterio_[i], palette().color(QPalette::Button));
        else if (c.incompletos.contains(i))
            colorDeLista(cmbCriterio_[i], kColorIncompleto);
    }
    for (QComboBox* l : cmbCriterioFecha_)
        if (l->currentIndex() == int(buscarReg::Operador::SinContemplar))
            colorDeLista(l, palette().color(QPalette::Button));
    if (!c.incompletos.isEmpty()) {
        Generales::MensajeError(QStringLiteral(
            "No esposible recuperar los datos debido a que algún criterio esta incompleto. verifique."));
        return;
    }
    db::Recordset filas = Generales::conexion().consulta(c.texto, c.valores);
    if (filas.vacio()) {
        mensajeTemporal_->oculta();
        Generales::MensajeInformativo(QStringLiteral("No existen registros con los criterios seleccionados."));
        return;
    }
    const bool hayMas = filas.cuenta() > regsARecuperar_;
    if (hayMas)
        filas = db::Recordset(filas.campos(), filas.filas().mid(0, regsARecuperar_));
    muestraFilas(std::move(filas));
    fraOtraConsulta_->show();
    fraOtraConsulta_->raise();
    cmdBuscar_->setEnabled(false);
    cmdNuevaConsulta_->setEnabled(true);
    cmdSeleccionar_->setEnabled(true);
    fraCriterios_->setEnabled(false);
    if (hayMas) {
        mensajeTemporal_->oculta();
        Generales::MensajeInformativo(QStringLiteral("Se muestran los %1 asuntos más recientes; precise la búsqueda "
                                                     "para ver los demás.")
                                          .arg(regsARecuperar_));
    }
}

void BuscarReg::muestraFilas(db::Recordset filas)
{
    modelo_->asigna(std::move(filas));
    anchoDeTitulos();
    // The first row is current, as a freshly opened result's.
    if (modelo_->rowCount() > 0)
        dgBusqueda_->setCurrentIndex(modelo_->index(0, 0));
    muestraResumen();
}

// No column narrower than its title (a new result gives the columns their
// default width back).
void BuscarReg::anchoDeTitulos()
{
    QHeaderView* encabezado = dgBusqueda_->horizontalHeader();
    for (int i = 0; i < modelo_->columnCount(); ++i)
        encabezado->resizeSection(i, std::max(encabezado->sectionSize(i), encabezado->sectionSizeHint(i)));
}

void BuscarReg::muestraResumen()
{
    const int fila = dgBusqueda_->currentIndex().row();
    txtResumenAsunto_->setPlainText(modelo_->texto(fila, QStringLiteral("ResumenAsunto")));
}

int BuscarReg::filasListadas() const
{
    return modelo_->rowCount();
}

void BuscarReg::nuevaConsulta()
{
    LimpiaControles();
    cmdBuscar_->setEnabled(true);
    fraCriterios_->setEnabled(true);
    fraOtraConsulta_->hide();
}

void BuscarReg::LimpiaControles()
{
    // The summary's criterion keeps its text.
    for (int i = 0; i < 4; ++i)
        txtCriterio_[i]->clear();
    for (QDateEdit* d : dtpFecha_)
        d->setDate(reloj::hoy());
    cmbFuncionario_->setListIndex(-1);
    modelo_->limpia();
    memoria::devuelve();
    txtResumenAsunto_->clear();
    cmdSeleccionar_->setEnabled(false);
}

void BuscarReg::selecciona()
{
    const int fila = dgBusqueda_->currentIndex().row();
    if (fila < 0 || fila >= modelo_->rowCount())
        return;
    folio_ = modelo_->texto(fila, QStringLiteral("Folio"));
    anio_ = modelo_->texto(fila, QStringLiteral("Anio"));
    emit ClickEnBtnSeleccionar();
}

void BuscarReg::listaFuncionarios()
{
    cmbFuncionario_->Clear();
    cmbFuncionario_->LLenaCmbClaveDescrip(
        QStringLiteral("SELECT CveFuncionario, Nombre FROM Funcionarios ORDER BY CveFuncionario"));
}

void BuscarReg::extiendeGrid(bool extender)
{
    fraCriterios_->setVisible(!extender);
    fraOtraConsulta_->setVisible(!extender && !cmdBuscar_->isEnabled());
    cmdExtenderContraerGrid_[0]->setVisible(!extender);
    cmdExtenderContraerGrid_[1]->setVisible(extender);
}
