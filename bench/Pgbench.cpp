#include "Pgbench.h"

#include "BaseDeBanco.h"
#include "Tabla.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin/");
// The script's flag: 1 until a client has set its variables of empty text.
const QString kVaciasPorPoner = QStringLiteral("vacias_por_poner");

db::Error falla(const QString& texto)
{
    return db::Error(db::ErrorConsulta, texto);
}

// Runs a PostgreSQL program on the cluster's database `base`, with the
// session options `opciones` (PGOPTIONS); its output, or an error with what it said.
QString corre(const QString& programa, const QStringList& argumentos, const QString& base, const QString& opciones = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!opciones.isEmpty()) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("PGOPTIONS"), opciones);
        p.setProcessEnvironment(entorno);
    }
    p.start(kBin + programa, QStringList{QStringLiteral("-h"), qEnvironmentVariable("TRAMIQ_PG_HOST"),
                                         QStringLiteral("-U"), QStringLiteral("postgres")} +
                                 argumentos + QStringList{base});
    const bool termino = p.waitForFinished(600000);
    const QString salida = QString::fromUtf8(p.readAll());
    if (!termino || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw falla(programa + QStringLiteral(": ") + salida.trimmed());
    return salida;
}

double numero(const QString& salida, const QString& patron)
{
    const QRegularExpressionMatch m = QRegularExpression(patron).match(salida);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// One pgbench run as an iteration: its time without the connections' start,
// and its transactions.
int64_t iteracion(benchmark::State& state, const QStringList& argumentos, const QString& base,
                  const QString& opciones = {})
{
    const QString salida = corre(QStringLiteral("pgbench"), argumentos, base, opciones);
    const double hechas = numero(salida, QStringLiteral("actually processed: (\\d+)"));
    const double porSegundo = numero(salida, QStringLiteral("tps = ([0-9.]+) \\(without initial"));
    if (hechas <= 0 || porSegundo <= 0)
        throw falla(QStringLiteral("pgbench: ") + salida.trimmed());
    state.SetIterationTime(hechas / porSegundo);
    return int64_t(hechas);
}

// Made afresh once a run, so every run starts from the same tables.
void preparaTpcb()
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
          {QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-s"), QStringLiteral("1")},
          QStringLiteral("pgbench"));
    hecha = true;
}

void tpcb(benchmark::State& state, int clientes)
{
    try {
        preparaTpcb();
        int64_t transacciones = 0;
        for (auto _ : state)
            transacciones += iteracion(state,
                                       {QStringLiteral("-b"), QStringLiteral("tpcb-like"), QStringLiteral("-c"),
                                        QString::number(clientes), QStringLiteral("-j"), QString::number(clientes),
                                        QStringLiteral("-T"), QString::number(banco::rapido() ? 5 : 15)},
                                       QStringLiteral("pgbench"));
        state.SetItemsProcessed(transacciones);
    } catch (const db::Error& e) {
        state.SkipWithError(e.description().toUtf8().constData());
    }
}

// One statement as the server's log shows it, the values bound to it (a null
// QString for NULL), and its transaction (the virtual id the log shows).
struct Sentencia {
    QString sql;
    QStringList valores;
    QString transaccion;
};

// "$1 = '2026', $2 = NULL, $3 = 'O''Brien'": the values in order.
QStringList valoresDelDetalle(const QString& detalle)
{
    QStringList valores;
    qsizetype i = 0;
    while (true) {
        i = detalle.indexOf(QLatin1String(" = "), i);
        if (i < 0)
            break;
        i += 3;
        if (detalle.mid(i, 4) == QLatin1String("NULL")) {
            valores << QString();
            i += 4;
            continue;
        }
        if (i >= detalle.size() || detalle[i] != QLatin1Char('\''))
            throw falla(QStringLiteral("Un valor de la bitácora del servidor no se entiende: ") + detalle);
        QString v(QLatin1String(""));
        for (++i; i < detalle.size(); ++i) {
            if (detalle[i] == QLatin1Char('\'')) {
                if (i + 1 < detalle.size() && detalle[i + 1] == QLatin1Char('\'')) {
                    v += QLatin1Char('\'');
                    ++i;
                    continue;
                }
                break;
            }
            v += detalle[i];
        }
        valores << v;
        ++i;
    }
    return valores;
}

// What the server logged for the session `pid` from byte `desde` of its log:
// the statements it ran, their values and their transactions (the log's lines
// begin with the session and the transaction's virtual id, "[%p] %v", as
// scripts/banco.sh sets the cluster).
std::vector<Sentencia> sentenciasDeLaBitacora(const QString& archivo, qint64 desde, const QString& pid)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(desde))
        throw falla(QStringLiteral("No se pudo leer la bitácora del servidor ") + archivo);
    // A message of several lines goes on in lines that start with a tab.
    QStringList mensajes;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (linea.startsWith(QLatin1Char('\t')) && !mensajes.isEmpty())
            mensajes.last() += QLatin1Char('\n') + linea.mid(1);
        else
            mensajes << linea;
    }
    const QString deLaSesion = QLatin1Char('[') + pid + QLatin1Char(']');
    const QRegularExpression transaccion(QRegularExpression::escape(deLaSesion) + QStringLiteral(" (\\d+/\\d+) "));
    const QRegularExpression ejecuta(QStringLiteral("LOG:  (?:execute [^:]*|statement): (.*)$"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QString detalle = QStringLiteral("DETAIL:  parameters: ");
    std::vector<Sentencia> r;
    for (const QString& m : std::as_const(mensajes)) {
        if (!m.contains(deLaSesion))
            continue;
        if (const QRegularExpressionMatch e = ejecuta.match(m); e.hasMatch())
            r.push_back({e.captured(1), {}, transaccion.match(m).captured(1)});
        else if (const qsizetype d = m.indexOf(detalle); d >= 0 && !r.empty())
            r.back().valores = valoresDelDetalle(m.mid(d + detalle.size()));
    }
    return r;
}

struct Guion {
    QString juntas;         // the script sending them in one pipeline
    QString unaTrasOtra;    // the script sending them one at a time
    QStringList variables;  // pgbench's -D arguments
    QStringList vacias;     // variables of empty text, which -D refuses
    QStringList unicas;     // variables of the capture's identifier, made anew for each transaction
    QString error;

    const QString& archivo(Envio envio) const { return envio == Envio::Juntas ? juntas : unaTrasOtra; }
};

// The statement for pgbench: each "$n" outside quotes becomes its variable,
// or NULL when the value was none. The capture's identifier (`id`), which the
// database takes once, is a variable made anew for each transaction.
QString conVariables(const Sentencia& s, int numero, const QString& id, Guion& g)
{
    QString r;
    bool enComillas = false;
    for (qsizetype i = 0; i < s.sql.size(); ++i) {
        const QChar c = s.sql[i];
        if (c == QLatin1Char('\''))
            enComillas = !enComillas;
        if (enComillas || c != QLatin1Char('$') || i + 1 >= s.sql.size() || !s.sql[i + 1].isDigit()) {
            r += c;
            continue;
        }
        qsizetype fin = i + 1;
        while (fin < s.sql.size() && s.sql[fin].isDigit())
            ++fin;
        const int n = s.sql.mid(i + 1, fin - i - 1).toInt();
        if (n < 1 || n > s.valores.size())
            throw falla(QStringLiteral("La bitácora del servidor no muestra el valor $%1 de: %2").arg(n).arg(s.sql));
        const QString& valor = s.valores[n - 1];
        if (valor.isNull()) {
            r += QStringLiteral("NULL");
        } else {
            const QString variable = QStringLiteral("s%1_%2").arg(numero).arg(n);
            r += QLatin1Char(':') + variable;
            if (valor == id)
                g.unicas << variable;
            else if (valor.isEmpty())
                g.vacias << variable;
            else
                g.variables << QStringLiteral("-D") << variable + QLatin1Char('=') + valor;
        }
        i = fin - 1;
    }
    return r;
}

// An empty text is bound as the program binds it, from a variable like any
// other; pgbench takes no empty value with -D, so each client sets those
// variables once, from a query before its first transaction.
QString vaciasDeUnaVez(const QStringList& vacias)
{
    if (vacias.isEmpty())
        return {};
    QStringList columnas;
    for (const QString& v : vacias)
        columnas << QStringLiteral("'' AS ") + v;
    return QStringLiteral("\\if :%1\nSELECT %2 \\gset\n\\set %1 0\n\\endif\n")
        .arg(kVaciasPorPoner, columnas.join(QStringLiteral(", ")));
}

// The script sending the statements as `envio` says. In one pipeline, as the
// program sends them: every transaction but the last between a BEGIN and a
// COMMIT, the last ended by the pipeline's one sync point. One at a time: a
// statement commits alone unless its transaction holds others.
QString textoDelGuion(Envio envio, const std::vector<Sentencia>& sentencias, const QStringList& conSusVariables,
                      const Guion& g)
{
    QString texto = vaciasDeUnaVez(g.vacias);
    // A random number of 18 digits: two transactions of a run never draw the same.
    for (const QString& unica : g.unicas)
        texto += QStringLiteral("\\set %1 random(100000000000000000, 999999999999999999)\n").arg(unica);
    if (envio == Envio::Juntas)
        texto += QStringLiteral("\\startpipeline\n");
    for (size_t desde = 0; desde < sentencias.size();) {
        size_t fin = desde + 1;
        while (fin < sentencias.size() && sentencias[fin].transaccion == sentencias[desde].transaccion)
            ++fin;
        const bool envuelta = envio == Envio::Juntas ? fin < sentencias.size() : fin - desde > 1;
        if (envuelta)
            texto += QStringLiteral("BEGIN;\n");
        for (size_t i = desde; i < fin; ++i)
            texto += conSusVariables[qsizetype(i)] + QStringLiteral(";\n");
        if (envuelta)
            texto += QStringLiteral("COMMIT;\n");
        desde = fin;
    }
    if (envio == Envio::Juntas)
        texto += QStringLiteral("\\endpipeline\n");
    return texto;
}

void escribe(const QString& archivo, const QString& texto)
{
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0)
        throw falla(QStringLiteral("No se pudo escribir ") + archivo);
}

// One capture of the program with every statement logged, as the two
// pgbench scripts next to the benchmark program.
Guion tomaGuion(const std::function<QString(db::Connection&)>& captura)
{
    const QString bitacora = qEnvironmentVariable("TRAMIQ_PG_BITACORA");
    if (bitacora.isEmpty())
        throw falla(QStringLiteral(
            "Sin TRAMIQ_PG_BITACORA (la bitácora del servidor) no se ven las sentencias de la captura."));
    db::Connection c(baseDeBanco(db::Engine::PostgreSQL, QStringLiteral("guion_capturas")));
    c.open();
    // The first capture prepares the statements; the second is one like any other.
    captura(c);
    const QString pid = c.consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toString();
    const qint64 desde = QFile(bitacora).size();
    c.ejecuta(QStringLiteral("SET log_statement = 'all'"));
    const QString id = captura(c);
    c.ejecuta(QStringLiteral("RESET log_statement"));
    std::vector<Sentencia> sentencias = sentenciasDeLaBitacora(bitacora, desde, pid);
    // The program's own BEGIN and COMMIT: the scripts put theirs where its transactions end.
    std::erase_if(sentencias, [](const Sentencia& s) {
        const QString sql = s.sql.trimmed();
        return sql.contains(QLatin1String("log_statement")) || sql == QLatin1String("BEGIN") ||
               sql == QLatin1String("COMMIT");
    });
    if (sentencias.empty())
        throw falla(
            QStringLiteral(
                "La bitácora del servidor (%1) no muestra las sentencias de la captura de la sesión %2: ¿log_line_prefix sin %p?")
                .arg(bitacora, pid));
    for (const Sentencia& s : sentencias)
        if (s.transaccion.isEmpty())
            throw falla(
                QStringLiteral(
                    "La bitácora del servidor (%1) no muestra la transacción de cada sentencia: log_line_prefix sin \"[%p] %v \".")
                    .arg(bitacora));
    Guion g;
    QStringList conSusVariables;
    for (size_t i = 0; i < sentencias.size(); ++i)
        conSusVariables << conVariables(sentencias[i], int(i + 1), id, g);
    const QString carpeta = QCoreApplication::applicationDirPath();
    g.juntas = carpeta + QStringLiteral("/capturas-del-programa.pgbench");
    g.unaTrasOtra = carpeta + QStringLiteral("/capturas-del-programa-una-tras-otra.pgbench");
    for (const Envio envio : {Envio::Juntas, Envio::UnaTrasOtra})
        escribe(g.archivo(envio), textoDelGuion(envio, sentencias, conSusVariables, g));
    return g;
}

const Guion& guion(const std::function<QString(db::Connection&)>& captura)
{
    static const Guion g = [&] {
        try {
            return tomaGuion(captura);
        } catch (const db::Error& e) {
            return Guion{{}, {}, {}, {}, {}, e.description()};
        }
    }();
    return g;
}

void capturas(benchmark::State& state, Envio envio, int clientes, int segundos,
              const std::function<QString(db::Connection&)>& captura)
{
    try {
        const Guion& g = guion(captura);
        if (!g.error.isEmpty())
            throw falla(g.error);
        // The program's session plans without compiling; its schema is found by the search path.
        const db::ConnectionSettings a =
            baseDeBanco(db::Engine::PostgreSQL, QStringLiteral("pgbench_capturas%1").arg(clientes));
        const QString opciones = QStringLiteral("-c search_path=%1 -c jit=off").arg(a.schema);
        int64_t hechas = 0;
        for (auto _ : state)
            hechas += iteracion(state,
                                QStringList{QStringLiteral("-n"), QStringLiteral("-M"), QStringLiteral("prepared"),
                                            QStringLiteral("-f"), g.archivo(envio), QStringLiteral("-c"),
                                            QString::number(clientes), QStringLiteral("-j"), QString::number(clientes),
                                            QStringLiteral("-T"), QString::number(segundos), QStringLiteral("-D"),
                                            kVaciasPorPoner + QStringLiteral("=1")} +
                                    g.variables,
                                a.database, opciones);
        state.SetItemsProcessed(hechas);
    } catch (const db::Error& e) {
        state.SkipWithError(e.description().toUtf8().constData());
    }
}

QString clientesEnTexto(int clientes)
{
    return QStringLiteral("%1 %2").arg(clientes).arg(clientes == 1 ? QStringLiteral("cliente")
                                                                   : QStringLiteral("clientes"));
}

}  // namespace

QString tpcbDePgbench(int clientes)
{
    static QSet<int> registrados;
    const QString titulo = QStringLiteral("pgbench tpcb-like, escala 1, ") + clientesEnTexto(clientes);
    if (!registrados.contains(clientes)) {
        registrados.insert(clientes);
        banco::caso(titulo, {}, [clientes](benchmark::State& s) { tpcb(s, clientes); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return titulo;
}

QString capturasConPgbench(Envio envio, int clientes, int segundos, std::function<QString(db::Connection&)> captura)
{
    static QSet<QString> registrados;
    const QString titulo =
        QStringLiteral("Sus sentencias con pgbench, %1, %2")
            .arg(envio == Envio::Juntas ? QStringLiteral("juntas en una ida") : QStringLiteral("una tras otra"),
                 clientesEnTexto(clientes));
    if (!registrados.contains(titulo)) {
        registrados.insert(titulo);
        banco::caso(titulo, {},
                    [envio, clientes, segundos, captura](benchmark::State& s) {
                        capturas(s, envio, clientes, segundos, captura);
                    })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return titulo;
}
