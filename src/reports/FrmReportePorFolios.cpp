/*
 * A dialog where the user picks whose matters and which capture period to search, lists the
 * matching matters as candidates, moves the wanted ones to a chosen list and prints either the
 * captured or the routed report for them. The constructor builds the parts, lays them out,
 * connects the buttons and then clears everything through Limpia. MostrarFolios runs the search
 * and saves its criteria and their printable wording in criterios_, textoUsuario_ and
 * textoPeriodo_, then disables both scope frames. Imprime reads those saved values back, so a
 * print uses the criteria of the last listing and not whatever the frames show now.
 */
#include "reports/FrmReportePorFolios.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/ControlesConNombre.h"
#include "controls/EjecutaReporte.h"
#include "controls/EleccionDeFolios.h"
#include "controls/ListaDeAsuntos.h"
#include "controls/MarcoDePeriodo.h"
#include "controls/MarcoDeUsuarios.h"
#include "controls/MensajeTemporal.h"
#include "controls/TextoFechas.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Error.h"
#include "platform/desktop/Memoria.h"
#include "platform/desktop/Reloj.h"
#include "reports/TablaDeTrabajo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace informes;
using namespace controlesConNombre;

namespace {

// Registration runs during static initialization, so the menu entry "MnuRepPorFolios" can create
// this dialog by name; the flag itself is never read.
const bool registrada = pantallas::registra(QStringLiteral("MnuRepPorFolios"),
                                            [](QWidget* padre) { return new FrmReportePorFolios(padre); });

}  // namespace

FrmReportePorFolios::FrmReportePorFolios(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmReportePorFolios"));
    setWindowTitle(QStringLiteral("Reporte Por Folios"));
    // CustomizeWindowHint with only WindowTitleHint leaves a title bar with no window buttons, so
    // the dialog closes through CmdCerrar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    imagenes::ponFondo(this, Generales::sesion().FondoFormularios);

    // The order matters: creaBotones returns the button row that dispone places, and conecta needs
    // every widget to exist already.
    creaAlcance();
    creaListas();
    creaReporte();
    QHBoxLayout* botones = creaBotones();
    dispone(botones);
    conecta();

    // Clearing at construction selects the captured report and empties the saved criteria, so the
    // first print has a defined state.
    Limpia();
    Generales::CentraFormulario(this);
}

// Whose matters of which days.
void FrmReportePorFolios::creaAlcance()
{
    FraAlcanceUsuarios = new MarcoDeUsuarios(this);
    FraAlcanceDias = new MarcoDePeriodo(QStringLiteral("Período"), QStringLiteral("Un rango de fechas"),
                                        MarcoDePeriodo::Forma::RangoAlFinal, this);
}

// The candidates and the chosen matters, each with its total, and the buttons that move them.
void FrmReportePorFolios::creaListas()
{
    folios = new EleccionDeFolios(EleccionDeFolios::Quitar::AlClic,
                                  QStringLiteral("El folio ya fue seleccionado, verifique. ;)"), this);
    folios->CmbFoliosASeleccionar->setToolTip(QStringLiteral("Haga clic para agregar el folio"));
    folios->LstFoliosSeleccionados->setToolTip(QStringLiteral("Haga clic para quitar el folio"));
}

void FrmReportePorFolios::creaReporte()
{
    FraReporte = new QGroupBox(QStringLiteral("Seleccione el reporte a generar"), this);
    FraReporte->setObjectName(QStringLiteral("FraReporte"));
    OptRepDeFoliosCapturados =
        opcion(QStringLiteral("Generar reporte de folios capturados"), "OptRepDeFoliosCapturados", FraReporte);
    OptRepDeFoliosTurnados =
        opcion(QStringLiteral("Generar reporte de folios turnados"), "OptRepDeFoliosTurnados", FraReporte);
    auto* vReporte = new QVBoxLayout(FraReporte);
    vReporte->addWidget(OptRepDeFoliosCapturados);
    vReporte->addWidget(OptRepDeFoliosTurnados);
}

QHBoxLayout* FrmReportePorFolios::creaBotones()
{
    CmdMostrarFolios = boton(QStringLiteral("&Mostrar Folios"), "CmdMostrarFolios", this);
    CmdLimpiarControles = boton(QStringLiteral("&Limpiar"), "CmdLimpiarControles", this);
    CmdLimpiarControles->setToolTip(QStringLiteral("Limpiar Controles"));
    // The leading :: names the button class, which would otherwise be hidden by the member of the
    // same name.
    CmdImprimir = new ::CmdImprimir(this);
    CmdCerrar = new ::CmdCerrar(this);
    mensajeTemporal = new MensajeTemporal(this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdMostrarFolios);
    botones->addWidget(CmdLimpiarControles);
    botones->addStretch();
    botones->addWidget(CmdImprimir);
    botones->addWidget(CmdCerrar);
    return botones;
}

// The criteria on the left, the lists beside them, the buttons below.
void FrmReportePorFolios::dispone(QHBoxLayout* botones)
{
    auto* criterios = new QVBoxLayout;
    criterios->addWidget(new QLabel(QStringLiteral("Folios a consultar:"), this));
    criterios->addWidget(FraAlcanceUsuarios);
    criterios->addWidget(FraAlcanceDias);
    criterios->addWidget(FraReporte);
    criterios->addStretch();
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(criterios);
    // Stretch factor 1 gives the lists all spare width, while the criteria column keeps its
    // natural size.
    cuerpo->addWidget(folios, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(cuerpo, 1);
    l->addLayout(botones);
    resize(760, 520);
}

void FrmReportePorFolios::conecta()
{
    connect(CmdMostrarFolios, &QPushButton::clicked, this, &FrmReportePorFolios::MostrarFolios);
    connect(CmdLimpiarControles, &QPushButton::clicked, this, &FrmReportePorFolios::Limpia);
    // The image buttons emit Click, not clicked, so they connect to a different signal from the
    // two push buttons.
    connect(CmdImprimir, &BotonImagen::Click, this, &FrmReportePorFolios::Imprime);
    connect(CmdCerrar, &BotonImagen::Click, this, &QDialog::reject);
}

ReporteDeFolios FrmReportePorFolios::tipo() const
{
    // Only a checked routed option gives Turnados; every other state, including no option checked,
    // gives Capturados.
    return OptRepDeFoliosTurnados->isChecked() ? ReporteDeFolios::Turnados : ReporteDeFolios::Capturados;
}

void FrmReportePorFolios::Limpia()
{
    FraAlcanceUsuarios->reinicia();
    FraAlcanceDias->reinicia();
    folios->limpia();
    OptRepDeFoliosCapturados->setChecked(true);
    // Emptying the saved criteria means a print after clearing runs with no user or period
    // restriction.
    criterios_ = {};
    memoria::devuelve();
}

void FrmReportePorFolios::MostrarFolios()
{
    const std::optional<QString> usuario = FraAlcanceUsuarios->usuario();
    // No value means there is no usable user choice, so nothing is searched and the frames stay
    // enabled. An empty string means every user, as the next lines show.
    if (!usuario)
        return;
    CriteriosDeFolios criterios;
    criterios.usuario = *usuario;
    textoUsuario_ = usuario->isEmpty() ? QStringLiteral("Todos los usuarios") : FraAlcanceUsuarios->CmbUsuario->Text();
    const auto dia = [](const QDate& d) { return textoFechas::corta(QDateTime(d, QTime(0, 0))); };
    // Without chosen days the period stays at its default and the report describes it as running
    // from the start.
    if (const std::optional<DiasElegidos> dias = FraAlcanceDias->dias(reloj::hoy())) {
        criterios.periodo = periodoDeDias(dias->desde, dias->hasta);
        // The first period option is a single day; any other gives a range, e.g. "del <desde> al
        // <hasta>".
        textoPeriodo_ = FraAlcanceDias->OptAlcanceDias_0->isChecked()
                            ? QStringLiteral("el día ") + dia(dias->desde)
                            : QStringLiteral("del ") + dia(dias->desde) + QStringLiteral(" al ") + dia(dias->hasta);
    } else {
        textoPeriodo_ = QStringLiteral("desde el inicio");
    }

    db::Recordset rs;
    try {
        const Consulta c = consultaDeCandidatos(tipo(), criterios);
        rs = Generales::conexion().consulta(c.sql, c.valores);
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e, QStringLiteral("No se pudieron buscar los folios con los criterios elegidos."));
        return;
    }
    // The criteria are saved and the frames are locked even when nothing was found, so the locked
    // scope always matches what was saved.
    criterios_ = criterios;
    if (rs.vacio()) {
        Generales::MensajeError(QStringLiteral("No existen folios con los criterios seleccionados. ;("));
    } else {
        QList<EntradaDeImpresion> candidatos;
        candidatos.reserve(rs.cuenta());
        for (const QVariantList& fila : rs.filas()) {
            // Column 0 holds the folio and column 1 the year; folio "15" with year "07" is shown
            // as "15/07".
            const FolioAnio asunto{fila.value(0).toString(), fila.value(1).toString()};
            candidatos << EntradaDeImpresion{asunto, asunto.folio + QLatin1Char('/') + asunto.anio};
        }
        folios->ponCandidatos(std::move(candidatos));
    }
    // Locking the scope keeps the listed candidates and the saved criteria in step until Limpia
    // runs.
    FraAlcanceUsuarios->setEnabled(false);
    FraAlcanceDias->setEnabled(false);
}

void FrmReportePorFolios::Imprime()
{
    const ListaDeAsuntos* lista = folios->LstFoliosSeleccionados;
    if (lista->count() == 0) {
        Generales::MensajeError(QStringLiteral("Es necesario seleccionar al menos un folio. :("));
        return;
    }
    QList<FolioAnio> elegidos;
    elegidos.reserve(lista->count());
    for (const EntradaDeImpresion& e : lista->entradas())
        elegidos << e.asunto;
    // tipo() is read at print time, so switching the report option after listing changes the
    // report file and query while the saved criteria stay those of the listing.
    EjecutaReporte(archivoDeReporte(tipo()),
                   seleccionConFolios(elegidos, {textoUsuario_, textoPeriodo_}, consultaDelReporte(tipo(), criterios_)),
                   mensajeTemporal);
}
