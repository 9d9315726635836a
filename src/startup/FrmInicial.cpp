/*
 * Builds the main window: menus from menuPrincipal::menus, a six-button toolbar, and a central
 * picture showing the version date and a hidden reminder banner. All menu actions and the screen
 * buttons start disabled; AplicaDerechos then enables those the user's role reaches, and if the
 * rights cannot be read, everything stays disabled. Items open screens by name through pantallas,
 * except MnuRavext, which opens a web page. event() swaps item hints into the status bar and
 * restores the saved text afterwards. Closing asks PreguntaSalir unless saliendo_ was already set
 * by the program or by a session shutdown.
 */
#include "startup/FrmInicial.h"

#include "controls/TextoFechas.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "platform/desktop/Escritorio.h"
#include "platform/settings/Ajustes.h"
#include "registration/CapturasPendientes.h"
#include "startup/Arranque.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Base title; the constructor appends the user's name once rights have been applied.
const QString kTitulo = QStringLiteral(">>> Velmora - Nueva Versión (Tramiq NV) >>>");
const QString kMensajeActivo = QStringLiteral("Seleccione una opción del menú.");

// The window's picture, filling the space between the bars.
class FondoMenu : public QWidget {
public:
    explicit FondoMenu(QWidget* padre) : QWidget(padre) {}

protected:
    // The solid fill comes first, so a missing image still leaves a plain background.
    // KeepAspectRatioByExpanding covers the whole widget and the result is centred. Example: a
    // 400×400 image in an 800×400 area is scaled to 800×800 and drawn at y = −200, so only its
    // middle band shows.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(236, 233, 226));
        const QImage& imagen = Generales::sesion().ImagenMenu;
        if (imagen.isNull())
            return;
        const QImage escalada = imagen.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawImage((width() - escalada.width()) / 2, (height() - escalada.height()) / 2, escalada);
    }
};

// A toolbar button's label, its tooltip text and the standard style icon it uses.
struct Boton {
    QString texto;
    QString ayuda;
    QStyle::StandardPixmap icono;
};

}  // namespace

FrmInicial::FrmInicial(QWidget* padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("FrmInicial"));
    setWindowTitle(kTitulo);
    resize(800, 544);

    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("BarraEstado"));
    setStatusBar(barra);

    // Menus and toolbar must exist before deshabilitaTodo and AplicaDerechos, which walk items_
    // and botones_.
    creaMenus();
    creaBarraHerramientas();
    creaCentro();
    Generales::sesion().VentanaPrincipal = this;

    deshabilitaTodo();
    try {
        AplicaDerechos(menuPrincipal::LeeDerechos(Generales::conexion(), Generales::sesion().CveUsuarioSesion));
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(
            e, QStringLiteral("No se pudieron leer los permisos de su rol: el menú queda deshabilitado."));
    }
    setWindowTitle(kTitulo + QStringLiteral(" - Usuario: ") + Generales::sesion().NombreUsuarioSesion);

    // A session ending closes the window without the question.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { saliendo_ = true; });
}

FrmInicial::~FrmInicial()
{
    // Cleared only if it still points here, so a window registered later is not unset.
    if (Generales::sesion().VentanaPrincipal == this)
        Generales::sesion().VentanaPrincipal = nullptr;
}

void FrmInicial::creaMenus()
{
    // Each top-level menu action and each item action is stored in items_ under its name, which is
    // also its objectName. If two share a name, QHash::insert keeps the later one.
    for (const menuPrincipal::Menu& m : menuPrincipal::menus()) {
        QMenu* menu = menuBar()->addMenu(m.texto);
        const QString nombre = QString::fromLatin1(m.nombre);
        menu->setObjectName(nombre);
        menu->menuAction()->setObjectName(nombre);
        items_.insert(nombre, menu->menuAction());
        for (const menuPrincipal::Item& i : m.items) {
            const QString nombreItem = QString::fromLatin1(i.nombre);
            // An item whose text is "-" becomes a separator and is not stored, so rights never
            // touch it.
            if (i.texto == QLatin1String("-")) {
                menu->addSeparator()->setObjectName(nombreItem);
                continue;
            }
            QAction* a = menu->addAction(i.texto);
            a->setObjectName(nombreItem);
            a->setShortcut(i.atajo);
            a->setStatusTip(i.ayuda);
            // Hidden items still go into items_ and are enabled by rights like any other.
            a->setVisible(!i.oculto);
            connect(a, &QAction::triggered, this, [this, nombreItem] { elige(nombreItem); });
            items_.insert(nombreItem, a);
        }
    }
}

void FrmInicial::creaBarraHerramientas()
{
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("BarraHerramientas"));
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(32, 32));
    addToolBar(Qt::TopToolBarArea, barra);

    // The second field is only a tooltip. The "Ctrl+…" texts set no shortcut; real shortcuts come
    // from the menu items' atajo.
    const QList<Boton> botones = {
        {QStringLiteral("Captura"), QStringLiteral("Ctrl+C"), QStyle::SP_FileIcon},
        {QStringLiteral("Turnar"), QStringLiteral("Ctrl+T"), QStyle::SP_ArrowForward},
        {QStringLiteral("Seguimiento"), QStringLiteral("Ctrl+S"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Reportes"), QStringLiteral("Ctrl+R"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Consulta S."), QStringLiteral("Ctrl-I"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("Salir"), QStringLiteral("Tecla <Esc>"), QStyle::SP_DialogCloseButton},
    };
    for (int i = 0; i < botones.size(); ++i) {
        QAction* a = barra->addAction(style()->standardIcon(botones[i].icono), botones[i].texto);
        a->setObjectName(QStringLiteral("BarraHerramientas_%1").arg(i + 1));
        a->setToolTip(botones[i].ayuda);
        botones_ << a;
        // Only the first itemsDeBotones().size() buttons open a screen. They call pantallas::abre
        // directly, not elige, so the MnuRavext web-page case does not apply to them.
        if (i < menuPrincipal::itemsDeBotones().size()) {
            const QString item = menuPrincipal::itemsDeBotones()[i];
            connect(a, &QAction::triggered, this, [this, item] { pantallas::abre(item, this); });
        }
    }
    // Esc anywhere in the window asks the exit question, as "Salir" does.
    QAction* salir = botones_.last();
    salir->setShortcut(QKeySequence(Qt::Key_Escape));
    // WindowShortcut makes Esc work anywhere in this window but not in separate dialog windows it
    // opens.
    salir->setShortcutContext(Qt::WindowShortcut);
    salir->setToolTip(QStringLiteral("Tecla <Esc>"));
    // The bool that PreguntaSalir returns is dropped here; on "SI" the program ends inside that
    // call.
    connect(salir, &QAction::triggered, this, &FrmInicial::PreguntaSalir);
}

void FrmInicial::creaCentro()
{
    // Vertical column: version row at the top, stretch, then the banner row centred between two
    // stretches at the bottom.
    auto* centro = new FondoMenu(this);
    centro->setObjectName(QStringLiteral("Centro"));
    setCentralWidget(centro);
    auto* columna = new QVBoxLayout(centro);
    columna->setContentsMargins(12, 8, 12, 16);

    auto* version = new QHBoxLayout;
    version->addStretch();
    auto* ver = new QLabel(QStringLiteral("Ver:"), centro);
    QFont negrita = ver->font();
    negrita.setBold(true);
    ver->setFont(negrita);
    ver->setStyleSheet(QStringLiteral("QLabel { color: rgb(64,32,0); background: transparent; }"));
    auto* fecha = new QLabel(textoFechas::corta(Generales::sesion().FechaVersion), centro);
    fecha->setObjectName(QStringLiteral("LblFechaVersion"));
    fecha->setAlignment(Qt::AlignCenter);
    fecha->setMinimumWidth(80);
    fecha->setStyleSheet(
        QStringLiteral("QLabel { color: rgb(128,64,0); background-color: rgb(255,224,192); padding: 1px 4px; }"));
    version->addWidget(ver);
    version->addWidget(fecha);
    columna->addLayout(version);
    columna->addStretch();

    FraRecordatorio = new QFrame(centro);
    FraRecordatorio->setObjectName(QStringLiteral("FraRecordatorio"));
    FraRecordatorio->setFixedSize(329, 53);
    FraRecordatorio->setFrameShape(QFrame::NoFrame);
    auto* forma = new QFrame(FraRecordatorio);
    forma->setObjectName(QStringLiteral("ShpRecordatorio"));
    // The shape frame draws the 3 px border behind everything; the label is inset 4 px so that
    // border stays visible around it.
    forma->setGeometry(FraRecordatorio->rect());
    forma->setStyleSheet(
        QStringLiteral("QFrame { border: 3px solid rgb(255,192,128); background-color: rgb(255,255,192); }"));
    LblRecordatorio = new QLabel(QStringLiteral("Tiene Asuntos que Recordar"), FraRecordatorio);
    LblRecordatorio->setObjectName(QStringLiteral("LblRecordatorio"));
    LblRecordatorio->setGeometry(FraRecordatorio->rect().adjusted(4, 4, -4, -4));
    LblRecordatorio->setAlignment(Qt::AlignCenter);
    QFont grande(QStringLiteral("Arial"));
    grande.setPointSizeF(14.25);
    LblRecordatorio->setFont(grande);
    LblRecordatorio->setStyleSheet(
        QStringLiteral("QLabel { color: rgb(0,0,128); background-color: rgb(255,255,192); }"));
    // A double-click on the label hides the banner; see eventFilter.
    LblRecordatorio->installEventFilter(this);
    // Hidden until AplicaRecordatorio(true) shows it.
    FraRecordatorio->hide();

    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(FraRecordatorio);
    abajo->addStretch();
    columna->addLayout(abajo);
}

// Menu actions are all disabled, but only the first itemsDeBotones().size() buttons, the ones
// wired to screens; any buttons after them stay enabled whatever the rights.
void FrmInicial::deshabilitaTodo()
{
    for (QAction* a : std::as_const(items_))
        a->setEnabled(false);
    for (int i = 0; i < menuPrincipal::itemsDeBotones().size(); ++i)
        botones_[i]->setEnabled(false);
}

QAction* FrmInicial::item(const QString& nombre) const
{
    return items_.value(nombre);
}

// Numbered from 1; QList::value returns null out of range, so boton(0) or boton(7) gives nullptr.
QAction* FrmInicial::boton(int numero) const
{
    return botones_.value(numero - 1);
}

// Only ever enables, so it relies on deshabilitaTodo having disabled everything first. Top-level
// menu actions are keys too, so a reachable menu is enabled along with its items.
void FrmInicial::AplicaDerechos(const menuPrincipal::Derechos& derechos)
{
    // An item, its shortcut and its toolbar button are offered only when the
    // screen will open: the role holds the item and the menu above it.
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        if (!derechos.alcanza(it.key()))
            continue;
        it.value()->setEnabled(true);
        // The button is found by the item's position in itemsDeBotones. Example: if the key is
        // itemsDeBotones()[2], button 3 is enabled.
        const int n = int(menuPrincipal::itemsDeBotones().indexOf(it.key()));
        if (n >= 0)
            botones_[n]->setEnabled(true);
    }
}

// Showing the banner leaves the reminders item as rights set it; not showing it disables that item
// and leaves the banner hidden.
void FrmInicial::AplicaRecordatorio(bool muestraBanner)
{
    if (muestraBanner)
        FraRecordatorio->show();
    else
        item(QStringLiteral("MnuRecordarFolios"))->setEnabled(false);
}

void FrmInicial::elige(const QString& nombre)
{
    if (nombre == QLatin1String("MnuRavext")) {
        // As with documents: when nothing can open it, the clerk is told.
        const QString pagina = ajustes::paginaWeb();
        if (!escritorio::abrePagina(pagina))
            Generales::MensajeError(Generales::sesion().Saludo + QStringLiteral("No fue posible abrir la página ") +
                                    pagina + QStringLiteral(": no hay en este equipo un navegador de internet. :("));
        return;
    }
    pantallas::abre(nombre, this);
}

// The answer must be exactly "SI". saliendo_ is set before TerminaPrograma, so any later close of
// this window is accepted without asking again.
bool FrmInicial::PreguntaSalir()
{
    // A capture of this login whose outcome is unknown is named first: the clerk may stay and look for it.
    QString pregunta = QStringLiteral(" ¿Realmente desea salir?");
    if (const QList<CapturaPendiente> enviadas = capturasPendientes::deLaSesion(); !enviadas.isEmpty())
        pregunta =
            capturasPendientes::aviso(enviadas) + Generales::DosEnter + QStringLiteral("¿Realmente desea salir?");
    if (Generales::PreguntaSiNo(Generales::sesion().Saludo + pregunta) != QLatin1String("SI"))
        return false;
    saliendo_ = true;
    arranque::TerminaPrograma();
    return true;
}

// When PreguntaSalir answers yes, the program has already been ended inside it, and the event is
// only accepted.
void FrmInicial::closeEvent(QCloseEvent* evento)
{
    // Closed by the program itself or by the session: no question.
    if (saliendo_) {
        evento->accept();
        arranque::TerminaPrograma();
        return;
    }
    if (PreguntaSalir())
        evento->accept();
    else
        evento->ignore();
}

void FrmInicial::changeEvent(QEvent* evento)
{
    // Becoming active shows the default hint; losing activation clears the bar. The base handler
    // still runs afterwards.
    if (evento->type() == QEvent::ActivationChange)
        Generales::MuestraEnBarraEstado(isActiveWindow() ? kMensajeActivo : QString());
    QMainWindow::changeEvent(evento);
}

bool FrmInicial::event(QEvent* evento)
{
    // An item's hint shows while it is highlighted; the screens' own text
    // comes back when the menu closes.
    if (evento->type() == QEvent::StatusTip) {
        const QString ayuda = static_cast<QStatusTipEvent*>(evento)->tip();
        if (!ayuda.isEmpty()) {
            if (!mostrandoAyuda_)
                mensajeGuardado_ = statusBar()->currentMessage();
            mostrandoAyuda_ = true;
            statusBar()->showMessage(ayuda);
        } else if (mostrandoAyuda_) {
            mostrandoAyuda_ = false;
            Generales::MuestraEnBarraEstado(mensajeGuardado_);
        }
        return true;
    }
    return QMainWindow::event(evento);
}

bool FrmInicial::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == LblRecordatorio && evento->type() == QEvent::MouseButtonDblClick) {
        FraRecordatorio->hide();
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}
