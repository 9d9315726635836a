#include "Pgbench.h"

#include "BaseDeBanco.h"
#include "Tabla.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin/");

// Runs a pgbench program on the cluster's database "pgbench"; its output, or
// the benchmark is failed with what it said.
QString corre(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(kBin + programa, QStringList{QStringLiteral("-h"), qEnvironmentVariable("TRAMIQ_PG_HOST"),
                                         QStringLiteral("-U"), QStringLiteral("postgres")} +
                                 argumentos + QStringList{QStringLiteral("pgbench")});
    const bool termino = p.waitForFinished(600000);
    const QString salida = QString::fromUtf8(p.readAll());
    if (!termino || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw db::Error(db::ErrorConsulta, programa + QStringLiteral(": ") + salida.trimmed());
    return salida;
}

// Made afresh once a run, so every run starts from the same tables.
void preparaBase()
{
    static bool hecha = false;
    if (hecha)
        return;
    db::ConnectionSettings a = ajustesDeBanco(db::Engine::PostgreSQL, QString());
    a.schema.clear();
    db::Connection admin(a);
    admin.open();
    admin.ejecuta(QStringLiteral("DROP DATABASE IF EXISTS pgbench"));
    admin.ejecuta(QStringLiteral("CREATE DATABASE pgbench"));
    corre(QStringLiteral("pgbench"),
          {QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-s"), QStringLiteral("1")});
    hecha = true;
}

double numero(const QString& salida, const QString& patron)
{
    const QRegularExpressionMatch m = QRegularExpression(patron).match(salida);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

void pgbench(benchmark::State& state, int clientes)
{
    try {
        preparaBase();
        int64_t transacciones = 0;
        for (auto _ : state) {
            const QString salida = corre(QStringLiteral("pgbench"),
                                         {QStringLiteral("-b"), QStringLiteral("tpcb-like"), QStringLiteral("-c"),
                                          QString::number(clientes), QStringLiteral("-j"), QString::number(clientes),
                                          QStringLiteral("-T"), QString::number(banco::rapido() ? 5 : 15)});
            const double hechas = numero(salida, QStringLiteral("actually processed: (\\d+)"));
            const double porSegundo = numero(salida, QStringLiteral("tps = ([0-9.]+) \\(without initial"));
            if (hechas <= 0 || porSegundo <= 0)
                throw db::Error(db::ErrorConsulta, QStringLiteral("pgbench: ") + salida.trimmed());
            state.SetIterationTime(hechas / porSegundo);
            transacciones += int64_t(hechas);
        }
        state.SetItemsProcessed(transacciones);
    } catch (const db::Error& e) {
        state.SkipWithError(e.description().toUtf8().constData());
    }
}

}  // namespace

QString pisoDePgbench(int clientes)
{
    static QSet<int> registrados;
    const QString titulo = QStringLiteral("pgbench tpcb-like, escala 1, %1 %2")
                               .arg(clientes)
                               .arg(clientes == 1 ? QStringLiteral("cliente") : QStringLiteral("clientes"));
    if (!registrados.contains(clientes)) {
        registrados.insert(clientes);
        banco::caso(titulo, {}, [clientes](benchmark::State& s) { pgbench(s, clientes); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return titulo;
}
