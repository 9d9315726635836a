#include "support/ClusterDeDebian.h"

#include "nucleo/Generales.h"
#include "platform/db/Error.h"
#include "platform/settings/Ajustes.h"
#include "server/Esquema.h"
#include "support/Escucha.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

void ClusterDeDebian::SetUp()
{
    PruebaTramiq::SetUp();
    configAnterior_ = qgetenv("TRAMIQ_CONFIG");
    if (geteuid() != 0)
        GTEST_SKIP() << "pg_createcluster y pg_ctlcluster necesitan root";
    ASSERT_TRUE(carpeta_.isValid());
    // The cluster runs as postgres: it must reach its folders.
    QFile::setPermissions(carpeta_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    ASSERT_TRUE(QDir().mkpath(carpeta_.filePath(QStringLiteral("etc"))));
    // The schema tool runs as postgres, which may not reach the build (a clone in /root): installed as on a
    // server, where it can.
    ASSERT_TRUE(QDir().mkpath(carpeta_.filePath(QStringLiteral("bin"))));
    instalaHerramienta(QStringLiteral(TRAMIQ_PROGRAM_DIR "/tramiq-esquema"));
    puerto_ = puertoLibre();
    ASSERT_GT(puerto_, 0);
    const Salida s = creaCluster(puerto_);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    cluster_ = QStringLiteral("tmq%1").arg(puerto_);
    creado_ = true;
}

Salida ClusterDeDebian::creaCluster(int puerto) const
{
    // Its own name too: the tools keep a pid file per version and name under /run/postgresql.
    const QString nombre = QStringLiteral("tmq%1").arg(puerto);
    // The same cluster on every machine: its encoding UTF8 whatever the locale the tests run in (without one
    // Debian's tools make it SQL_ASCII, where a text's length counts bytes), and no certificate, as where the
    // machine has none (where it has, Debian's tools would give it to the cluster). Its host lines are Debian's
    // own (scram-sha-256 from 127.0.0.1 and ::1, for any login and database); its local ones let the test in as
    // postgres. Both are given: given one, Debian's tools leave the other to initdb, which trusts everyone.
    return corre(QStringLiteral("pg_createcluster"),
                 {QStringLiteral("15"), nombre, QStringLiteral("-d"), carpeta_.filePath(nombre), QStringLiteral("-l"),
                  carpeta_.filePath(nombre + QStringLiteral(".log")), QStringLiteral("-s"),
                  carpeta_.filePath(QStringLiteral("sock")), QStringLiteral("-p"), QString::number(puerto),
                  QStringLiteral("-o"), QStringLiteral("fsync=off"), QStringLiteral("-o"), QStringLiteral("ssl=off"),
                  QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--"), QStringLiteral("--auth-local=trust"),
                  QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("--no-sync")},
                 entorno());
}

ClusterDeDebian::OtroCluster ClusterDeDebian::otroCluster()
{
    OtroCluster otro;
    otro.puerto = puertoLibre();
    EXPECT_GT(otro.puerto, 0);
    const Salida s = creaCluster(otro.puerto);
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    otro.nombre = QStringLiteral("tmq%1").arg(otro.puerto);
    otro.hba = carpeta_.filePath(QStringLiteral("etc/15/%1/pg_hba.conf").arg(otro.nombre));
    otros_ << otro.nombre;
    return otro;
}

void ClusterDeDebian::quitaOtroCluster(const QString& nombre)
{
    const Salida s = corre(QStringLiteral("pg_dropcluster"), {QStringLiteral("--stop"), QStringLiteral("15"), nombre},
                           entorno(), {}, {}, 120);
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    otros_.removeAll(nombre);
}

void ClusterDeDebian::TearDown()
{
    Generales::sesion().Conexion = nullptr;
    for (const QString& otro : QStringList(otros_))
        quitaOtroCluster(otro);
    if (creado_)
        corre(QStringLiteral("pg_dropcluster"), {QStringLiteral("--stop"), QStringLiteral("15"), cluster_}, entorno(),
              {}, {}, 120);
    qputenv("TRAMIQ_CONFIG", configAnterior_);
    PruebaTramiq::TearDown();
}

Salida ClusterDeDebian::prepara(const QStringList& opciones, const QString& contrasenia)
{
    QProcessEnvironment e = entorno();
    if (!contrasenia.isEmpty())
        e.insert(QStringLiteral("TRAMIQ_CONTRASENIA"), contrasenia);
    return corre(QStringLiteral("bash"),
                 QStringList{QStringLiteral(TRAMIQ_SOURCE_DIR "/scripts/prepara-servidor.sh")} + opciones, e);
}

QProcessEnvironment ClusterDeDebian::entorno() const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"TRAMIQ_CONTRASENIA", "PGHOST", "PGPORT", "PGCLUSTER", "PGDATABASE", "PGUSER", "PGPASSFILE"})
        e.remove(QString::fromLatin1(v));
    e.insert(QStringLiteral("PG_CLUSTER_CONF_ROOT"), carpeta_.filePath(QStringLiteral("etc")));
    // The server script runs the schema tool from the PATH, as installed on a server.
    e.insert(QStringLiteral("PATH"),
             carpeta_.filePath(QStringLiteral("bin")) + QLatin1Char(':') + e.value(QStringLiteral("PATH")));
    return e;
}

QString ClusterDeDebian::herramientaDelServidor() const
{
    return carpeta_.filePath(QStringLiteral("bin/tramiq-esquema"));
}

void ClusterDeDebian::instalaHerramienta(const QString& programa) const
{
    QFile::remove(herramientaDelServidor());
    ASSERT_TRUE(QFile::copy(programa, herramientaDelServidor()));
    ASSERT_TRUE(QFile::setPermissions(herramientaDelServidor(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                    QFile::ReadGroup | QFile::ExeGroup |
                                                                    QFile::ReadOther | QFile::ExeOther));
}

Salida ClusterDeDebian::corraLaHerramienta(const QStringList& opciones) const
{
    return corre(QStringLiteral("runuser"),
                 QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                             herramientaDelServidor(), QStringLiteral("--servidor"),
                             carpeta_.filePath(QStringLiteral("sock")), QStringLiteral("--puerto"),
                             QString::number(puerto_)} +
                     opciones,
                 entorno());
}

QString ClusterDeDebian::archivoHba() const
{
    return carpeta_.filePath(QStringLiteral("etc/15/%1/pg_hba.conf").arg(cluster_));
}

QString ClusterDeDebian::archivoAuto() const
{
    return carpeta_.filePath(cluster_ + QStringLiteral("/postgresql.auto.conf"));
}

QByteArray ClusterDeDebian::lee(const QString& archivo)
{
    QFile f(archivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << archivo.toStdString();
    return f.readAll();
}

db::ConnectionSettings ClusterDeDebian::ajustesDelAdministrador(const QString& base) const
{
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    a.host = carpeta_.filePath(QStringLiteral("sock"));
    a.port = puerto_;
    a.database = base;
    a.user = QStringLiteral("postgres");
    return a;
}

std::unique_ptr<db::Connection> ClusterDeDebian::administrador(const QString& base) const
{
    auto c = std::make_unique<db::Connection>(ajustesDelAdministrador(base));
    c->open();
    return c;
}

QString ClusterDeDebian::lineasImpresas(const QString& salida)
{
    const qsizetype inicio = salida.indexOf(QStringLiteral("[BaseDeDatos]"));
    if (inicio < 0)
        return {};
    const qsizetype fin = salida.indexOf(QStringLiteral("\n\n"), inicio);
    return salida.mid(inicio, fin < 0 ? -1 : fin + 1 - inicio);
}

db::ConnectionSettings ClusterDeDebian::ajustesImpresos(const QString& salida)
{
    const QString lineas = lineasImpresas(salida);
    EXPECT_FALSE(lineas.isEmpty()) << salida.toStdString();
    const QString archivo = carpeta_.filePath(QStringLiteral("Tramiq.conf"));
    QFile f(archivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lineas.toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("TRAMIQ_CONFIG", archivo.toUtf8());
    return ajustes::conexion();
}

QString ClusterDeDebian::falla(const db::ConnectionSettings& ajustes)
{
    try {
        db::Connection(ajustes).open();
        return {};
    } catch (const db::Error& e) {
        return e.description();
    }
}

void ClusterDeDebian::tablasDeLaVersionAnterior() const
{
    // What the last upgrade made: a new upgrade changes what is taken back here.
    // (Upgrade 16 adds the table of the captures' claimed identifiers.)
    ASSERT_EQ(servidor::versionPrograma(), 16);
    auto su = administrador(QStringLiteral("tramiq"));
    su->ejecuta(QStringLiteral("SET ROLE tramiq_duenio"));
    su->ejecuta(QStringLiteral("DROP TABLE CapturasReclamadas"));
    su->ejecuta(QStringLiteral("DELETE FROM VersionEsquema WHERE Version = 16"));
}
