#include "reports/FrmReportePorFolios.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/ControlesConNombre.h"
#include "controls/EjecutaReporte.h"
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
#include "platform/dialogs/Dialogos.h"
#include "reports/TablaDeTrabajo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace informes;
using namespace controlesConNombre;

namespace {

const bool registrada = pantallas::registra(QStringLiteral("MnuRepPorFolios"),
                                            [](QWidget* padre) { return new FrmReportePorFolios(padre); });

}  // namespace

FrmReportePorFolios::FrmReportePorFolios(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmReportePorFolios"));
    setWindowTitle(QStringLiteral("Reporte Por Folios"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    imagenes::ponFondo(this, Generales::sesion().FondoFormularios);

    creaAlcance();
    QGridLayout* listas = creaListas();
    creaReporte();
    QHBoxLayout* botones = creaBotones();
    dispone(listas, botones);
    conecta();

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

// The candidates and the chosen matters, each with its total and its button.
QGridLayout* FrmReportePorFolios::creaListas()
{
    CmbFoliosASeleccionar = new ListaDeAsuntos(false, this);
    CmbFoliosASeleccionar->setObjectName(QStringLiteral("CmbFoliosASeleccionar"));
    CmbFoliosASeleccionar->setToolTip(QStringLiteral("Haga clic para agregar el folio"));
    LblTotalDeFolios = etiqueta(QStringLiteral("0"), "LblTotalDeFolios", this);
    LstFoliosSeleccionados = new ListaDeAsuntos(true, this);
    LstFoliosSeleccionados->setObjectName(QStringLiteral("LstFoliosSeleccionados"));
    LstFoliosSeleccionados->setToolTip(QStringLiteral("Haga clic para quitar el folio"));
    LblTotalAProcesar = etiqueta(QStringLiteral("0"), "LblTotalAProcesar", this);
    CmdAgregarTodos = boton(QStringLiteral("Agregar Todos >>"), "CmdAgregarTodos", this);
    CmdQuitarTodos = boton(QStringLiteral("Quitar Todos <<"), "CmdQuitarTodos", this);
    auto* listas = new QGridLayout;
    listas->addWidget(new QLabel(QStringLiteral("Folios a Seleccionar:"), this), 0, 0, 1, 2);
    listas->addWidget(new QLabel(QStringLiteral("Folios Seleccionados:"), this), 0, 2, 1, 2);
    listas->addWidget(CmbFoliosASeleccionar, 1, 0, 1, 2);
    listas->addWidget(LstFoliosSeleccionados, 1, 2, 1, 2);
    listas->addWidget(new QLabel(QStringLiteral("Total:"), this), 2, 0, Qt::AlignRight);
    listas->addWidget(LblTotalDeFolios, 2, 1);
    listas->addWidget(new QLabel(QStringLiteral("Total:"), this), 2, 2, Qt::AlignRight);
    listas->addWidget(LblTotalAProcesar, 2, 3);
    listas->addWidget(CmdAgregarTodos, 3, 0, 1, 2);
    listas->addWidget(CmdQuitarTodos, 3, 2, 1, 2);
    return listas;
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
void FrmReportePorFolios::dispone(QGridLayout* listas, QHBoxLayout* botones)
{
    auto* criterios = new QVBoxLayout;
    criterios->addWidget(new QLabel(QStringLiteral("Folios a consultar:"), this));
    criterios->addWidget(FraAlcanceUsuarios);
    criterios->addWidget(FraAlcanceDias);
    criterios->addWidget(FraReporte);
    criterios->addStretch();
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(criterios);
    cuerpo->addLayout(listas, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(cuerpo, 1);
    l->addLayout(botones);
    resize(760, 520);
}

void FrmReportePorFolios::conecta()
{
    connect(CmbFoliosASeleccionar, &ListaDeAsuntos::entradaElegida, this, &FrmReportePorFolios::agrega);
    connect(LstFoliosSeleccionados, &ListaDeAsuntos::entradaElegida, this, &FrmReportePorFolios::quita);
    connect(CmdAgregarTodos, &QPushButton::clicked, this, &FrmReportePorFolios::agregaTodos);
    connect(CmdQuitarTodos, &QPushButton::clicked, this, [this] {
        LstFoliosSeleccionados->clear();
        cuenta();
    });
    connect(CmdMostrarFolios, &QPushButton::clicked, this, &FrmReportePorFolios::MostrarFolios);
    connect(CmdLimpiarControles, &QPushButton::clicked, this, &FrmReportePorFolios::Limpia);
    connect(CmdImprimir, &BotonImagen::Click, this, &FrmReportePorFolios::Imprime);
    connect(CmdCerrar, &BotonImagen::Click, this, &QDialog::reject);
}

ReporteDeFolios FrmReportePorFolios::tipo() const
{
    return OptRepDeFoliosTurnados->isChecked() ? ReporteDeFolios::Turnados : ReporteDeFolios::Capturados;
}

void FrmReportePorFolios::Limpia()
{
    FraAlcanceUsuarios->reinicia();
    FraAlcanceDias->reinicia();
    CmbFoliosASeleccionar->clear();
    LstFoliosSeleccionados->clear();
    OptRepDeFoliosCapturados->setChecked(true);
    criterios_ = {};
    cuenta();
    memoria::devuelve();
}

void FrmReportePorFolios::MostrarFolios()
{
    const std::optional<QString> usuario = FraAlcanceUsuarios->usuario();
    if (!usuario)
        return;
    CriteriosDeFolios criterios;
    criterios.usuario = *usuario;
    textoUsuario_ = usuario->isEmpty() ? QStringLiteral("Todos los usuarios") : FraAlcanceUsuarios->CmbUsuario->Text();
    const auto dia = [](const QDate& d) { return textoFechas::corta(QDateTime(d, QTime(0, 0))); };
    if (const std::optional<DiasElegidos> dias = FraAlcanceDias->dias(reloj::hoy())) {
        criterios.periodo = periodoDeDias(dias->desde, dias->hasta);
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
    criterios_ = criterios;
    if (rs.vacio()) {
        Generales::MensajeError(QStringLiteral("No existen folios con los criterios seleccionados. ;("));
    } else {
        QList<EntradaDeImpresion> candidatos;
        candidatos.reserve(rs.cuenta());
        for (const QVariantList& fila : rs.filas()) {
            const FolioAnio asunto{fila.value(0).toString(), fila.value(1).toString()};
            candidatos << EntradaDeImpresion{asunto, asunto.folio + QLatin1Char('/') + asunto.anio};
        }
        CmbFoliosASeleccionar->ponTodas(std::move(candidatos));
    }
    FraAlcanceUsuarios->setEnabled(false);
    FraAlcanceDias->setEnabled(false);
    cuenta();
}

void FrmReportePorFolios::agrega(int candidato)
{
    const EntradaDeImpresion& e = CmbFoliosASeleccionar->entrada(candidato);
    if (LstFoliosSeleccionados->contiene(e.texto)) {
        dialogos::mensaje({QStringLiteral("El folio ya fue seleccionado, verifique. ;)"),
                           QStringLiteral("Tramiq"),
                           dialogos::Icono::Ninguno,
                           dialogos::Botones::Aceptar,
                           {}});
        return;
    }
    LstFoliosSeleccionados->agrega(e);
    cuenta();
}

void FrmReportePorFolios::agregaTodos()
{
    if (CmbFoliosASeleccionar->count() > 0)
        LstFoliosSeleccionados->ponTodas(CmbFoliosASeleccionar->entradas());
    cuenta();
}

void FrmReportePorFolios::quita(int elegido)
{
    LstFoliosSeleccionados->quita(elegido);
    cuenta();
}

void FrmReportePorFolios::cuenta()
{
    LblTotalDeFolios->setText(QString::number(CmbFoliosASeleccionar->count()));
    LblTotalAProcesar->setText(QString::number(LstFoliosSeleccionados->count()));
}

void FrmReportePorFolios::Imprime()
{
    if (LstFoliosSeleccionados->count() == 0) {
        Generales::MensajeError(QStringLiteral("Es necesario seleccionar al menos un folio. :("));
        return;
    }
    QList<FolioAnio> elegidos;
    elegidos.reserve(LstFoliosSeleccionados->count());
    for (const EntradaDeImpresion& e : LstFoliosSeleccionados->entradas())
        elegidos << e.asunto;
    EjecutaReporte(archivoDeReporte(tipo()),
                   seleccionConFolios(elegidos, {textoUsuario_, textoPeriodo_}, consultaDelReporte(tipo(), criterios_)),
                   mensajeTemporal);
}
