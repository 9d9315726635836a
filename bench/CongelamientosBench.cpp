// What the clerk waits for with the window frozen at a million matters (the
// quick run's hundred thousand): each case's figure is the longest time the
// window thread went without turning its event loop while the action ran
// (goal: none over half a second; the pending lists' Imprimir, the opening of
// its preview and their close with every processor busy, none over a tenth),
// the whole action's time on its line; the clicks after a close, the slowest
// click from its arrival to its menu painted.
// The windows are shown (offscreen, or on the display QT_QPA_PLATFORM names)
// and the connection is watched by the program's own wait notice, as in the
// program.
#include "Bases.h"
#include "ClicsEnElMenu.h"
#include "Congelamiento.h"
#include "Tabla.h"
#include "controls/AvisoDeEspera.h"
#include "controls/BotonImagen.h"
#include "controls/FrmVerReporte.h"
#include "controls/ListaDeAsuntos.h"
#include "followup/FrmAsuntosEnTramite.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Escritorio.h"
#include "platform/desktop/Memoria.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/reportengine/Reporte.h"
#include "platform/settings/Ajustes.h"
#include "reports/FrmActAsuntoRespuesta.h"
#include "startup/FrmAcceso.h"
#include "startup/FrmInicial.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The clerk's answers: every message read, "Cancelar" to the printer-or-screen
// question (or the answer a case sets), every modal screen closed at once
// (or left to the case). What was asked is kept.
class Respuestas : public dialogos::Manejador {
public:
    dialogos::Respuesta mensaje(const dialogos::Mensaje& m) override
    {
        preguntas << m.texto;
        if (m.botones != dialogos::Botones::SiNoCancelar)
            return dialogos::Respuesta::Aceptar;
        if (alResponder)
            alResponder();
        return alPreguntar;
    }
    int mensajePropio(const dialogos::Mensaje& m) override
    {
        preguntas << m.texto;
        return int(m.botonesPropios.indexOf(QStringLiteral("Cancelar")));
    }
    std::optional<QString> entrada(const QString&, const QString&, const QString&, bool) override { return {}; }
    QStringList abrirArchivos(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString guardarArchivo(const QString&, const QString&, const QString&) override { return {}; }
    int modal(QDialog& d) override { return enModal ? enModal(d) : int(QDialog::Rejected); }

    QStringList preguntas;
    dialogos::Respuesta alPreguntar = dialogos::Respuesta::Cancelar;
    std::function<void()> alResponder;
    std::function<int(QDialog&)> enModal;
};

// The program's state for a case: its connection to the filled database,
// watched as the program watches it, the session's area, and the clerk's answers.
class Sesion {
public:
    Sesion(db::Engine motor, int total) : c_(basePoblada(motor, total))
    {
        anterior_ = dialogos::instala(respuestas_);
        c_.observaEsperas(&espera_);
        Generales::sesion().Conexion = &c_;
        Generales::sesion().CveAreaSesion = QStringLiteral("002");
    }
    ~Sesion()
    {
        Generales::reiniciaSesion();
        c_.observaEsperas(nullptr);
        dialogos::instala(anterior_);
    }
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    Respuestas& respuestas() { return *respuestas_; }

private:
    db::Connection& c_;
    EsperaEnPantalla espera_;
    std::shared_ptr<Respuestas> respuestas_ = std::make_shared<Respuestas>();
    std::shared_ptr<dialogos::Manejador> anterior_;
};

// One action a round: the library gives a round's mean over its iterations,
// which would hide the longest freeze among them.
void anota(benchmark::State& state, const Congelamiento::Medida& m)
{
    state.SetIterationTime(m.masLargoMs / 1000.0);
    state.counters["total_ms"] = m.totalMs;
    state.counters["vueltas"] = m.vueltas;
}

template <typename Ventana>
void muestra(Ventana& v)
{
    v.show();
    QCoreApplication::processEvents();
}

// "Buscar" of the response report for one official: about 180 000 rows at a million.
void buscarRespuestas(benchmark::State& state, db::Engine motor)
{
    Sesion sesion(motor, int(state.range(0)));
    Congelamiento congelamiento;
    FrmActAsuntoRespuesta f;
    muestra(f);
    const int oficial = f.cboFuncionario->findData(QStringLiteral("002"));
    f.cboFuncionario->setCurrentIndex(oficial);
    emit f.cboFuncionario->activated(oficial);
    for (auto _ : state) {
        anota(state, congelamiento.mide([&] { f.CmdBuscar->click(); }));
        state.counters["filas"] = f.GridResultados->model()->rowCount();
    }
}

// "Consultar" of the pending lists on "Todos" for an area that holds about a tenth of the matters.
void consultarPendientes(benchmark::State& state, db::Engine motor)
{
    Sesion sesion(motor, int(state.range(0)));
    Congelamiento congelamiento;
    FrmAsuntosEnTramite f(nullptr);
    muestra(f);
    for (auto _ : state) {
        anota(state, congelamiento.mide([&] { emit f.CmdConsultar->Click(); }));
        state.counters["filas"] = f.DataGrid1->model()->rowCount();
    }
}

// The pending lists after "Consultar" on "Todos".
std::unique_ptr<FrmAsuntosEnTramite> pendientesConsultados(benchmark::State& state)
{
    auto f = std::make_unique<FrmAsuntosEnTramite>(nullptr);
    muestra(*f);
    emit f->CmdConsultar->Click();
    state.counters["filas"] = f->DataGrid1->model()->rowCount();
    return f;
}

// Their "Imprimir", up to the printer-or-screen question (answered "Cancelar").
void imprimirPendientes(benchmark::State& state, db::Engine motor)
{
    Sesion sesion(motor, int(state.range(0)));
    Congelamiento congelamiento;
    const auto f = pendientesConsultados(state);
    for (auto _ : state) {
        const qsizetype antes = sesion.respuestas().preguntas.size();
        anota(state, congelamiento.mide([&] { emit f->CmdImprimir->Click(); }));
        if (sesion.respuestas().preguntas.size() == antes)
            state.SkipWithError("no llegó la pregunta de impresora o pantalla");
    }
}

// Their "Imprimir" answered "No" (to the screen): from the answer until the
// preview shows its first page, the loop turned once after it is on the
// screen; the clerk then closes it.
void abrirVistaPreviaDePendientes(benchmark::State& state, db::Engine motor)
{
    Sesion sesion(motor, int(state.range(0)));
    Congelamiento congelamiento;
    const auto f = pendientesConsultados(state);
    Respuestas& respuestas = sesion.respuestas();
    respuestas.alPreguntar = dialogos::Respuesta::No;
    respuestas.alResponder = [&] { congelamiento.empieza(); };
    std::optional<Congelamiento::Medida> medida;
    respuestas.enModal = [&](QDialog& d) {
        auto* vista = qobject_cast<FrmVerReporte*>(&d);
        bool enPantalla = false;
        QTimer vigia;
        vigia.setInterval(0);
        QObject::connect(&vigia, &QTimer::timeout, &d, [&] {
            if (enPantalla) {
                medida = congelamiento.termina();
                vigia.stop();
                d.reject();
            } else {
                enPantalla = vista && d.windowHandle() && d.windowHandle()->isExposed() &&
                             !vista->CRViewer1->imagenActual().isNull();
            }
        });
        vigia.start();
        return d.exec();
    };
    for (auto _ : state) {
        medida.reset();
        emit f->CmdImprimir->Click();
        if (!medida) {
            state.SkipWithError("la vista previa no mostró su primera página");
            break;
        }
        anota(state, *medida);
        state.PauseTiming();
        memoria::esperaLoPendiente();
        state.ResumeTiming();
    }
    respuestas.enModal = {};
    respuestas.alResponder = {};
}

// The response report after "Buscar" for one official: about 180 000 rows at a million.
std::unique_ptr<FrmActAsuntoRespuesta> respuestasDeUnFuncionario()
{
    auto f = std::make_unique<FrmActAsuntoRespuesta>();
    muestra(*f);
    const int oficial = f->cboFuncionario->findData(QStringLiteral("002"));
    f->cboFuncionario->setCurrentIndex(oficial);
    emit f->cboFuncionario->activated(oficial);
    f->CmdBuscar->click();
    return f;
}

// Its "» Seleccionar Todos": every row into the list to print.
void seleccionarTodos(benchmark::State& state, db::Engine motor)
{
    Sesion sesion(motor, int(state.range(0)));
    Congelamiento congelamiento;
    const std::unique_ptr<FrmActAsuntoRespuesta> f = respuestasDeUnFuncionario();
    for (auto _ : state) {
        anota(state, congelamiento.mide([&] { f->cmdSelTodos->click(); }));
        state.counters["filas"] = f->lstImprime->count();
        f->cmdQuitaTodos->click();
    }
}

// Closing a window that holds a large result, as the screens' registry
// closes a modal screen: the window goes, and what it held goes back to the
// system.
template <typename Ventana>
void cierraVentana(std::unique_ptr<Ventana>& f)
{
    f->reject();
    f.reset();
    memoria::devuelve();
}

// Closing such a window. `abre` makes the window, shown and filled, before the clock runs.
template <typename Ventana>
void cierra(benchmark::State& state, db::Engine motor, const std::function<std::unique_ptr<Ventana>()>& abre)
{
    Sesion sesion(motor, int(state.range(0)));
    Congelamiento congelamiento;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Ventana> f = abre();
        state.ResumeTiming();
        anota(state, congelamiento.mide([&] { cierraVentana(f); }));
        // The next window starts from a heap given back.
        memoria::esperaLoPendiente();
    }
}

// The response report with every row chosen.
std::unique_ptr<FrmActAsuntoRespuesta> respuestasElegidas(benchmark::State& state)
{
    std::unique_ptr<FrmActAsuntoRespuesta> f = respuestasDeUnFuncionario();
    f->cmdSelTodos->click();
    state.counters["filas"] = f->lstImprime->count();
    return f;
}

// The preview of the pending lists' report of every state, shown at its first page.
std::unique_ptr<FrmVerReporte> vistaPreviaDePendientes()
{
    reportes::Seleccion seleccion;
    seleccion.parametros = {Generales::sesion().CveAreaSesion};
    auto f = std::make_unique<FrmVerReporte>();
    f->CRViewer1->setReportSource(reportes::abreReporte(
        Generales::conexion(),
        QDir(ajustes::carpetaPrograma()).filePath(QStringLiteral("TMQSRepAsuntosPdtesTodos.rpt")), seleccion));
    muestra(*f);
    return f;
}

// That preview counted to its last page.
std::unique_ptr<FrmVerReporte> vistaPreviaContada(benchmark::State& state)
{
    std::unique_ptr<FrmVerReporte> f = vistaPreviaDePendientes();
    f->CRViewer1->muestraUltimaPagina();
    state.counters["filas"] = f->CRViewer1->reportSource()->totalFilas();
    state.counters["paginas"] = f->CRViewer1->totalPaginas();
    return f;
}

void cerrarRespuestas(benchmark::State& state, db::Engine motor)
{
    cierra<FrmActAsuntoRespuesta>(state, motor, [&] { return respuestasElegidas(state); });
}

void cerrarPendientes(benchmark::State& state, db::Engine motor)
{
    cierra<FrmAsuntosEnTramite>(state, motor, [&] { return pendientesConsultados(state); });
}

void cerrarVistaPrevia(benchmark::State& state, db::Engine motor)
{
    cierra<FrmVerReporte>(state, motor, [&] { return vistaPreviaContada(state); });
}

// A busy loop on every processor, at the priority the threads of this
// program are made with (the window thread's), from its making until it goes.
class ProcesadoresOcupados {
public:
    ProcesadoresOcupados()
    {
        for (unsigned i = 0, n = std::max(1u, std::thread::hardware_concurrency()); i < n; ++i)
            bucles_.emplace_back([this] {
                while (!termina_.load(std::memory_order_relaxed)) {}
            });
    }
    ~ProcesadoresOcupados()
    {
        termina_ = true;
        for (std::thread& b : bucles_)
            b.join();
    }
    ProcesadoresOcupados(const ProcesadoresOcupados&) = delete;
    ProcesadoresOcupados& operator=(const ProcesadoresOcupados&) = delete;

    int cuantos() const { return int(bucles_.size()); }

private:
    std::atomic<bool> termina_{false};
    std::vector<std::thread> bucles_;
};

// This thread's time so far, in ms, as the system counts it: on a processor,
// and waiting for one (runnable). The rest of a while it spent blocked.
struct TiempoDelHilo {
    double enProcesador = 0;
    double esperandoProcesador = 0;

    static TiempoDelHilo ahora()
    {
        QFile f(QStringLiteral("/proc/thread-self/schedstat"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> campos = f.readAll().split(' ');
        return {campos.value(0).toDouble() / 1e6, campos.value(1).toDouble() / 1e6};
    }
};

// Closing the pending lists with every processor busy (a busy loop on each,
// started once the window is filled): from the close until what it held is
// freed and its pages are back, the window thread turning its loop meanwhile
// and, at each turn, filling a page of rows as the clerk's next screen would.
// Goal: no gap over a tenth of a second. The memory's thread works all that
// time beside the busy loops, and what it holds meanwhile (the hand-over, the
// allocator's locks, which the window thread's allocations take too) must never
// keep the window thread waiting for a thread the busy loops keep from the
// processor. "bloqueado_ms" is the time the window thread spent blocked (neither
// running nor waiting for a processor), "sin_procesador_ms" waiting for one.
void cerrarPendientesConElProcesadorOcupado(benchmark::State& state, db::Engine motor)
{
    Sesion sesion(motor, int(state.range(0)));
    Congelamiento congelamiento;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<FrmAsuntosEnTramite> f = pendientesConsultados(state);
        memoria::esperaLoPendiente();
        std::optional<ProcesadoresOcupados> ocupados(std::in_place);
        state.counters["procesadores_ocupados"] = ocupados->cuantos();
        state.ResumeTiming();
        const TiempoDelHilo antes = TiempoDelHilo::ahora();
        QElapsedTimer reloj;
        reloj.start();
        anota(state, congelamiento.mide([&] {
            cierraVentana(f);
            std::atomic<bool> suelto{false};
            std::thread espera([&] {
                memoria::esperaLoPendiente();
                suelto = true;
            });
            for (int vuelta = 0; !suelto; ++vuelta) {
                QCoreApplication::processEvents();
                // The clerk's next screen: its rows are allocated where the closed ones are freed.
                QVector<QVariantList> pagina(200);
                for (QVariantList& fila : pagina)
                    for (int c = 0; c < 10; ++c)
                        fila << QVariant(QStringLiteral("Asunto %1, columna %2").arg(vuelta).arg(c));
            }
            espera.join();
        }));
        const double transcurrido = double(reloj.nsecsElapsed()) / 1e6;
        const TiempoDelHilo despues = TiempoDelHilo::ahora();
        const double esperaDeProcesador = despues.esperandoProcesador - antes.esperandoProcesador;
        state.counters["bloqueado_ms"] =
            transcurrido - (despues.enProcesador - antes.enProcesador) - esperaDeProcesador;
        state.counters["sin_procesador_ms"] = esperaDeProcesador;
        ocupados.reset();
    }
}

// The preview's ">|" while its pages are still counted: it waits for the count.
void ultimaPaginaDuranteElConteo(benchmark::State& state, db::Engine motor)
{
    Sesion sesion(motor, int(state.range(0)));
    Congelamiento congelamiento;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<FrmVerReporte> f = vistaPreviaDePendientes();
        auto* ultima = f->findChild<QPushButton*>(QStringLiteral("CmdUltimaPagina"));
        const bool contando = !f->CRViewer1->conteoCompleto();
        state.ResumeTiming();
        anota(state, congelamiento.mide([&] { ultima->click(); }));
        state.counters["filas"] = f->CRViewer1->reportSource()->totalFilas();
        state.counters["paginas"] = f->CRViewer1->totalPaginas();
        if (!contando || !f->CRViewer1->conteoCompleto() ||
            f->CRViewer1->paginaActual() + 1 != f->CRViewer1->totalPaginas())
            state.SkipWithError("\">|\" no llegó a la última página de un conteo en curso");
        state.PauseTiming();
        cierraVentana(f);
        memoria::esperaLoPendiente();
        state.ResumeTiming();
    }
}

// After closing a window that holds a large result, while what it held is
// freed and its pages go back to the system, the clerk clicks on the main
// window's menu: a click every tenth of a second from 0.2 s to 0.7 s after the
// close, and on to half a second after the pages began to go back, each
// through the window system's path, the window thread in its loop between
// them. The figure is the slowest of those clicks, from its arrival to its
// menu painted; "devolucion_ms" says when the pages began to go back, after
// the close.
template <typename Ventana>
void clicTrasCerrar(benchmark::State& state, db::Engine motor, const std::function<std::unique_ptr<Ventana>()>& abre)
{
    Sesion sesion(motor, int(state.range(0)));
    Generales::sesion().CveUsuarioSesion = QStringLiteral("admin");
    FrmInicial principal;
    muestra(principal);
    ClicsEnElMenu clics(principal);
    QElapsedTimer desde;
    std::atomic<qint64> devolucion{-1};
    memoria::observaRecortes([&] {
        qint64 ninguna = -1;
        devolucion.compare_exchange_strong(ninguna, desde.elapsed());
    });
    // The bound only keeps pages that never go back from holding the run.
    const auto siguiente = [&](qint64 anterior) -> qint64 {
        const qint64 ms = anterior < 0 ? 200 : anterior + 100;
        const qint64 vuelven = devolucion;
        return ms <= 700 || ((vuelven < 0 || ms <= vuelven + 500) && ms <= 20000) ? ms : -1;
    };
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Ventana> f = abre();
        memoria::esperaLoPendiente();
        devolucion = -1;
        state.ResumeTiming();
        desde.start();
        cierraVentana(f);
        const ClicsEnElMenu::Resultado r = clics.clica(desde, siguiente);
        if (!r.error.isEmpty() || r.ms.empty()) {
            state.SkipWithError(r.error.isEmpty() ? "ningún clic" : r.error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(*std::max_element(r.ms.begin(), r.ms.end()) / 1000.0);
        state.counters["clics"] = double(r.ms.size());
        state.counters["devolucion_ms"] = double(devolucion);
        memoria::esperaLoPendiente();
    }
    memoria::observaRecortes({});
}

void clicTrasCerrarRespuestas(benchmark::State& state, db::Engine motor)
{
    clicTrasCerrar<FrmActAsuntoRespuesta>(state, motor, [&] { return respuestasElegidas(state); });
}

void clicTrasCerrarPendientes(benchmark::State& state, db::Engine motor)
{
    clicTrasCerrar<FrmAsuntosEnTramite>(state, motor, [&] { return pendientesConsultados(state); });
}

void clicTrasCerrarVistaPrevia(benchmark::State& state, db::Engine motor)
{
    clicTrasCerrar<FrmVerReporte>(state, motor, [&] { return vistaPreviaContada(state); });
}

// "Aceptar" of the login with a wrong password, up to its message: one full
// password check.
void aceptarAcceso(benchmark::State& state, db::Engine motor)
{
    Sesion sesion(motor, int(state.range(0)));
    Congelamiento congelamiento;
    FrmAcceso f;
    muestra(f);
    f.findChild<QLineEdit*>(QStringLiteral("TxtUsuario"))->setText(QStringLiteral("admin"));
    f.findChild<QLineEdit*>(QStringLiteral("TxtClave"))->setText(QStringLiteral("Equivocada1"));
    auto* aceptar = f.findChild<BotonImagen*>(QStringLiteral("CmdAceptar"));
    for (auto _ : state) {
        const qsizetype antes = sesion.respuestas().preguntas.size();
        anota(state, congelamiento.mide([&] { emit aceptar->Click(); }));
        if (sesion.respuestas().preguntas.size() == antes)
            state.SkipWithError("el acceso no dijo que la contraseña es incorrecta");
    }
}

// A desktop of the case's own, as a workstation's: the freedesktop tools run
// for real, and a document's default application that takes it and ends.
class EscritorioDelBanco {
public:
    EscritorioDelBanco()
    {
        const QString r = raiz_.path();
        for (const char* carpeta : {"home", "config", "share/applications"})
            QDir(r).mkpath(QString::fromLatin1(carpeta));
        const QString programa = raiz_.filePath(QStringLiteral("aplicacion"));
        escribe(programa, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray tipo = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
        escribe(raiz_.filePath(QStringLiteral("share/applications/tramiq-banco.desktop")),
                "[Desktop Entry]\nType=Application\nName=Banco\nExec=" + programa.toLocal8Bit() +
                    " %f\nMimeType=" + tipo + ";\n");
        escribe(raiz_.filePath(QStringLiteral("config/mimeapps.list")),
                "[Default Applications]\n" + tipo + "=tramiq-banco.desktop\n");
        for (const auto& [nombre, valor] : std::initializer_list<std::pair<const char*, QString>>{
                 {"HOME", r + QStringLiteral("/home")},
                 {"XDG_CONFIG_HOME", r + QStringLiteral("/config")},
                 {"XDG_DATA_HOME", r + QStringLiteral("/share")},
                 {"XDG_DATA_DIRS", r + QStringLiteral("/share")},
                 {"XDG_CURRENT_DESKTOP", QStringLiteral("X-Generic")},
                 {"DISPLAY", QStringLiteral(":0")}}) {
            anteriores_.push_back({nombre, qgetenv(nombre), qEnvironmentVariableIsSet(nombre)});
            qputenv(nombre, valor.toLocal8Bit());
        }
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/PlantillaAcuseRecibo.dotx"), documento());
    }
    ~EscritorioDelBanco()
    {
        for (const auto& v : anteriores_) {
            if (v.habia)
                qputenv(v.nombre, v.valor);
            else
                qunsetenv(v.nombre);
        }
    }
    EscritorioDelBanco(const EscritorioDelBanco&) = delete;
    EscritorioDelBanco& operator=(const EscritorioDelBanco&) = delete;

    QString documento() const { return raiz_.filePath(QStringLiteral("Oficio de prueba.docx")); }

private:
    static void escribe(const QString& ruta, const QByteArray& texto)
    {
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly))
            f.write(texto);
    }

    struct Variable {
        const char* nombre;
        QByteArray valor;
        bool habia;
    };
    QTemporaryDir raiz_;
    std::vector<Variable> anteriores_;
};

// A filled document or an attachment opened with the desktop's application.
void abreConElEscritorio(benchmark::State& state)
{
    EscritorioDelBanco escritorio;
    Congelamiento congelamiento;
    QDialog ventana;
    muestra(ventana);
    for (auto _ : state) {
        bool abierto = false;
        anota(state, congelamiento.mide([&] { abierto = escritorio::abreArchivo(escritorio.documento()); }));
        if (!abierto)
            state.SkipWithError("el escritorio no abrió el documento");
    }
}

const bool registrados = [] {
    using Cuerpo = void (*)(benchmark::State&, db::Engine);
    const struct {
        const char* nombre;
        Cuerpo cuerpo;
    } casos[] = {
        {"Congelamiento más largo: Buscar del reporte de respuestas, un funcionario", &buscarRespuestas},
        {"Congelamiento más largo: Seleccionar Todos del reporte de respuestas, un funcionario", &seleccionarTodos},
        {"Congelamiento más largo: cerrar el reporte de respuestas con todos los de un funcionario elegidos",
         &cerrarRespuestas},
        {"Congelamiento más largo: Consultar de la lista de pendientes de todos los estados", &consultarPendientes},
        {"Congelamiento más largo: Imprimir de la lista de pendientes, hasta la pregunta", &imprimirPendientes},
        {"Congelamiento más largo: abrir la vista previa de la lista de pendientes, de la respuesta a su primera página",
         &abrirVistaPreviaDePendientes},
        {"Congelamiento más largo: cerrar la lista de pendientes de todos los estados", &cerrarPendientes},
        {"Congelamiento más largo: cerrar la lista de pendientes con el procesador ocupado",
         &cerrarPendientesConElProcesadorOcupado},
        {"Congelamiento más largo: cerrar la vista previa del reporte de pendientes de todos los estados",
         &cerrarVistaPrevia},
        {"Congelamiento más largo: >| de la vista previa del reporte de pendientes de todos los estados mientras cuenta sus páginas",
         &ultimaPaginaDuranteElConteo},
        {"Clic más lento hasta ver el menú, tras cerrar el reporte de respuestas con todos los de un funcionario elegidos",
         &clicTrasCerrarRespuestas},
        {"Clic más lento hasta ver el menú, tras cerrar la lista de pendientes de todos los estados",
         &clicTrasCerrarPendientes},
        {"Clic más lento hasta ver el menú, tras cerrar la vista previa del reporte de pendientes de todos los estados",
         &clicTrasCerrarVistaPrevia},
        {"Congelamiento más largo: Aceptar del acceso con la contraseña equivocada", &aceptarAcceso},
    };
    const int total = banco::asuntosDelConjuntoGrande();
    for (const db::Engine motor : {db::Engine::SQLite, db::Engine::PostgreSQL})
        for (const auto& caso : casos)
            banco::caso(QString::fromUtf8(caso.nombre) + QStringLiteral(", %1, %2")
                                                             .arg(motor == db::Engine::SQLite
                                                                      ? QStringLiteral("SQLite")
                                                                      : QStringLiteral("PostgreSQL"),
                                                                  banco::asuntos(total)),
                        {}, [=](benchmark::State& s) { caso.cuerpo(s, motor); })
                ->Arg(total)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    banco::caso(QStringLiteral("Congelamiento más largo: abrir un documento o un adjunto con el escritorio"), {},
                &abreConElEscritorio)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
