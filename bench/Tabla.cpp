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
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <regex>
#include <unistd.h>

namespace banco {

namespace {

struct Registro {
    QString titulo;
    QString piso;
};

std::vector<Registro>& registro()
{
    static std::vector<Registro> r;
    return r;
}

struct Medida {
    QString error;
    bool esTasa = false;
    double valor = 0;     // per second, or milliseconds per iteration
    double carga = 0;     // the one-minute load average when the case ended
    double flushMs = -1;  // PostgreSQL's mean wait per flush of its log; -1: none
};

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
    if (fd < 0)
        return -1;
    constexpr int kVeces = 100;
    const QByteArray bloque(8192, 'x');
    const auto inicio = std::chrono::steady_clock::now();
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
    for (qsizetype i = t.size() - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char(' '));
    return t;
}

// 1 530/s, 853/s, 12.4/s: three figures, thousands apart.
QString tasa(double v)
{
    return (v >= 1000 ? entero(qint64(v + 0.5)) : QString::number(v, 'g', 3)) + QStringLiteral("/s");
}

// 0.213 ms, 21.4 ms, 2.14 s.
QString tiempo(double ms)
{
    if (ms >= 1000)
        return QString::number(ms / 1000, 'f', ms >= 10000 ? 1 : 2) + QStringLiteral(" s");
    return QString::number(ms, 'f', ms >= 100 ? 0 : (ms >= 10 ? 1 : (ms >= 1 ? 2 : 3))) + QStringLiteral(" ms");
}

QString valor(const Medida& m)
{
    if (!m.error.isEmpty())
        return QStringLiteral("falló: ") + m.error;
    return m.esTasa ? tasa(m.valor) : tiempo(m.valor);
}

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

}  // namespace

struct Tabla::Datos {
    std::unique_ptr<db::Connection> pg;  // the cluster's statistics, when there is one
    QHash<QString, Medida> medidas;
    QString carpetaDelDisco;
    double discoAlEmpezar = -1;

    void reiniciaFlush()
    {
        if (pg)
            pg->consulta(QStringLiteral("SELECT pg_stat_reset_shared('wal')"));
    }
    double flush()
    {
        if (!pg)
            return -1;
        const db::Recordset rs = pg->consulta(QStringLiteral("SELECT wal_sync, wal_sync_time FROM pg_stat_wal"));
        const double veces = rs.campo(0).toDouble();
        return veces > 0 ? rs.campo(1).toDouble() / veces : -1;
    }
    QString ajuste(const char* nombre)
    {
        return pg->consulta(QStringLiteral("SELECT current_setting(?)"), {QString::fromLatin1(nombre)})
            .campo(0)
            .toString();
    }
};

bool rapido()
{
    static const bool r = qEnvironmentVariableIsSet("TRAMIQ_BANCO_RAPIDO");
    return r;
}

QString asuntos(int cuantos)
{
    return entero(cuantos) + QStringLiteral(" asuntos");
}

benchmark::internal::Benchmark* caso(const QString& titulo, const QString& piso,
                                     std::function<void(benchmark::State&)> cuerpo)
{
    registro().push_back({titulo, piso});
    return benchmark::RegisterBenchmark(titulo.toUtf8().constData(),
                                        [cuerpo = std::move(cuerpo)](benchmark::State& s) { cuerpo(s); });
}

namespace {

// The title as an extended regular expression that matches only itself.
std::string literal(const QString& titulo)
{
    std::string r;
    for (const char c : titulo.toStdString()) {
        if (std::strchr(".[]{}()\\*+?^$|", c))
            r += '\\';
        r += c;
    }
    return r;
}

}  // namespace

std::string conSusPisos(const std::string& filtro)
{
    if (filtro.empty() || filtro.front() == '-')
        return filtro;
    const std::regex elegidos(filtro, std::regex::extended);
    std::vector<std::string> pisos;
    for (const Registro& r : registro())
        if (!r.piso.isEmpty() && std::regex_search(r.titulo.toStdString(), elegidos))
            pisos.push_back(literal(r.piso));
    if (pisos.empty())
        return filtro;
    std::string r = "(" + filtro + ")|^(";
    for (size_t i = 0; i < pisos.size(); ++i)
        r += (i ? "|" : "") + pisos[i];
    return r + ")(/|$)";
}

Tabla::Tabla() : d_(std::make_unique<Datos>()) {}

Tabla::~Tabla() = default;

bool Tabla::ReportContext(const Context&)
{
    const QString host = qEnvironmentVariable("TRAMIQ_PG_HOST");
    d_->carpetaDelDisco = host.isEmpty() ? QDir::tempPath() : host;
    if (!host.isEmpty()) {
        db::ConnectionSettings a;
        a.engine = db::Engine::PostgreSQL;
        a.host = host;
        a.database = QStringLiteral("tramiq");
        a.user = QStringLiteral("postgres");
        d_->pg = std::make_unique<db::Connection>(a);
        d_->pg->open();
    }
    d_->discoAlEmpezar = sondaDeDisco(d_->carpetaDelDisco);
    d_->reiniciaFlush();
    GetErrorStream() << "Casos:" << std::endl;
    return true;
}

void Tabla::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& r : runs) {
        if (r.run_type != Run::RT_Iteration)
            continue;
        Medida m;
        if (r.error_occurred) {
            m.error = QString::fromStdString(r.error_message);
        } else if (r.counters.count("items_per_second")) {
            m.esTasa = true;
            m.valor = r.counters.at("items_per_second").value;
        } else {
            m.valor = aMilisegundos(r.GetAdjustedRealTime(), r.time_unit);
        }
        m.carga = cargaActual();
        const QString titulo = QString::fromStdString(r.run_name.function_name);
        // A case on SQLite shows none: the cluster's own background writes are not its.
        if (titulo.contains(QLatin1String("PostgreSQL")) || titulo.contains(QLatin1String("pgbench")))
            m.flushMs = d_->flush();
        d_->medidas.insert(titulo, m);
        // What the case counts besides its time (rows, pages, megabytes) goes on its line.
        QStringList cuentas;
        for (const auto& [nombre, cuenta] : r.counters)
            if (nombre != "items_per_second")
                cuentas << QString::fromStdString(nombre) + QLatin1Char(' ') + QString::number(cuenta.value, 'f', 0);
        GetErrorStream() << "  " << titulo.toStdString() << ": " << valor(m).toStdString()
                         << (cuentas.isEmpty() ? std::string()
                                               : " (" + cuentas.join(QStringLiteral(", ")).toStdString() + ")")
                         << std::endl;
    }
    d_->reiniciaFlush();
}

void Tabla::Finalize()
{
    std::ostream& o = GetOutputStream();
    const QString ahora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    o << "\nTramiq: banco de pruebas, corrida " << (rapido() ? "rápida (100 000 asuntos)" : "completa") << ", "
      << ahora.toStdString() << "\n";
    o << "Equipo: " << QThread::idealThreadCount()
      << " núcleos. Disco (8 kB escritos y asentados con fdatasync): " << tiempo(d_->discoAlEmpezar).toStdString()
      << " al empezar, " << tiempo(sondaDeDisco(d_->carpetaDelDisco)).toStdString() << " al terminar.\n";
    if (d_->pg)
        o << "PostgreSQL " << d_->ajuste("server_version").toStdString() << ": fsync "
          << d_->ajuste("fsync").toStdString() << ", synchronous_commit "
          << d_->ajuste("synchronous_commit").toStdString() << ", shared_buffers "
          << d_->ajuste("shared_buffers").toStdString() << ".\n";

    struct Fila {
        QString titulo;
        Medida medida;
        QString razon;
    };
    std::vector<Fila> filas;
    QSet<QString> pisos;
    for (const Registro& r : registro())
        if (!r.piso.isEmpty())
            pisos.insert(r.piso);
    for (const Registro& r : registro()) {
        if (!d_->medidas.contains(r.titulo) || (r.piso.isEmpty() && pisos.contains(r.titulo)))
            continue;
        const Medida& m = d_->medidas[r.titulo];
        if (r.piso.isEmpty() || !d_->medidas.contains(r.piso)) {
            filas.push_back({r.titulo, m, {}});
            continue;
        }
        const Medida& p = d_->medidas[r.piso];
        QString razon;
        if (m.error.isEmpty() && p.error.isEmpty() && m.valor > 0 && p.valor > 0)
            razon = QString::number(qRound(100 * (m.esTasa ? m.valor / p.valor : p.valor / m.valor))) +
                    QStringLiteral(" %");
        filas.push_back({r.titulo, m, razon});
        filas.push_back({QStringLiteral("  piso: ") + r.piso, p, {}});
    }

    const QString cabeza = QStringLiteral("Caso (y debajo, su piso)");
    qsizetype ancho = cabeza.size();
    qsizetype anchoValor = 6;
    for (const Fila& f : filas) {
        ancho = std::max(ancho, f.titulo.size());
        anchoValor = std::max(anchoValor, valor(f.medida).size());
    }
    const auto linea = [&](const QString& a, const QString& b, const QString& c, const QString& d, const QString& e) {
        o << a.leftJustified(ancho + 2).toStdString() << b.rightJustified(anchoValor).toStdString()
          << c.rightJustified(8).toStdString() << d.rightJustified(7).toStdString()
          << e.rightJustified(11).toStdString() << "\n";
    };
    o << "\n";
    linea(cabeza, QStringLiteral("Medida"), QStringLiteral("Razón"), QStringLiteral("Carga"), QStringLiteral("Flush"));
    for (const Fila& f : filas) {
        if (!f.titulo.startsWith(QLatin1Char(' ')) && &f != &filas.front())
            o << "\n";
        linea(f.titulo, valor(f.medida), f.razon, QString::number(f.medida.carga, 'f', 1),
              f.medida.flushMs < 0 ? QStringLiteral("-") : tiempo(f.medida.flushMs));
    }
    o << "\nRazón: el programa frente a su piso; 100 % es tan rápido como el piso, más es mejor.\n"
         "Carga: la carga media del equipo en el último minuto, al terminar el caso.\n"
         "Flush: lo que PostgreSQL esperó en promedio cada vez que asentó su bitácora en el disco durante el caso.\n";
}

}  // namespace banco
