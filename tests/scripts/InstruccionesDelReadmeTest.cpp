#include "platform/settings/Ajustes.h"
#include "server/Esquema.h"
#include "startup/Arranque.h"
#include "support/CasaPropia.h"
#include "support/ClusterDeDebian.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

// The command blocks of README.md marked "<!-- probado: name -->", run as an
// office's IT person would run them, only with the machine's folders
// replaced by the test's own.
namespace {

const QString kHostil = QStringLiteral(R"x(@ByteArray(x) !"#$%&'()*+,-./0123456789:;<=>?@[\]^_`{|}~ Zz)x");

// The indented lines that follow the block's mark, unindented.
QString bloque(const QString& nombre)
{
    QFile readme(QStringLiteral(TRAMIQ_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(readme.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    const qsizetype marca = lineas.indexOf(QStringLiteral("<!-- probado: %1 -->").arg(nombre));
    EXPECT_GE(marca, 0) << nombre.toStdString();
    QString texto;
    for (qsizetype i = marca + 1; marca >= 0 && i < lineas.size(); ++i) {
        if (lineas[i].startsWith(QLatin1String("    ")))
            texto += lineas[i].mid(4) + QLatin1Char('\n');
        else if (!texto.isEmpty() || !lineas[i].isEmpty())
            break;
    }
    EXPECT_FALSE(texto.isEmpty()) << nombre.toStdString();
    return texto;
}

using Reemplazos = QList<std::pair<QString, QString>>;

const QString kUmaskAlFinal = QStringLiteral("\numask al final: ");

// A block run by bash, stopping at its first failing command, in a shell with a session's usual umask (0022).
// `umaskAlFinal`, when given, gets the shell's umask after the block: a block that writes for one user alone
// must not leave the terminal writing so for the rest of the session.
Salida correBloque(const QString& nombre, const Reemplazos& reemplazos, const QProcessEnvironment& entorno,
                   const QByteArray& entrada = {}, QString* umaskAlFinal = nullptr)
{
    QString texto = bloque(nombre);
    for (const auto& [de, a] : reemplazos)
        texto.replace(de, a);
    texto = QStringLiteral("umask 0022\n") + texto;
    if (umaskAlFinal)
        texto += QStringLiteral("printf '%1%s\\n' \"$(umask)\"\n").arg(kUmaskAlFinal.mid(1));
    Salida s =
        corre(QStringLiteral("bash"),
              {QStringLiteral("-e"), QStringLiteral("-o"), QStringLiteral("pipefail"), QStringLiteral("-c"), texto},
              entorno, entrada, QStringLiteral(TRAMIQ_SOURCE_DIR));
    if (umaskAlFinal) {
        const qsizetype donde = (QLatin1Char('\n') + s.texto).lastIndexOf(kUmaskAlFinal);
        *umaskAlFinal = donde < 0 ? QString() : s.texto.mid(donde + kUmaskAlFinal.size() - 1).trimmed();
        if (donde >= 0)
            s.texto.truncate(donde);
    }
    return s;
}

// A user's session on a workstation: its own home, no settings file named.
QProcessEnvironment sesionDeUsuario(QProcessEnvironment e, const QString& casa)
{
    for (const char* v : {"TRAMIQ_CONFIG", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        e.remove(QString::fromLatin1(v));
    e.insert(QStringLiteral("HOME"), casa);
    return e;
}

QString nombreArea(db::Connection& c)
{
    return c.consulta(QStringLiteral("SELECT NombreArea FROM Preferencias")).texto(QStringLiteral("NombreArea"));
}

class InstruccionesDelReadme : public ClusterDeDebian {
protected:
    // The server's own: tramiq-esquema installed as the README says, and the script run as it says, on the
    // loopback network.
    Salida preparaServidor(const QString& contrasenia)
    {
        const QString bin = carpeta_.filePath(QStringLiteral("usr/local/bin"));
        EXPECT_TRUE(QDir().mkpath(bin));
        QProcessEnvironment e = entorno();
        e.insert(QStringLiteral("PATH"),
                 bin + QLatin1Char(':') + QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
        const Salida instala = correBloque(QStringLiteral("herramienta-del-servidor"),
                                           {{QStringLiteral("/usr/local/bin"), bin},
                                            {QStringLiteral("build/bin/"), QStringLiteral(TRAMIQ_PROGRAM_DIR "/")}},
                                           e);
        EXPECT_EQ(instala.codigo, 0) << instala.texto.toStdString();
        EXPECT_EQ(modo(bin + QStringLiteral("/tramiq-esquema")), 0755);
        if (!contrasenia.isEmpty())
            e.insert(QStringLiteral("TRAMIQ_CONTRASENIA"), contrasenia);
        return correBloque(QStringLiteral("prepara-servidor"),
                           {{QStringLiteral("--red 192.168.1.0/24"), QStringLiteral("--red 127.0.0.1/32")}}, e);
    }
    // The cluster's name in place of the usual one.
    Reemplazos cluster() const
    {
        return {{QStringLiteral("15/main"), QStringLiteral("15/") + cluster_},
                {QStringLiteral("15 main"), QStringLiteral("15 ") + cluster_}};
    }
};

TEST_F(InstruccionesDelReadme, UnEquipoNuevoArrancaContraElServidorConLasLineasQueImprimio)
{
    const Salida servidor = preparaServidor(kHostil);
    ASSERT_EQ(servidor.codigo, 0) << servidor.texto.toStdString();

    // The program and the files beside it, from the build, and its entry in the desktop's menu.
    const QString programa = carpeta_.filePath(QStringLiteral("opt/tramiq"));
    const QString menu = carpeta_.filePath(QStringLiteral("usr/share/applications"));
    ASSERT_TRUE(QDir().mkpath(menu));
    const Salida copia = correBloque(QStringLiteral("programa-del-equipo"),
                                     {{QStringLiteral("/opt/tramiq"), programa},
                                      {QStringLiteral("/usr/share/applications"), menu},
                                      {QStringLiteral("build/bin/"), QStringLiteral(TRAMIQ_PROGRAM_DIR "/")}},
                                     entorno());
    ASSERT_EQ(copia.codigo, 0) << copia.texto.toStdString();
    for (const char* archivo : {"tramiq", "Tramiq.conf"})
        EXPECT_TRUE(QFileInfo::exists(programa + QLatin1Char('/') + QLatin1String(archivo))) << archivo;
    // It starts the program where the README puts it.
    const QString entrada = menu + QStringLiteral("/tramiq.desktop");
    EXPECT_EQ(modo(entrada), 0644);
    const QStringList delMenu = QString::fromUtf8(lee(entrada)).split(QLatin1Char('\n'));
    EXPECT_EQ(delMenu.value(0), QStringLiteral("[Desktop Entry]"));
    for (const char* linea :
         {"Type=Application", "Name=Tramiq", "Exec=/opt/tramiq/tramiq", "Terminal=false", "Categories=Office;"})
        EXPECT_TRUE(delMenu.contains(QLatin1String(linea))) << linea;
    // The README has another folder written in its Exec= line alone: no other line names it.
    for (const QString& linea : delMenu)
        EXPECT_TRUE(!linea.contains(QLatin1String("/opt/tramiq")) || linea.startsWith(QLatin1String("Exec=")))
            << linea.toStdString();

    // A user's settings: the lines pasted as printed.
    const QString casa = carpeta_.filePath(QStringLiteral("casa"));
    ASSERT_TRUE(QDir().mkpath(casa));
    const QProcessEnvironment usuario = sesionDeUsuario(entorno(), casa);
    const QString lineas = lineasImpresas(servidor.texto);
    QString umask;
    const Salida ajustes = correBloque(QStringLiteral("ajustes-del-equipo"), {}, usuario, lineas.toUtf8(), &umask);
    ASSERT_EQ(ajustes.codigo, 0) << ajustes.texto.toStdString();
    EXPECT_EQ(umask, QStringLiteral("0022"));
    const QString archivo = casa + QStringLiteral("/.config/Tramiq/Tramiq.conf");
    EXPECT_EQ(QString::fromUtf8(lee(archivo)), lineas);
    EXPECT_EQ(modo(archivo), 0600);
    // Made under the block's own umask, not the session's.
    EXPECT_EQ(modo(casa + QStringLiteral("/.config/Tramiq")), 0700);

    // Or the password in ~/.pgpass, as printed: the client finds it there.
    const QRegularExpression delPgpass(QStringLiteral("\n(127\\.0\\.0\\.1:%1:tramiq:tramiq:[^\n]+)\n").arg(puerto_));
    const QString lineaPgpass = delPgpass.match(servidor.texto).captured(1);
    ASSERT_FALSE(lineaPgpass.isEmpty()) << servidor.texto.toStdString();
    const Salida pgpass = correBloque(QStringLiteral("pgpass-del-equipo"), {}, usuario,
                                      (lineaPgpass + QLatin1Char('\n')).toUtf8(), &umask);
    ASSERT_EQ(pgpass.codigo, 0) << pgpass.texto.toStdString();
    EXPECT_EQ(umask, QStringLiteral("0022"));
    const QString archivoPgpass = casa + QStringLiteral("/.pgpass");
    EXPECT_EQ(QString::fromUtf8(lee(archivoPgpass)), lineaPgpass + QLatin1Char('\n'));
    EXPECT_EQ(modo(archivoPgpass), 0600);
    {
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", casa.toUtf8());
        const auto vuelve = qScopeGuard([&] { qputenv("HOME", home); });
        db::ConnectionSettings sinContrasenia = ajustesImpresos(servidor.texto);
        sinContrasenia.password.clear();
        EXPECT_EQ(falla(sinContrasenia), QString());
    }

    // The tables are there, made by the server's owner: the first start opens
    // them encrypted and asks for the first administrator's password, which
    // nobody answers here.
    QProcess tramiq;
    tramiq.setProcessEnvironment(usuario);
    tramiq.setProcessChannelMode(QProcess::MergedChannels);
    tramiq.start(programa + QStringLiteral("/tramiq"));
    ASSERT_TRUE(tramiq.waitForStarted());
    const auto admin = administrador(QStringLiteral("tramiq"));
    auto conectado = [&] {
        return admin
                   ->consulta(QStringLiteral("SELECT count(*) FROM pg_stat_activity a JOIN pg_stat_ssl s USING (pid) "
                                             "WHERE a.application_name = 'Tramiq' AND a.usename = 'tramiq' AND s.ssl"))
                   .campo(0)
                   .toInt() == 1;
    };
    const bool entro = QTest::qWaitFor([&] { return tramiq.state() != QProcess::Running || conectado(); }, 120000);
    const bool siguio = tramiq.state() == QProcess::Running;
    tramiq.kill();
    tramiq.waitForFinished(10000);
    EXPECT_TRUE(entro && siguio) << tramiq.readAll().toStdString();
    EXPECT_EQ(admin->consulta(QStringLiteral("SELECT tableowner FROM pg_tables WHERE tablename = 'versionesquema'"))
                  .campo(0)
                  .toString(),
              QStringLiteral("tramiq_duenio"));
}

TEST_F(InstruccionesDelReadme, UnEquipoConElCertificadoDelServidorSoloSeConectaAlQueLoTiene)
{
    const Salida servidor = preparaServidor(kHostil);
    ASSERT_EQ(servidor.codigo, 0) << servidor.texto.toStdString();
    const QString memoria = carpeta_.filePath(QStringLiteral("memoria"));
    ASSERT_TRUE(QDir().mkpath(memoria));
    const QString casa = carpeta_.filePath(QStringLiteral("casa"));
    ASSERT_TRUE(QDir().mkpath(casa));
    const Reemplazos disco = {{QStringLiteral("/media/memoria"), memoria}};
    // The README's two steps: from the server to the disk, from the disk to the user's home.
    const auto copiaElCertificado = [&] {
        const Salida delServidor =
            correBloque(QStringLiteral("certificado-del-servidor"), disco + cluster(), entorno());
        EXPECT_EQ(delServidor.codigo, 0) << delServidor.texto.toStdString();
        const Salida alEquipo =
            correBloque(QStringLiteral("certificado-del-equipo"), disco, sesionDeUsuario(entorno(), casa));
        EXPECT_EQ(alEquipo.codigo, 0) << alEquipo.texto.toStdString();
    };
    copiaElCertificado();
    const QString fijado = casa + QStringLiteral("/.postgresql/root.crt");
    const QString certificado = corre(QStringLiteral("pg_conftool"),
                                      {QStringLiteral("-s"), QStringLiteral("15"), cluster_, QStringLiteral("show"),
                                       QStringLiteral("ssl_cert_file")},
                                      entorno())
                                    .texto.trimmed();
    ASSERT_TRUE(QFileInfo(certificado).isAbsolute()) << certificado.toStdString();
    EXPECT_EQ(lee(fijado), lee(certificado));

    // The workstation's session: its home holds the certificate.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", casa.toUtf8());
    const auto vuelve = qScopeGuard([&] { qputenv("HOME", home); });
    const db::ConnectionSettings equipo = ajustesImpresos(servidor.texto);
    EXPECT_NE(arranque::ConectaBaseDeDatos(equipo), nullptr);

    // A new certificate on the server, as a new server would have: the pinned workstation does not connect, and
    // says which file and what to do.
    const QString llave = corre(QStringLiteral("pg_conftool"),
                                {QStringLiteral("-s"), QStringLiteral("15"), cluster_, QStringLiteral("show"),
                                 QStringLiteral("ssl_key_file")},
                                entorno())
                              .texto.trimmed();
    const Salida nuevo =
        corre(QStringLiteral("openssl"),
              {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
               QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
               QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), llave, QStringLiteral("-out"), certificado},
              entorno());
    ASSERT_EQ(nuevo.codigo, 0) << nuevo.texto.toStdString();
    ASSERT_EQ(
        corre(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), llave, certificado}, entorno()).codigo, 0);
    administrador()->consulta(QStringLiteral("SELECT pg_reload_conf()"));
    dialogos->responde(dialogos::Respuesta::Aceptar);
    // The server takes the new one once it has read its settings again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return arranque::ConectaBaseDeDatos(equipo) == nullptr; }, 30000));
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(
        QStringLiteral(
            "Error en la conexión a la Base de datos, la aplicación se cerrará.\r\rEl servidor de la base de datos («127.0.0.1», puerto %1) presentó un certificado que no es el que este equipo guarda para reconocerlo (%2), y Tramiq no se conectó: podría no ser el servidor de la oficina.\rAvise al técnico del servidor. Si el servidor o su certificado cambiaron (un servidor nuevo, o restaurado de un respaldo), debe copiar el certificado nuevo del servidor en ese archivo, en este equipo y en cada equipo que lo tenga. Si no cambiaron, no lo reemplace: otro equipo podría estar haciéndose pasar por el servidor.\r\rDetalle para el administrador: ")
            .arg(puerto_)
            .arg(fijado)))
        << dialogos->mensajes[0].texto.toStdString();
    EXPECT_TRUE(dialogos->mensajes[0].texto.contains(QStringLiteral("certificate verify failed")));

    // A file there that holds no certificate at all (a copy cut short, another file): the same cause, the same
    // advice.
    {
        QFile roto(fijado);
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly | QIODevice::Truncate));
        roto.write("-----BEGIN CERTIFICATE-----\n");
    }
    dialogos->responde(dialogos::Respuesta::Aceptar);
    EXPECT_EQ(arranque::ConectaBaseDeDatos(equipo), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 2u);
    EXPECT_EQ(dialogos->mensajes[1].texto.section(QStringLiteral("Detalle para el administrador: "), 0, 0),
              dialogos->mensajes[0].texto.section(QStringLiteral("Detalle para el administrador: "), 0, 0));

    // The new one copied the same way: it connects again.
    copiaElCertificado();
    EXPECT_NE(arranque::ConectaBaseDeDatos(equipo), nullptr);
}

TEST_F(InstruccionesDelReadme, LosAjustesQueSeDioElUsuarioDeLosEquiposSeDeshacenEnElServidor)
{
    const Salida servidor = preparaServidor(kHostil);
    ASSERT_EQ(servidor.codigo, 0) << servidor.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(servidor.texto);
    // A workstation's login makes every session of the office read-only, for the cluster and for its database.
    {
        db::Connection c(equipo);
        c.open();
        c.ejecuta(QStringLiteral("ALTER ROLE tramiq SET default_transaction_read_only = on"));
        c.ejecuta(QStringLiteral("ALTER ROLE tramiq IN DATABASE tramiq SET default_transaction_read_only = on"));
    }
    const auto escribe = [&] {
        db::Connection c(equipo);
        c.open();
        c.ejecuta(QStringLiteral("UPDATE Preferencias SET RegsARecuperar = RegsARecuperar"));
    };
    EXPECT_THROW(escribe(), db::Error);
    const Salida deshace = correBloque(QStringLiteral("ajustes-del-usuario"), cluster(), entorno());
    ASSERT_EQ(deshace.codigo, 0) << deshace.texto.toStdString();
    EXPECT_NO_THROW(escribe());
}

TEST_F(InstruccionesDelReadme, UnaOficinaDeLaVersionAnteriorSeActualizaConSusReglasDeAcceso)
{
    const Salida servidor = preparaServidor(kHostil);
    ASSERT_EQ(servidor.codigo, 0) << servidor.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(servidor.texto);
    // As the previous version left an office: its tables one upgrade behind, no refusals in pg_hba.conf, and the
    // login with PostgreSQL's defaults on other sessions, large objects and the record of the tables' versions.
    tablasDeLaVersionAnterior();
    const QString conRechazos = QString::fromUtf8(lee(archivoHba()));
    const QString sinRechazos =
        QString(conRechazos)
            .remove(QRegularExpression(QStringLiteral("[^\n]*# tramiq: ninguna otra conexión de este usuario\n")));
    ASSERT_NE(sinRechazos, conRechazos);
    {
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write(sinRechazos.toUtf8());
    }
    {
        auto su = administrador(QStringLiteral("tramiq"));
        for (const char* sql : {"GRANT EXECUTE ON FUNCTION pg_terminate_backend(integer, bigint) TO PUBLIC",
                                "GRANT EXECUTE ON FUNCTION pg_cancel_backend(integer) TO PUBLIC",
                                "GRANT EXECUTE ON FUNCTION lo_creat(integer) TO PUBLIC",
                                "GRANT EXECUTE ON FUNCTION lo_create(oid) TO PUBLIC",
                                "GRANT EXECUTE ON FUNCTION lo_from_bytea(oid, bytea) TO PUBLIC",
                                "GRANT INSERT, UPDATE, DELETE ON VersionEsquema TO tramiq", "SELECT pg_reload_conf()"})
            su->consulta(QString::fromLatin1(sql));
    }
    dialogos->responde(dialogos::Respuesta::Aceptar);
    EXPECT_EQ(arranque::ConectaBaseDeDatos(equipo), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.contains(QStringLiteral("prepara-servidor.sh")));

    // Upgraded as the README says.
    const Salida actualiza = correBloque(QStringLiteral("actualiza-tablas"), cluster(), entorno());
    ASSERT_EQ(actualiza.codigo, 0) << actualiza.texto.toStdString();
    EXPECT_TRUE(actualiza.texto.contains(QStringLiteral("quedaron en la versión %1").arg(servidor::versionPrograma())))
        << actualiza.texto.toStdString();
    EXPECT_EQ(QString::fromUtf8(lee(archivoHba())), conRechazos);
    const auto conexion = arranque::ConectaBaseDeDatos(equipo);
    ASSERT_NE(conexion, nullptr);
    EXPECT_EQ(servidor::versionBD(*conexion), servidor::versionPrograma());
    db::Connection otroEquipo(equipo);
    otroEquipo.open();
    const int otra = otroEquipo.consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt();
    for (const QString& sql : {QStringLiteral("SELECT pg_terminate_backend(%1)").arg(otra),
                               QStringLiteral("SELECT pg_cancel_backend(%1)").arg(otra),
                               QStringLiteral("SELECT lo_creat(-1)"), QStringLiteral("DELETE FROM VersionEsquema")}) {
        try {
            conexion->consulta(sql);
            ADD_FAILURE() << "se permitió: " << sql.toStdString();
        } catch (const db::Error& e) {
            EXPECT_EQ(e.estadoSql(), QStringLiteral("42501")) << sql.toStdString();
        }
    }
    // Nor does the login reach another database in the clear from the server itself.
    QProcessEnvironment e = entorno();
    e.insert(QStringLiteral("PGPASSWORD"), kHostil);
    const Salida enClaro =
        corre(QStringLiteral("psql"),
              {QStringLiteral("-X"), QStringLiteral("-c"), QStringLiteral("SELECT 1"),
               QStringLiteral("host=127.0.0.1 port=%1 dbname=postgres user=tramiq sslmode=disable").arg(puerto_)},
              e);
    EXPECT_NE(enClaro.codigo, 0);
    EXPECT_TRUE(enClaro.texto.contains(QStringLiteral("pg_hba.conf rejects connection for host \"127.0.0.1\"")))
        << enClaro.texto.toStdString();
}

TEST_F(InstruccionesDelReadme, LaCopiaDiariaDelServidorSeRestauraSobreLaBaseYEnUnServidorNuevo)
{
    const Salida servidor = preparaServidor(kHostil);
    ASSERT_EQ(servidor.codigo, 0) << servidor.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(servidor.texto);
    {
        db::Connection c(equipo);
        c.open();
        servidor::actualiza(c);
        c.ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Área respaldada")});
    }
    const QString respaldos = carpeta_.filePath(QStringLiteral("respaldos"));
    const Reemplazos carpetas = Reemplazos{{QStringLiteral("/var/backups/tramiq"), respaldos}} + cluster();
    // The copies hold every user's password hash: for postgres alone.
    const auto privadas = [&] {
        for (const QString& f : QDir(respaldos).entryList(QDir::Files))
            EXPECT_EQ(modo(respaldos + QLatin1Char('/') + f), 0600) << f.toStdString();
        EXPECT_EQ(modo(respaldos), 0700);
    };
    // The copy is named by the day of the week where the command runs (cron's zone may not be the test's), so
    // the one file written is looked for, not a name worked out here.
    const auto unaCopiaDelDia = [&] {
        const QStringList copias = QDir(respaldos).entryList(QDir::Files);
        const QRegularExpression delDia(QStringLiteral("^tramiq-[1-7]\\.dump$"));
        return copias.size() == 1 && delDia.match(copias[0]).hasMatch();
    };

    // On a server with another cluster, where PostgreSQL's tools have no cluster of their own to go to, the
    // commands name theirs: the check says the copy is sound, and nothing else.
    const OtroCluster otro = otroCluster();
    QString umask;
    const Salida manual = correBloque(QStringLiteral("respaldo-postgresql"), carpetas, entorno(), {}, &umask);
    ASSERT_EQ(manual.codigo, 0) << manual.texto.toStdString();
    EXPECT_EQ(umask, QStringLiteral("0022"));
    EXPECT_EQ(manual.texto, QStringLiteral("copia correcta\n")) << manual.texto.toStdString();
    EXPECT_TRUE(unaCopiaDelDia()) << QDir(respaldos).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    privadas();

    // The cron line, run as cron runs it: its user, a bare environment, /bin/sh, "\%" read as "%".
    QString cron = bloque(QStringLiteral("respaldo-postgresql-cron")).trimmed();
    const QStringList campos = cron.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(campos.size(), 7);
    EXPECT_EQ(campos.mid(0, 6), (QStringList{QStringLiteral("30"), QStringLiteral("22"), QStringLiteral("*"),
                                             QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("postgres")}));
    QString orden = campos.mid(6).join(QLatin1Char(' '));
    orden.replace(QStringLiteral("\\%"), QStringLiteral("%"));
    for (const auto& [de, a] : carpetas)
        orden.replace(de, a);
    for (const QString& f : QDir(respaldos).entryList(QDir::Files))
        ASSERT_TRUE(QDir(respaldos).remove(f));
    QProcessEnvironment deCron;
    deCron.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    deCron.insert(QStringLiteral("SHELL"), QStringLiteral("/bin/sh"));
    deCron.insert(QStringLiteral("PG_CLUSTER_CONF_ROOT"), entorno().value(QStringLiteral("PG_CLUSTER_CONF_ROOT")));
    // The server's own zone, which is the test's: the day of the week in the file's name agrees near midnight too.
    deCron.insert(QStringLiteral("TZ"), qEnvironmentVariable("TZ"));
    const Salida diaria = corre(QStringLiteral("runuser"),
                                {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                 QStringLiteral("/bin/sh"), QStringLiteral("-c"), orden},
                                deCron);
    ASSERT_EQ(diaria.codigo, 0) << diaria.texto.toStdString();
    ASSERT_TRUE(unaCopiaDelDia()) << QDir(respaldos).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    privadas();

    // A bad day's work, then the restore over it.
    {
        db::Connection c(equipo);
        c.open();
        c.ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Área cambiada")});
    }
    const Salida restaura = correBloque(QStringLiteral("restaura-postgresql"), carpetas, entorno());
    ASSERT_EQ(restaura.codigo, 0) << restaura.texto.toStdString();
    {
        db::Connection c(equipo);
        c.open();
        EXPECT_EQ(nombreArea(c), QStringLiteral("Área respaldada"));
        EXPECT_EQ(c.consulta(QStringLiteral("SELECT tableowner FROM pg_tables WHERE tablename = 'preferencias'"))
                      .texto(QStringLiteral("tableowner")),
                  QStringLiteral("tramiq_duenio"));
        // The login keeps its rights on the data, and no more.
        c.ejecuta(QStringLiteral("UPDATE Preferencias SET RegsARecuperar = RegsARecuperar"));
        EXPECT_THROW(c.ejecuta(QStringLiteral("DROP TABLE Preferencias")), db::Error);
    }

    // A new server, with one cluster: the database prepared again by the script, then the same restore.
    quitaOtroCluster(otro.nombre);
    administrador()->ejecuta(QStringLiteral("DROP DATABASE tramiq"));
    const Salida otraVez = preparaServidor({});
    ASSERT_EQ(otraVez.codigo, 0) << otraVez.texto.toStdString();
    const Salida enNuevo = correBloque(QStringLiteral("restaura-postgresql"), carpetas, entorno());
    ASSERT_EQ(enNuevo.codigo, 0) << enNuevo.texto.toStdString();
    const auto conexion = arranque::ConectaBaseDeDatos(equipo);
    ASSERT_NE(conexion, nullptr);
    EXPECT_EQ(nombreArea(*conexion), QStringLiteral("Área respaldada"));
    EXPECT_EQ(servidor::versionBD(*conexion), servidor::versionPrograma());
    conexion->ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Área nueva")});
}

// The packages the README has a server install to run a tramiq-esquema built elsewhere bring every library it
// was linked with, or what those need.
class HerramientaCopiadaAlServidor : public PruebaTramiq {};

TEST_F(HerramientaCopiadaAlServidor, LosPaquetesQueDiceElReadmeTraenLasBibliotecasQueUsa)
{
    QFile readme(QStringLiteral(TRAMIQ_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QRegularExpression linea(QStringLiteral("may be copied instead, after `apt-get install ([^`]+)`"));
    const QString texto = QString::fromUtf8(readme.readAll()).simplified();
    const QStringList paquetes = linea.match(texto).captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_FALSE(paquetes.isEmpty());
    const QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    const Salida dependencias = corre(QStringLiteral("apt-cache"),
                                      QStringList{QStringLiteral("depends"), QStringLiteral("--recurse"),
                                                  QStringLiteral("--no-recommends"), QStringLiteral("--no-suggests"),
                                                  QStringLiteral("--no-conflicts"), QStringLiteral("--no-breaks"),
                                                  QStringLiteral("--no-replaces"), QStringLiteral("--no-enhances")} +
                                          paquetes,
                                      e);
    ASSERT_EQ(dependencias.codigo, 0) << dependencias.texto.toStdString();
    QStringList traidos;
    for (const QString& l : dependencias.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!l.startsWith(QLatin1Char(' ')))
            traidos << l.section(QLatin1Char(':'), 0, 0);
    const Salida dinamica = corre(QStringLiteral("readelf"),
                                  {QStringLiteral("-d"), QStringLiteral(TRAMIQ_PROGRAM_DIR "/tramiq-esquema")}, e);
    ASSERT_EQ(dinamica.codigo, 0) << dinamica.texto.toStdString();
    const QRegularExpression necesaria(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]"));
    QStringList bibliotecas;
    for (auto m = necesaria.globalMatch(dinamica.texto); m.hasNext();)
        bibliotecas << m.next().captured(1);
    ASSERT_GE(bibliotecas.size(), 3) << dinamica.texto.toStdString();
    QStringList patrones{QStringLiteral("-S")};
    for (const QString& b : bibliotecas)
        patrones << QStringLiteral("*/") + b;
    const Salida suyas = corre(QStringLiteral("dpkg"), patrones, e);
    ASSERT_EQ(suyas.codigo, 0) << suyas.texto.toStdString();
    for (const QString& biblioteca : bibliotecas) {
        // "paquete[:arquitectura][, otro]: ruta", a line for each file of that name.
        bool traida = false;
        for (const QString& l : suyas.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (l.endsWith(QLatin1Char('/') + biblioteca))
                for (const QString& paquete : l.section(QStringLiteral(": "), 0, 0).split(QStringLiteral(", ")))
                    traida = traida || traidos.contains(paquete.section(QLatin1Char(':'), 0, 0));
        EXPECT_TRUE(traida) << biblioteca.toStdString() << ": " << suyas.texto.toStdString();
    }
}

// A clerk's session with its own home.
class RespaldoDeSQLite : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        ASSERT_TRUE(casa_.valida());
    }

    CasaPropia casa_;
};

TEST_F(RespaldoDeSQLite, LaCopiaHechaConTramiqAbiertoSeRestauraConTramiqCerrado)
{
    const db::ConnectionSettings a = ajustes::conexion();
    ASSERT_EQ(a.engine, db::Engine::SQLite);
    ASSERT_EQ(a.sqliteFile, casa_.ruta() + QStringLiteral("/.local/share/Tramiq/tramiq.db"));
    auto tramiq = arranque::ConectaBaseDeDatos(a);
    ASSERT_NE(tramiq, nullptr);
    tramiq->ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Área respaldada")});

    const QProcessEnvironment usuario = sesionDeUsuario(QProcessEnvironment::systemEnvironment(), casa_.ruta());
    QString umask;
    const Salida copia = correBloque(QStringLiteral("respaldo-sqlite"), {}, usuario, {}, &umask);
    ASSERT_EQ(copia.codigo, 0) << copia.texto.toStdString();
    EXPECT_EQ(umask, QStringLiteral("0022"));
    EXPECT_EQ(copia.texto, QStringLiteral("ok\n"));
    // The copies hold every user's password hash: for the user alone.
    const QString respaldos = casa_.archivo(QStringLiteral("Respaldos"));
    EXPECT_EQ(modo(respaldos), 0700);
    for (const QString& f : QDir(respaldos).entryList(QDir::Files))
        EXPECT_EQ(modo(respaldos + QLatin1Char('/') + f), 0600) << f.toStdString();

    tramiq->ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Área cambiada")});
    tramiq.reset();
    const Salida restaura = correBloque(QStringLiteral("restaura-sqlite"), {}, usuario);
    ASSERT_EQ(restaura.codigo, 0) << restaura.texto.toStdString();

    tramiq = arranque::ConectaBaseDeDatos(a);
    ASSERT_NE(tramiq, nullptr);
    EXPECT_EQ(nombreArea(*tramiq), QStringLiteral("Área respaldada"));
    EXPECT_EQ(tramiq->consulta(QStringLiteral("PRAGMA integrity_check")).campo(0).toString(), QStringLiteral("ok"));
}

}  // namespace
