/*
 * Keeps the registry of benchmark cases and the cases linked beneath them (floor, reference,
 * part), collects what Google Benchmark reports into a series of measures per title, and prints
 * the final table. caso, piso, referencia, parte and unaRonda fill the registry before the run.
 * ReportContext sets up the PostgreSQL statistics and the first disk probe once, and resets the
 * WAL counters before each case. ReportRuns appends one Medida per iteration run and prints a
 * progress line. empareja turns the latest measures of a case and one beneath it into a ratio, and
 * imprime summarizes every series with resume and lays the rows out in aligned columns.
 */
#include "Tabla.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <ostream>
#include <unistd.h>

namespace banco {

namespace {

// A function-local static is built on first use, so it exists whenever the first registration
// happens, whatever the order of static initialization.
std::vector<Registro>& registro()
{
    static std::vector<Registro> r;
    return r;
}

// Linear search where the first match wins. An unknown title aborts through qFatal, so piso,
// referencia, parte and unaRonda must name a title already registered with caso.
Registro& registrado(const QString& titulo)
{
    for (Registro& r : registro())
        if (r.titulo == titulo)
            return r;
    qFatal("Bench: '%s' is not a registered case", qPrintable(titulo));
}

// One iteration run of one case. When error is non-empty, valor was never set and is left out of
// every figure.
struct Medida {
    QString error;
    bool esTasa = false;
    double valor = 0;     // per second, or milliseconds per iteration
    double carga = 0;     // the one-minute load average when the case ended
    double flushMs = -1;  // PostgreSQL's mean wait per flush of its log; -1: none
};

// Takes the first field of /proc/loadavg: "0.52 0.40 0.35 1/123 4567" gives 0.52. If the file
// can't be opened, the result is 0.
double cargaActual()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(0).toDouble();
}

// The mean time of 8 kB written and flushed to the disk in that folder, in ms.
double sondaDeDisco(const QString& carpeta)
{
    const QByteArray archivo = QDir(carpeta).filePath(QStringLiteral("sonda-del-disco")).toUtf8();
    const int fd = ::open(archivo.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // If the probe file can't be created, the probe gives -1.
    if (fd < 0)
        return -1;
    constexpr int kVeces = 100;
    const QByteArray bloque(8192, 'x');
    const auto inicio = std::chrono::steady_clock::now();
    // The same 8 kB block is rewritten at offset 0 and synced each time. The loop stops at the
    // first short write or failed sync, yet the elapsed time is still divided by kVeces.
    for (int i = 0; i < kVeces; ++i)
        if (::pwrite(fd, bloque.constData(), size_t(bloque.size()), 0) != bloque.size() || ::fdatasync(fd) != 0)
            break;
    const std::chrono::duration<double, std::milli> tiempo = std::chrono::steady_clock::now() - inicio;
    ::close(fd);
    ::unlink(archivo.constData());
    return tiempo.count() / kVeces;
}

// 1 530 000: thousands apart.
QString entero(qint64 n)
{
    QString t = QString::number(n);
    // Spaces are inserted from the right every three digits: "1530000" gets one at index 4 ("1530
    // 000"), then one at index 1 ("1 530 000").
    for (qsizetype i = t.size() - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char(' '));
    return t;
}

// 1 530/s, 853/s, 12.4/s: three figures, thousands apart.
QString tasa(double v)
{
    // From 1000 up, the rate is rounded to a whole number with spaced thousands; below that it
    // keeps three significant figures, so 853.4 gives "853" and 12.44 gives "12.4".
    return (v >= 1000 ? entero(qint64(v + 0.5)) : QString::number(v, 'g', 3)) + QStringLiteral("/s");
}

// 0.213 ms, 21.4 ms, 2.14 s.
QString tiempo(double ms)
{
    if (ms >= 1000)
        return QString::number(ms / 1000, 'f', ms >= 10000 ? 1 : 2) + QStringLiteral(" s");
    // The decimals shrink as the value grows, keeping about three figures: 0.2134 gives "0.213
    // ms", 21.43 gives "21.4 ms", 2140 gives "2.14 s" and 12345 gives "12.3 s".
    return QString::number(ms, 'f', ms >= 100 ? 0 : (ms >= 10 ? 1 : (ms >= 1 ? 2 : 3))) + QStringLiteral(" ms");
}

QString cifra(bool esTasa, double v)
{
    return esTasa ? tasa(v) : tiempo(v);
}

// "1 480–1 610/s", "0.950 ms–1.20 ms": the unit once when both ends share it.
QString intervalo(bool esTasa, double minimo, double maximo)
{
    QString a = cifra(esTasa, minimo);
    const QString b = cifra(esTasa, maximo);
    // The unit is dropped from the lower end only when both ends share it. 0.95 and 1.2 ms give
    // "0.950–1.20 ms", but 950 and 1200 ms give "950 ms–1.20 s".
    for (const QLatin1String unidad : {QLatin1String("/s"), QLatin1String(" ms"), QLatin1String(" s")})
        if (a.endsWith(unidad) && b.endsWith(unidad) && (unidad != QLatin1String(" s") || !a.endsWith(" ms"))) {
            a.chop(unidad.size());
            break;
        }
    return a + QStringLiteral("–") + b;
}

// Converts Google Benchmark's per-iteration time to milliseconds; a unit not listed passes through
// unchanged.
double aMilisegundos(double t, benchmark::TimeUnit unidad)
{
    switch (unidad) {
    case benchmark::kNanosecond: return t / 1e6;
    case benchmark::kMicrosecond: return t / 1e3;
    case benchmark::kMillisecond: return t;
    case benchmark::kSecond: return t * 1e3;
    }
    return t;
}

// Takes the vector by value because it sorts it. An empty vector gives 0, and an even count
// averages the two middle values: {3,1,4,2} gives (2+3)/2 = 2.5.
double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// A case's rounds in one row.
struct Resumen {
    int rondas = 0;
    int fallas = 0;
    QString error;  // the first failure
    bool esTasa = false;
    double mediana = 0, minimo = 0, maximo = 0;
    double carga = 0;
    double flushMs = -1;
};

// A failed round counts toward fallas and keeps only the first error, but its load still enters
// carga. esTasa comes from the last successful round. When every round failed, mediana, minimo and
// maximo stay 0.
Resumen resume(const std::vector<Medida>& medidas)
{
    Resumen r;
    r.rondas = int(medidas.size());
    std::vector<double> valores, cargas, flushes;
    for (const Medida& m : medidas) {
        cargas.push_back(m.carga);
        if (!m.error.isEmpty()) {
            if (r.fallas++ == 0)
                r.error = m.error;
            continue;
        }
        r.esTasa = m.esTasa;
        valores.push_back(m.valor);
        if (m.flushMs >= 0)
            flushes.push_back(m.flushMs);
    }
    if (!valores.empty()) {
        r.mediana = mediana(valores);
        r.minimo = *std::min_element(valores.begin(), valores.end());
        r.maximo = *std::max_element(valores.begin(), valores.end());
    }
    r.carga = mediana(cargas);
    r.flushMs = flushes.empty() ? -1 : mediana(flushes);
    return r;
}

// 89 %, as the table shows a ratio.
QString porciento(double r)
{
    // A ratio of 0.894 shows as "89 %".
    return QString::number(qRound(100 * r)) + QStringLiteral(" %");
}

QString llave(const QString& caso, const QString& debajo)
{
    // The newline keeps distinct pairs apart as long as no title contains a newline.
    return caso + QLatin1Char('\n') + debajo;
}

}  // namespace

// Private state of Tabla. Its series of measures and ratios are keyed by case title and by
// llave().
struct Tabla::Datos {
    std::unique_ptr<db::Connection> pg;  // the cluster's statistics, when there is one
    QHash<QString, std::vector<Medida>> medidas;
    QHash<QString, std::vector<double>> razones;  // each round's pair, by llave()
    QString carpetaDelDisco;
    // Stays -1 until empieza runs the first probe.
    double discoAlEmpezar = -1;
    bool empezada = false;
    int rondas = 1;

    // The cluster's statistics and the disk's first probe, once.
    void empieza(std::ostream& avance)
    {
        // Both ReportContext and imprime call this. The flag makes it run once, and lets imprime
        // still have the header's data when no case ran.
        if (empezada)
            return;
        empezada = true;
        const QString host = qEnvironmentVariable("TRAMIQ_PG_HOST");
        // The probe writes into the TRAMIQ_PG_HOST value taken as a folder, or into the temp
        // folder when it is unset. A value that is not an existing folder makes the open fail, and
        // the probe then gives -1.
        carpetaDelDisco = host.isEmpty() ? QDir::tempPath() : host;
        if (!host.isEmpty()) {
            db::ConnectionSettings a;
            a.engine = db::Engine::PostgreSQL;
            a.host = host;
            a.database = QStringLiteral("tramiq");
            a.user = QStringLiteral("postgres");
            pg = std::make_unique<db::Connection>(a);
            pg->open();
        }
        discoAlEmpezar = sondaDeDisco(carpetaDelDisco);
        for (const QString& omitido : omitidoEnLaRapida())
            avance << "Corrida rápida: " << omitido.toStdString() << "." << std::endl;
        avance << "Casos:" << std::endl;
    }
    void reiniciaFlush()
    {
        // Zeroes the cluster-wide WAL statistics, so flush() reads only what built up since this
        // case started.
        if (pg)
            pg->consulta(QStringLiteral("SELECT pg_stat_reset_shared('wal')"));
    }
    double flush()
    {
        if (!pg)
            return -1;
        // The accumulated sync time divided by the number of syncs gives the mean wait per flush;
        // with no syncs it returns -1.
        const db::Recordset rs = pg->consulta(QStringLiteral("SELECT wal_sync, wal_sync_time FROM pg_stat_wal"));
        const double veces = rs.campo(0).toDouble();
        return veces > 0 ? rs.campo(1).toDouble() / veces : -1;
    }
    QString ajuste(const char* nombre)
    {
        // Dereferences pg without a check, so imprime calls it only when pg is set.
        return pg->consulta(QStringLiteral("SELECT current_setting(?)"), {QString::fromLatin1(nombre)})
            .campo(0)
            .toString();
    }
};

bool rapido()
{
    // The environment is read once, at the first call; changes made later are not seen.
    static const bool r = qEnvironmentVariableIsSet("TRAMIQ_BANCO_RAPIDO");
    return r;
}

int asuntosDelConjuntoGrande()
{
    return rapido() ? 100000 : 1000000;
}

QStringList omitidoEnLaRapida()
{
    if (!rapido())
        return {};
    return {
        QStringLiteral(
            "no hace los conjuntos de 10 000 y de 1 000 000 asuntos: las búsquedas, las acciones pesadas y los congelamientos corren sobre el de 100 000"),
        QStringLiteral("cada medida de capturas dura 10 s (30 s en la completa), y pgbench tpcb-like 5 s (15 s)"),
        QStringLiteral("el día de oficina dura 30 s (3 minutos en la completa)")};
}

QString asuntos(int cuantos)
{
    return entero(cuantos) + QStringLiteral(" asuntos");
}

// Records the case in this registry and registers it with Google Benchmark under the UTF-8 title.
// That title is what the run filters on and what ReportRuns gets back as function_name. An empty
// piso leaves the case with nothing beneath it.
benchmark::internal::Benchmark* caso(const QString& titulo, const QString& piso,
                                     std::function<void(benchmark::State&)> cuerpo)
{
    Registro r{titulo, {}};
    if (!piso.isEmpty())
        r.debajo.emplace_back(Vinculo::Piso, piso);
    registro().push_back(std::move(r));
    return benchmark::RegisterBenchmark(titulo.toUtf8().constData(),
                                        [cuerpo = std::move(cuerpo)](benchmark::State& s) { cuerpo(s); });
}

void piso(const QString& titulo, const QString& piso)
{
    // The link is appended after any floor given to caso, so the rows beneath a case follow the
    // order of these calls.
    registrado(titulo).debajo.emplace_back(Vinculo::Piso, piso);
}

void referencia(const QString& titulo, const QString& referencia)
{
    registrado(titulo).debajo.emplace_back(Vinculo::Referencia, referencia);
}

void parte(const QString& titulo, const QString& parte)
{
    registrado(titulo).debajo.emplace_back(Vinculo::Parte, parte);
}

void unaRonda(const QString& titulo)
{
    // The flag is read per group in corre, where it skips the group in every round after the
    // first.
    registrado(titulo).unaRonda = true;
}

const std::vector<Registro>& registrados()
{
    return registro();
}

Tabla::Tabla() : d_(std::make_unique<Datos>()) {}

Tabla::~Tabla() = default;

// Called before every case: the flush times start from nothing.
bool Tabla::ReportContext(const Context&)
{
    d_->empieza(GetErrorStream());
    d_->reiniciaFlush();
    return true;
}

void Tabla::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& r : runs) {
        // Aggregate runs (mean, median and the like) are skipped; only plain iteration runs become
        // measures.
        if (r.run_type != Run::RT_Iteration)
            continue;
        Medida m;
        if (r.error_occurred) {
            m.error = QString::fromStdString(r.error_message);
        } else if (r.counters.count("items_per_second")) {
            m.esTasa = true;
            m.valor = r.counters.at("items_per_second").value;
        } else {
            // The adjusted real time is the time of one iteration, converted here to milliseconds.
            m.valor = aMilisegundos(r.GetAdjustedRealTime(), r.time_unit);
        }
        m.carga = cargaActual();
        const QString titulo = QString::fromStdString(r.run_name.function_name);
        // A case on SQLite shows none: the cluster's own background writes are not its.
        if (titulo.contains(QLatin1String("PostgreSQL")) || titulo.contains(QLatin1String("pgbench")))
            m.flushMs = d_->flush();
        // The series is keyed by title, so its size is this case's round number in the progress
        // line, as in "  2/3 Title: 1 530/s (rows 100, carga 0.5)".
        std::vector<Medida>& serie = d_->medidas[titulo];
        serie.push_back(m);
        // What the case counts besides its time (rows, pages, megabytes) goes on its line.
        QStringList cuentas;
        for (const auto& [nombre, cuenta] : r.counters)
            if (nombre != "items_per_second")
                cuentas << QString::fromStdString(nombre) + QLatin1Char(' ') + QString::number(qRound64(cuenta.value));
        cuentas << QStringLiteral("carga ") + QString::number(m.carga, 'f', 1);
        GetErrorStream()
            << "  " << serie.size() << "/" << d_->rondas << " " << titulo.toStdString() << ": "
            << (m.error.isEmpty() ? cifra(m.esTasa, m.valor) : QStringLiteral("falló: ") + m.error).toStdString()
            << " (" << cuentas.join(QStringLiteral(", ")).toStdString() << ")" << std::endl;
    }
}

void Tabla::rondas(int cuantas)
{
    d_->rondas = cuantas;
}

void Tabla::empareja(const QString& caso, const QString& debajo)
{
    const auto& a = d_->medidas.value(caso);
    const auto& b = d_->medidas.value(debajo);
    // When either case has no measure yet, no ratio is recorded.
    if (a.empty() || b.empty())
        return;
    // Only the latest measure of each is used, so this must be called after both ran in the same
    // round and before either runs again.
    const Medida& m = a.back();
    const Medida& p = b.back();
    // Failed rounds and values that are not positive are skipped, so the division below never has
    // zero as its divisor. A rate of 1200/s against a floor of 1500/s gives 0.8, and a time of 10
    // ms against a floor of 8 ms gives 8/10 = 0.8.
    if (!m.error.isEmpty() || !p.error.isEmpty() || m.valor <= 0 || p.valor <= 0)
        return;
    // For a time, the other's time over the case's: the same figure reads as
    // the case against its floor and as a part's share of the case.
    d_->razones[llave(caso, debajo)].push_back(m.esTasa ? m.valor / p.valor : p.valor / m.valor);
}

void Tabla::imprime()
{
    d_->empieza(GetErrorStream());
    std::ostream& o = GetOutputStream();
    const QString ahora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    o << "\nTramiq: banco de pruebas, corrida " << (rapido() ? "rápida (100 000 asuntos)" : "completa") << " en "
      << d_->rondas << (d_->rondas == 1 ? " ronda" : " rondas") << ", " << ahora.toStdString() << "\n";
    o << "Equipo: " << QThread::idealThreadCount()
      << " núcleos. Disco (8 kB escritos y asentados con fdatasync): " << tiempo(d_->discoAlEmpezar).toStdString()
      << " al empezar, " << tiempo(sondaDeDisco(d_->carpetaDelDisco)).toStdString() << " al terminar.\n";
    for (const QString& omitido : omitidoEnLaRapida())
        o << "Corrida rápida: " << omitido.toStdString() << ".\n";
    if (d_->pg)
        o << "PostgreSQL " << d_->ajuste("server_version").toStdString() << ": fsync "
          << d_->ajuste("fsync").toStdString() << ", synchronous_commit "
          << d_->ajuste("synchronous_commit").toStdString() << ", shared_buffers "
          << d_->ajuste("shared_buffers").toStdString() << ".\n";

    struct Fila {
        QString titulo, medida, intervalo, razon, carga, flush, error;
    };
    const auto fila = [&](const QString& titulo, const QString& caso) {
        const Resumen r = resume(d_->medidas.value(caso));
        Fila f{titulo, {}, {}, {}, {}, {}, {}};
        // alguna means at least one round succeeded. Mín.–máx. needs two successes, and failures
        // are appended: three rounds with one failure give the median of two, their range, and
        // "falló 1 de 3".
        const bool alguna = r.fallas < r.rondas;
        f.medida = alguna ? cifra(r.esTasa, r.mediana) : QStringLiteral("falló");
        if (alguna && r.rondas - r.fallas > 1)
            f.intervalo = intervalo(r.esTasa, r.minimo, r.maximo);
        if (r.fallas > 0) {
            f.intervalo += (f.intervalo.isEmpty() ? QString() : QStringLiteral(", ")) +
                           QStringLiteral("falló %1 de %2").arg(r.fallas).arg(r.rondas);
            f.error = r.error;
        }
        f.carga = QString::number(r.carga, 'f', 1);
        f.flush = r.flushMs < 0 ? QStringLiteral("-") : tiempo(r.flushMs);
        return f;
    };
    std::vector<Fila> filas;
    // Every title that some case lists beneath it, whatever the link.
    QSet<QString> debajo;
    for (const Registro& r : registro())
        for (const auto& [vinculo, otro] : r.debajo)
            debajo.insert(otro);
    for (const Registro& r : registro()) {
        if (!d_->medidas.contains(r.titulo))
            continue;
        // A floor shows beneath its case, or alone when only it ran.
        if (debajo.contains(r.titulo)) {
            // A case beneath others is skipped at the top level as soon as any case listing it has
            // measures; it then appears under each such case instead.
            bool conSuCaso = false;
            for (const Registro& otro : registro())
                for (const auto& [vinculo, titulo] : otro.debajo)
                    conSuCaso = conSuCaso || (titulo == r.titulo && d_->medidas.contains(otro.titulo));
            if (conSuCaso)
                continue;
        }
        filas.push_back(fila(r.titulo, r.titulo));
        for (const auto& [vinculo, otro] : r.debajo) {
            if (!d_->medidas.contains(otro))
                continue;
            const QString como = vinculo == Vinculo::Piso         ? QStringLiteral("  piso: ")
                                 : vinculo == Vinculo::Referencia ? QStringLiteral("  referencia: ")
                                                                  : QStringLiteral("  parte: ");
            Fila f = fila(como + otro, otro);
            // The ratios of this exact pair, in the order the rounds ran.
            const std::vector<double> razones = d_->razones.value(llave(r.titulo, otro));
            if (!razones.empty()) {
                f.razon = porciento(mediana(razones));
                // A part shows only its median share of the case's time. A floor or reference
                // shows the median and, with more than one round, the range: ratios 0.85, 0.9 and
                // 0.95 give "90 % (85–95)".
                if (vinculo == Vinculo::Parte)
                    f.razon += QStringLiteral(" del caso");
                else if (razones.size() > 1)
                    f.razon += QStringLiteral(" (%1–%2)")
                                   .arg(qRound(100 * *std::min_element(razones.begin(), razones.end())))
                                   .arg(qRound(100 * *std::max_element(razones.begin(), razones.end())));
            }
            filas.push_back(f);
        }
    }

    Fila cabeza{QStringLiteral("Caso (debajo: su piso, sus partes, sus referencias)"),
                QStringLiteral("Mediana"),
                QStringLiteral("Mín.–máx."),
                QStringLiteral("Razón"),
                QStringLiteral("Carga"),
                QStringLiteral("Flush"),
                {}};
    // Column widths come from the header and every row. The error column is written last and is
    // not aligned.
    qsizetype anchos[6] = {};
    const auto mide = [&](const Fila& f) {
        const QString* c[] = {&f.titulo, &f.medida, &f.intervalo, &f.razon, &f.carga, &f.flush};
        for (int i = 0; i < 6; ++i)
            anchos[i] = std::max(anchos[i], c[i]->size());
    };
    mide(cabeza);
    for (const Fila& f : filas)
        mide(f);
    const auto linea = [&](const Fila& f) {
        o << f.titulo.leftJustified(anchos[0]).toStdString() << "  " << f.medida.rightJustified(anchos[1]).toStdString()
          << "  " << f.intervalo.leftJustified(anchos[2]).toStdString() << "  "
          << f.razon.leftJustified(anchos[3]).toStdString() << "  " << f.carga.rightJustified(anchos[4]).toStdString()
          << "  " << f.flush.rightJustified(anchos[5]).toStdString();
        if (!f.error.isEmpty())
            o << "  " << f.error.toStdString();
        o << "\n";
    };
    o << "\n";
    // The heading lines above are printed even when no case ran.
    if (filas.empty()) {
        o << "Ningún caso corrió: el filtro no eligió ninguno.\n";
        return;
    }
    linea(cabeza);
    for (const Fila& f : filas) {
        // Rows beneath a case start with a space; a blank line separates each top-level case from
        // the one before.
        if (!f.titulo.startsWith(QLatin1Char(' ')) && &f != &filas.front())
            o << "\n";
        linea(f);
    }
    // The legend explains the columns, including how a ratio reads on a floor or reference line
    // and on a part line.
    o << "\nMediana: la de las rondas del caso; Mín.–máx.: la más baja y la más alta de ellas.\nCada caso corre en cada ronda seguido de los que van debajo de él.\nRazón, en la línea de un piso o una referencia: el caso frente a él en la misma ronda, la mediana y\nentre paréntesis la más baja y la más alta; 100 % es tan rápido como él, más es mejor. En la línea de\nuna parte: qué porción del tiempo del caso toma esa parte.\nCarga: la carga media del equipo en el último minuto al terminar el caso (la mediana de sus rondas).\nFlush: lo que PostgreSQL esperó en promedio cada vez que asentó su bitácora en el disco durante el caso.\n";
}

}  // namespace banco
