/*
 * Runs the simulated day as a Google Benchmark case. Each clerk gets a thread that owns an
 * Oficinista with its own connection and seeded generator, and it loops on actua until the main
 * thread's timer sets a shared flag. All threads share one Jornada: its mutex guards the log and
 * the first failure text, while atomics hold the refusal and failure counts and the stamp counter.
 * After every thread has joined, revisa reads every row of DetalleDelAsunto and checks it against
 * the log and against faltasDeEstado. The results become benchmark counters, and any failure, lost
 * store or invalid state skips the case with an error.
 */
#include "BaseDeBanco.h"
#include "Tabla.h"
#include "corrections/AlmacenaCorreccion.h"
#include "corrections/ClonacionDeSeguimiento.h"
#include "followup/AlmacenaSeguimiento.h"
#include "followup/ReglasSeguimiento.h"
#include "llamadas/ComandoDelAsunto.h"
#include "platform/db/Dates.h"
#include "registration/RegistroDeAsunto.h"
#include "registration/Turnado.h"

#include <QHash>
#include <QRandomGenerator>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// A simulated office day: clerks of the receiving unit and of four areas,
// each on a workstation (connection) of its own, work their pending lists
// at once for a few minutes. A clerk loads a matter as its screen would,
// thinks a moment and stores what the screen would send, built from what it
// loaded; clerks of one area take from the same lists, so they collide.
// Every store the database acknowledges is logged by the clerk. Afterwards
// every acknowledged store and history line must be found, and every matter
// must be in a state the follow-up rules allow.
namespace {

using seguimiento::Llave;
using seguimiento::Sello;

// One acknowledged store: the stamp it left on the matter, the columns it
// wrote and the history line it added.
struct Almacenado {
    Llave llave;
    QString usuario;
    QString operacion;  // TipoOperacion as the matter keeps it afterwards
    QDateTime momento;  // FechaOperacion
    // Maps each column name to the exact text the store wrote; revisa compares each one against
    // the matter's current row.
    std::map<QString, QString> escritos;
    // The history line this store appended, or empty when it added none.
    QString linea;
};

// One official a turn can be sent to, with the keys the turn needs; all are loaded once from
// Funcionarios before the day starts.
struct Destino {
    QString funcionario, cargo, area, dependencia;
};

// What a run leaves: the log and the counts.
struct Jornada {
    std::mutex candado;
    std::vector<Almacenado> bitacora;
    // rehusados counts stores refused with ErrorSinCambio; fallas counts every other db::Error.
    std::atomic<int> rehusados{0};
    std::atomic<int> fallas{0};
    std::atomic<qint64> sello{0};
    std::string primeraFalla;
    std::vector<Destino> destinos;
    // Spreads indices over the destinations by remainder: with five destinations, i = 7 yields the
    // area of destinos[2]. At least one destination must exist.
    QString area(int i) const { return destinos[size_t(i) % destinos.size()].area; }

    // A stamp no other store of the day carries.
    QDateTime momento() { return QDateTime(QDate(2026, 6, 1), QTime(8, 0)).addSecs(sello.fetch_add(1)); }
    // Takes the lock because every clerk thread appends to the same vector, so the log keeps the
    // order in which clerks finished their stores.
    void anota(Almacenado a)
    {
        const std::lock_guard<std::mutex> l(candado);
        bitacora.push_back(std::move(a));
    }
};

// Builds text unique to one store: texto("Respuesta", "ofi03", n) gives "Respuesta ofi03-n".
// Callers pass the seconds of a stamp from Jornada::momento, so two stores of the day never write
// the same text.
QString texto(const char* prefijo, const QString& usuario, qint64 n)
{
    return QStringLiteral("%1 %2-%3").arg(QString::fromLatin1(prefijo), usuario).arg(n);
}

class Oficinista {
public:
    // Each thread calls this constructor inside its own try, so a db::Error while opening the
    // connection is recorded as a failure of the day.
    Oficinista(const db::ConnectionSettings& ajustes, Jornada& j, QString usuario, QString area, quint32 semilla)
        : c_(ajustes), j_(j), usuario_(std::move(usuario)), area_(std::move(area)), azar_(semilla)
    {
        c_.open();
    }

    // One action of the clerk's day; a refused store is part of the day.
    void actua()
    {
        // Area 012 is the receiving unit; every other clerk works an area's lists.
        try {
            if (area_ == QLatin1String("012"))
                actuaQEM();
            else
                actuaArea();
        } catch (const db::Error& e) {
            // A refusal with ErrorSinCambio is only counted, while any other db::Error is recorded
            // as a failure. Neither is logged, because the store was not acknowledged.
            if (e.number() == db::ErrorSinCambio)
                ++j_.rehusados;
            else
                falla(e.description());
        }
    }

private:
    // Returns 0 to caras − 1 from the clerk's own generator. Each clerk has its own, so no locking
    // is needed.
    int dado(int caras) { return int(azar_.bounded(caras)); }
    // Waits 0 to 24 ms between load and store, which widens the window in which another clerk can
    // store first.
    void piensa() { std::this_thread::sleep_for(std::chrono::milliseconds(dado(25))); }
    void falla(const QString& que)
    {
        const std::lock_guard<std::mutex> l(j_.candado);
        // The post-increment reads the old count under the lock, so only the first failure's text
        // is kept.
        if (j_.fallas++ == 0)
            j_.primeraFalla = que.toStdString();
    }
    Almacenado almacenado(const Llave& llave, const char* operacion, const QDateTime& momento) const
    {
        // The entry starts with the clerk as user and with no columns or history line; callers
        // fill escritos and linea.
        return {llave, usuario_, QString::fromLatin1(operacion), momento, {}, {}};
    }
    // A matter of a list, taken at random among its first rows, as a clerk would.
    std::optional<Llave> toma(db::Recordset rs)
    {
        // At most the first 12 rows are read. An empty list yields nullopt, and the caller skips
        // the action.
        std::vector<Llave> filas;
        for (; !rs.eof() && filas.size() < 12; rs.moveNext())
            filas.push_back({rs.texto(QStringLiteral("Folio")), rs.texto(QStringLiteral("Anio"))});
        if (filas.empty())
            return std::nullopt;
        return filas[size_t(dado(int(filas.size())))];
    }
    std::optional<Llave> deLista(const char* procedimiento)
    {
        db::Command cmd(c_);
        cmd.setProcedure(QString::fromLatin1(procedimiento));
        cmd.appendChar(QStringLiteral("@CveArea"), 3, area_);
        return toma(cmd.execute());
    }
    std::optional<Llave> conEstado(const QString& condicion)
    {
        // The condition is spliced into the SQL as is. Ordering by FechaOperacion makes toma pick
        // among the matters changed longest ago.
        return toma(c_.consulta(QStringLiteral("SELECT Folio, Anio FROM DetalleDelAsunto WHERE %1 "
                                               "ORDER BY FechaOperacion")
                                    .arg(condicion)));
    }
    // A working screen's load of a matter: its panel reads it, with the
    // version every store from that screen names.
    Llave carga(const Llave& llave)
    {
        // The matter is always loaded as the receiving unit, 012, whatever the clerk's area. A
        // matter the procedure does not return gets version 0.
        db::Command cmd(c_);
        cmd.setProcedure(QStringLiteral("TMQSDatosCapturaInicial"));
        cmd.appendVarChar(QStringLiteral("@Folio_1"), 5, llave.folio);
        cmd.appendChar(QStringLiteral("@Anio_2"), 4, llave.anio);
        cmd.appendChar(QStringLiteral("@CveArea"), 3, QStringLiteral("012"));
        const db::Recordset rs = cmd.execute();
        return {llave.folio, llave.anio, rs.eof() ? 0 : rs.campo(QStringLiteral("Version")).toLongLong()};
    }
    // The follow-up screen's load: the history it will build on.
    QString historia(const Llave& llave) { return seguimientoDe(llave).texto(QStringLiteral("Antecedentes")); }
    db::Recordset seguimientoDe(const Llave& llave)
    {
        return llamadas::comandoDelAsunto(c_, QStringLiteral("TMQSDatosSeguimiento"), llave.folio, llave.anio)
            .execute();
    }

    void actuaArea()
    {
        // Half of an area clerk's actions accept or reject. The other half respond, taking the
        // new-intervention list one time in three and the awaiting-response list otherwise.
        if (dado(2) == 0) {
            if (const auto llave = deLista("TMQSAsuntosPdtesAcepRechaza"))
                decide(*llave);
            return;
        }
        const auto llave =
            dado(3) == 0 ? deLista("TMQSAsuntosPdtesEnEsperaNvaInterv") : deLista("TMQSAsuntosPdtesEnEsperaDeResp");
        if (llave)
            responde(*llave);
    }

    void decide(const Llave& enLista)
    {
        const Llave llave = carga(enLista);
        const QString antes = historia(llave);
        piensa();
        // Accepts three times in four.
        const bool acepta = dado(4) != 0;
        const QDateTime m = j_.momento();
        const QString comentario = texto("Decisión", usuario_, m.toSecsSinceEpoch());
        // An acceptance sends a single space as history; a rejection appends a rejection line to
        // the history it loaded.
        const QString nueva = acepta ? QStringLiteral(" ")
                                     : seguimiento::antecedentesConRechazo(antes, nombreArea(), m.date(), comentario);
        seguimiento::almacenaAceptaRechaza(c_, llave, acepta, m, comentario, nueva, {usuario_, m});
        Almacenado a = almacenado(llave, "AR", m);
        a.escritos = {
            {QStringLiteral("CveEstatusSegui"), acepta ? QStringLiteral("ACEPTADO") : QStringLiteral("RECHAZADO")},
            {QStringLiteral("ComenAceptaRechazaTurno"), comentario}};
        if (!acepta)
            a.linea = nueva.mid(nueva.lastIndexOf(QLatin1Char('\r')) + 1);
        j_.anota(std::move(a));
    }

    void responde(const Llave& enLista)
    {
        const Llave llave = carga(enLista);
        const QString antes = historia(llave);
        piensa();
        const QDateTime m = j_.momento();
        const QString resumen = texto("Respuesta", usuario_, m.toSecsSinceEpoch());
        // The response and its history line carry the server's date, as the screen sends them.
        const QDateTime servidor = c_.GetDate();
        const QString nueva = seguimiento::antecedentesConRespuesta(antes, nombreArea(), servidor.date(), resumen);
        seguimiento::almacenaRespuesta(c_, llave, QStringLiteral("OF/1"), servidor, resumen, nueva, {usuario_, m});
        Almacenado a = almacenado(llave, "NR", m);
        a.escritos = {{QStringLiteral("CveEstatusSegui"), QStringLiteral("CONRESPUESTA")},
                      {QStringLiteral("CveEstatusAsunto"), QStringLiteral("ENTRAMITE")},
                      {QStringLiteral("ResumenRespuesta"), resumen}};
        // Same slicing as in decide: the text after the last carriage return is the line this
        // response added.
        a.linea = nueva.mid(nueva.lastIndexOf(QLatin1Char('\r')) + 1);
        j_.anota(std::move(a));
    }

    QString nombreArea() const { return QStringLiteral("Área ") + area_; }

    void actuaQEM()
    {
        // Twelve faces split the receiving unit's work: 2 capture, 3 turn, 3 evaluate, 2 correct a
        // follow-up, 1 corrects an agreement and 1 clones.
        switch (dado(12)) {
        case 0:
        case 1: captura(); break;
        case 2:
        case 3:
        case 4:
            if (const auto llave = conEstado(QStringLiteral("CveEstatusSegui IN ('PARATURNAR', 'RECHAZADO')")))
                turna(*llave);
            break;
        case 5:
        case 6:
        case 7:
            if (const auto llave =
                    conEstado(QStringLiteral("CveEstatusSegui = 'CONRESPUESTA' AND CveEstatusAsunto = 'ENTRAMITE'")))
                evalua(*llave);
            break;
        case 8:
        case 9:
            if (const auto llave = conEstado(QStringLiteral("CveEstatusSegui IN ('CONRESPUESTA', 'CONCLUIDOA')")))
                corrigeSeguimiento(*llave);
            break;
        case 10:
            if (const auto llave =
                    conEstado(QStringLiteral("CveEstatusSegui IN ('TURNADOA', 'ACEPTADO', 'CONRESPUESTA')")))
                corrigeAcuerdo(*llave);
            break;
        default: clona(); break;
        }
    }

    void captura()
    {
        NuevoAsunto a;
        a.Anio = QStringLiteral("2026");
        a.CveCatAsunto = a.CveTipoDocto = a.CveOrigenDocto = QStringLiteral("01");
        a.CveTipoAsunto = QStringLiteral("AP");
        a.ReferenciaAsunto = QStringLiteral("OF/DIA");
        a.FechaEmision = a.FechaRecepcion = QDate(2026, 6, 1);
        a.NombreSuscriptor = QStringLiteral("Ana Pérez");
        a.GeneroSuscriptor = QStringLiteral("M");
        a.CveEstadoRepublica = QStringLiteral("QN");
        a.CveUsuario = usuario_;
        a.Momento = j_.momento();
        a.ResumenAsunto = texto("Asunto", usuario_, a.Momento.toSecsSinceEpoch());
        // RegistraAsunto returns the folio it assigned, and the log entry pairs it with the year
        // that was sent.
        const QString folio = RegistraAsunto(c_, a);
        Almacenado r = almacenado({folio, a.Anio}, "AC", a.Momento);
        r.escritos = {{QStringLiteral("ResumenAsunto"), a.ResumenAsunto}};
        j_.anota(std::move(r));
    }

    void turna(const Llave& enLista)
    {
        const Llave llave = carga(enLista);
        piensa();
        // Any loaded destination may be picked, regardless of which area the matter came from.
        const Destino& d = j_.destinos[size_t(dado(int(j_.destinos.size())))];
        DatosDelTurno t;
        t.Folio = llave.folio;
        t.Anio = llave.anio;
        t.Version = llave.version;
        t.Destino.CveFuncionario = d.funcionario;
        t.Destino.CveCargo = d.cargo;
        t.Destino.CveArea = d.area;
        t.Destino.CveDependencia = d.dependencia;
        // The instruction is D one time in twenty and C otherwise. EsParaConocimiento on that key
        // then decides whether the log expects CONCLUIDOC with operation AC, or TURNADOA with AT.
        t.Destino.CveInstruccionAsunto = dado(20) == 0 ? QStringLiteral("D") : QStringLiteral("C");
        t.Destino.CvePrioridadAsunto = QStringLiteral("1");
        t.TipoAreaFuncionario = QStringLiteral("NORMAL");
        t.CveUsuario = usuario_;
        t.Momento = j_.momento();
        t.Indicacion = texto("Indicación", usuario_, t.Momento.toSecsSinceEpoch());
        AlmacenaTurno(c_, t);
        const bool conocimiento = EsParaConocimiento(t.Destino.CveInstruccionAsunto);
        Almacenado a = almacenado(llave, conocimiento ? "AC" : "AT", t.Momento);
        a.escritos = {{QStringLiteral("CveEstatusSegui"),
                       conocimiento ? QStringLiteral("CONCLUIDOC") : QStringLiteral("TURNADOA")},
                      {QStringLiteral("CveArea"), d.area},
                      {QStringLiteral("Indicacion"), t.Indicacion}};
        j_.anota(std::move(a));
    }

    void evalua(const Llave& enLista)
    {
        const Llave llave = carga(enLista);
        piensa();
        const QDateTime m = j_.momento();
        const QString comentario = texto("Evaluación", usuario_, m.toSecsSinceEpoch());
        Almacenado a = almacenado(llave, "SC", m);
        // One time in three the evaluation sends the matter back to processing, logged as AT.
        // Otherwise it concludes the matter, logged as SC, favourably half the time.
        if (dado(3) == 0) {
            seguimiento::almacenaTramite(c_, llave, m, comentario, {usuario_, m});
            a.operacion = QStringLiteral("AT");
            a.escritos = {{QStringLiteral("CveEstatusAsunto"), QStringLiteral("TRAMITAREA")},
                          {QStringLiteral("ComenActEdoAsunto"), comentario}};
        } else {
            const bool favorable = dado(2) == 0;
            seguimiento::almacenaConclusion(c_, llave, m, comentario, favorable, {usuario_, m});
            a.escritos = {{QStringLiteral("CveEstatusSegui"), QStringLiteral("CONCLUIDOA")},
                          {QStringLiteral("ComenActEdoAsunto"), comentario},
                          {QStringLiteral("TipoDeRespuesta"),
                           favorable ? QStringLiteral("Favorable") : QStringLiteral("No Favorable")}};
        }
        j_.anota(std::move(a));
    }

    // The correction screen's load, as the receiving unit (any area).
    std::optional<AsuntoCargado> cargaCorreccion(const Llave& llave)
    {
        AsuntoCargado asunto;
        CapturaEnPantalla captura;
        // Reads the matter as 012 whatever the clerk's area. A matter LeeAsunto cannot read skips
        // the correction.
        if (!LeeAsunto(c_, llave.folio, llave.anio, QStringLiteral("012"), asunto, captura))
            return std::nullopt;
        return asunto;
    }

    void corrigeSeguimiento(const Llave& llave)
    {
        const auto asunto = cargaCorreccion(llave);
        if (!asunto)
            return;
        piensa();
        const QDateTime m = j_.momento();
        CorreccionSeguimiento datos;
        datos.referencia = QStringLiteral("CORR");
        datos.respuesta = texto("Corrección", usuario_, m.toSecsSinceEpoch());
        const bool concluido = asunto->CveEstatusSegui == QLatin1String("CONCLUIDOA");
        // The dialog sends a conclusion only for a concluded matter; it shows
        // the stored type of response, which stays as it was.
        datos.conclusion = concluido ? texto("Conclusión corregida", usuario_, m.toSecsSinceEpoch()) : QString();
        // The stored type is passed back as it was: anything but Favorable, including an empty
        // value, goes as not favourable.
        datos.favorable = asunto->TipoDeRespuesta == QLatin1String("Favorable");
        AlmacenaSeguimientoCorregido(c_, *asunto, true, datos, usuario_, m);
        Almacenado a = almacenado(llave, "CC", m);
        // The state expected afterwards is the one loaded, because the correction sends no new
        // state.
        a.escritos = {{QStringLiteral("CveEstatusSegui"), asunto->CveEstatusSegui},
                      {QStringLiteral("ResumenRespuesta"), datos.respuesta}};
        if (concluido)
            a.escritos[QStringLiteral("ComenActEdoAsunto")] = datos.conclusion;
        j_.anota(std::move(a));
    }

    void corrigeAcuerdo(const Llave& llave)
    {
        const auto asunto = cargaCorreccion(llave);
        if (!asunto)
            return;
        piensa();
        const QDateTime m = j_.momento();
        const QString indicacion = texto("Acuerdo", usuario_, m.toSecsSinceEpoch());
        AlmacenaAcuerdo(c_, *asunto, QStringLiteral("A"), QStringLiteral("3"), indicacion, usuario_, m);
        Almacenado a = almacenado(llave, "CD", m);
        a.escritos = {{QStringLiteral("CveEstatusSegui"), asunto->CveEstatusSegui},
                      {QStringLiteral("Indicacion"), indicacion}};
        j_.anota(std::move(a));
    }

    void clona()
    {
        // A concluded source and a turned destination are both needed; if either list is empty,
        // nothing happens.
        const auto fuente = conEstado(QStringLiteral("CveEstatusSegui = 'CONCLUIDOA'"));
        const auto destino = conEstado(QStringLiteral("CveEstatusSegui = 'TURNADOA'"));
        if (!fuente || !destino)
            return;
        const auto referencia = LeeReferencia(c_, fuente->folio, fuente->anio);
        const ::Destino revisado = RevisaDestino(c_, destino->folio, destino->anio);
        // The clone runs only for a concluded reference and a destination that RevisaDestino
        // reports as Clonable, and it names the version RevisaDestino returned.
        if (!referencia || !referencia->concluido || revisado.estado != EstadoDestino::Clonable)
            return;
        piensa();
        const QString oficio = QStringLiteral("CLON");
        ClonaSeguimiento(c_, *referencia, {{destino->folio, destino->anio, oficio, revisado.Version}});
        // The entry carries the source's user and stamp, not the clerk's. revisa matches a
        // matter's last store by user, operation and stamp, so these are the values the cloned
        // matter is expected to show.
        Almacenado a{*destino, referencia->CveUsuario, QStringLiteral("CL"), referencia->Momento, {}, {}};
        a.escritos = {{QStringLiteral("CveEstatusSegui"), referencia->CveEstatusSegui},
                      {QStringLiteral("ResumenRespuesta"), referencia->ResumenRespuesta},
                      {QStringLiteral("ComenActEdoAsunto"), referencia->ComenActEdoAsunto},
                      {QStringLiteral("TipoDeRespuesta"), referencia->TipoDeRespuesta},
                      {QStringLiteral("ReferDoctoRespuesta"), oficio}};
        j_.anota(std::move(a));
    }

    db::Connection c_;
    Jornada& j_;
    QString usuario_;
    QString area_;
    QRandomGenerator azar_;
};

// What the follow-up rules allow a matter to look like, as one text per fault.
QStringList faltasDeEstado(const db::Recordset& rs)
{
    const auto t = [&rs](const char* c) { return rs.texto(QString::fromLatin1(c)); };
    const QString segui = t("CveEstatusSegui");
    const QString asunto = t("CveEstatusAsunto");
    const QString aceptado = t("AsuntoAceptado");
    // Lists the CveEstatusAsunto values allowed for each CveEstatusSegui. A follow-up state
    // missing from the table maps to an empty list, so it always yields a fault.
    static const QHash<QString, QStringList> estados = {
        {QStringLiteral("PARATURNAR"), {QStringLiteral("CAPTURADO")}},
        {QStringLiteral("TURNADOA"), {QStringLiteral("ENTRAMITE")}},
        {QStringLiteral("RECHAZADO"), {QStringLiteral("CAPTURADO")}},
        {QStringLiteral("ACEPTADO"), {QStringLiteral("CAPTURADO")}},
        {QStringLiteral("CONRESPUESTA"), {QStringLiteral("ENTRAMITE"), QStringLiteral("TRAMITAREA")}},
        {QStringLiteral("CONCLUIDOA"), {QStringLiteral("CONCLUIDO")}},
        {QStringLiteral("CONCLUIDOC"), {QStringLiteral("CONCLUIDO")}},
    };
    QStringList faltas;
    // For example, CONRESPUESTA with CONCLUIDO adds "estatus CONRESPUESTA/CONCLUIDO".
    if (!estados.value(segui).contains(asunto))
        faltas << QStringLiteral("estatus %1/%2").arg(segui, asunto);
    // AsuntoAceptado must be two spaces while turned, NO once rejected, and SI for ACEPTADO,
    // CONRESPUESTA and CONCLUIDOA. Other states are not checked here.
    if ((segui == QLatin1String("TURNADOA") && aceptado != QLatin1String("  ")) ||
        (segui == QLatin1String("RECHAZADO") && aceptado != QLatin1String("NO")) ||
        ((segui == QLatin1String("ACEPTADO") || segui == QLatin1String("CONRESPUESTA") ||
          segui == QLatin1String("CONCLUIDOA")) &&
         aceptado != QLatin1String("SI")))
        faltas << QStringLiteral("%1 con AsuntoAceptado '%2'").arg(segui, aceptado);
    if ((segui == QLatin1String("CONRESPUESTA") || segui == QLatin1String("CONCLUIDOA")) &&
        t("ResumenRespuesta").trimmed().isEmpty())
        faltas << segui + QStringLiteral(" sin respuesta");
    // A concluded matter needs a non-empty comment and a type of exactly Favorable or No
    // Favorable.
    if (segui == QLatin1String("CONCLUIDOA") &&
        (t("ComenActEdoAsunto").isEmpty() ||
         !QStringList({QStringLiteral("Favorable"), QStringLiteral("No Favorable")}).contains(t("TipoDeRespuesta"))))
        faltas << QStringLiteral("CONCLUIDOA sin conclusión completa ('%1', '%2')")
                      .arg(t("ComenActEdoAsunto"), t("TipoDeRespuesta"));
    if (segui == QLatin1String("RECHAZADO") && t("Antecedentes").trimmed().isEmpty())
        faltas << QStringLiteral("RECHAZADO sin historia");
    return faltas;
}

struct Revision {
    int perdidos = 0;   // acknowledged stores or history lines not found
    int invalidos = 0;  // matters in a state the rules do not allow
    // The number of history lines the log expects, summed over all matters.
    int lineas = 0;
    QStringList ejemplos;
};

Revision revisa(db::Connection& c, const std::vector<Almacenado>& bitacora)
{
    // Groups the log by folio and year, keeping each matter's entries in log order.
    std::map<std::pair<QString, QString>, std::vector<const Almacenado*>> porAsunto;
    for (const Almacenado& a : bitacora)
        porAsunto[{a.llave.folio, a.llave.anio}].push_back(&a);
    Revision r;
    // Every fault is counted, but only the first five texts are kept as examples for the error
    // message.
    const auto anota = [&r](int& cuenta, const QString& que) {
        ++cuenta;
        if (r.ejemplos.size() < 5)
            r.ejemplos << que;
    };
    // Every matter is checked for state, including those no clerk touched. Only matters with log
    // entries go on to the history and column checks.
    db::Recordset rs = c.consulta(QStringLiteral("SELECT * FROM DetalleDelAsunto"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString folio = rs.texto(QStringLiteral("Folio"));
        const QString id = folio + QLatin1Char('/') + rs.texto(QStringLiteral("Anio"));
        for (const QString& falta : faltasDeEstado(rs))
            anota(r.invalidos, id + QStringLiteral(": ") + falta);
        const auto it = porAsunto.find({folio, rs.texto(QStringLiteral("Anio"))});
        if (it == porAsunto.end())
            continue;
        const QString historia = rs.texto(QStringLiteral("Antecedentes"));
        // A history of a single space counts as no lines; any other history is split on carriage
        // returns.
        const QStringList lineas = historia == QLatin1String(" ") ? QStringList() : historia.split(QLatin1Char('\r'));
        int reconocidas = 0;
        const Almacenado* ultimo = nullptr;
        for (const Almacenado* a : it->second) {
            if (!a->linea.isEmpty()) {
                ++reconocidas;
                ++r.lineas;
                // Each logged line must appear exactly once, so a missing line and a duplicated
                // one both count as lost.
                if (lineas.count(a->linea) != 1)
                    anota(r.perdidos, id + QStringLiteral(": línea perdida \"%1\"").arg(a->linea));
            }
            // Stamps are unique per store, so the entry matching the row's user, operation and
            // date is the store that last wrote it. If several match, the later one in the log
            // wins.
            if (a->usuario == rs.texto(QStringLiteral("CveUsuario")) &&
                a->operacion == rs.texto(QStringLiteral("TipoOperacion")) &&
                a->momento == rs.fecha(QStringLiteral("FechaOperacion")))
                ultimo = a;
        }
        // History lines that no log entry claims also count as lost: a history "a\rb\rc" with two
        // logged lines gives 3 against 2.
        if (lineas.size() != reconocidas)
            anota(r.perdidos,
                  id + QStringLiteral(": %1 líneas de historia, %2 reconocidas").arg(lineas.size()).arg(reconocidas));
        // A matter whose last change matches no acknowledged store is a fault, and its columns are
        // not compared.
        if (!ultimo) {
            anota(r.perdidos, id + QStringLiteral(": su último cambio (%1) no fue reconocido por nadie")
                                       .arg(rs.texto(QStringLiteral("TipoOperacion"))));
            continue;
        }
        // Every column written by that last store must still hold exactly what it wrote.
        for (const auto& [columna, valor] : ultimo->escritos)
            if (rs.texto(columna) != valor)
                anota(r.perdidos, id + QStringLiteral(": %1 es '%2' y el último almacén reconocido (%3) escribió '%4'")
                                           .arg(columna, rs.texto(columna), ultimo->operacion, valor));
    }
    return r;
}

// The day's length in seconds: TRAMIQ_DIA_SEGUNDOS, else three minutes (half
// a minute in the quick run).
int duracion()
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so zero and
    // negatives fall back to the default.
    const int s = qEnvironmentVariableIntValue("TRAMIQ_DIA_SEGUNDOS");
    return s > 0 ? s : (banco::rapido() ? 30 : 180);
}

void diaDeOficina(benchmark::State& state, db::Engine motor)
{
    // The clerk count comes from the case's Arg and is part of the name passed to baseDeBanco.
    const int oficinistas = int(state.range(0));
    const auto ajustes = baseDeBanco(motor, QStringLiteral("dia%1").arg(oficinistas));
    Jornada j;
    {
        db::Connection c(ajustes);
        c.open();
        // Turn destinations are the active officials of NORMAL areas outside the receiving unit,
        // in a fixed order so the seeded choices pick the same officials each run.
        db::Recordset rs = c.consulta(
            QStringLiteral("SELECT f.CveFuncionario, f.CveCargo, f.CveArea, f.CveDependencia FROM Funcionarios f "
                           "JOIN Areas a ON a.CveArea = f.CveArea WHERE a.TipoArea = 'NORMAL' AND f.Activo = 'SI' "
                           "AND f.CveArea <> '012' ORDER BY f.CveFuncionario"));
        for (; !rs.eof(); rs.moveNext())
            j.destinos.push_back(
                {rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString(), rs.campo(3).toString()});
    }
    // A quarter of the clerks at the receiving unit, the rest spread over the areas.
    std::vector<std::pair<QString, QString>> plantilla;
    for (int i = 0; i < oficinistas; ++i) {
        // With 16 clerks, indices 0 to 3 sit at 012, and from 4 on j.area(i) spreads the rest over
        // the destinations' areas.
        const QString area = i < oficinistas / 4 ? QStringLiteral("012") : j.area(i);
        // Names are zero-padded to two digits: ofi00, ofi01 and so on.
        plantilla.emplace_back(QStringLiteral("ofi%1").arg(i, 2, 10, QLatin1Char('0')), area);
    }
    {
        db::Connection c(ajustes);
        c.open();
        // Every clerk is inserted into Usuarios before any thread starts.
        for (const auto& [usuario, area] : plantilla)
            c.ejecuta(QStringLiteral("INSERT INTO Usuarios (CveUsuario, CveArea, Nombre, ClaveRol, Alias) "
                                     "VALUES (?, ?, ?, 'rol03', ?)"),
                      {usuario, area, usuario, usuario});
    }
    for (auto _ : state) {
        std::atomic<bool> termina{false};
        std::vector<std::thread> hilos;
        for (size_t i = 0; i < plantilla.size(); ++i)
            hilos.emplace_back([&, i] {
                try {
                    Oficinista o(ajustes, j, plantilla[i].first, plantilla[i].second, quint32(i + 1));
                    // A clerk sees the flag only between actions, so the day can overrun by one
                    // action per clerk.
                    while (!termina.load())
                        o.actua();
                } catch (const db::Error& e) {
                    const std::lock_guard<std::mutex> l(j.candado);
                    if (j.fallas++ == 0)
                        j.primeraFalla = e.description().toStdString();
                }
            });
        // The main thread only keeps time.
        std::this_thread::sleep_for(std::chrono::seconds(duracion()));
        termina = true;
        // Joining before the check lets bitacora be read without the lock, since no thread can
        // write to it any more.
        for (auto& h : hilos)
            h.join();
    }
    // A new connection reads the final state.
    db::Connection c(ajustes);
    c.open();
    const Revision r = revisa(c, j.bitacora);
    state.counters["almacenados"] = double(j.bitacora.size());
    state.counters["lineas"] = r.lineas;
    state.counters["rehusados"] = j.rehusados.load();
    state.counters["perdidos"] = r.perdidos;
    state.counters["invalidos"] = r.invalidos;
    state.SetItemsProcessed(int64_t(j.bitacora.size()));
    // Unexpected failures take precedence over lost or invalid findings in the reported error.
    if (j.fallas > 0)
        state.SkipWithError(("falla inesperada: " + j.primeraFalla).c_str());
    else if (r.perdidos + r.invalidos > 0)
        state.SkipWithError(r.ejemplos.join(QStringLiteral(" | ")).toStdString().c_str());
}

// A check that lasts minutes: once a run, on each engine.
const bool registrados = [] {
    // Runs at static initialisation and registers one case per engine: 8 clerks on SQLite, 16 on
    // PostgreSQL.
    for (const db::Engine motor : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
        const bool sqlite = motor == db::Engine::SQLite;
        const int oficinistas = sqlite ? 8 : 16;
        const QString titulo = QStringLiteral("Día de oficina, %1, %2 oficinistas")
                                   .arg(sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"))
                                   .arg(oficinistas);
        // One iteration, timed in real time, because the work runs on other threads for the whole
        // day.
        banco::caso(titulo, {}, [motor](benchmark::State& s) { diaDeOficina(s, motor); })
            ->Arg(oficinistas)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
        banco::unaRonda(titulo);
    }
    return true;
}();

}  // namespace
