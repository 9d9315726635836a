#include "platform/db/Error.h"
#include "support/ClusterDeDebian.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// scripts/prepara-servidor.sh on a Debian cluster of the test's own.
namespace {

const QString kContrasenia = QStringLiteral("Clave.de-prueba_1");
const QString kMarca = QStringLiteral("# tramiq: red de los equipos");

QStringList red(const QString& r = QStringLiteral("127.0.0.1/32"))
{
    return {QStringLiteral("--red"), r};
}

class PreparaServidor : public ClusterDeDebian {
protected:
    // The marked lines of pg_hba.conf, in their order.
    QStringList lineasMarcadas() const
    {
        QStringList marcadas;
        for (const QString& l : QString::fromUtf8(lee(archivoHba())).split(QLatin1Char('\n')))
            if (l.contains(kMarca))
                marcadas << l;
        return marcadas;
    }

    QString consulta(const QString& sql) const { return administrador()->consulta(sql).campo(0).toString(); }

    QString escucha() const { return consulta(QStringLiteral("SHOW listen_addresses")); }

    // Everything a run could change: the files, the logins and their passwords,
    // the databases and their owners, the server's start.
    QString estado() const
    {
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
    const Salida primera = prepara(red(), kContrasenia);
    ASSERT_EQ(primera.codigo, 0) << primera.texto.toStdString();
    EXPECT_EQ(lineasImpresas(primera.texto), QStringLiteral("[BaseDeDatos]\nMotor=postgresql\nServidor=127.0.0.1\n"
                                                            "Puerto=%1\nNombre=tramiq\nUsuario=tramiq\n"
                                                            "Contrasenia=\"Clave.de-prueba_1\"\n")
                                                 .arg(puerto_));
    const db::ConnectionSettings equipo = ajustesImpresos(primera.texto);
    ASSERT_EQ(falla(equipo), QString());
    {
        db::Connection c(equipo);
        c.open();
        // The login owns its database: it may create tables in it.
        EXPECT_EQ(c.consulta(QStringLiteral("SELECT datdba::regrole::text AS dueno FROM pg_database "
                                            "WHERE datname = current_database()"))
                      .texto(QStringLiteral("dueno")),
                  QStringLiteral("tramiq"));
    }
    db::ConnectionSettings otra = equipo;
    otra.password = QStringLiteral("equivocada");
    EXPECT_TRUE(falla(otra).contains(QStringLiteral("password authentication failed for user \"tramiq\"")));
    // The address printed is a loopback one: the server keeps listening where it did.
    EXPECT_EQ(escucha(), QStringLiteral("localhost"));

    // Again without a password: no lines that could be pasted as if they worked.
    const Salida segunda = prepara(red());
    ASSERT_EQ(segunda.codigo, 0) << segunda.texto.toStdString();
    for (const char* linea : {"[BaseDeDatos]", "Contrasenia=", "Servidor=", "Usuario="})
        EXPECT_FALSE(segunda.texto.contains(QLatin1String(linea))) << segunda.texto.toStdString();
    EXPECT_TRUE(segunda.texto.contains(
        QStringLiteral("El usuario «tramiq» ya existía y conserva su contraseña, que este programa no guarda,\n"
                       "así que no imprime líneas para los equipos: los equipos ya preparados siguen con las\n"
                       "suyas. Para preparar otro equipo, copie las líneas de uno que ya funciona, o ejecute\n"
                       "de nuevo este programa con --contrasenia-nueva: fija una contraseña nueva e imprime las\n"
                       "líneas completas, que entonces van en todos los equipos.\n")))
        << segunda.texto.toStdString();
    EXPECT_EQ(falla(equipo), QString());
    EXPECT_EQ(lineasMarcadas(),
              QStringList{QStringLiteral("host    tramiq    tramiq    127.0.0.1/32    scram-sha-256    "
                                         "# tramiq: red de los equipos")});
    EXPECT_TRUE(QString::fromUtf8(lee(archivoHba())).startsWith(lineasMarcadas().value(0) + QLatin1Char('\n')));

    // A new password asked for: full lines, which connect; the old ones are refused, as the run says.
    const Salida tercera = prepara(red() << QStringLiteral("--contrasenia-nueva"));
    ASSERT_EQ(tercera.codigo, 0) << tercera.texto.toStdString();
    EXPECT_TRUE(tercera.texto.contains(QStringLiteral(
        "La contraseña del usuario «tramiq» cambió: los equipos que ya usaban Tramiq necesitan estas líneas.")));
    const db::ConnectionSettings nueva = ajustesImpresos(tercera.texto);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{24}$")).match(nueva.password).hasMatch())
        << nueva.password.toStdString();
    EXPECT_EQ(falla(nueva), QString());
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
    EXPECT_TRUE(s.texto.contains(QStringLiteral(R"x(Contrasenia="@@ByteArray(x) !\"#$%&'()*+,-./0123456789:;<=>?@)x"
                                                R"x(ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~)")x"
                                                "\n")))
        << s.texto.toStdString();
    db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    EXPECT_EQ(equipo.password, hostil);
    EXPECT_EQ(falla(equipo), QString());

    const QString pgpass =
        QStringLiteral(R"x(127.0.0.1:%1:tramiq:tramiq:@ByteArray(x) !"#$%&'()*+,-./0123456789\:;<=>?@)x"
                       R"x(ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~))x")
            .arg(puerto_);
    ASSERT_TRUE(s.texto.contains(QStringLiteral("\n\n") + pgpass + QStringLiteral("\n\n"))) << s.texto.toStdString();
    QFile archivo(carpeta_.filePath(QStringLiteral("pgpass")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write((pgpass + QLatin1Char('\n')).toUtf8());
    archivo.close();
    archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray anterior = qgetenv("PGPASSFILE");
    qputenv("PGPASSFILE", archivo.fileName().toUtf8());
    equipo.password.clear();
    EXPECT_EQ(falla(equipo), QString());
    qputenv("PGPASSFILE", anterior);
}

TEST_F(PreparaServidor, LosValoresMalosSeRechazanSinCambiarNada)
{
    const Salida buena = prepara(red(), kContrasenia);
    ASSERT_EQ(buena.codigo, 0) << buena.texto.toStdString();
    const QString antes = estado();
    const QString noEsRed =
        QStringLiteral(" no es una red: dé una dirección IPv4 o IPv6 y su máscara, por ejemplo 192.168.1.0/24\n");
    const QString usuarioMalo =
        QStringLiteral(": sólo minúsculas, números y _ (y no un nombre que PostgreSQL reserva)\n");
    const QString signos = QStringLiteral(
        "prepara-servidor: la contraseña de TRAMIQ_CONTRASENIA sólo puede tener letras sin acento, números, espacios "
        "y los signos ! \" # $ % & ' ( ) * + , - . / : ; < = > ? @ [ \\ ] ^ _ ` { | } ~\n");
    const QString espacios = QStringLiteral(
        "prepara-servidor: la contraseña de TRAMIQ_CONTRASENIA no puede empezar ni terminar con un espacio\n");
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
             "prepara-servidor: --red 192.168.1.5/24 no es una red: la dirección tiene bits encendidos después "
             "de la máscara /24 (¿quiso decir 192.168.1.0/24?)\n")},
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
             "prepara-servidor: --red fd00::1/8 no es una red: la dirección tiene bits encendidos después de "
             "la máscara /8 (dé la primera dirección de la red)\n")},
        {red(QStringLiteral("203.0.113.0/24")),
         {},
         QStringLiteral("está en la red 203.0.113.0/24. Si los equipos llegan a este servidor por otra dirección o por "
                        "su nombre, dela con --servidor; si no, revise --red.\n")},
        {{QStringLiteral("--red")}, {}, QStringLiteral("prepara-servidor: falta el valor de --red\n")},
        {{},
         {},
         QStringLiteral("prepara-servidor: falta --red: la red de los equipos con su máscara, por ejemplo --red "
                        "192.168.1.0/24\n")},
        {red() << QStringLiteral("--puerto"),
         {},
         QStringLiteral("prepara-servidor: opción desconocida: --puerto (vea --help)\n")},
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
    for (const auto& caso : casos) {
        const Salida s = prepara(caso.opciones, caso.contrasenia);
        EXPECT_EQ(s.codigo, 1) << caso.opciones.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(s.texto.contains(caso.mensaje)) << s.texto.toStdString();
        EXPECT_EQ(estado(), antes) << caso.opciones.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(PreparaServidor, LasRedesIPv4EIPv6BienEscritasSeAceptan)
{
    for (const char* texto : {"::1/128", "::ffff:127.0.0.1/128", "0.0.0.0/0", "fd00::/8"}) {
        const QString r = QString::fromLatin1(texto);
        const Salida s = prepara(red(r) << QStringLiteral("--servidor") << QStringLiteral("127.0.0.1"), kContrasenia);
        ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
        EXPECT_EQ(lineasMarcadas(),
                  QStringList{QStringLiteral("host    tramiq    tramiq    %1    scram-sha-256    %2").arg(r, kMarca)});
        EXPECT_EQ(consulta(QStringLiteral("SELECT count(*) FROM pg_hba_file_rules WHERE error IS NOT NULL")),
                  QStringLiteral("0"));
        EXPECT_EQ(consulta(QStringLiteral("SELECT address FROM pg_hba_file_rules WHERE line_number = 1")),
                  r.section(QLatin1Char('/'), 0, 0));
        // An address given outside the network (an IPv4 client never matches an IPv6 line): the run says so.
        EXPECT_EQ(s.texto.contains(QStringLiteral("Nota: «127.0.0.1» no está en la red %1; los equipos deben poder "
                                                  "llegar a ella.\n")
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
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write("host    tramiq    tramiq    127.0.0.1/99    scram-sha-256    # tramiq: red de los equipos\n" +
                  original);
    }
    const Salida arranque =
        corre(QStringLiteral("pg_ctlcluster"), {QStringLiteral("15"), cluster_, QStringLiteral("start")}, entorno());
    ASSERT_NE(arranque.codigo, 0) << arranque.texto.toStdString();
    ASSERT_TRUE(arranque.texto.contains(QStringLiteral("could not load pg_hba.conf"))) << arranque.texto.toStdString();

    const Salida s = prepara(red(), kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    EXPECT_EQ(lee(archivoHba()),
              "host    tramiq    tramiq    127.0.0.1/32    scram-sha-256    # tramiq: red de los equipos\n" + original);
    EXPECT_EQ(falla(ajustesImpresos(s.texto)), QString());
}

TEST_F(PreparaServidor, UnErrorAjenoEnPgHbaDejaElArchivoComoEstabaYElServidorConSusReglas)
{
    const Salida s = prepara(red(), kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    {
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::Append));
        hba.write("host    all    all    300.0.0.1/32    scram-sha-256\n");
    }
    const QByteArray antes = lee(archivoHba());

    const Salida otra = prepara(red(QStringLiteral("127.0.0.0/8")));
    EXPECT_EQ(otra.codigo, 1);
    EXPECT_TRUE(otra.texto.contains(QStringLiteral("prepara-servidor: pg_hba.conf (%1) tiene errores y se dejó como "
                                                   "estaba:\nlínea ")
                                        .arg(archivoHba())))
        << otra.texto.toStdString();
    EXPECT_TRUE(otra.texto.contains(QStringLiteral("\"300.0.0.1/32\""))) << otra.texto.toStdString();
    EXPECT_EQ(lee(archivoHba()), antes);
    EXPECT_EQ(falla(equipo), QString());
}

TEST_F(PreparaServidor, DosBasesConservanCadaUnaSuLinea)
{
    auto base = [](const QString& nombre, const QString& r) {
        return red(r) << QStringLiteral("--base") << nombre << QStringLiteral("--usuario") << nombre;
    };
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
    cruzado.database = QStringLiteral("dos");
    EXPECT_TRUE(falla(cruzado).contains(QStringLiteral("pg_hba.conf rejects connection")))
        << falla(cruzado).toStdString();

    // The first office's network changes: only its own line does.
    const Salida otraVez = prepara(base(QStringLiteral("uno"), QStringLiteral("127.0.0.0/8")));
    ASSERT_EQ(otraVez.codigo, 0) << otraVez.texto.toStdString();
    EXPECT_EQ(lineasMarcadas(),
              (QStringList{QStringLiteral("host    uno    uno    127.0.0.0/8    scram-sha-256    ") + kMarca,
                           QStringLiteral("host    dos    dos    127.0.0.1/32    scram-sha-256    ") + kMarca}));
    EXPECT_EQ(falla(equipoUno), QString());
    EXPECT_EQ(falla(equipoDos), QString());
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
    EXPECT_TRUE(nombre.texto.contains(QStringLiteral("\nServidor=servidor.oficina\n")));
    EXPECT_TRUE(nombre.texto.contains(QStringLiteral(
        "Nota: el servidor escucha en todas sus direcciones ('*') porque «servidor.oficina» no es una dirección de "
        "este equipo; con --escucha puede limitarlas.\n")))
        << nombre.texto.toStdString();
    EXPECT_EQ(escucha(), QStringLiteral("*"));
    EXPECT_EQ(falla(equipo), QString());

    // Addresses given: exactly those.
    const Salida dadas = prepara(red() << QStringLiteral("--escucha") << QStringLiteral("127.0.0.1"));
    ASSERT_EQ(dadas.codigo, 0) << dadas.texto.toStdString();
    EXPECT_EQ(escucha(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(falla(equipo), QString());
}

TEST_F(PreparaServidor, EnUnaRedDelEquipoImprimeSuDireccionYEscuchaAhi)
{
    const Salida nombres = corre(QStringLiteral("hostname"), {QStringLiteral("-I")}, entorno());
    QString direccion;
    for (const QString& d : nombres.texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (direccion.isEmpty() && !d.contains(QLatin1Char(':')))
            direccion = d.trimmed();
    if (direccion.isEmpty())
        GTEST_SKIP() << "este equipo no tiene una dirección IPv4 fuera de la de loopback";

    const Salida s = prepara(red(direccion + QStringLiteral("/32")), kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    EXPECT_EQ(equipo.host, direccion);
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
