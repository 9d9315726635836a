/*
 * Runs a generic catalog maintenance dialog entirely from a DefinicionCatalogo. The constructor
 * builds the top buttons, a frame of key and field controls, the bottom button row and a hidden
 * grid; carga must then be called to fill the lists and show the first row. A state (Vacio,
 * Consulta, Edicion or Rejilla) is applied by ponEstado through botonesDe and decides which
 * buttons act and whether fields are locked. Field values travel as string lists indexed like
 * def_.campos: between the controls through valores and ponValores, and to the database through a
 * DatosCatalogo made for each operation. Save and delete keep what the clerk typed when a database
 * answer is lost, and the next try first checks what became of the earlier one.
 */
#include "catalogs/PantallaCatalogo.h"

#include "controls/BotonImagen.h"
#include "controls/EjecutaReporte.h"
#include "controls/MayusculasAlTeclear.h"
#include "controls/MensajeTemporal.h"
#include "controls/PrimeraPosicionLibre.h"
#include "controls/TextosCortos.h"
#include "nucleo/ExplicaErrorBD.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "platform/db/Error.h"
#include "platform/dialogs/Dialogos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace catalogos {

namespace {

// This is the title of every informational box and delete confirmation this screen shows.
const QString kTitulo = QStringLiteral("Tramiq");

// Units of 1/1440 inch to pixels.
constexpr int px(int unidades)
{
    // Rounds to the nearest pixel at 15 units per pixel. For example, 855 gives (855 + 7) / 15 =
    // 57, and 345 gives 352 / 15 = 23.
    return (unidades + 7) / 15;
}

constexpr int kFilaMarco = 345;    // one line of the frame
constexpr int kArribaMarco = 270;  // the frame's first line
constexpr int kAnchoBoton = 855;
constexpr int kPasoBoton = 900;
constexpr int kAltoBotonInferior = 795;
constexpr int kDescripcion = 1000;  // grid column codes from here on: a list's description
constexpr int kIzquierdaMarco = 960;
constexpr int kAnchoMarco = 5895;

// Shows an information box whose only button is Aceptar.
void aviso(const QString& texto)
{
    dialogos::mensaje({texto, kTitulo, dialogos::Icono::Informacion, dialogos::Botones::Aceptar, {}});
}

}  // namespace

// Every catalog button is at least kAnchoBoton units wide. A button without a caption (the top
// row) is 675 units high, and a captioned one is 795.
BotonImagen* botonDeCatalogo(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda,
                             QStyle::StandardPixmap icono)
{
    auto* b = new BotonImagen({nombre, texto, ayuda, icono}, padre);
    // Wide enough for its caption.
    const int ancho = std::max(px(kAnchoBoton), b->fontMetrics().horizontalAdvance(QString(texto).remove('&')) + 10);
    // The ampersand marks the shortcut and is not drawn, so "Ca&ncelar" is measured as "Cancelar",
    // plus 10 pixels of margin.
    b->setFixedSize(ancho, texto.isEmpty() ? px(675) : px(kAltoBotonInferior));
    return b;
}

// The building steps run in this order because each later one places or locks widgets made by the
// earlier ones. ajustaAnchos needs the frame and every button, and ponEstado needs the grid.
// Nothing is read from the database here; that waits for carga.
PantallaCatalogo::PantallaCatalogo(DefinicionCatalogo definicion, QWidget* padre, QString clavePadre)
    : QDialog(padre), def_(std::move(definicion)), clavePadre_(std::move(clavePadre))
{
    ponVentana();
    creaBotonesSuperiores();
    creaMarco();
    creaBotonesInferiores();
    creaRejilla();
    // This wait notice is handed to EjecutaReporte while a report runs.
    espera_ = new MensajeTemporal(this);
    espera_->hide();
    conecta();

    ajustaAnchos();
    bloquea(true, false);
    ponEstado(Estado::Vacio);
}

PantallaCatalogo::~PantallaCatalogo()
{
    // A modeless child goes first, while this screen can still take it back.
    if (hija_) {
        // Cutting its links to this screen first keeps the child's destroyed signal from running
        // the lambda that re-shows this half-destroyed screen.
        hija_->disconnect(this);
        delete hija_;
    }
}

// A fixed window has only a title unless the definition asks for its close button. Redimensionable
// replaces every flag with those of a normal resizable window.
void PantallaCatalogo::ponVentana()
{
    setObjectName(def_.nombre);
    setWindowTitle(def_.titulo);
    Qt::WindowFlags banderas = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (def_.ventana == Ventana::FijaConCerrar)
        banderas |= Qt::WindowCloseButtonHint;
    if (def_.ventana == Ventana::Redimensionable)
        banderas = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    setWindowFlags(banderas);
    if (def_.fondo)
        imagenes::ponFondo(this, Generales::sesion().FondoFormularios);
}

// The top row steps 840 units per button. CmdCierraGrid is placed later at the window's right edge
// by colocaBotonesInferiores, once the width is known.
void PantallaCatalogo::creaBotonesSuperiores()
{
    CmdImprimir =
        botonDeCatalogo(this, "CmdImprimir", {}, QStringLiteral("Imprime catálogo"), QStyle::SP_FileDialogDetailedView);
    CmdBuscar =
        botonDeCatalogo(this, "CmdBuscar", {}, QStringLiteral("Búsqueda por clave"), QStyle::SP_FileDialogContentsView);
    CmdConsultaTodo = botonDeCatalogo(this, "CmdConsultaTodo", {}, QStringLiteral("Visualizar catálogo"),
                                      QStyle::SP_FileDialogListView);
    CmdCierraGrid =
        botonDeCatalogo(this, "CmdCierraGrid", {}, QStringLiteral("Regresar a actualización"), QStyle::SP_ArrowBack);
    CmdImprimir->move(0, 0);
    CmdBuscar->move(px(840), 0);
    CmdConsultaTodo->move(px(1680), 0);
    CmdCierraGrid->setFixedHeight(px(555));
}

// The frame with the key, the parent's key and the fields; the bottom row stands below it.
void PantallaCatalogo::creaMarco()
{
    Frame1 = new QGroupBox(def_.marco, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    int fila = 0;
    auto etiqueta = [this](const QString& nombre, const QString& texto, int f) {
        auto* l = new QLabel(texto, Frame1);
        l->setObjectName(nombre);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(px(60), px(kArribaMarco + f * kFilaMarco), px(1680), px(285));
        return l;
    };
    // The parent row exists only when the definition names a parent column. Its box shows
    // clavePadre_ and can never be edited.
    if (!def_.padre.columna.isEmpty()) {
        etiqueta(def_.padre.nombreEtiqueta, def_.padre.etiqueta, fila);
        cajaPadre_ = new QLineEdit(clavePadre_, Frame1);
        cajaPadre_->setObjectName(def_.padre.control);
        cajaPadre_->setMaxLength(def_.padre.largo);
        cajaPadre_->setReadOnly(true);
        cajaPadre_->setGeometry(px(1800), px(kArribaMarco + fila * kFilaMarco), px(1845), px(285));
        ++fila;
    }
    etiqueta(QStringLiteral("lblLabels_0"), def_.etiquetaClave, fila);
    cajaClave_ = new QLineEdit(Frame1);
    cajaClave_->setObjectName(def_.controlClave);
    // A key without a mask is a length-limited box, uppercased if asked. A masked key takes the
    // converted mask and starts its cursor at the first free position; textoClave and bloquea
    // branch the same way.
    if (def_.clave.mascara.isEmpty()) {
        cajaClave_->setMaxLength(def_.clave.largo);
        if (def_.clave.mayusculas)
            mayusculasAlTeclear(cajaClave_);
    } else {
        cajaClave_->setInputMask(mascaraQt(def_.clave.mascara));
        cursorEnPrimeraPosicionLibre(cajaClave_);
    }
    cajaClave_->setGeometry(px(1800), px(kArribaMarco + fila * kFilaMarco), px(def_.anchoClave), px(285));
    // The filter lets eventFilter call alSalirDeClave when focus leaves the key during an add.
    cajaClave_->installEventFilter(this);
    // With a key query, a combo box replaces the key box on screen.
    if (!def_.consultaListaClave.isEmpty())
        creaListaClave(fila);
    ++fila;
    for (const Campo& campo : def_.campos) {
        etiqueta(campo.nombreEtiqueta, campo.etiqueta, fila);
        controles_ << creaControl(campo, fila);
        ++fila;
    }
    // With five fields and no parent, fila ends at 6, giving 270 + 2070 + 60 = 2400. The frame
    // starts at 1260, so the button row goes at max(3780, 1260 + 2400 + 120) = 3780. With fewer
    // rows, 3780 is the floor.
    const int altoMarco = kArribaMarco + fila * kFilaMarco + 60;
    Frame1->setGeometry(px(kIzquierdaMarco), px(1260), px(kAnchoMarco), px(altoMarco));
    altoBotones_ = std::max(3780, 1260 + altoMarco + 120);
}

// These buttons are only created here; colocaBotonesInferiores places them. The Guardar caption
// comes from the definition.
void PantallaCatalogo::creaBotonesInferiores()
{
    CmdGuardar = botonDeCatalogo(this, "CmdGuardar", def_.textoGuardar, QStringLiteral("Guardar datos"),
                                 QStyle::SP_DialogSaveButton);
    CmdCancelar = botonDeCatalogo(this, "CmdCancelar", QStringLiteral("Ca&ncelar"),
                                  QStringLiteral("Cancelar la operación"), QStyle::SP_DialogCancelButton);
    CmdAgregar = botonDeCatalogo(this, "CmdAgregar", QStringLiteral("&Agregar"), QStringLiteral("Agregar un registro"),
                                 QStyle::SP_FileDialogNewFolder);
    CmdCorregir = botonDeCatalogo(this, "CmdCorregir", QStringLiteral("Corre&gir"),
                                  QStringLiteral("Corregir datos del registro"), QStyle::SP_FileDialogDetailedView);
    CmdEliminar = botonDeCatalogo(this, "CmdEliminar", QStringLiteral("&Eliminar"),
                                  QStringLiteral("Eliminar el registro actual"), QStyle::SP_TrashIcon);
    CmdCerrar = botonDeCatalogo(this, "CmdCerrar", QStringLiteral("&Cerrar"), QStringLiteral("Cerrar esta panatalla"),
                                QStyle::SP_DialogCloseButton);
}

// The grid, over the frame.
void PantallaCatalogo::creaRejilla()
{
    // The grid frame sits 840 units down, under the top buttons and over the frame. It is sized by
    // colocaBotonesInferiores and shown only in the Rejilla state.
    rejilla_ = new QFrame(this);
    rejilla_->setObjectName(QStringLiteral("MarcoRejilla"));
    auto* capa = new QVBoxLayout(rejilla_);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    tituloRejilla_ = new QLabel(rejilla_);
    tituloRejilla_->setObjectName(QStringLiteral("lblTituloRejilla"));
    tituloRejilla_->setAlignment(Qt::AlignCenter);
    tituloRejilla_->setStyleSheet(QStringLiteral("QLabel { background: palette(mid); padding: 2px; }"));
    DGTodoElCatalogo = new QTableView(rejilla_);
    DGTodoElCatalogo->setObjectName(QStringLiteral("DGTodoElCatalogo"));
    // The grid is read-only with single-row selection. conecta keeps filaRejilla_ on its current
    // row, and CmdCierraGrid_Click shows that row when the grid closes.
    DGTodoElCatalogo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DGTodoElCatalogo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DGTodoElCatalogo->setSelectionMode(QAbstractItemView::SingleSelection);
    DGTodoElCatalogo->verticalHeader()->setDefaultSectionSize(px(285));
    modelo_ = new QStandardItemModel(this);
    DGTodoElCatalogo->setModel(modelo_);
    ensanchaConLasFilasALaVista(DGTodoElCatalogo);
    capa->addWidget(tituloRejilla_);
    capa->addWidget(DGTodoElCatalogo);
    rejilla_->move(0, px(840));
    rejilla_->hide();
}

// The selection model exists only after creaRejilla has set the model, so this must run after it.
void PantallaCatalogo::conecta()
{
    connect(DGTodoElCatalogo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) { filaRejilla_ = actual.row(); });
    connect(CmdAgregar, &BotonImagen::Click, this, &PantallaCatalogo::CmdAgregar_Click);
    connect(CmdCorregir, &BotonImagen::Click, this, &PantallaCatalogo::CmdCorregir_Click);
    connect(CmdGuardar, &BotonImagen::Click, this, &PantallaCatalogo::CmdGuardar_Click);
    connect(CmdCancelar, &BotonImagen::Click, this, &PantallaCatalogo::CmdCancelar_Click);
    connect(CmdEliminar, &BotonImagen::Click, this, &PantallaCatalogo::CmdEliminar_Click);
    connect(CmdBuscar, &BotonImagen::Click, this, &PantallaCatalogo::CmdBuscar_Click);
    connect(CmdConsultaTodo, &BotonImagen::Click, this, &PantallaCatalogo::CmdConsultaTodo_Click);
    connect(CmdCierraGrid, &BotonImagen::Click, this, &PantallaCatalogo::CmdCierraGrid_Click);
    connect(CmdImprimir, &BotonImagen::Click, this, &PantallaCatalogo::CmdImprimir_Click);
    connect(CmdCerrar, &BotonImagen::Click, this, &PantallaCatalogo::CmdCerrar_Click);
}

// The returned widget is appended to controles_ in the order of def_.campos, and every index-based
// method relies on that pairing. A Lista starts with no entry chosen. A ListaClave starts empty,
// is filled by llenaLista, and is filtered so it can be refilled on focus.
QWidget* PantallaCatalogo::creaControl(const Campo& campo, int fila)
{
    const QRect lugar(px(1800), px(kArribaMarco + fila * kFilaMarco), px(campo.ancho), px(285));
    QWidget* w = nullptr;
    switch (campo.tipo) {
    case TipoCampo::Texto: {
        auto* t = new QLineEdit(Frame1);
        if (campo.largo > 0)
            t->setMaxLength(campo.largo);
        if (campo.mayusculas)
            mayusculasAlTeclear(t);
        // A write-only field echoes as a password.
        if (campo.soloEscritura)
            t->setEchoMode(QLineEdit::Password);
        w = t;
        break;
    }
    case TipoCampo::Lista: {
        auto* c = new QComboBox(Frame1);
        c->addItems(campo.entradas);
        c->setCurrentIndex(-1);
        w = c;
        break;
    }
    case TipoCampo::ListaClave: {
        auto* c = new QComboBox(Frame1);
        c->installEventFilter(this);
        w = c;
        break;
    }
    case TipoCampo::Casilla: w = new QCheckBox(Frame1); break;
    }
    w->setObjectName(campo.control);
    w->setGeometry(lugar);
    return w;
}

// Each of the two links below sets the other side only when it differs. For example, choosing "05"
// sets the box text to "05"; the box's textChanged then finds index equal to the current one and
// stops, so the two never bounce.
void PantallaCatalogo::creaListaClave(int fila)
{
    // The hidden key box stays the key for every operation; the list shows
    // and sets it.
    listaClave_ = new QComboBox(Frame1);
    listaClave_->setObjectName(def_.controlClave);
    // The list takes the definition's control name, and the hidden box is renamed so the two never
    // share one.
    cajaClave_->setObjectName(def_.controlClave + QStringLiteral("_Texto"));
    cajaClave_->hide();
    // setFocus on the key box, as in Agregar and Guardar, lands on the list.
    cajaClave_->setFocusProxy(listaClave_);
    listaClave_->setGeometry(px(1800), px(kArribaMarco + fila * kFilaMarco), px(def_.anchoClave), px(285));
    connect(listaClave_, &QComboBox::currentIndexChanged, this, [this](int i) {
        const QString t = i < 0 ? QString() : listaClave_->itemText(i);
        if (cajaClave_->text() != t)
            cajaClave_->setText(t);
    });
    connect(cajaClave_, &QLineEdit::textChanged, this, [this](const QString& t) {
        const int i = t.isEmpty() ? -1 : listaClave_->findText(t, Qt::MatchExactly);
        if (listaClave_->currentIndex() != i)
            listaClave_->setCurrentIndex(i);
    });
}

// Buttons are laid right to left from a right edge of 7755 units (px = 517), each 45 units (3
// pixels) left of the previous one. Cerrar at 57 pixels spans 460 to 517, so Eliminar ends at 457.
void PantallaCatalogo::colocaBotonesInferiores()
{
    // From the right: Cerrar, Eliminar, Corregir, Agregar, the catalog's own
    // buttons, then Cancelar and Guardar.
    QVector<BotonImagen*> fila{CmdCerrar, CmdEliminar, CmdCorregir, CmdAgregar};
    // Taking the catalog's own buttons in reverse puts them, read left to right, in the order they
    // were added.
    for (int i = propios_.size() - 1; i >= 0; --i)
        fila << propios_[i].first;
    fila << CmdCancelar << CmdGuardar;
    int derecha = px(6900 + kAnchoBoton);
    for (BotonImagen* b : fila) {
        const int izquierda = derecha - b->width();
        b->move(izquierda, px(altoBotones_));
        derecha = izquierda - px(kPasoBoton - kAnchoBoton);
    }
    // As wide as its definition says, or as the frame needs once its lists
    // show their longest entries.
    const int anchoVentana =
        std::max({px(def_.tamano.width()), px(7800), Frame1->geometry().right() + px(kIzquierdaMarco)});
    // The grid leaves 45 units at the right and fills the height between the top buttons and the
    // bottom row.
    CmdCierraGrid->move(anchoVentana - CmdCierraGrid->width(), 0);
    rejilla_->resize(anchoVentana - px(45), px(altoBotones_ - 840 - 75));
    // The height covers the bottom row plus 120 units. With altoBotones_ at 3780, that is 4695
    // units.
    const QSize tamano(anchoVentana, std::max(px(def_.tamano.height()), px(altoBotones_ + kAltoBotonInferior + 120)));
    if (def_.ventana != Ventana::Redimensionable) {
        setFixedSize(tamano);
        return;
    }
    // Resized, the controls stay where they are; never smaller than they need.
    setMinimumSize(tamano);
    // Only an unshown window is resized, so a size the user chose is kept.
    if (!isVisible())
        resize(tamano);
}

void PantallaCatalogo::ajustaAnchos()
{
    // A list is as wide as its longest entry, so the one shown reads whole
    // (its key at the end included); the frame and the window follow.
    int derecha = 0;
    for (QWidget* w : Frame1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // The policy is switched only long enough to read the content width and then restored.
            // The width only ever grows here.
            const QComboBox::SizeAdjustPolicy politica = c->sizeAdjustPolicy();
            c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            c->resize(std::max(c->width(), c->sizeHint().width()), c->height());
            c->setSizeAdjustPolicy(politica);
        }
        // The rightmost edge of every direct child, not only lists, sets how wide the frame must
        // be.
        derecha = std::max(derecha, w->geometry().right());
    }
    // The frame keeps at least kAnchoMarco and adds 120 units past its widest control. The window
    // then follows through colocaBotonesInferiores.
    Frame1->resize(std::max(px(kAnchoMarco), derecha + px(120)), Frame1->height());
    colocaBotonesInferiores();
}

// An added button joins the bottom row right after Agregar and the row is laid out again. With
// comoCorregir set, it is enabled exactly when Corregir is, now and on every ponEstado.
BotonImagen* PantallaCatalogo::agregaBoton(const char* nombre, const QString& texto, const QString& ayuda,
                                           QStyle::StandardPixmap icono, bool comoCorregir)
{
    BotonImagen* b = botonDeCatalogo(this, nombre, texto, ayuda, icono);
    propios_.append({b, comoCorregir});
    colocaBotonesInferiores();
    if (comoCorregir)
        b->setEnabled(botonesDe(estado_).corregir);
    return b;
}

// carga must run after construction and before the screen is shown. It fills the key list and the
// ListaClave fields, sizes and centres the window, then shows the first row. A db::Error from any
// query reaches the caller, as abreHija expects.
void PantallaCatalogo::carga()
{
    if (listaClave_) {
        listaClave_->clear();
        db::Recordset rs = Generales::conexion().consulta(def_.consultaListaClave);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            listaClave_->addItem(rs.campo(0).toString());
        // No key is chosen until a row is shown.
        listaClave_->setCurrentIndex(-1);
    }
    // Every list holds its entries before the screen is shown, so it opens
    // wide enough for them.
    for (int i = 0; i < def_.campos.size(); ++i)
        if (def_.campos[i].tipo == TipoCampo::ListaClave)
            llenaLista(i);
    ajustaAnchos();
    if (def_.centrada) {
        Generales::CentraFormulario(this);
        if (!def_.desplazamiento.isNull())
            move(pos() + QPoint(px(def_.desplazamiento.x()), px(def_.desplazamiento.y())));
    }
    agregando_ = false;
    relee();
    alCargar();
}

// Each call makes a new DatosCatalogo on the current connection, limited to clavePadre_.
DatosCatalogo PantallaCatalogo::datos()
{
    return DatosCatalogo(Generales::conexion(), def_, clavePadre_);
}

// With no rows, the controls keep what they showed and only the state becomes Vacio.
void PantallaCatalogo::relee()
{
    const std::optional<Fila> primera = datos().primera();
    if (!primera) {
        ponEstado(Estado::Vacio);
        return;
    }
    muestraFila(*primera);
    ponEstado(Estado::Consulta);
}

// Guardar and Cancelar are hidden rather than disabled outside their states. Any state but Edicion
// locks the fields again, and alCambiarEstado runs last, once the buttons are set.
void PantallaCatalogo::ponEstado(Estado e)
{
    estado_ = e;
    const Botones b = botonesDe(e);
    CmdImprimir->setEnabled(b.imprimir);
    CmdBuscar->setEnabled(b.buscar);
    CmdConsultaTodo->setEnabled(b.consultaTodo);
    CmdCierraGrid->setEnabled(b.cierraGrid);
    CmdGuardar->setVisible(b.guardarCancelar);
    CmdCancelar->setVisible(b.guardarCancelar);
    CmdAgregar->setEnabled(b.agregar);
    CmdCorregir->setEnabled(b.corregir);
    CmdEliminar->setEnabled(b.eliminar);
    CmdCerrar->setEnabled(b.cerrar);
    for (const auto& [propio, comoCorregir] : propios_)
        if (comoCorregir)
            propio->setEnabled(b.corregir);
    rejilla_->setVisible(e == Estado::Rejilla);
    if (e != Estado::Edicion)
        bloquea(true, false);
    alCambiarEstado(e);
}

// bloqueado locks the fields and claveAbierta opens the key. An unmasked key stays enabled but
// read-only, while a masked key is disabled when closed. Text boxes become read-only and every
// other control is disabled.
void PantallaCatalogo::bloquea(bool bloqueado, bool claveAbierta)
{
    if (def_.clave.mascara.isEmpty()) {
        cajaClave_->setReadOnly(!claveAbierta);
        cajaClave_->setEnabled(true);
    } else {
        cajaClave_->setEnabled(claveAbierta);
    }
    if (listaClave_)
        listaClave_->setEnabled(claveAbierta);
    for (QWidget* w : controles_) {
        if (auto* t = qobject_cast<QLineEdit*>(w))
            t->setReadOnly(bloqueado);
        else
            w->setEnabled(!bloqueado);
    }
}

QString PantallaCatalogo::textoClave() const
{
    // A masked key is read through displayText, not text.
    return def_.clave.mascara.isEmpty() ? cajaClave_->text() : cajaClave_->displayText();
}

// The mask is dropped while clearing and set again, so the box ends empty with its mask and the
// cursor at the start.
void PantallaCatalogo::vaciaClave()
{
    const QString mascara = cajaClave_->inputMask();
    cajaClave_->setInputMask(QString());
    cajaClave_->clear();
    cajaClave_->setInputMask(mascara);
    cajaClave_->setCursorPosition(0);
}

// Returns the first control whose column matches, or nullptr for an unknown column.
QWidget* PantallaCatalogo::control(const QString& columna) const
{
    for (int i = 0; i < def_.campos.size(); ++i)
        if (def_.campos[i].columna == columna)
            return controles_[i];
    return nullptr;
}

// Every value is read and the first match returned; an unknown column gives an empty string.
QString PantallaCatalogo::valor(const QString& columna) const
{
    for (int i = 0; i < def_.campos.size(); ++i)
        if (def_.campos[i].columna == columna)
            return valores().value(i);
    return {};
}

// Every field is rewritten through ponValores, so an empty ListaClave gets filled and a db::Error
// can be thrown.
void PantallaCatalogo::ponValor(const QString& columna, const QString& texto)
{
    QStringList v = valores();
    for (int i = 0; i < def_.campos.size(); ++i)
        if (def_.campos[i].columna == columna)
            v[i] = texto;
    ponValores(v);
}

// Gives one string per field, in definition order. A Lista gives its shown text, a ListaClave its
// chosen item's key data, and a Casilla its configured marked or unmarked text. A list with
// nothing chosen gives an empty string.
QStringList PantallaCatalogo::valores() const
{
    QStringList v;
    for (int i = 0; i < def_.campos.size(); ++i) {
        const Campo& campo = def_.campos[i];
        QWidget* w = controles_[i];
        switch (campo.tipo) {
        case TipoCampo::Texto: v << static_cast<QLineEdit*>(w)->text(); break;
        case TipoCampo::Lista: v << static_cast<QComboBox*>(w)->currentText(); break;
        case TipoCampo::ListaClave: v << static_cast<QComboBox*>(w)->currentData().toString(); break;
        case TipoCampo::Casilla:
            v << (static_cast<QCheckBox*>(w)->isChecked() ? campo.valorMarcado : campo.valorSinMarcar);
            break;
        }
    }
    return v;
}

void PantallaCatalogo::ponValores(const QStringList& v)
{
    // A list that cannot be filled leaves the other fields to be set all the same.
    std::optional<db::Error> falla;
    for (int i = 0; i < def_.campos.size(); ++i) {
        const Campo& campo = def_.campos[i];
        QWidget* w = controles_[i];
        const QString texto = v.value(i);
        switch (campo.tipo) {
        case TipoCampo::Texto:
            static_cast<QLineEdit*>(w)->setText(texto);
            static_cast<QLineEdit*>(w)->setCursorPosition(0);
            break;
        case TipoCampo::Lista: {
            auto* c = static_cast<QComboBox*>(w);
            int indice = texto.isEmpty() ? -1 : c->findText(texto, Qt::MatchExactly);
            // A stored value that is none of the entries is still shown, and kept by a correction.
            if (indice < 0 && !texto.isEmpty()) {
                c->addItem(texto);
                indice = c->count() - 1;
            }
            c->setCurrentIndex(indice);
            break;
        }
        case TipoCampo::ListaClave: {
            auto* c = static_cast<QComboBox*>(w);
            try {
                // A key list still empty is filled on demand. Only the first failure is kept, and
                // it is thrown after every field has been set.
                if (c->count() == 0)
                    llenaLista(i);
            } catch (const db::Error& e) {
                falla = falla.value_or(e);
            }
            // A key not among the entries leaves no entry chosen.
            c->setCurrentIndex(texto.isEmpty() ? -1 : c->findData(texto));
            break;
        }
        // The box is checked only when the text equals valorMarcado exactly.
        case TipoCampo::Casilla: static_cast<QCheckBox*>(w)->setChecked(texto == campo.valorMarcado); break;
        }
    }
    if (falla)
        throw *falla;
}

// Each item reads "description - key" with the key as its data; for example, row ("03", "Oficio")
// gives "Oficio - 03" holding "03". The entry chosen before is found again by key, and the widths
// are recomputed.
void PantallaCatalogo::llenaLista(int indice)
{
    auto* c = static_cast<QComboBox*>(controles_[indice]);
    // Read first: a list that cannot be filled again keeps its entries.
    db::Recordset rs = Generales::conexion().consulta(def_.campos[indice].consultaLista);
    const QString elegida = c->currentData().toString();
    c->clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString clave = rs.campo(0).toString();
        c->addItem(rs.campo(1).toString() + QStringLiteral(" - ") + clave, clave);
    }
    c->setCurrentIndex(elegida.isEmpty() ? -1 : c->findData(elegida));
    ajustaAnchos();
}

// Reverses the item text of llenaLista: "Oficio - 03" has 11 characters, less 2 for the key and 3
// for " - ", leaving "Oficio". An empty or unknown key gives an empty string.
QString PantallaCatalogo::descripcionEnLista(int indice, const QString& clave) const
{
    const auto* c = static_cast<const QComboBox*>(controles_[indice]);
    const int i = clave.isEmpty() ? -1 : c->findData(clave);
    if (i < 0)
        return {};
    const QString texto = c->itemText(i);
    return texto.left(texto.size() - clave.size() - 3);
}

// valoresLeidos_ is read back from the controls, not copied from the row, so later comparisons
// with valores() see both in the same form.
void PantallaCatalogo::muestraFila(const Fila& fila)
{
    claveActual_ = fila.clave;
    cajaClave_->setText(fila.clave);
    cajaClave_->setCursorPosition(0);
    ponValores(fila.valores);
    filaLeida_ = fila;
    valoresLeidos_ = valores();
    alMostrarFila(fila);
}

// Merges a row another user changed under what the clerk typed. A field typed since the last read
// keeps the typing, and every other field takes the new value. For example, if Nombre was read as
// A and Cargo changed from X to Y by the clerk while Nombre became B elsewhere, the result is B
// and Y. The first ponValores only captures the new row as the controls show it.
void PantallaCatalogo::reaplicaSobre(const Fila& ahora)
{
    const QStringList tecleados = valores();
    ponValores(ahora.valores);
    const QStringList leidosAhora = valores();
    QStringList v = ahora.valores;
    for (int i = 0; i < v.size() && i < tecleados.size(); ++i)
        if (tecleados[i] != valoresLeidos_.value(i))
            v[i] = tecleados[i];
    ponValores(v);
    filaLeida_ = ahora;
    valoresLeidos_ = leidosAhora;
    // Cancelar goes back to the row as it is now, not as it was first read.
    previos_.valores = leidosAhora;
}

// Text boxes are always cleared. Lists and check boxes are cleared only when asked, which leaves a
// list with nothing chosen and a box unchecked.
void PantallaCatalogo::vaciaCampos(bool listasTambien)
{
    QStringList v = valores();
    for (int i = 0; i < def_.campos.size(); ++i)
        if (def_.campos[i].tipo == TipoCampo::Texto || listasTambien)
            v[i].clear();
    ponValores(v);
}

Valores PantallaCatalogo::valoresAEscribir() const
{
    Valores v;
    const QStringList textos = valores();
    // A write-only field left empty is not written at all.
    for (int i = 0; i < def_.campos.size(); ++i)
        if (!def_.campos[i].soloEscritura || !textos[i].isEmpty())
            // A box left empty, or a list left without an entry, is stored as
            // an empty text, never as no value.
            v.append({def_.campos[i].columna, textos[i].isNull() ? QStringLiteral("") : textos[i]});
    return v;
}

// When the definition names a parent table, a parent that does not exist refuses the save with its
// notice. Without a parent table, every save passes.
bool PantallaCatalogo::validaAntesDeGuardar(const QString&, bool)
{
    if (def_.padre.tablaPadre.isEmpty() || datos().padreExiste())
        return true;
    aviso(def_.padre.avisoSinPadre);
    return false;
}

// The snapshot in previos_ is what Cancelar restores. ponEstado(Edicion) does not unlock anything,
// so bloquea must follow it to open both key and fields.
void PantallaCatalogo::CmdAgregar_Click()
{
    if (!botonesDe(estado_).agregar)
        return;
    previos_ = {textoClave(), claveActual_, valores(), estado_};
    agregando_ = true;
    ponEstado(Estado::Edicion);
    bloquea(false, true);
    vaciaClave();
    vaciaCampos(def_.agregarLimpiaListas);
    cajaClave_->setFocus();
}

// The key stays locked, so a correction can only change fields. Focus goes to the named control,
// or to the first one when none is named.
void PantallaCatalogo::CmdCorregir_Click()
{
    if (!botonesDe(estado_).corregir)
        return;
    previos_ = {textoClave(), claveActual_, valores(), estado_};
    agregando_ = false;
    ponEstado(Estado::Edicion);
    bloquea(false, false);
    QWidget* foco = def_.focoAlCorregir.isEmpty() ? controles_.value(0) : control(def_.focoAlCorregir);
    if (foco)
        foco->setFocus();
}

void PantallaCatalogo::CmdCancelar_Click()
{
    if (estado_ != Estado::Edicion)
        return;
    // Restoring the snapshot and then its state also locks the fields again through ponEstado.
    cajaClave_->setText(previos_.textoClave);
    claveActual_ = previos_.claveActual;
    try {
        ponValores(previos_.valores);
    } catch (const db::Error& e) {
        // The screen goes back to what it showed all the same.
        Generales::MensajeErrorBD(e, QStringLiteral("No se pudo llenar una lista del catálogo."));
    }
    ponEstado(previos_.estado);
}

void PantallaCatalogo::CmdGuardar_Click()
{
    if (estado_ != Estado::Edicion)
        return;
    // A refused add clears the key and fields and returns the cursor to the key.
    auto rehusa = [this](bool listas) {
        vaciaClave();
        vaciaCampos(listas);
        cajaClave_->setFocus();
    };
    if (agregando_ && sinClave(textoClave(), def_.blancosSonClave)) {
        rehusa(def_.claveVaciaLimpiaListas);
        return;
    }
    const bool agrega = agregando_;
    // An add stores the normalized typed key, while a correction always uses the key as read.
    const QString clave = agrega ? normaliza(def_.clave, textoClave()) : claveActual_;
    // These are captured before anything below touches the controls, because they are what gets
    // remembered if the outcome is uncertain.
    const QStringList tecleados = valores();
    std::optional<llamadas::Guardado> guardado;
    try {
        DatosCatalogo d = datos();
        // The row this store starts from: the one read, none for an add.
        std::optional<Fila> desde;
        // Without a row read, the row is rebuilt from the key and the values last read.
        if (!agrega)
            desde = filaLeida_.value_or(Fila{clave, valoresLeidos_});
        // An earlier store of it whose answer was lost, and which landed: this
        // one goes over the row it left, and has nothing to write when nothing
        // was typed since.
        bool yaGuardado = false;
        // averigua tells what became of an earlier store of this key whose answer was lost. For an
        // add, Cambio means the key now holds something else, and that current row is shown
        // instead of storing.
        const llamadas::Desenlace anterior = d.averigua(clave, desde);
        if (anterior == llamadas::Desenlace::Cambio && agrega) {
            // The key is there, but not as that add wrote it: never a
            // duplicate key of the clerk's own add.
            if (const std::optional<Fila> ahora = d.busca(clave)) {
                muestraAltaCambiada(clave, *ahora);
                return;
            }
        }
        // When the earlier store landed, the add turns into a correction over the row it left.
        // Nothing is written when the clerk typed nothing since then.
        if (anterior == llamadas::Desenlace::SeGuardo) {
            desde = d.busca(clave);
            yaGuardado = desde && tecleados == tecleadoSinSaber_;
            if (desde && agregando_) {
                agregando_ = false;
                claveActual_ = clave;
                bloquea(false, false);
            }
        }
        // The remembered values serve only this one check.
        tecleadoSinSaber_.clear();
        if (yaGuardado) {
            filaLeida_ = desde;
        } else if (!desde && !agrega) {
            reportaNoExiste(clave);
            return;
        } else {
            if (!desde && d.existe(clave)) {
                rehusaDuplicada();
                return;
            }
            // agregando_ is passed rather than agrega, since it may have just turned false.
            if (!validaAntesDeGuardar(clave, agregando_))
                return;
            Valores v = valoresAEscribir();
            antesDeEscribir(v, agregando_);
            // The record of this store is taken before writing, so a db::Error can be noted as
            // uncertain against it.
            guardado = d.guardado(clave, desde, v);
            if (!desde) {
                try {
                    filaLeida_ = d.inserta(clave, v);
                } catch (const db::Error& e) {
                    // Another workstation stored the same key in between.
                    if (e.desenlaceIncierto() || !d.existe(clave))
                        throw;
                    // Only a certain failure with the key now present counts as a duplicate;
                    // anything else goes to the outer catch.
                    rehusaDuplicada();
                    return;
                }
            } else {
                std::optional<Fila> ahora;
                // corrige compares against desde. Cambiado hands back the current row for merging,
                // and the screen stays in Edicion for another save.
                switch (d.corrige(clave, v, *desde, ahora)) {
                case ResultadoCorreccion::NoExiste: reportaNoExiste(clave); return;
                case ResultadoCorreccion::Cambiado:
                    reaplicaSobre(*ahora);
                    aviso(
                        QStringLiteral(
                            "Otro usuario cambió la clave %1 mientras usted la corregía: se muestra como quedó, con lo que usted tecleó encima. Revísela y vuelva a guardar.")
                            .arg(clave));
                    return;
                case ResultadoCorreccion::Corregido: filaLeida_ = ahora; break;
                }
            }
        }
    } catch (const EscrituraRehusada& r) {
        // The typed values stay, as when a check refuses before the store.
        aviso(r.aviso);
        return;
    } catch (const db::Error& e) {
        // The typed values stay for another try, which finds out first what
        // became of this one when its answer was lost.
        if (guardado)
            llamadas::anotaSiFueIncierto(e, *guardado);
        if (guardado && e.desenlaceIncierto()) {
            // The values are kept only when the store may have landed, so the next Guardar
            // compares against them.
            tecleadoSinSaber_ = tecleados;
            Generales::MensajeError(
                Generales::sesion().Saludo +
                explicaErrorBD::explicaDesenlaceIncierto(
                    e, QStringLiteral("el registro se guardó"),
                    QStringLiteral(
                        "Oprima «Guardar» de nuevo: Tramiq revisará primero si quedó guardado y no lo guardará dos veces.")));
        } else {
            Generales::MensajeError(Generales::sesion().Saludo + Generales::TextoErrorAlmacenar(e));
        }
        return;
    }
    // The key shown is the one stored, after normalization, and the values just stored become
    // those read.
    claveActual_ = clave;
    cajaClave_->setText(clave);
    valoresLeidos_ = valores();
    aviso(agrega ? QStringLiteral("Registro añadido") : QStringLiteral("Registro actualizado"));
    ponEstado(Estado::Consulta);
    despuesDeGuardar(clave, agrega);
}

// Turns an add whose key now holds something else into a correction of that row, with the key
// locked and the fields open. The state stays Edicion.
void PantallaCatalogo::muestraAltaCambiada(const QString& clave, const Fila& ahora)
{
    agregando_ = false;
    claveActual_ = clave;
    cajaClave_->setText(clave);
    bloquea(false, false);
    // Over the row as it is now goes only what was typed after that add.
    valoresLeidos_ = tecleadoSinSaber_;
    // The merge treats the values of the lost add as the ones read, so only changes typed after it
    // survive; conTecleado tells whether there were any.
    const bool conTecleado = valores() != tecleadoSinSaber_;
    tecleadoSinSaber_.clear();
    reaplicaSobre(ahora);
    // Cancelar then returns to Consulta on this key, with the values reaplicaSobre recorded.
    previos_ = {clave, clave, previos_.valores, Estado::Consulta};
    aviso(
        QStringLiteral(
            "La clave %1 ya está en el catálogo, pero no como usted la guardó: su alta anterior quedó guardada y otro usuario la cambió después (o dio de alta la misma clave antes que usted). Se muestra como está ahora%2. Revísela y vuelva a guardar.")
            .arg(clave, conTecleado ? QStringLiteral(", con lo que usted tecleó encima") : QString()));
}

void PantallaCatalogo::rehusaDuplicada()
{
    aviso(QStringLiteral("Clave existente en el catálogo, modifique los datos y vuelva a intentar..."));
    if (def_.alDuplicar == AlDuplicar::Nada)
        return;
    vaciaClave();
    vaciaCampos(def_.alDuplicar == AlDuplicar::Todo);
    cajaClave_->setFocus();
}

void PantallaCatalogo::reportaNoExiste(const QString& clave)
{
    aviso(QStringLiteral("La clave %1 ya no existe en el catálogo; se muestra de nuevo el catálogo.").arg(clave));
    // relee may throw, and the caller's catch reports it.
    relee();
}

void PantallaCatalogo::CmdEliminar_Click()
{
    if (!botonesDe(estado_).eliminar)
        return;
    const QString clave = claveActual_;
    // What the clerk is told on a failure depends on how far it got.
    enum class Paso { Revisando, Antes, Eliminando, Eliminada } paso = Paso::Revisando;
    // The data object is made outside the try so the catch can name this delete through d.baja.
    DatosCatalogo d = datos();
    try {
        // An earlier delete whose answer was lost may have landed: the clerk
        // is told so, never asked to confirm a delete of a key already gone.
        if (!d.existeTrasLaBaja(clave)) {
            reportaNoExiste(clave);
            return;
        }
        paso = Paso::Antes;
        if (const std::optional<Referencia> r = d.enUso(clave)) {
            aviso(r->aviso);
            return;
        }
        // A refusal from puedeEliminar ends the delete silently.
        if (!puedeEliminar(clave))
            return;
        const auto respuesta =
            dialogos::mensaje({QStringLiteral("Confirma la eliminación de la clave ") + clave + QStringLiteral(" ?"),
                               kTitulo,
                               dialogos::Icono::Pregunta,
                               dialogos::Botones::AceptarCancelar,
                               {}});
        if (respuesta != dialogos::Respuesta::Aceptar)
            return;
        Referencia r;
        paso = Paso::Eliminando;
        // The delete can still find the key in use or gone, since both may change after the checks
        // above.
        switch (d.elimina(clave, &r)) {
        case ResultadoEliminar::EnUso: aviso(r.aviso); return;
        case ResultadoEliminar::NoExiste: reportaNoExiste(clave); return;
        case ResultadoEliminar::Eliminado: break;
        }
        paso = Paso::Eliminada;
        aviso(QStringLiteral("Registro eliminado"));
        const std::optional<Fila> primera = d.primera();
        if (!primera) {
            // Nothing acts on the deleted row, whether it stays in sight or not.
            claveActual_.clear();
            // Without this option, the controls keep showing the deleted row.
            if (def_.eliminarUltimaVacia) {
                vaciaClave();
                vaciaCampos(true);
            }
            ponEstado(Estado::Vacio);
            return;
        }
        muestraFila(*primera);
        ponEstado(Estado::Consulta);
    } catch (const EscrituraRehusada& r) {
        aviso(r.aviso);
    } catch (const db::Error& e) {
        // Only a failure during the delete call itself is noted as possibly landed. The messages
        // follow the step: a failed check, an uncertain delete, a delete followed by a failed
        // reread, or otherwise a delete that did not happen.
        if (paso == Paso::Eliminando)
            llamadas::anotaSiFueIncierto(e, d.baja(clave));
        if (paso == Paso::Revisando)
            Generales::MensajeErrorBD(
                e, QStringLiteral("No se pudo revisar si la clave %1 sigue en el catálogo.").arg(clave));
        else if (paso == Paso::Eliminando && e.desenlaceIncierto())
            Generales::MensajeError(
                Generales::sesion().Saludo +
                explicaErrorBD::explicaDesenlaceIncierto(
                    e, QStringLiteral("la clave %1 se eliminó").arg(clave),
                    QStringLiteral("Oprima «Eliminar» de nuevo: si ya no está en el catálogo, Tramiq se lo dirá.")));
        else if (paso == Paso::Eliminada)
            Generales::MensajeErrorBD(
                e, QStringLiteral("La clave %1 se eliminó, pero no se pudo volver a leer el catálogo.").arg(clave));
        else
            Generales::MensajeErrorBD(e, QStringLiteral("La clave %1 no se eliminó.").arg(clave));
    }
}

void PantallaCatalogo::CmdBuscar_Click()
{
    if (!botonesDe(estado_).buscar)
        return;
    const std::optional<QString> respuesta = dialogos::entrada(def_.indicacionBusqueda, kTitulo, QString());
    // Cancelling, or an empty answer, does nothing.
    if (!respuesta || respuesta->isEmpty())
        return;
    try {
        // The answer is normalized like the key before the search.
        const std::optional<Fila> fila = datos().busca(normalizaBusqueda(def_.clave, *respuesta));
        if (!fila) {
            aviso(QStringLiteral("Clave inexistente en el catálogo"));
            return;
        }
        // The state is unchanged; only the controls show the row found.
        muestraFila(*fila);
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e, QStringLiteral("No se pudo buscar la clave %1 en el catálogo.").arg(*respuesta));
    }
}

// Reads all rows and builds the grid's columns from the definition. For the frequent-subscriber
// catalog, with no parent and no description titles, the codes are -1, 0, 1, 2, 3, 4. A failed
// read leaves the grid and state untouched.
void PantallaCatalogo::CmdConsultaTodo_Click()
{
    if (!botonesDe(estado_).consultaTodo)
        return;
    try {
        filasRejilla_ = datos().filas();
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e, QStringLiteral("No se pudo leer el catálogo completo."));
        return;
    }
    modelo_->clear();
    QStringList titulos;
    QVector<int> anchos;
    QVector<int> columnas;  // -2 parent, -1 key, i field, kDescripcion + i its list's description
    if (!def_.padre.tituloRejilla.isEmpty()) {
        titulos << def_.padre.tituloRejilla;
        anchos << def_.padre.anchoRejilla;
        columnas << -2;
    }
    titulos << def_.tituloClaveRejilla;
    anchos << def_.anchoClaveRejilla;
    columnas << -1;
    for (int i = 0; i < def_.campos.size(); ++i) {
        if (!def_.campos[i].tituloRejilla.isEmpty()) {
            titulos << def_.campos[i].tituloRejilla;
            anchos << def_.campos[i].anchoRejilla;
            columnas << i;
        }
        if (!def_.campos[i].tituloDescripcionRejilla.isEmpty()) {
            titulos << def_.campos[i].tituloDescripcionRejilla;
            anchos << def_.campos[i].anchoDescripcionRejilla;
            columnas << kDescripcion + i;
        }
    }
    modelo_->setHorizontalHeaderLabels(titulos);
    for (const Fila& f : filasRejilla_) {
        QList<QStandardItem*> celdas;
        // Every row shows the same parent key, since the rows read are those of clavePadre_.
        for (int c : columnas)
            celdas << new QStandardItem(c == -2   ? clavePadre_
                                        : c == -1 ? f.clave
                                        : c >= kDescripcion
                                            ? descripcionEnLista(c - kDescripcion, f.valores.value(c - kDescripcion))
                                            : f.valores.value(c));
        modelo_->appendRow(celdas);
    }
    for (int i = 0; i < anchos.size(); ++i) {
        // Each width is the largest of the defined width (2000 units gives 133 pixels), the header
        // text plus 16 pixels, and what anchoDeTextosCortos measures.
        int ancho = std::max(px(anchos[i]),
                             DGTodoElCatalogo->horizontalHeader()->fontMetrics().horizontalAdvance(titulos[i]) + 16);
        DGTodoElCatalogo->setColumnWidth(i, std::max(ancho, anchoDeTextosCortos(*DGTodoElCatalogo, i)));
    }
    tituloRejilla_->setText(def_.tituloRejilla);
    // The first row is made current so that closing the grid without moving shows it.
    filaRejilla_ = filasRejilla_.isEmpty() ? -1 : 0;
    if (filaRejilla_ == 0)
        DGTodoElCatalogo->setCurrentIndex(modelo_->index(0, 0));
    ponEstado(Estado::Rejilla);
    DGTodoElCatalogo->setFocus();
}

void PantallaCatalogo::CmdCierraGrid_Click()
{
    if (estado_ != Estado::Rejilla)
        return;
    // Back from an empty grid leaves the controls as they were.
    if (filaRejilla_ >= 0 && filaRejilla_ < filasRejilla_.size())
        muestraFila(filasRejilla_[filaRejilla_]);
    ponEstado(Estado::Consulta);
}

void PantallaCatalogo::CmdImprimir_Click()
{
    if (!botonesDe(estado_).imprimir)
        return;
    imprime();
}

// A catalog with a report runs it with the wait notice. Without one, only the destination notice
// is shown.
void PantallaCatalogo::imprime()
{
    if (!def_.reporte.isEmpty()) {
        EjecutaReporte(def_.reporte, {}, espera_);
        return;
    }
    avisoDeImpresionSinReporte();
}

// Any answer other than the two destinations is taken as a cancel.
void avisoDeImpresionSinReporte()
{
    const QString destino = Generales::ImpresoraOPantalla();
    const QString aviso = destino == QLatin1String("Impresora")  ? QStringLiteral("Reporet en Impresora")
                          : destino == QLatin1String("Pantalla") ? QStringLiteral("Reporte en Pantalla")
                                                                 : QStringLiteral("Cancelar: No se imprime nada");
    // A box with no title of its own bears the program's.
    dialogos::mensaje({aviso, QStringLiteral("TramiqNV"), dialogos::Icono::Ninguno, dialogos::Botones::Aceptar, {}});
}

void PantallaCatalogo::CmdCerrar_Click()
{
    if (!botonesDe(estado_).cerrar)
        return;
    // reject goes through done, which also closes any child screen.
    reject();
}

// Only a fixed window without a close button depends on the state; any other can always be closed
// from its frame.
bool PantallaCatalogo::puedeCerrar() const
{
    return def_.ventana != Ventana::Fija || botonesDe(estado_).cerrar;
}

void PantallaCatalogo::keyPressEvent(QKeyEvent* evento)
{
    // Esc is Cerrar, when Cerrar can be used.
    if (evento->key() == Qt::Key_Escape) {
        if (botonesDe(estado_).cerrar)
            reject();
        // The key is consumed even when Cerrar is disabled, so QDialog's own Escape handling never
        // closes the screen.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void PantallaCatalogo::done(int resultado)
{
    // A child screen lives only while this one is open, whatever it is doing.
    if (hija_)
        hija_->done(QDialog::Rejected);
    QDialog::done(resultado);
}

void PantallaCatalogo::closeEvent(QCloseEvent* evento)
{
    // The window's close button is refused while puedeCerrar says no.
    if (!puedeCerrar()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

// Leaving the key during an add calls alSalirDeClave. A list marked rellenaAlEnfocar is read again
// on each real focus-in, and a failure keeps its entries. The event is always passed on, never
// consumed.
bool PantallaCatalogo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == cajaClave_ && evento->type() == QEvent::FocusOut && estado_ == Estado::Edicion && agregando_)
        alSalirDeClave();
    // The focus coming back from a list's own drop-down is no new visit: the
    // entry chosen there is applied only after it, so renewing the items then
    // would lose it.
    if (evento->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        for (int i = 0; i < def_.campos.size(); ++i)
            if (controles_[i] == objeto && def_.campos[i].rellenaAlEnfocar) {
                try {
                    llenaLista(i);
                } catch (const db::Error& e) {
                    Generales::MensajeErrorBD(e,
                                              QStringLiteral("No se pudo llenar la lista «%1»: conserva lo que tenía.")
                                                  .arg(def_.campos[i].etiqueta));
                }
            }
    }
    return QDialog::eventFilter(objeto, evento);
}

void PantallaCatalogo::abreHija(const std::function<PantallaCatalogo*(QWidget* padre)>& fabrica, Hija modo)
{
    // Only one child exists at a time; asking again brings the existing one forward.
    if (hija_) {
        hija_->show();
        hija_->raise();
        hija_->activateWindow();
        return;
    }
    // The current key is stored in the session before the factory runs.
    Generales::sesion().ClavePadre = claveActual_;
    std::unique_ptr<PantallaCatalogo> hija(fabrica(this));
    try {
        hija->carga();
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e, QStringLiteral("No se pudo abrir la pantalla «%1».").arg(hija->windowTitle()));
        // A child that fails to load is deleted by the unique_ptr and never shown.
        return;
    }
    if (modo == Hija::Modal) {
        hija_ = hija.get();
        // A modal child stays owned here and is deleted when its run ends.
        dialogos::modal(*hija);
        return;
    }
    PantallaCatalogo* h = hija.release();
    // A modeless child is released and deletes itself when closed.
    h->setAttribute(Qt::WA_DeleteOnClose);
    h->setModal(false);
    hija_ = h;
    if (modo == Hija::SinModoOcultaPadre) {
        connect(h, &QObject::destroyed, this, [this] {
            // Shown again without blocking the main window; a modal run of
            // this screen goes on until its own Cerrar.
            setWindowModality(Qt::NonModal);
            QWidget::setVisible(true);
            raise();
            activateWindow();
        });
        // Hidden without ending a modal run of this screen.
        QWidget::setVisible(false);
    }
    // Shown last, after its links, so its destruction is always seen.
    h->show();
}

}  // namespace catalogos
