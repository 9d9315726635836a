/*
 * Runs scripts/prepara-servidor.sh against a PostgreSQL cluster set up by the ClusterDeDebian
 * fixture, then checks four results: the run's exit code and printed text, the bytes of
 * pg_hba.conf and the other config files, the roles and databases left in the catalog, and whether
 * the printed settings can connect. The PreparaServidor fixture adds readers that re-parse
 * pg_hba.conf on every call, so positions taken before an edit go stale after it. Most tests make
 * a first run to get a baseline, edit pg_hba.conf the way a technician would, run again, and
 * compare file bytes and the result of falla. The tests take an empty string from falla to mean
 * the connection worked.
 */
#include "nucleo/ExplicaErrorBD.h"
#include "platform/db/Error.h"
#include "server/Esquema.h"
#include "support/AtiendeConexiones.h"
#include "support/ClusterDeDebian.h"
#include "support/Escucha.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

// scripts/prepara-servidor.sh on a Debian cluster of the test's own.
namespace {

// A password made only of characters the script accepts. The first run's printed Contrasenia= line
// quotes it back unchanged, as the first test expects.
const QString kContrasenia = QStringLiteral("Clave.de-prueba_1");
// The trailing comment of each network line. lineasMarcadas filters on this full text, so it skips
// the refusal lines, whose comment starts with the same "# tramiq: " but goes on differently.
const QString kMarca = QStringLiteral("# tramiq: red de los equipos");
// The two refusal lines, host and then local, that the script writes after the network lines for
// the login tramiq. Several tests compare whole files against "network line + kRechazos + rest",
// so the spacing here must match the script's output byte for byte.
const QByteArray kRechazos =
    "host       all    tramiq    all    reject    # tramiq: ninguna otra conexión de este usuario\nlocal      all    tramiq    reject    # tramiq: ninguna otra conexión de este usuario\n";

// Builds the option pair "--red <r>". The default /32 loopback network matches the test's own
// clients on 127.0.0.1. The list is returned by value, so callers can append more options with <<.
QStringList red(const QString& r = QStringLiteral("127.0.0.1/32"))
{
    return {QStringLiteral("--red"), r};
}

class PreparaServidor : public ClusterDeDebian {
protected:
    // The marked lines of pg_hba.conf, in their order.
    QStringList lineasMarcadas() const
    {
        // Collects the lines in file order. A trailing newline leaves an empty last element, which
        // never holds the mark, so it never reaches the result.
        QStringList marcadas;
        for (const QString& l : QString::fromUtf8(lee(archivoHba())).split(QLatin1Char('\n')))
            if (l.contains(kMarca))
                marcadas << l;
        return marcadas;
    }

    // Runs sql as the fixture's administrator and returns the first field of the first row as
    // text. It is meant for single-value catalog queries, such as counts and string_agg results.
    QString consulta(const QString& sql) const { return administrador()->consulta(sql).campo(0).toString(); }

    // The first line after the script's own.
    QString lineaTrasElBloque() const
    {
        // The file is re-read on each call, so the result reflects edits written since the last
        // run.
        const QStringList lineas = QString::fromUtf8(lee(archivoHba())).split(QLatin1Char('\n'));
        // ultima starts at -1. With no script line in the file, value(0) returns the first line.
        // Both the network lines and the refusal lines contain "# tramiq: ", so this finds the
        // line after the refusals. value() returns an empty string when that position is past the
        // end.
        qsizetype ultima = -1;
        for (qsizetype i = 0; i < lineas.size(); ++i)
            if (lineas[i].contains(QLatin1String("# tramiq: ")))
                ultima = i;
        return lineas.value(ultima + 1);
    }

    // pg_hba.conf with this line written in at this line number (1 is the first), as a technician would.
    void escribeEnPgHba(int numero, const QString& linea) const
    {
        // The file is split on '\n' and joined back the same way, so a trailing newline survives:
        // the last empty element is kept.
        QStringList lineas = QString::fromUtf8(lee(archivoHba())).split(QLatin1Char('\n'));
        // numero is 1-based, so insert at numero - 1 puts the new line where line numero was and
        // pushes that line down. For example, numero 1 makes it the first line.
        lineas.insert(numero - 1, linea);
        QFile hba(archivoHba());
        // In this void helper, ASSERT_TRUE on failure returns only from the helper, and the
        // calling test goes on. The server is not told to reload, so it keeps the rules it last
        // loaded.
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write(lineas.join(QLatin1Char('\n')).toUtf8());
    }

    // The line number of the script's first line.
    int primeraMarcada() const
    {
        // Converts the 0-based index of the first network line to the 1-based number that
        // escribeEnPgHba takes. So escribeEnPgHba(primeraMarcada(), x) puts x directly above the
        // first network line.
        return int(QString::fromUtf8(lee(archivoHba())).split(QLatin1Char('\n')).indexOf(lineasMarcadas().value(0))) +
               1;
    }

    // listen_addresses as the running server reports it. This shows whether a restart actually
    // took effect, not just what the files say.
    QString escucha() const { return consulta(QStringLiteral("SHOW listen_addresses")); }

    // Everything a run could change: the files, the logins and their passwords,
    // the databases and their owners, the server's start.
    QString estado() const
    {
        // The parts are joined with no separators, because the result is only compared for
        // equality before and after a run. rolpassword exposes the stored hash, so a changed
        // password shows up here. coalesce keeps roles without a password from turning the whole
        // aggregate into NULL. The postmaster start time reveals a restart even when every file is
        // unchanged.
        return QString::fromUtf8(lee(archivoHba()) + lee(archivoAuto())) +
               consulta(QStringLiteral("SELECT string_agg(rolname || ':' || coalesce(rolpassword, ''), ',' "
                                       "ORDER BY rolname) FROM pg_authid")) +
               consulta(QStringLiteral("SELECT string_agg(datname || ':' || datdba::regrole::text, ',' "
                                       "ORDER BY datname) FROM pg_database")) +
               consulta(QStringLiteral("SELECT pg_postmaster_start_time()::text"));
    }
};

TEST_F(PreparaServidor, LasLineasImpresasConectanYUnaSegundaCorridaNoDejaEquiposRechazados)
{
    // First run, with the password given, for the default database and login.
    const Salida primera = prepara(red(), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    // The block a workstation pastes. The port is the fixture's cluster port, and the server is
    // the loopback address taken from the /32 network.
    EXPECT_EQ(
        lineasImpresas(primera.texto),
        QStringLiteral(
            "[BaseDeDatos]\nMotor=postgresql\nServidor=127.0.0.1\nPuerto=%1\nNombre=tramiq\nUsuario=tramiq\nContrasenia=\"Clave.de-prueba_1\"\n")
            .arg(puerto_));
    // ajustesImpresos turns the printed lines into connection settings. Every later falla check
    // uses these settings to prove the printed block really connects.
    const db::ConnectionSettings equipo = ajustesImpresos(primera.texto);
    ASSERT_EQ(falla(equipo), QString());
    {
        // The braces close this session before the next runs, so it holds no connection open
        // across them.
        db::Connection c(equipo);
        c.open();
        // The database and its tables are the owner's, made by the run; the login works on them encrypted.
        EXPECT_EQ(c.consulta(QStringLiteral("SELECT datdba::regrole::text AS dueno FROM pg_database "
                                            "WHERE datname = current_database()"))
                      .texto(QStringLiteral("dueno")),
                  QStringLiteral("tramiq_duenio"));
        // A schema version equal to the program's shows that the run's schema tool created the
        // tables.
        EXPECT_EQ(servidor::versionBD(c), servidor::versionPrograma());
        // pg_stat_ssl for the session's own backend. true means this connection uses TLS, which
        // the script's hostssl line requires.
        EXPECT_TRUE(
            c.consulta(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")).campo(0).toBool());
    }
    // The same settings with a wrong password. The message is a password failure, not a
    // pg_hba.conf rejection, so the hostssl line matched and the server asked for the password.
    db::ConnectionSettings otra = equipo;
    otra.password = QStringLiteral("equivocada");
    EXPECT_TRUE(falla(otra).contains(QStringLiteral("password authentication failed for user \"tramiq\"")));
    // The address printed is a loopback one: the server keeps listening where it did.
    EXPECT_EQ(escucha(), QStringLiteral("localhost"));

    // Again without a password: no lines that could be pasted as if they worked.
    const Salida segunda = prepara(red());
    ASSERT_EQ(segunda.codigo, 0) << segunda.texto.toStdString();
    // None of the lines a workstation would paste may appear, since the run does not know the
    // password it kept.
    for (const char* linea : {"[BaseDeDatos]", "Contrasenia=", "Servidor=", "Usuario="})
        EXPECT_FALSE(segunda.texto.contains(QLatin1String(linea))) << segunda.texto.toStdString();
    EXPECT_TRUE(segunda.texto.contains(QStringLiteral(
        "El usuario «tramiq» ya existía y conserva su contraseña, que este programa no guarda,\nasí que no imprime líneas para los equipos: los equipos ya preparados siguen con las\nsuyas. Para preparar otro equipo, copie las líneas de uno que ya funciona, o ejecute\nde nuevo este programa con --contrasenia-nueva: fija una contraseña nueva e imprime las\nlíneas completas, que entonces van en todos los equipos.\n")))
        << segunda.texto.toStdString();
    // The first run's settings still connect, which shows that the second run left the password
    // alone.
    EXPECT_EQ(falla(equipo), QString());
    // Exactly one network line after two runs with the same --red: the line is not added again.
    EXPECT_EQ(lineasMarcadas(),
              QStringList{QStringLiteral(
                  "hostssl    tramiq    tramiq    127.0.0.1/32    scram-sha-256    # tramiq: red de los equipos")});
    // Right above the first of Debian's lines that would admit the login, which its refusals then override.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^local\\s+all\\s+all\\s+trust$")).match(lineaTrasElBloque()).hasMatch())
        << lineaTrasElBloque().toStdString();

    // A new password asked for: full lines, which connect; the old ones are refused, as the run says.
    const Salida tercera = prepara(red() << QStringLiteral("--contrasenia-nueva"));
    ASSERT_EQ(tercera.codigo, 0) << tercera.texto.toStdString();
    EXPECT_TRUE(tercera.texto.contains(QStringLiteral(
        "La contraseña del usuario «tramiq» cambió: los equipos que ya usaban Tramiq necesitan estas líneas.")));
    const db::ConnectionSettings nueva = ajustesImpresos(tercera.texto);
    // The generated password is exactly 24 ASCII letters and digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{24}$")).match(nueva.password).hasMatch())
        << nueva.password.toStdString();
    EXPECT_EQ(falla(nueva), QString());
    // The first password no longer works, so workstations that still hold it are turned away.
    EXPECT_FALSE(falla(equipo).isEmpty());
    EXPECT_EQ(lineasMarcadas().size(), 1);
}

TEST_F(PreparaServidor, UnaContraseniaConSignosLlegaIntactaPorElArchivoDeConfiguracionYPorPgpass)
{
    // Every character a password may hold, and a start Qt's settings reader would take for a value of its own.
    const QString hostil = QStringLiteral(R"x(@ByteArray(x) !"#$%&'()*+,-./0123456789:;<=>?@)x"
                                          R"x(ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~))x");
    const Salida s = prepara(red(), hostil);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    // The expected printed value doubles the leading @ and escapes " and \. ajustesImpresos must
    // then read back exactly the original, which the check on the next lines confirms.
    EXPECT_TRUE(s.texto.contains(QStringLiteral(R"x(Contrasenia="@@ByteArray(x) !\"#$%&'()*+,-./0123456789:;<=>?@)x"
                                                R"x(ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~)")x"
                                                "\n")))
        << s.texto.toStdString();
    db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    EXPECT_EQ(equipo.password, hostil);
    EXPECT_EQ(falla(equipo), QString());

    // The pgpass form of the same password, with ':' and '\' backslash-escaped as libpq's password
    // file format requires. The host, port, database and login fields come first.
    const QString pgpass =
        QStringLiteral(R"x(127.0.0.1:%1:tramiq:tramiq:@ByteArray(x) !"#$%&'()*+,-./0123456789\:;<=>?@)x"
                       R"x(ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~))x")
            .arg(puerto_);
    // Checked as a block on its own, between blank lines, so that a line copied from the output is
    // exactly this one.
    ASSERT_TRUE(s.texto.contains(QStringLiteral("\n\n") + pgpass + QStringLiteral("\n\n"))) << s.texto.toStdString();
    QFile archivo(carpeta_.filePath(QStringLiteral("pgpass")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write((pgpass + QLatin1Char('\n')).toUtf8());
    archivo.close();
    // libpq ignores a password file that group or others can read, so the file is limited to its
    // owner.
    archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Keeps the caller's PGPASSFILE so it can be restored at the end of the test.
    const QByteArray anterior = qgetenv("PGPASSFILE");
    qputenv("PGPASSFILE", archivo.fileName().toUtf8());
    // With no password in the settings, libpq falls back to the file named by PGPASSFILE. An empty
    // falla then proves the escaped line in that file matches.
    equipo.password.clear();
    EXPECT_EQ(falla(equipo), QString());

    // A wrong password there: the refusal names that file, not the settings' password.
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    archivo.write(QStringLiteral("127.0.0.1:%1:tramiq:tramiq:equivocada\n").arg(puerto_).toUtf8());
    archivo.close();
    try {
        db::Connection(equipo).open();
        ADD_FAILURE() << "se conectó con una contraseña equivocada";
    } catch (const db::Error& e) {
        // The error is explained at start-up time. Because the settings' password is empty, the
        // explanation has to name the password file as where the password came from.
        const auto x = explicaErrorBD::explica(e, equipo, explicaErrorBD::Momento::AlIniciar);
        ASSERT_TRUE(x.has_value()) << e.description().toStdString();
        EXPECT_TRUE(x->texto.contains(
            QStringLiteral(
                "la contraseña se tomó del archivo de contraseñas de PostgreSQL de este equipo (%1), porque la clave Contrasenia del archivo de configuración está vacía")
                .arg(archivo.fileName())))
            << x->texto.toStdString();
    }
    qputenv("PGPASSFILE", anterior);
}

TEST_F(PreparaServidor, UnaCorridaQueFallaAntesDelFinalDejaUnaContraseniaQueLosEquiposTienen)
{
    // First run with a known password. Its settings stand for the workstations already in use.
    const Salida primera = prepara(red(), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(primera.texto);
    // A schema tool that fails once it made or upgraded the tables, after everything else the run does.
    const QString deVerdad = carpeta_.filePath(QStringLiteral("bin/tramiq-esquema-de-verdad"));
    ASSERT_TRUE(QFile::copy(herramientaDelServidor(), deVerdad));
    const QString rota = carpeta_.filePath(QStringLiteral("rota"));
    {
        QFile f(rota);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The wrapper runs the real tool with the same arguments and hides its standard output. If
        // the real tool fails, the wrapper exits 1. If it succeeds, the wrapper prints an error
        // and still exits 1. So every run fails, but only after the tables were made or upgraded.
        f.write("#!/bin/sh\n" + deVerdad.toUtf8() +
                " \"$@\" >/dev/null || exit 1\necho 'tramiq-esquema: falla de prueba' >&2\nexit 1\n");
    }
    // From here on, the runs use the failing wrapper as their schema tool.
    instalaHerramienta(rota);
    const QString fallo = QStringLiteral(
        "tramiq-esquema: falla de prueba\nprepara-servidor: las tablas de Tramiq no se crearon o actualizaron (vea arriba); pg_hba.conf quedó como estaba\n");

    // A new password asked for, or given: the old one stays, as the run says.
    for (const QString& dada : {QString(), QStringLiteral("Otra.clave_2")}) {
        const Salida s =
            dada.isEmpty() ? prepara(red() << QStringLiteral("--contrasenia-nueva")) : prepara(red(), dada);
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.texto.endsWith(
            fallo +
            QStringLiteral(
                "prepara-servidor: la contraseña del usuario «tramiq» no cambió: los equipos que ya funcionan siguen con la suya.\n")))
            << s.texto.toStdString();
        // The old settings still connect after each failed run, so the password change was rolled
        // back.
        EXPECT_EQ(falla(equipo), QString());
        // The record of the tables' versions stays the owner's to write.
        db::Connection c(equipo);
        c.open();
        try {
            // The workstation login may use the tables but not rewrite the version record. 42501
            // is PostgreSQL's SQLSTATE for insufficient privilege.
            c.ejecuta(QStringLiteral("DELETE FROM VersionEsquema"));
            ADD_FAILURE() << "el usuario de los equipos borró las versiones de las tablas";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.estadoSql(), QStringLiteral("42501")) << e.description().toStdString();
        }
    }

    // A new login: no password until a run ends, and then one printed that connects. Its lines in pg_hba.conf
    // are taken back with the failed run.
    const QStringList nueva = red() << QStringLiteral("--base") << QStringLiteral("nueva")
                                    << QStringLiteral("--usuario") << QStringLiteral("nueva");
    // The file before the new login's run, used to prove the failed run took its lines back.
    const QByteArray hba = lee(archivoHba());
    // No password given for a login that does not exist yet.
    const Salida sinContrasenia = prepara(nueva);
    EXPECT_EQ(lee(archivoHba()), hba);
    EXPECT_EQ(sinContrasenia.codigo, 1);
    EXPECT_TRUE(sinContrasenia.texto.endsWith(
        fallo +
        QStringLiteral(
            "prepara-servidor: el usuario «nueva» todavía no tiene contraseña: cuando se corrija lo que se dice arriba, ejecute de nuevo este programa, que le dará una e imprimirá las líneas para los equipos.\n")))
        << sinContrasenia.texto.toStdString();
    // Its tables were made, their versions its owner's alone, though the run failed.
    const auto base = administrador(QStringLiteral("nueva"));
    // The new login may read the version table but may not change it, even though the run that
    // made the table failed.
    EXPECT_EQ(base->consulta(QStringLiteral("SELECT has_table_privilege('nueva', 'versionesquema', 'SELECT') AND NOT "
                                            "has_table_privilege('nueva', 'versionesquema', 'INSERT, UPDATE, DELETE')"))
                  .campo(0)
                  .toBool(),
              true);
    // The real schema tool is back, so the next run can finish.
    instalaHerramienta(QStringLiteral(TRAMIQ_PROGRAM_DIR "/tramiq-esquema"));
    const Salida otraVez = prepara(nueva);
    ASSERT_EQ(otraVez.codigo, 0) << otraVez.texto.toStdString();
    // No "changed" notice, because the new login gets its first password here rather than a
    // changed one.
    EXPECT_FALSE(otraVez.texto.contains(QStringLiteral("cambió"))) << otraVez.texto.toStdString();
    EXPECT_EQ(falla(ajustesImpresos(otraVez.texto)), QString());
    // The first login is unaffected by the second database's runs.
    EXPECT_EQ(falla(equipo), QString());
}

TEST_F(PreparaServidor, LasTablasVanEnElEsquemaDadoYLosEquiposLoReciben)
{
    // The tables go into schema oficina_1 instead of public.
    const Salida s = prepara(red() << QStringLiteral("--esquema") << QStringLiteral("oficina_1"), kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    // The printed block gets an Esquema= line after the password, and the parsed settings carry it
    // as schema.
    EXPECT_EQ(
        lineasImpresas(s.texto),
        QStringLiteral(
            "[BaseDeDatos]\nMotor=postgresql\nServidor=127.0.0.1\nPuerto=%1\nNombre=tramiq\nUsuario=tramiq\nContrasenia=\"Clave.de-prueba_1\"\nEsquema=oficina_1\n")
            .arg(puerto_));
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    EXPECT_EQ(equipo.schema, QStringLiteral("oficina_1"));
    db::Connection c(equipo);
    c.open();
    EXPECT_EQ(servidor::versionBD(c), servidor::versionPrograma());
    // Both sample tables sit in oficina_1 and belong to the database owner, not to the workstation
    // login.
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT string_agg(DISTINCT schemaname || ':' || tableowner, ',') FROM "
                                        "pg_tables WHERE tablename IN ('usuarios', 'versionesquema')"))
                  .campo(0)
                  .toString(),
              QStringLiteral("oficina_1:tramiq_duenio"));
    // An ordinary data change is allowed for the login, so a refusal below cannot be blamed on a
    // general lack of rights.
    c.ejecuta(QStringLiteral("UPDATE Preferencias SET RegsARecuperar = RegsARecuperar"));
    // Creating a table in the schema and clearing the version record are both refused with 42501.
    for (const char* sql : {"CREATE TABLE Intrusa (x INTEGER)", "DELETE FROM VersionEsquema"}) {
        try {
            c.ejecuta(QString::fromLatin1(sql));
            ADD_FAILURE() << "se permitió: " << sql;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.estadoSql(), QStringLiteral("42501")) << sql << ": " << e.description().toStdString();
        }
    }

    // Again: nothing of PostgreSQL's own notices about what is already there.
    const Salida otraVez = prepara(red() << QStringLiteral("--esquema") << QStringLiteral("oficina_1"));
    ASSERT_EQ(otraVez.codigo, 0) << otraVez.texto.toStdString();
    // A second run over existing objects must not pass on PostgreSQL's NOTICE messages.
    EXPECT_FALSE(otraVez.texto.contains(QStringLiteral("NOTICE"))) << otraVez.texto.toStdString();

    // The schema tool without the schema: refused, naming it, and no second set of tables made in public.
    const Salida sinDecirlo = corraLaHerramienta({QStringLiteral("--base"), QStringLiteral("tramiq")});
    EXPECT_EQ(sinDecirlo.codigo, 1);
    EXPECT_EQ(
        sinDecirlo.texto,
        QStringLiteral(
            "tramiq-esquema: las tablas de Tramiq de la base de datos «tramiq» no están en el esquema public sino en «oficina_1»: dé --esquema con ese esquema, el que se dio a prepara-servidor.sh (el de la clave Esquema de los equipos)\n"));
    // No ordinary table (relkind 'r') in public, so the refused tool made no second set of tables.
    EXPECT_EQ(administrador(QStringLiteral("tramiq"))
                  ->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                            "c.relnamespace WHERE n.nspname = 'public' AND c.relkind = 'r'"))
                  .campo(0)
                  .toInt(),
              0);

    // The schema tool names a schema the database lacks.
    const Salida sinEsquema = corraLaHerramienta({QStringLiteral("--esquema"), QStringLiteral("otro")});
    EXPECT_EQ(sinEsquema.codigo, 1);
    EXPECT_EQ(
        sinEsquema.texto,
        QStringLiteral(
            "tramiq-esquema: la base de datos «tramiq» no tiene el esquema «otro»: prepara-servidor.sh --esquema otro lo crea\n"));
}

TEST_F(PreparaServidor, LosValoresMalosSeRechazanSinCambiarNada)
{
    // A good first run, so every bad case below runs against a prepared server.
    const Salida buena = prepara(red(), kContrasenia);
    ASSERT_EQ(buena.codigo, 0) << buena.texto.toStdString();
    // A snapshot from estado(). Each case must leave the files, roles, passwords, databases and
    // server start time exactly as they are here.
    const QString antes = estado();
    const QString noEsRed =
        QStringLiteral(" no es una red: dé una dirección IPv4 o IPv6 y su máscara, por ejemplo 192.168.1.0/24\n");
    const QString usuarioMalo =
        QStringLiteral(": sólo minúsculas, números y _ (y no un nombre que PostgreSQL reserva)\n");
    const QString signos = QStringLiteral(
        "prepara-servidor: la contraseña de TRAMIQ_CONTRASENIA sólo puede tener letras sin acento, números, espacios y los signos ! \" # $ % & ' ( ) * + , - . / : ; < = > ? @ [ \\ ] ^ _ ` { | } ~\n");
    const QString espacios = QStringLiteral(
        "prepara-servidor: la contraseña de TRAMIQ_CONTRASENIA no puede empezar ni terminar con un espacio\n");
    // opciones are passed as they are. An empty contrasenia means no password is given. mensaje is
    // checked with contains, so some entries are only the part of the message that does not vary.
    const struct {
        QStringList opciones;
        QString contrasenia;
        QString mensaje;
    } casos[] = {
        {red(QStringLiteral("127.0.0.1/99")),
         {},
         QStringLiteral("prepara-servidor: --red 127.0.0.1/99: en una red de 32 bits la máscara va de 0 a 32\n")},
        {red(QStringLiteral("999.1.1.1/32")), {}, QStringLiteral("prepara-servidor: --red 999.1.1.1/32") + noEsRed},
        {red(QStringLiteral("010.0.0.0/8")), {}, QStringLiteral("prepara-servidor: --red 010.0.0.0/8") + noEsRed},
        {red(QStringLiteral("10.0.0/8")), {}, QStringLiteral("prepara-servidor: --red 10.0.0/8") + noEsRed},
        {red(QStringLiteral("127.0.0.1")), {}, QStringLiteral("prepara-servidor: --red 127.0.0.1") + noEsRed},
        {red(QStringLiteral("127.0.0.1/032")), {}, QStringLiteral("prepara-servidor: --red 127.0.0.1/032") + noEsRed},
        {red(QStringLiteral("samenet")), {}, QStringLiteral("prepara-servidor: --red samenet") + noEsRed},
        {red(QStringLiteral("127.0.0.1/32 all")),
         {},
         QStringLiteral("prepara-servidor: --red 127.0.0.1/32 all") + noEsRed},
        {red(QStringLiteral("192.168.1.5/24")),
         {},
         QStringLiteral(
             "prepara-servidor: --red 192.168.1.5/24 no es una red: la dirección tiene bits encendidos después de la máscara /24 (¿quiso decir 192.168.1.0/24?)\n")},
        {red(QStringLiteral("::1/129")),
         {},
         QStringLiteral("prepara-servidor: --red ::1/129: en una red de 128 bits la máscara va de 0 a 128\n")},
        {red(QStringLiteral("1::2::3/64")), {}, QStringLiteral("prepara-servidor: --red 1::2::3/64") + noEsRed},
        {red(QStringLiteral("fe80::1%eth0/64")),
         {},
         QStringLiteral("prepara-servidor: --red fe80::1%eth0/64") + noEsRed},
        {red(QStringLiteral("1:2:3:4:5:6:7:8:9/128")),
         {},
         QStringLiteral("prepara-servidor: --red 1:2:3:4:5:6:7:8:9/128") + noEsRed},
        {red(QStringLiteral("fd00::1/8")),
         {},
         QStringLiteral(
             "prepara-servidor: --red fd00::1/8 no es una red: la dirección tiene bits encendidos después de la máscara /8 (dé la primera dirección de la red)\n")},
        {red(QStringLiteral("203.0.113.0/24")),
         {},
         QStringLiteral(
             "está en la red 203.0.113.0/24. Si los equipos llegan a este servidor por otra dirección o por su nombre, dela con --servidor; si no, revise --red.\n")},
        {{QStringLiteral("--red")}, {}, QStringLiteral("prepara-servidor: falta el valor de --red\n")},
        // Needed the first time only: for a database and login the server does not admit yet.
        {{QStringLiteral("--base"), QStringLiteral("otra"), QStringLiteral("--usuario"), QStringLiteral("otra")},
         {},
         QStringLiteral(
             "prepara-servidor: falta --red: la red de los equipos con su máscara, por ejemplo --red 192.168.1.0/24\n")},
        {{QStringLiteral("--base"), QStringLiteral("otra"), QStringLiteral("--usuario"), QStringLiteral("otra"),
          QStringLiteral("--quita-red"), QStringLiteral("127.0.0.1/32")},
         {},
         QStringLiteral(
             "prepara-servidor: --quita-red 127.0.0.1/32: la base «otra» y el usuario «otra» no tienen una línea para esa red (las suyas: ninguna)\n")},
        // An option where a value was forgotten.
        {{QStringLiteral("--red"), QStringLiteral("--cluster"), QStringLiteral("15/x")},
         {},
         QStringLiteral("prepara-servidor: falta el valor de --red\n")},
        {red() << QStringLiteral("--puerta"),
         {},
         QStringLiteral("prepara-servidor: opción desconocida: --puerta (vea --help)\n")},
        {red() << QStringLiteral("--quita-red") << QStringLiteral("127.0.0.1/32"),
         {},
         QStringLiteral(
             "prepara-servidor: --red 127.0.0.1/32 y --quita-red 127.0.0.1/32: dé la red en una sola de las dos\n")},
        {red() << QStringLiteral("--quita-red") << QStringLiteral("10.0.0.0/8"),
         {},
         QStringLiteral(
             "prepara-servidor: --quita-red 10.0.0.0/8: la base «tramiq» y el usuario «tramiq» no tienen una línea para esa red (las suyas: 127.0.0.1/32)\n")},
        {red() << QStringLiteral("--quita-red") << QStringLiteral("10.0.0.1/8"),
         {},
         QStringLiteral(
             "prepara-servidor: --quita-red 10.0.0.1/8 no es una red: la dirección tiene bits encendidos después de la máscara /8 (¿quiso decir 10.0.0.0/8?)\n")},
        {red() << QStringLiteral("--cluster") << QStringLiteral("main"),
         {},
         QStringLiteral(
             "prepara-servidor: --cluster main: dé la versión y el nombre del cluster como los lista pg_lsclusters, por ejemplo 15/main\n")},
        {red() << QStringLiteral("--cluster") << QStringLiteral("15/otro"),
         {},
         QStringLiteral("prepara-servidor: no hay un cluster 15/otro en este servidor; los suyos: 15/")},
        {red() << QStringLiteral("--puerto") << QStringLiteral("5432x"),
         {},
         QStringLiteral("prepara-servidor: --puerto 5432x: dé el puerto del cluster, un número de 1 a 65535\n")},
        {red() << QStringLiteral("--usuario") << QStringLiteral("tramiq_duenio"),
         {},
         QStringLiteral(
             "prepara-servidor: --usuario tramiq_duenio: ese nombre es el del dueño de la base «tramiq»; elija otro\n")},
        {red() << QStringLiteral("--base") << QString(57, QLatin1Char('b')),
         {},
         QStringLiteral(
             "prepara-servidor: --base %1: hasta 56 caracteres (el dueño de la base se llama como ella, más _duenio)\n")
             .arg(QString(57, QLatin1Char('b')))},
        {red() << QStringLiteral("--usuario") << QStringLiteral("all"),
         {},
         QStringLiteral("prepara-servidor: --usuario all") + usuarioMalo},
        {red() << QStringLiteral("--usuario") << QStringLiteral("postgres"),
         {},
         QStringLiteral("prepara-servidor: --usuario postgres") + usuarioMalo},
        {red() << QStringLiteral("--base") << QStringLiteral("template1"),
         {},
         QStringLiteral("prepara-servidor: --base template1") + usuarioMalo},
        {red() << QStringLiteral("--base") << QStringLiteral("Oficina-1"),
         {},
         QStringLiteral("prepara-servidor: --base Oficina-1") + usuarioMalo},
        {red() << QStringLiteral("--esquema") << QStringLiteral("pg_catalog"),
         {},
         QStringLiteral("prepara-servidor: --esquema pg_catalog") + usuarioMalo},
        {red() << QStringLiteral("--servidor") << QStringLiteral("-servidor"),
         {},
         QStringLiteral(
             "prepara-servidor: --servidor -servidor: dé una dirección IPv4 o IPv6 o un nombre de equipo\n")},
        {red() << QStringLiteral("--escucha") << QStringLiteral("localhost,203.0.113.9"),
         {},
         QStringLiteral("«203.0.113.9» no es una dirección de este equipo")},
        {red(), QStringLiteral("contraseña"), signos},
        {red(), QStringLiteral("con\ttabulador"), signos},
        {red(), QStringLiteral("dos\nlineas"), signos},
        {red(), QStringLiteral(" inicial"), espacios},
        {red(), QStringLiteral("final "), espacios},
        {red(), QString(129, QLatin1Char('a')),
         QStringLiteral("prepara-servidor: la contraseña de TRAMIQ_CONTRASENIA tiene más de 128 caracteres\n")},
        {red() << QStringLiteral("--contrasenia-nueva"), kContrasenia,
         QStringLiteral("prepara-servidor: dé TRAMIQ_CONTRASENIA o --contrasenia-nueva, no las dos\n")},
    };
    // Every case must exit 1, print its message, and change nothing that estado() captures.
    for (const auto& caso : casos) {
        const Salida s = prepara(caso.opciones, caso.contrasenia);
        EXPECT_EQ(s.codigo, 1) << caso.opciones.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(s.texto.contains(caso.mensaje)) << s.texto.toStdString();
        EXPECT_EQ(estado(), antes) << caso.opciones.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(PreparaServidor, LasRedesIPv4EIPv6BienEscritasSeAceptan)
{
    // Grows by one line per pass, because each run keeps the networks of the runs before it.
    QStringList esperadas;
    for (const char* texto : {"::1/128", "::ffff:127.0.0.1/128", "0.0.0.0/0", "fd00::/8"}) {
        const QString r = QString::fromLatin1(texto);
        // --servidor is fixed to the loopback address, so the printed host does not depend on each
        // network.
        const Salida s = prepara(red(r) << QStringLiteral("--servidor") << QStringLiteral("127.0.0.1"), kContrasenia);
        ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
        // Each run adds its network and keeps those of the runs before.
        esperadas << QStringLiteral("hostssl    tramiq    tramiq    %1    scram-sha-256    %2").arg(r, kMarca);
        EXPECT_EQ(lineasMarcadas(), esperadas);
        // The server parsed every pg_hba.conf line without error, which proves each written
        // network is valid.
        EXPECT_EQ(consulta(QStringLiteral("SELECT count(*) FROM pg_hba_file_rules WHERE error IS NOT NULL")),
                  QStringLiteral("0"));
        // The most recent hostssl line, by line number, holds this pass's address without its
        // mask.
        EXPECT_EQ(consulta(QStringLiteral("SELECT address FROM pg_hba_file_rules WHERE type = 'hostssl' ORDER BY "
                                          "line_number DESC LIMIT 1")),
                  r.section(QLatin1Char('/'), 0, 0));
        // An address given outside the network (an IPv4 client never matches an IPv6 line): the run says so.
        EXPECT_EQ(s.texto.contains(
                      QStringLiteral("Nota: «127.0.0.1» no está en la red %1; los equipos deben poder llegar a ella.\n")
                          .arg(r)),
                  r != QStringLiteral("0.0.0.0/0"))
            << s.texto.toStdString();
    }
}

TEST_F(PreparaServidor, UnPgHbaRotoPorUnaCorridaAnteriorSeReparaAntesDeArrancar)
{
    // What an earlier version of the script left: a line the server cannot load.
    const QByteArray original = lee(archivoHba());
    {
        // Puts an invalid /99 line, carrying the network mark, ahead of the original content.
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write("host    tramiq    tramiq    127.0.0.1/99    scram-sha-256    # tramiq: red de los equipos\n" +
                  original);
    }
    // Starting the cluster must fail, because the server refuses to load a pg_hba.conf with that
    // line.
    const Salida arranque =
        corre(QStringLiteral("pg_ctlcluster"), {QStringLiteral("15"), cluster_, QStringLiteral("start")}, entorno());
    ASSERT_NE(arranque.codigo, 0) << arranque.texto.toStdString();
    ASSERT_TRUE(arranque.texto.contains(QStringLiteral("could not load pg_hba.conf"))) << arranque.texto.toStdString();

    const Salida s = prepara(red(), kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    // The bad line is gone, and the run's valid line and the refusals stand before the original
    // lines, which are unchanged.
    EXPECT_EQ(lee(archivoHba()),
              "hostssl    tramiq    tramiq    127.0.0.1/32    scram-sha-256    # tramiq: red de los equipos\n" +
                  kRechazos + original);
    EXPECT_EQ(falla(ajustesImpresos(s.texto)), QString());
    // The run says which line it took away, and why.
    EXPECT_TRUE(s.texto.contains(
        QStringLiteral(
            "Nota: se quitó de pg_hba.conf (%1) la línea 1, «host    tramiq    tramiq    127.0.0.1/99    scram-sha-256    # tramiq: red de los equipos», porque su red no vale: «127.0.0.1/99»: en una red de 32 bits la máscara va de 0 a 32. Si los equipos de esa red deben entrar, ejecute de nuevo este programa con --red y la red bien escrita.\n")
            .arg(archivoHba())))
        << s.texto.toStdString();
}

TEST_F(PreparaServidor, UnErrorAjenoEnPgHbaDejaElArchivoComoEstabaYElServidorConSusReglas)
{
    const Salida s = prepara(red(), kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    {
        // A line that has no mark and an invalid address, appended after the first run.
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::Append));
        hba.write("host    all    all    300.0.0.1/32    scram-sha-256\n");
    }
    const QByteArray antes = lee(archivoHba());

    // No password is given, and the network differs from the first run's, so the run would have to
    // write the file.
    const Salida otra = prepara(red(QStringLiteral("127.0.0.0/8")));
    EXPECT_EQ(otra.codigo, 1);
    EXPECT_TRUE(otra.texto.contains(
        QStringLiteral("prepara-servidor: pg_hba.conf (%1) tiene errores y se dejó como estaba:\nlínea ")
            .arg(archivoHba())))
        << otra.texto.toStdString();
    // The reply quotes the bad address so the technician can find the line.
    EXPECT_TRUE(otra.texto.contains(QStringLiteral("\"300.0.0.1/32\""))) << otra.texto.toStdString();
    EXPECT_EQ(lee(archivoHba()), antes);
    // The server still runs on the rules it loaded before the run.
    EXPECT_EQ(falla(equipo), QString());
}

TEST_F(PreparaServidor, DosBasesConservanCadaUnaSuLinea)
{
    // Options for an office whose database and login share one name.
    auto base = [](const QString& nombre, const QString& r) {
        return red(r) << QStringLiteral("--base") << nombre << QStringLiteral("--usuario") << nombre;
    };
    // No password given. A login that does not exist yet gets one from the run, printed in the
    // settings that connect below.
    const Salida uno = prepara(base(QStringLiteral("uno"), QStringLiteral("127.0.0.1/32")));
    ASSERT_EQ(uno.codigo, 0) << uno.texto.toStdString();
    const db::ConnectionSettings equipoUno = ajustesImpresos(uno.texto);
    const Salida dos = prepara(base(QStringLiteral("dos"), QStringLiteral("127.0.0.1/32")));
    ASSERT_EQ(dos.codigo, 0) << dos.texto.toStdString();
    const db::ConnectionSettings equipoDos = ajustesImpresos(dos.texto);
    EXPECT_EQ(equipoUno.database, QStringLiteral("uno"));
    EXPECT_EQ(equipoDos.user, QStringLiteral("dos"));
    EXPECT_EQ(falla(equipoUno), QString());
    EXPECT_EQ(falla(equipoDos), QString());
    // Each line admits its own login to its own database only.
    db::ConnectionSettings cruzado = equipoUno;
    // The first office's login aimed at the second office's database.
    cruzado.database = QStringLiteral("dos");
    EXPECT_TRUE(falla(cruzado).contains(QStringLiteral("pg_hba.conf rejects connection")))
        << falla(cruzado).toStdString();

    // The first office gets another network: only its own lines change.
    const Salida otraVez = prepara(base(QStringLiteral("uno"), QStringLiteral("127.0.0.0/8")));
    ASSERT_EQ(otraVez.codigo, 0) << otraVez.texto.toStdString();
    // uno's new line goes right after uno's old one, ahead of dos's line, so each office's lines
    // stay together.
    EXPECT_EQ(lineasMarcadas(),
              (QStringList{QStringLiteral("hostssl    uno    uno    127.0.0.1/32    scram-sha-256    ") + kMarca,
                           QStringLiteral("hostssl    uno    uno    127.0.0.0/8    scram-sha-256    ") + kMarca,
                           QStringLiteral("hostssl    dos    dos    127.0.0.1/32    scram-sha-256    ") + kMarca}));
    // Every network line first, then each login's refusals once, then Debian's own lines.
    const QStringList lineas = QString::fromUtf8(lee(archivoHba())).split(QLatin1Char('\n'));
    EXPECT_EQ(
        lineas.mid(primeraMarcada() + 2, 4),
        (QStringList{
            QStringLiteral("host       all    uno    all    reject    # tramiq: ninguna otra conexión de este usuario"),
            QStringLiteral("local      all    uno    reject    # tramiq: ninguna otra conexión de este usuario"),
            QStringLiteral("host       all    dos    all    reject    # tramiq: ninguna otra conexión de este usuario"),
            QStringLiteral("local      all    dos    reject    # tramiq: ninguna otra conexión de este usuario")}));
    EXPECT_EQ(falla(equipoUno), QString());
    EXPECT_EQ(falla(equipoDos), QString());
    // Each office's owner owns its own database only.
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT string_agg(datname || ':' || datdba::regrole::text, ',' ORDER BY datname) "
                                "FROM pg_database WHERE datname IN ('uno', 'dos')")),
        QStringLiteral("dos:dos_duenio,uno:uno_duenio"));
}

TEST_F(PreparaServidor, OtraRedConservaALosEquiposDeLaPrimeraYUnaSeQuitaSoloAlPedirlo)
{
    const Salida primera = prepara(red(), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(primera.texto);
    ASSERT_EQ(falla(equipo), QString());

    // A second network, where no workstation of this machine is: the first one's workstations stay admitted.
    const QStringList segunda = red(QStringLiteral("10.99.0.0/16"))
                                << QStringLiteral("--servidor") << QStringLiteral("127.0.0.1");
    const Salida otra = prepara(segunda);
    ASSERT_EQ(otra.codigo, 0) << otra.texto.toStdString();
    EXPECT_EQ(falla(equipo), QString());
    EXPECT_EQ(
        lineasMarcadas(),
        (QStringList{QStringLiteral("hostssl    tramiq    tramiq    127.0.0.1/32    scram-sha-256    ") + kMarca,
                     QStringLiteral("hostssl    tramiq    tramiq    10.99.0.0/16    scram-sha-256    ") + kMarca}));
    // The summary lists every network of this database and login in file order.
    EXPECT_TRUE(otra.texto.contains(
        QStringLiteral(
            "El cluster 15/%1 (puerto %2) admite, sólo con conexiones cifradas, a la base «tramiq»\ncon el usuario «tramiq» desde las redes: 127.0.0.1/32 10.99.0.0/16.\n")
            .arg(cluster_)
            .arg(puerto_)))
        << otra.texto.toStdString();
    // Again: nothing added twice.
    ASSERT_EQ(prepara(segunda).codigo, 0);
    EXPECT_EQ(lineasMarcadas().size(), 2);

    // Taken away when asked for: then the server turns those workstations away.
    const Salida quita =
        prepara(QStringList(segunda) << QStringLiteral("--quita-red") << QStringLiteral("127.0.0.1/32"));
    ASSERT_EQ(quita.codigo, 0) << quita.texto.toStdString();
    EXPECT_EQ(lineasMarcadas(),
              QStringList{QStringLiteral("hostssl    tramiq    tramiq    10.99.0.0/16    scram-sha-256    ") + kMarca});
    // Once the line is removed, the first workstations meet the refusals, and the server has
    // loaded the new file.
    EXPECT_TRUE(falla(equipo).contains(QStringLiteral("pg_hba.conf rejects connection for host \"127.0.0.1\"")))
        << falla(equipo).toStdString();

    // The last one too, named alone: the refusals stay, and the run says no network is admitted.
    const Salida ultima = prepara({QStringLiteral("--quita-red"), QStringLiteral("10.99.0.0/16")});
    ASSERT_EQ(ultima.codigo, 0) << ultima.texto.toStdString();
    EXPECT_TRUE(lineasMarcadas().isEmpty());
    // The refusals stay even with no network left, so the login cannot get in through the lines
    // below them.
    EXPECT_TRUE(QString::fromUtf8(lee(archivoHba())).contains(QString::fromUtf8(kRechazos)));
    EXPECT_TRUE(ultima.texto.contains(
        QStringLiteral("Nota: el cluster 15/%1 ya no admite ninguna red para la base «tramiq» y el usuario «tramiq».\n")
            .arg(cluster_)))
        << ultima.texto.toStdString();
}

TEST_F(PreparaServidor, LasLineasDelTecnicoSeQuedanDondeLasPusoYSuRechazoArribaSigueEnVigor)
{
    // Before the first run: a line of the technician's ahead of everything, and one for another login at the end.
    const QString propia = QStringLiteral("host    all    respaldos    10.7.0.0/16    scram-sha-256");
    // A comment at the very top, before any line of the script's.
    escribeEnPgHba(1, QStringLiteral("# Reglas del técnico"));
    {
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::Append));
        hba.write((propia + QLatin1Char('\n')).toUtf8());
    }
    const Salida primera = prepara(red(QStringLiteral("127.0.0.0/8")), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(primera.texto);
    ASSERT_EQ(falla(equipo), QString());
    // The script adds its lines without moving the technician's first line.
    EXPECT_TRUE(QString::fromUtf8(lee(archivoHba())).startsWith(QStringLiteral("# Reglas del técnico\n")));

    // Then he bans one address of the network for the login, above the script's lines, and runs it again, with
    // nothing else to change: the ban is in force.
    const QString ban = QStringLiteral("hostssl    tramiq    tramiq    127.0.0.1/32    reject");
    // Directly above the first network line, so the server would match it first for 127.0.0.1.
    escribeEnPgHba(primeraMarcada(), ban);
    const QString antes = QString::fromUtf8(lee(archivoHba()));
    // Still admitted, because the file was only written and the server has not reloaded it.
    ASSERT_EQ(falla(equipo), QString());
    const Salida otraVez = prepara(red(QStringLiteral("127.0.0.0/8")));
    ASSERT_EQ(otraVez.codigo, 0) << otraVez.texto.toStdString();
    // The run found nothing to change and wrote nothing.
    EXPECT_EQ(QString::fromUtf8(lee(archivoHba())), antes);
    const QString rechazada = QStringLiteral("pg_hba.conf rejects connection for host \"127.0.0.1\"");
    // Now rejected, although the file did not change, so the run had the server load it.
    ASSERT_TRUE(falla(equipo).contains(rechazada)) << falla(equipo).toStdString();

    // Routine runs afterwards, another network and a new password: his lines stay where they were, the ban holds.
    const QString nueva = QStringLiteral("hostssl    tramiq    tramiq    10.99.0.0/16    scram-sha-256    ") + kMarca;
    // The first network line with its newline, used to locate where the next network's line should
    // go.
    const QString primeraRed =
        QStringLiteral("hostssl    tramiq    tramiq    127.0.0.0/8    scram-sha-256    ") + kMarca + QLatin1Char('\n');
    const Salida otraRed =
        prepara(red(QStringLiteral("10.99.0.0/16")) << QStringLiteral("--servidor") << QStringLiteral("127.0.0.1"));
    ASSERT_EQ(otraRed.codigo, 0) << otraRed.texto.toStdString();
    // The new network line goes directly after the first one, and everything else, the ban
    // included, stays in place.
    EXPECT_EQ(QString::fromUtf8(lee(archivoHba())),
              QString(antes).replace(primeraRed, primeraRed + nueva + QLatin1Char('\n')));
    // No --red: a password change alone, which also leaves the file as it was.
    const Salida otraContrasenia = prepara({QStringLiteral("--contrasenia-nueva")});
    ASSERT_EQ(otraContrasenia.codigo, 0) << otraContrasenia.texto.toStdString();
    EXPECT_EQ(QString::fromUtf8(lee(archivoHba())),
              QString(antes).replace(primeraRed, primeraRed + nueva + QLatin1Char('\n')));
    // The new password meets the same ban.
    EXPECT_TRUE(falla(ajustesImpresos(otraContrasenia.texto)).contains(rechazada));
    // The technician's own line for another login is still the file's last line.
    EXPECT_TRUE(QString::fromUtf8(lee(archivoHba())).endsWith(propia + QLatin1Char('\n')));
}

TEST_F(PreparaServidor, CadaCorridaQueSeDetieneTrasHallarElClusterDejaEnVigorLoQueElTecnicoCambio)
{
    const Salida primera = prepara(red(QStringLiteral("127.0.0.0/8")), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(primera.texto);
    // The file after the first run, written back at the end of each pass.
    const QByteArray sinBan = lee(archivoHba());
    const QString rechazada = QStringLiteral("pg_hba.conf rejects connection for host \"127.0.0.1\"");
    // Runs that stop for a value only once they have read the cluster's pg_hba.conf.
    const struct {
        QStringList opciones;
        const char* mensaje;
    } detenidas[] = {
        {{QStringLiteral("--quita-red"), QStringLiteral("10.99.0.0/16")},
         "prepara-servidor: --quita-red 10.99.0.0/16: la base «tramiq» y el usuario «tramiq» no tienen una línea para esa red (las suyas: 127.0.0.0/8)\n"},
        {{QStringLiteral("--base"), QStringLiteral("otra"), QStringLiteral("--usuario"), QStringLiteral("otra")},
         "prepara-servidor: falta --red: la red de los equipos con su máscara, por ejemplo --red 192.168.1.0/24\n"},
        {red(QStringLiteral("10.99.0.0/16")),
         "está en la red 10.99.0.0/16. Si los equipos llegan a este servidor por otra dirección o por su nombre, dela con --servidor; si no, revise --red.\n"},
    };
    // Each entry stops only after reading pg_hba.conf: a network this login never had, a new login
    // with no --red, and a network with no address of this machine.
    for (const auto& detenida : detenidas) {
        // The technician bans an address above the script's lines and runs it, the server not told to read it.
        escribeEnPgHba(primeraMarcada(), QStringLiteral("hostssl    tramiq    tramiq    127.0.0.1/32    reject"));
        const QByteArray conBan = lee(archivoHba());
        ASSERT_EQ(falla(equipo), QString());
        const Salida s = prepara(detenida.opciones);
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.texto.endsWith(QString::fromUtf8(detenida.mensaje))) << s.texto.toStdString();
        // The stopped run left the file as it was.
        EXPECT_EQ(lee(archivoHba()), conBan);
        // The ban is now in force, so even a stopped run had the server load the file.
        EXPECT_TRUE(falla(equipo).contains(rechazada)) << falla(equipo).toStdString();

        // He takes it away again, and has the server read it.
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write(sinBan);
        hba.close();
        // pg_reload_conf only signals the server. The new rules reach new connections a moment
        // later, hence the wait of up to 30 seconds.
        administrador()->consulta(QStringLiteral("SELECT pg_reload_conf()"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return falla(equipo).isEmpty(); }, 30000));
    }
}

TEST_F(PreparaServidor, UnaReglaEscritaEntreLasLineasDelGuionPasaDebajoDeEllasYLaCorridaLoDice)
{
    const Salida primera = prepara(red(QStringLiteral("127.0.0.0/8")), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(primera.texto);
    // Between the network line and the refusals, a rule over two lines that lets the login into another database
    // without its password.
    const int lugar = primeraMarcada();
    // A backslash at the end of a line continues the rule on the next line, so this is one rule
    // spread over two lines.
    const QString regla = QStringLiteral("hostssl    postgres    tramiq \\\n    127.0.0.1/32    trust");
    // Right after the network line, between it and the refusals.
    escribeEnPgHba(lugar + 1, regla);
    administrador()->consulta(QStringLiteral("SELECT pg_reload_conf()"));
    db::ConnectionSettings aOtra = equipo;
    aOtra.database = QStringLiteral("postgres");
    aOtra.password = QStringLiteral("equivocada");
    // trust lets the login into database postgres even with a wrong password, once the server has
    // loaded the rule.
    ASSERT_TRUE(QTest::qWaitFor([&] { return falla(aOtra).isEmpty(); }, 30000));

    // The run puts it below the refusals, and says so, naming it whole.
    const Salida s = prepara(red(QStringLiteral("127.0.0.0/8")));
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    // The rule moved from line lugar + 1 to lugar + 3, below the two refusals, and is quoted whole
    // with its continuation.
    EXPECT_TRUE(s.texto.endsWith(
        QStringLiteral(
            "Nota: estas reglas suyas de pg_hba.conf (%1) estaban entre las líneas de Tramiq, que van juntas, y\npasaron debajo de ellas, donde no pueden admitir al usuario «tramiq» de otra manera:\n  la línea %2, ahora la %3: «%4»\n")
            .arg(archivoHba())
            .arg(lugar + 1)
            .arg(lugar + 3)
            .arg(regla)))
        << s.texto.toStdString();
    const QStringList lineas = QString::fromUtf8(lee(archivoHba())).split(QLatin1Char('\n'));
    // Starting at the network line's index: the network line, the two refusals, then the rule's
    // two physical lines.
    EXPECT_EQ(lineas.mid(lugar - 1, 5),
              (QStringList{QStringLiteral("hostssl    tramiq    tramiq    127.0.0.0/8    scram-sha-256    ") + kMarca,
                           QString::fromUtf8(kRechazos).section(QLatin1Char('\n'), 0, 0),
                           QString::fromUtf8(kRechazos).section(QLatin1Char('\n'), 1, 1),
                           regla.section(QLatin1Char('\n'), 0, 0), regla.section(QLatin1Char('\n'), 1, 1)}));
    // The refusals now match first, so the trust rule no longer admits the login elsewhere.
    EXPECT_TRUE(falla(aOtra).contains(QStringLiteral("pg_hba.conf rejects connection"))) << falla(aOtra).toStdString();
    EXPECT_EQ(falla(equipo), QString());
}

TEST_F(PreparaServidor, UnaReglaDeUnMetodoQueElGuionNoJuzgaSeQuedaDondeEstaYLaCorridaLoDice)
{
    const QByteArray debian = lee(archivoHba());
    // Builds the expected stop message. metodo is the method as the run reports it, and sigue says
    // where the rule stays.
    const auto detenida = [&](int linea, const QString& regla, const QString& metodo, const QString& sigue) {
        return QStringLiteral(
                   "prepara-servidor: pg_hba.conf (%1), línea %2: «%3» pide «%4» a conexiones que también admite la línea de Tramiq para la red 127.0.0.0/8 (base «tramiq», usuario «tramiq»), y este programa no sabe si «%4» pide más o menos que la contraseña: antes de las líneas de Tramiq podría admitir al usuario «tramiq» sin ella, y después dejaría de aplicarse a esas conexiones. La regla sigue %5: no se cambió nada. Quítela, o haga que no alcance al usuario «tramiq» en la base «tramiq» desde esa red, y ejecute de nuevo este programa.\n")
            .arg(archivoHba())
            .arg(linea)
            .arg(regla, metodo, sigue);
    };
    // Before the first run, above Debian's lines: the script writes none of its own.
    const QString pam = QStringLiteral("host    all    all    127.0.0.1/32    pam");
    escribeEnPgHba(1, pam);
    const QByteArray conPam = lee(archivoHba());
    const Salida sinBloque = prepara(red(QStringLiteral("127.0.0.0/8")));
    EXPECT_EQ(sinBloque.codigo, 1);
    EXPECT_TRUE(sinBloque.texto.endsWith(
        detenida(1, pam, QStringLiteral("pam"),
                 QStringLiteral("donde está y en vigor; las líneas de Tramiq no se escribieron"))))
        << sinBloque.texto.toStdString();
    // A stopped run leaves the file byte for byte as it was.
    EXPECT_EQ(lee(archivoHba()), conPam);

    // Without it, the first run; then the technician writes one above the script's lines: it stays there, and the
    // server asks the login what it asks.
    {
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write(debian);
    }
    const Salida primera = prepara(red(QStringLiteral("127.0.0.0/8")), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(primera.texto);
    const QByteArray sinRegla = lee(archivoHba());
    const QString ldap = QStringLiteral(
        "host    all    tramiq    127.0.0.0/24    ldap    ldapserver=127.0.0.1    ldapbasedn=\"dc=oficina\"");
    const int lugar = primeraMarcada();
    // Directly above the network line, for a /24 inside the script's /8.
    escribeEnPgHba(lugar, ldap);
    const QByteArray arriba = lee(archivoHba());
    const Salida s = prepara(red(QStringLiteral("127.0.0.0/8")));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.texto.endsWith(detenida(lugar, ldap,
                                          QStringLiteral("ldap ldapserver=127.0.0.1 ldapbasedn=dc=oficina ldapscope=2"),
                                          QStringLiteral("donde está, antes de las líneas de Tramiq, y en vigor"))))
        << s.texto.toStdString();
    EXPECT_EQ(lee(archivoHba()), arriba);
    // The ldap line is in force, so the server tries LDAP instead of the password.
    EXPECT_TRUE(falla(equipo).contains(QStringLiteral("LDAP authentication failed for user \"tramiq\"")))
        << falla(equipo).toStdString();

    // Below them: it stays there too, where the script's line admits those connections first.
    const QString abajo = QStringLiteral("hostnogssenc all all 127.0.0.1/32 pam");
    {
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write(sinRegla + abajo.toUtf8() + '\n');
    }
    const Salida debajo = prepara(red(QStringLiteral("127.0.0.0/8")));
    EXPECT_EQ(debajo.codigo, 1);
    // sinRegla ends with a newline, so it has as many lines as newlines, and the appended rule is
    // the line after the last of them.
    EXPECT_TRUE(debajo.texto.endsWith(detenida(int(QString::fromUtf8(sinRegla).count(QLatin1Char('\n'))) + 1, abajo,
                                               QStringLiteral("pam"),
                                               QStringLiteral("donde está, después de las líneas de Tramiq"))))
        << debajo.texto.toStdString();
    EXPECT_EQ(lee(archivoHba()), sinRegla + abajo.toUtf8() + '\n');
    // The network line matches first, so the workstations still get in with their password.
    EXPECT_EQ(falla(equipo), QString());
}

TEST_F(PreparaServidor, UnRechazoDelTecnicoQueLasLineasDelGuionAnularianDetieneLaCorrida)
{
    const Salida primera = prepara(red(QStringLiteral("127.0.0.0/8")), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    const QString nuestra = QStringLiteral("hostssl    tramiq    tramiq    127.0.0.0/8    scram-sha-256    ") + kMarca;
    const int lugar = primeraMarcada();
    const QByteArray original = lee(archivoHba());
    // The original file ends with a newline, so a line appended by conLasSuyas is number newlines
    // + 1.
    const int ultima = int(QString::fromUtf8(original).count(QLatin1Char('\n'))) + 1;
    // Replaces the file with the original plus the given lines. It does not reload the server.
    const auto conLasSuyas = [&](const QByteArray& suyas) {
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write(original + suyas);
    };
    // A group the login is a member of.
    {
        auto su = administrador();
        su->ejecuta(QStringLiteral("CREATE ROLE oficina"));
        // tramiq is a member of oficina, so +oficina matches tramiq. ajeno has no members, so
        // +ajeno does not.
        su->ejecuta(QStringLiteral("GRANT oficina TO tramiq"));
        su->ejecuta(QStringLiteral("CREATE ROLE ajeno"));
    }
    // Rules of the technician's below the script's lines, which one of those would match first: refusals and rules
    // that ask more than the password, which may go above them, for Tramiq's database alone; and one that admits
    // the login to other databases too, which may not.
    const QString aqui = QStringLiteral("la línea %1 («%2»)").arg(lugar).arg(nuestra);
    const QString arriba =
        QStringLiteral(
            ": esa línea de Tramiq va en el lugar de %1. Ponga la suya antes de la línea %2, o quítela, y ejecute de nuevo este programa; no se cambió nada.\n")
            .arg(aqui)
            .arg(lugar);
    const QString otraBase =
        QStringLiteral(
            "; y no puede ir antes de las líneas de Tramiq, que van en el lugar de %1, porque admitiría al usuario «tramiq» también en otra base. Haga que no nombre al usuario «tramiq» (o quítela); si esas conexiones deben seguir así en la base «tramiq», escriba antes de la línea %2 una línea sólo para esa base. Luego ejecute de nuevo este programa; no se cambió nada.\n")
            .arg(aqui)
            .arg(lugar);
    // fin binds to arriba or otraBase, which outlive this array, so the references stay valid for
    // the whole loop.
    const struct {
        const char* linea;
        const char* que;
        const QString& fin;
    } anuladas[] = {
        {"hostssl    tramiq    tramiq    127.0.0.1/32    reject", "rechaza conexiones", arriba},
        // Written over two lines: named whole.
        {"hostssl    tramiq \\\n    tramiq    127.0.0.1/32    reject", "rechaza conexiones", arriba},
        {"host all all 127.0.0.1 255.255.255.255 reject", "rechaza conexiones", arriba},
        {"host tramiq,otra +oficina 127.0.0.0/16 reject", "rechaza conexiones", arriba},
        {"host all tramiq servidor.oficina reject", "rechaza conexiones", arriba},
        {"hostssl    tramiq    tramiq    127.0.0.1/32    cert", "pide «cert» a conexiones", arriba},
        {"hostssl all tramiq 127.0.0.1/32 scram-sha-256 clientcert=verify-full",
         "pide «scram-sha-256 clientcert=verify-full» a conexiones", otraBase},
    };
    // Each overridden rule must stop the run, be named at line ultima, and be left exactly where
    // the technician wrote it.
    for (const auto& anulada : anuladas) {
        conLasSuyas(QByteArray(anulada.linea) + '\n');
        const Salida s = prepara(red(QStringLiteral("127.0.0.0/8")));
        EXPECT_EQ(s.codigo, 1) << anulada.linea;
        EXPECT_TRUE(s.texto.endsWith(
            QStringLiteral(
                "prepara-servidor: pg_hba.conf (%1), línea %2: «%3» %4 que la línea de Tramiq para la red 127.0.0.0/8 (base «tramiq», usuario «tramiq») admitiría antes, así que dejaría de aplicarse")
                .arg(archivoHba())
                .arg(ultima)
                .arg(QString::fromLatin1(anulada.linea), QString::fromUtf8(anulada.que)) +
            anulada.fin))
            << s.texto.toStdString();
        EXPECT_EQ(lee(archivoHba()), original + anulada.linea + '\n');
    }
    // Ones none of them matches first (another address, family, database or login, a group the login is not a
    // member of, connections in the clear or encrypted by GSSAPI), and lines that ask no more than the password,
    // or less: the run goes on, and leaves them where they are.
    const QByteArray ajenas =
        "host    all    tramiq    10.1.2.3/32    reject\nhost    all    +ajeno    127.0.0.1/32    reject\nhostssl    tramiq    tramiq    127.0.0.1/32    ident\nhostnossl    all    all    127.0.0.1/32    reject\nhostgssenc    all    all    127.0.0.1/32    reject\nhost    all    all    127.0.0.1/32    md5\nhostssl    tramiq    tramiq    127.0.0.1/32    trust\nhost    otra    tramiq    127.0.0.1/32    reject\nhost    all    otro    127.0.0.1/32    reject\nhost    all    all    ::1/128    reject\nhost    all    tramiq    127.0.0.1/32    scram-sha-256\n";
    conLasSuyas(ajenas);
    const Salida s = prepara(red(QStringLiteral("127.0.0.0/8")));
    // None of these stops the run, and none is moved.
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    EXPECT_EQ(lee(archivoHba()), original + ajenas);
}

TEST_F(PreparaServidor, LaPrimeraCorridaNoDejaAlUsuarioEntrarAOtraBasePorUnaLineaDeArriba)
{
    const QByteArray debian = lee(archivoHba());
    const auto conLasSuyas = [&](const QByteArray& suyas) {
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The technician's lines go ahead of the original file, the opposite of the previous
        // test's helper.
        hba.write(suyas + debian);
    };
    // Above Debian's lines, a rule for every login and database that asks more than the password: the script's
    // lines would have to go above it, where they would override it for Tramiq's database. It stops.
    const QByteArray estricta = "hostssl    all    all    127.0.0.1/32    cert\n";
    conLasSuyas(estricta);
    const Salida detenida = prepara(red(), kContrasenia);
    EXPECT_EQ(detenida.codigo, 1);
    // Because the run stopped, the password given is reported as not set.
    EXPECT_TRUE(detenida.texto.endsWith(
        QStringLiteral(
            "prepara-servidor: pg_hba.conf (%1), línea 1: «hostssl    all    all    127.0.0.1/32    cert» pide «cert» a conexiones que la línea de Tramiq para la red 127.0.0.1/32 (base «tramiq», usuario «tramiq») admitiría antes, así que dejaría de aplicarse; y no puede ir antes de las líneas de Tramiq, que van en el lugar de la línea 1 («hostssl    all    all    127.0.0.1/32    cert»), porque admitiría al usuario «tramiq» también en otra base. Haga que no nombre al usuario «tramiq» (o quítela); si esas conexiones deben seguir así en la base «tramiq», escriba antes de la línea 1 una línea sólo para esa base. Luego ejecute de nuevo este programa; no se cambió nada.\nprepara-servidor: la contraseña del usuario «tramiq» no cambió.\n")
            .arg(archivoHba())))
        << detenida.texto.toStdString();
    EXPECT_EQ(lee(archivoHba()), estricta + debian);

    // Every login admitted to another office's database by a rule written over two lines, and a stricter rule for
    // Tramiq's database alone: the script's lines go between them, and the run says what the stricter one admits.
    const QByteArray propia = "hostssl    tramiq    tramiq    10.7.0.0/16    cert\n";
    // A two-line rule that admits every login to database otra.
    const QByteArray deOtra = "hostssl    otra \\\n    all    127.0.0.0/8    scram-sha-256\n";
    conLasSuyas(propia + deOtra);
    const Salida s = prepara(red(), kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const QByteArray nuestra =
        "hostssl    tramiq    tramiq    127.0.0.1/32    scram-sha-256    # tramiq: red de los equipos\n" + kRechazos;
    // The script's lines go after the certificate rule for their own database, and before the rule
    // that would admit tramiq to otra.
    EXPECT_EQ(lee(archivoHba()), propia + nuestra + deOtra + debian);
    EXPECT_TRUE(s.texto.endsWith(
        QStringLiteral(
            "Rechaza cualquier otra conexión de ese usuario (sin cifrar, a otra base o desde otra dirección, también\ndesde este mismo equipo), salvo las que admiten antes en la base «tramiq», desde sus direcciones y con un\ncertificado del cliente, estas reglas de pg_hba.conf (%1): línea 1.\n")
            .arg(archivoHba())))
        << s.texto.toStdString();
    {
        auto su = administrador();
        su->ejecuta(QStringLiteral("CREATE DATABASE otra"));
        su->ejecuta(QStringLiteral("CREATE ROLE contable LOGIN PASSWORD 'Clave.contable_1'"));
    }
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    EXPECT_EQ(falla(equipo), QString());
    db::ConnectionSettings aOtra = equipo;
    aOtra.database = QStringLiteral("otra");
    const QString rechazada =
        QStringLiteral("pg_hba.conf rejects connection for host \"127.0.0.1\", user \"tramiq\", database \"otra\"");
    // The refusals match tramiq before the rule for otra.
    EXPECT_TRUE(falla(aOtra).contains(rechazada)) << falla(aOtra).toStdString();
    // The other office's own login still comes in through the technician's rule.
    db::ConnectionSettings contable = aOtra;
    contable.user = QStringLiteral("contable");
    contable.password = QStringLiteral("Clave.contable_1");
    // A login other than tramiq still reaches otra through the technician's rule.
    EXPECT_EQ(falla(contable), QString());

    // Later the technician admits every login of a network to every database, above the script's lines: the
    // next run puts them above it.
    const QByteArray deTodas = "hostssl    all    all    127.0.0.0/25    scram-sha-256\n";
    conLasSuyas(propia + deTodas + nuestra + deOtra);
    const Salida otra = prepara(red());
    ASSERT_EQ(otra.codigo, 0) << otra.texto.toStdString();
    // The run moves that rule below its own lines rather than stopping.
    EXPECT_EQ(lee(archivoHba()), propia + nuestra + deTodas + deOtra + debian);
    EXPECT_TRUE(falla(aOtra).contains(rechazada)) << falla(aOtra).toStdString();
    EXPECT_EQ(falla(contable), QString());
}

TEST_F(PreparaServidor, UnaLineaIdentNoDejaEntrarAlUsuarioSinSuContrasenia)
{
    // An ident server on the loopback that answers "tramiq" for any connection, as one on a machine where anyone
    // may run a program under that name would.
    AtiendeConexiones ident(QStringLiteral("127.0.0.1"), 113, [](int conexion) {
        // A connection that sends nothing gets no reply.
        const QByteArray pregunta = leeLinea(conexion).trimmed();
        if (!pregunta.isEmpty())
            escribeTodo(conexion, pregunta + " : USERID : UNIX : tramiq\r\n");
    });
    ASSERT_EQ(ident.falla(), QString());
    const QString identica = QStringLiteral("host    all    tramiq    127.0.0.1/32    ident");
    // psql with the wrong password and sslmode=disable, so the connection is plain TCP, which a
    // host line matches and a hostssl line does not. -XAt prints only the bare value.
    const auto conOtraContrasenia = [&] {
        QProcessEnvironment e = entorno();
        e.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("equivocada"));
        return corre(
            QStringLiteral("psql"),
            {QStringLiteral("-XAt"), QStringLiteral("-c"), QStringLiteral("SELECT current_user"),
             QStringLiteral("host=127.0.0.1 port=%1 dbname=postgres user=tramiq sslmode=disable").arg(puerto_)},
            e);
    };
    // Without the script's lines above it, that line lets the login in with any password.
    escribeEnPgHba(1, identica);
    // The cluster is started here so that it loads the ident line.
    ASSERT_EQ(
        corre(QStringLiteral("pg_ctlcluster"), {QStringLiteral("15"), cluster_, QStringLiteral("start")}, entorno())
            .codigo,
        0);
    // The login exists with no password at all.
    administrador()->ejecuta(QStringLiteral("CREATE ROLE tramiq LOGIN"));
    // psql prints the login name: the ident line admitted it with a wrong password.
    ASSERT_EQ(conOtraContrasenia().texto, QStringLiteral("tramiq\n"));

    // The first run puts them above it: the login needs its password, and nothing comes in the clear.
    const Salida primera = prepara(red(), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    // The script's lines go directly above the ident line.
    EXPECT_EQ(lineaTrasElBloque(), identica);
    db::ConnectionSettings equivocada = ajustesImpresos(primera.texto);
    equivocada.password = QStringLiteral("equivocada");
    const QString sinContrasenia = QStringLiteral("password authentication failed for user \"tramiq\"");
    EXPECT_TRUE(falla(equivocada).contains(sinContrasenia)) << falla(equivocada).toStdString();
    // The plain-TCP connection now meets the refusals before reaching the ident line.
    EXPECT_TRUE(conOtraContrasenia().texto.contains(QStringLiteral("pg_hba.conf rejects connection")))
        << conOtraContrasenia().texto.toStdString();

    // The technician puts it above them again: the next run puts them above it, and says so.
    const QByteArray despues = lee(archivoHba());
    // Moves the ident line back to the top and removes it from where the run put it.
    QByteArray arriba = QByteArray(despues).replace((identica + QLatin1Char('\n')).toUtf8(), "");
    arriba.prepend((identica + QLatin1Char('\n')).toUtf8());
    {
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write(arriba);
    }
    const Salida otra = prepara(red());
    ASSERT_EQ(otra.codigo, 0) << otra.texto.toStdString();
    // The run puts the file back exactly as the previous run left it.
    EXPECT_EQ(lee(archivoHba()), despues);
    // "la línea 1, ahora la 4": one network line and two refusals now come before it.
    EXPECT_TRUE(otra.texto.endsWith(
        QStringLiteral(
            "Nota: las líneas de Tramiq en pg_hba.conf (%1) pasaron antes de esta regla suya, la línea 1, ahora la 4: «%2», que admitiría al usuario «tramiq» sin su contraseña («ident»).\n")
            .arg(archivoHba(), identica)))
        << otra.texto.toStdString();
    EXPECT_TRUE(falla(equivocada).contains(sinContrasenia)) << falla(equivocada).toStdString();
    EXPECT_TRUE(conOtraContrasenia().texto.contains(QStringLiteral("pg_hba.conf rejects connection")))
        << conOtraContrasenia().texto.toStdString();
}

TEST_F(PreparaServidor, UnClusterAnteriorA14SeRechazaSinCambiarNada)
{
    // A server whose one cluster is of PostgreSQL 13, as Debian's tools list it.
    {
        QFile lista(carpeta_.filePath(QStringLiteral("bin/pg_lsclusters")));
        ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
        // A fake listing tool that reports a single cluster of version 13.
        lista.write(
            "#!/bin/sh\necho '13 main 5433 online postgres /var/lib/postgresql/13/main /var/log/postgresql/postgresql-13-main.log'\n");
        lista.close();
        // The fake tool must be executable for a run to call it.
        ASSERT_TRUE(lista.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray hba = lee(archivoHba());
    const Salida s = prepara(red(), kContrasenia);
    EXPECT_EQ(s.codigo, 1);
    // The whole output is this one line, so the run stopped before any other step.
    EXPECT_EQ(
        s.texto,
        QStringLiteral(
            "prepara-servidor: el cluster 13/main es de PostgreSQL 13, y Tramiq necesita PostgreSQL 14 o posterior: actualícelo (pg_upgradecluster) o elija otro; no se cambió nada.\n"));
    EXPECT_EQ(lee(archivoHba()), hba);
    QFile::remove(carpeta_.filePath(QStringLiteral("bin/pg_lsclusters")));
}

TEST_F(PreparaServidor, UnaPrimeraCorridaQueFallaQuitaElCertificadoQueHizo)
{
    const QString carpeta = carpeta_.filePath(QStringLiteral("etc/15/%1").arg(cluster_));
    // Configuration and pg_hba.conf before a first run that will fail.
    const QByteArray configuracion = lee(carpeta + QStringLiteral("/postgresql.conf"));
    const QByteArray hba = lee(archivoHba());
    const QString rota = carpeta_.filePath(QStringLiteral("rota"));
    {
        QFile f(rota);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A schema tool that fails without doing anything.
        f.write("#!/bin/sh\necho 'tramiq-esquema: falla de prueba' >&2\nexit 1\n");
    }
    instalaHerramienta(rota);
    const Salida fallida = prepara(red(), kContrasenia);
    EXPECT_EQ(fallida.codigo, 1);
    EXPECT_TRUE(fallida.texto.contains(QStringLiteral("tramiq-esquema: falla de prueba\n")))
        << fallida.texto.toStdString();
    // The certificate and key the failed run made are removed again.
    for (const char* hecho : {"tramiq-servidor.crt", "tramiq-servidor.key"})
        EXPECT_FALSE(QFile::exists(carpeta + QLatin1Char('/') + QLatin1String(hecho))) << hecho;
    EXPECT_EQ(lee(carpeta + QStringLiteral("/postgresql.conf")), configuracion);
    EXPECT_EQ(lee(archivoHba()), hba);

    instalaHerramienta(QStringLiteral(TRAMIQ_PROGRAM_DIR "/tramiq-esquema"));
    // With the real tool back, a first run does create the certificate.
    const Salida buena = prepara(red(), kContrasenia);
    ASSERT_EQ(buena.codigo, 0) << buena.texto.toStdString();
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/tramiq-servidor.crt")));
    EXPECT_EQ(falla(ajustesImpresos(buena.texto)), QString());
}

TEST_F(PreparaServidor, UnReinicioQueFallaDejaEnVigorLasReglasDelArchivo)
{
    const Salida primera = prepara(red(), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(primera.texto);
    const QByteArray hba = lee(archivoHba());
    const QByteArray automatica = lee(archivoAuto());
    // Another program holds the address it is to listen on: the server cannot start there.
    AtiendeConexiones ocupada(QStringLiteral("127.0.0.2"), puerto_, [](int) {});
    ASSERT_EQ(ocupada.falla(), QString());
    // Changes the network and the listen address together, so both the file and the listen setting
    // would change.
    const Salida s = prepara({QStringLiteral("--red"), QStringLiteral("127.0.0.2/32"), QStringLiteral("--quita-red"),
                              QStringLiteral("127.0.0.1/32"), QStringLiteral("--servidor"), QStringLiteral("127.0.0.2"),
                              QStringLiteral("--escucha"), QStringLiteral("127.0.0.2")});
    EXPECT_EQ(s.codigo, 1);
    // Said before the restart, which ended every session; then that it runs again, and where it listens.
    const QString aviso =
        QStringLiteral(
            "El cluster 15/%1 pasa a escuchar en '127.0.0.2' (antes, en 'localhost'): se reinicia ahora, lo que termina todas sus sesiones abiertas; los equipos de Tramiq conectados se conectan de nuevo en su siguiente acción.\n")
            .arg(cluster_);
    // The restart warning comes first, before anything the failed restart printed.
    EXPECT_TRUE(s.texto.startsWith(aviso)) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.endsWith(
        QStringLiteral(
            "prepara-servidor: el cluster 15/%1 no arrancó con listen_addresses = '127.0.0.2' (vea arriba); arrancó de nuevo y está en marcha, escuchando en 'localhost', con pg_hba.conf como estaba\n")
            .arg(cluster_)))
        << s.texto.toStdString();
    EXPECT_EQ(lee(archivoHba()), hba);
    // archivoAuto holds the same bytes, so the listen setting was rolled back too.
    EXPECT_EQ(lee(archivoAuto()), automatica);
    EXPECT_EQ(escucha(), QStringLiteral("localhost"));
    // The server keeps the rules of the file: the network taken away in the new one still comes in.
    EXPECT_EQ(falla(equipo), QString());
}

TEST_F(PreparaServidor, UnReinicioQueNoSeHaceDejaAlServidorEnMarchaConSusSesionesYLoDice)
{
    const Salida primera = prepara(red(), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    // An open session, which a restart would end.
    db::Connection equipo(ajustesImpresos(primera.texto));
    equipo.open();
    const QByteArray automatica = lee(archivoAuto());
    // A cluster Debian's tools may not start, nor so restart: it keeps running as it was.
    const QString arranque = carpeta_.filePath(QStringLiteral("etc/15/%1/start.conf").arg(cluster_));
    const QByteArray comoArranca = lee(arranque);
    {
        QFile f(arranque);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // With start.conf set to disabled, the cluster tools refuse to start or restart the
        // cluster, so the restart this run needs cannot happen.
        f.write("disabled\n");
    }
    // Restores start.conf when the test leaves, even after a failed ASSERT.
    const auto vuelve = qScopeGuard([&] {
        QFile f(arranque);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(comoArranca);
    });
    const Salida s = prepara(red() << QStringLiteral("--escucha") << QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.texto.endsWith(
        QStringLiteral(
            "prepara-servidor: el cluster 15/%1 no se reinició (vea arriba): sigue en marcha como estaba, escuchando en 'localhost' y sin terminar ninguna sesión; pg_hba.conf quedó como estaba\n")
            .arg(cluster_)))
        << s.texto.toStdString();
    EXPECT_EQ(lee(archivoAuto()), automatica);
    EXPECT_EQ(escucha(), QStringLiteral("localhost"));
    // The session opened before the run still answers, so no restart took place.
    EXPECT_EQ(equipo.consulta(QStringLiteral("SELECT 1")).campo(0).toInt(), 1);
}

TEST_F(PreparaServidor, UnDiscoLlenoAlEscribirPgHbaLoDejaComoEstaba)
{
    const Salida primera = prepara(red(), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(primera.texto);
    // pg_hba.conf on a disk of three pages, which it fills with another file: it holds two of them, and the
    // run's new line would need a third.
    const QString disco = carpeta_.filePath(QStringLiteral("disco"));
    ASSERT_TRUE(QDir().mkpath(disco));
    // A 12 KiB tmpfs holds three 4096-byte pages.
    const Salida montado = corre(QStringLiteral("mount"),
                                 {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                  QStringLiteral("size=12k,mode=755"), QStringLiteral("tmpfs"), disco},
                                 entorno());
    // Mounting needs privileges that some test machines lack.
    if (montado.codigo != 0)
        GTEST_SKIP() << "este equipo no deja montar un disco en memoria: " << montado.texto.toStdString();
    const auto desmonta = qScopeGuard([&] { corre(QStringLiteral("umount"), {disco}, entorno()); });
    QByteArray texto = lee(archivoHba());
    // The '#', the dashes and the newline add 8192 - texto.size() bytes, so texto becomes exactly
    // 8192 bytes, two full pages.
    texto += "#" + QByteArray(8192 - 2 - texto.size(), '-') + "\n";
    const QString hba = disco + QStringLiteral("/pg_hba.conf");
    // pg_hba.conf takes two pages and the 4096-byte filler the third, so any write that makes the
    // file longer cannot fit.
    for (const auto& [archivo, contenido] :
         {std::pair{hba, texto}, {disco + QStringLiteral("/relleno"), QByteArray(4096, 'x')}}) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << archivo.toStdString();
        ASSERT_EQ(f.write(contenido), contenido.size()) << archivo.toStdString();
    }
    // The file is handed to the postgres user so the server can read it.
    ASSERT_EQ(corre(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), hba}, entorno()).codigo, 0);
    // Points the cluster's hba_file at the small disk, then restarts so the server uses that file.
    for (const QStringList& paso :
         {QStringList{QStringLiteral("pg_conftool"), QStringLiteral("15"), cluster_, QStringLiteral("set"),
                      QStringLiteral("hba_file"), hba},
          QStringList{QStringLiteral("pg_ctlcluster"), QStringLiteral("15"), cluster_, QStringLiteral("restart")}}) {
        const Salida s = corre(paso[0], paso.mid(1), entorno());
        ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    }
    ASSERT_EQ(falla(equipo), QString());

    const Salida s =
        prepara(red(QStringLiteral("10.99.0.0/16")) << QStringLiteral("--servidor") << QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.codigo, 1);
    // The system's own words for a full disk between the parentheses.
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("(^|\n)prepara-servidor: no se pudo escribir %1 \\(cat: [^\n]+\\); se dejó como estaba\n")
                .arg(QRegularExpression::escape(hba)))
            .match(s.texto)
            .hasMatch())
        << s.texto.toStdString();
    // The failed write left the file exactly as it was, byte for byte.
    EXPECT_EQ(lee(hba), texto);
    EXPECT_EQ(falla(equipo), QString());
}

TEST_F(PreparaServidor, ConVariosClustersSeEligeUnoYLosOtrosQuedanComoEstaban)
{
    // Another cluster of the test's own, on another port.
    const OtroCluster otro = otroCluster();
    const QByteArray antesOtro = lee(otro.hba);

    const Salida sinElegir = prepara(red(), kContrasenia);
    EXPECT_EQ(sinElegir.codigo, 1);
    EXPECT_TRUE(sinElegir.texto.contains(
        QStringLiteral("prepara-servidor: este servidor tiene varios clusters de PostgreSQL: ")))
        << sinElegir.texto.toStdString();
    // Both clusters are listed by version, name and port.
    for (const QString& uno : {QStringLiteral("15/%1 (puerto %2)").arg(cluster_).arg(puerto_),
                               QStringLiteral("15/%1 (puerto %2)").arg(otro.nombre).arg(otro.puerto)})
        EXPECT_TRUE(sinElegir.texto.contains(uno)) << sinElegir.texto.toStdString();
    EXPECT_TRUE(sinElegir.texto.contains(QStringLiteral(". Elija uno con --cluster (versión/nombre) o --puerto.\n")));
    // The refused run wrote nothing.
    EXPECT_TRUE(lineasMarcadas().isEmpty());

    const Salida porNombre =
        prepara(red() << QStringLiteral("--cluster") << QStringLiteral("15/") + cluster_, kContrasenia);
    ASSERT_EQ(porNombre.codigo, 0) << porNombre.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(porNombre.texto);
    EXPECT_EQ(equipo.port, puerto_);
    EXPECT_EQ(falla(equipo), QString());
    // Choosing by name leaves the other cluster's pg_hba.conf untouched.
    EXPECT_EQ(lee(otro.hba), antesOtro);

    // By its port, the other one: its own lines, and this one's stay.
    const QByteArray antes = lee(archivoHba());
    // Choosing by port, with the same network, writes only into the other cluster's file.
    const Salida porPuerto = prepara(red() << QStringLiteral("--puerto") << QString::number(otro.puerto), kContrasenia);
    ASSERT_EQ(porPuerto.codigo, 0) << porPuerto.texto.toStdString();
    const db::ConnectionSettings delOtro = ajustesImpresos(porPuerto.texto);
    EXPECT_EQ(delOtro.port, otro.puerto);
    EXPECT_EQ(falla(delOtro), QString());
    EXPECT_EQ(lee(archivoHba()), antes);
    EXPECT_TRUE(QString::fromUtf8(lee(otro.hba))
                    .contains(QStringLiteral("\nhostssl    tramiq    tramiq    127.0.0.1/32    scram-sha-256    ") +
                              kMarca + QLatin1Char('\n')));
}

TEST_F(PreparaServidor, EscuchaDondeLleganLosEquiposSinQuitarDondeYaEscuchaba)
{
    const Salida primera = prepara(red(), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(primera.texto);
    EXPECT_EQ(escucha(), QStringLiteral("localhost"));

    // An address that is not this machine's: every address, and the run says why.
    const Salida nombre =
        prepara(red() << QStringLiteral("--base") << QStringLiteral("otra") << QStringLiteral("--usuario")
                      << QStringLiteral("otra") << QStringLiteral("--servidor") << QStringLiteral("servidor.oficina"));
    ASSERT_EQ(nombre.codigo, 0) << nombre.texto.toStdString();
    // The printed server is the name, not an address.
    EXPECT_TRUE(nombre.texto.contains(QStringLiteral("\nServidor=servidor.oficina\n")));
    // The restart that takes the new addresses ends every session: said before it happens.
    EXPECT_TRUE(nombre.texto.startsWith(
        QStringLiteral(
            "El cluster 15/%1 pasa a escuchar en '*' (antes, en 'localhost'): se reinicia ahora, lo que termina todas sus sesiones abiertas; los equipos de Tramiq conectados se conectan de nuevo en su siguiente acción.\n")
            .arg(cluster_)))
        << nombre.texto.toStdString();
    EXPECT_TRUE(nombre.texto.contains(QStringLiteral(
        "Nota: el servidor escucha en todas sus direcciones ('*') porque «servidor.oficina» no es una dirección de este equipo; con --escucha puede limitarlas.\n")))
        << nombre.texto.toStdString();
    // Since the name is not one of this machine's addresses, the server listens on every address.
    EXPECT_EQ(escucha(), QStringLiteral("*"));
    // A fresh connection after the restart still works for the first database.
    EXPECT_EQ(falla(equipo), QString());

    // Addresses given: exactly those.
    const Salida dadas = prepara(red() << QStringLiteral("--escucha") << QStringLiteral("127.0.0.1"));
    ASSERT_EQ(dadas.codigo, 0) << dadas.texto.toStdString();
    EXPECT_EQ(escucha(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(falla(equipo), QString());
}

TEST_F(PreparaServidor, EnUnaRedDelEquipoImprimeSuDireccionYEscuchaAhi)
{
    // hostname -I prints this machine's addresses, separated by spaces.
    const Salida nombres = corre(QStringLiteral("hostname"), {QStringLiteral("-I")}, entorno());
    QString direccion;
    // Takes the first IPv4 address, which has no ':'. trimmed removes the newline that follows the
    // last one.
    for (const QString& d : nombres.texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (direccion.isEmpty() && !d.contains(QLatin1Char(':')))
            direccion = d.trimmed();
    if (direccion.isEmpty())
        GTEST_SKIP() << "este equipo no tiene una dirección IPv4 fuera de la de loopback";

    // A /32 network holding only this machine's own non-loopback address.
    const Salida s = prepara(red(direccion + QStringLiteral("/32")), kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    // The printed server is that address, not the loopback one.
    EXPECT_EQ(equipo.host, direccion);
    // The address is added to the listen list and localhost is kept.
    EXPECT_EQ(escucha(), QStringLiteral("localhost,") + direccion);
    EXPECT_EQ(falla(equipo), QString());

    // A second database for loopback workstations leaves the first one's address.
    const Salida otra = prepara(red() << QStringLiteral("--base") << QStringLiteral("otra")
                                      << QStringLiteral("--usuario") << QStringLiteral("otra"));
    ASSERT_EQ(otra.codigo, 0) << otra.texto.toStdString();
    EXPECT_EQ(escucha(), QStringLiteral("localhost,") + direccion);
    EXPECT_EQ(falla(equipo), QString());
}

}  // namespace
