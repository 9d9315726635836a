/*
 * Checks how ajustes::revisa judges the workstation settings file named by TRAMIQ_CONFIG together
 * with the defaults file in the program folder. revisa returns nothing for an acceptable pair, or
 * one error naming the file, the 1-based line, what the line says and what is accepted there. Each
 * test writes its file inside a private home made by CasaPropia; TearDown points the program
 * folder back to the build's one. The last test runs Main() to show that such an error stops
 * start-up with one message box and creates no data folder.
 */
#include "platform/settings/Ajustes.h"
#include "platform/settings/RevisionDeAjustes.h"
#include "startup/Arranque.h"
#include "support/CasaPropia.h"
#include "support/PruebaTramiq.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A workstation's settings file that the program does not understand: it
// refuses to start rather than open a database of its own that nobody else sees.
namespace {

// Texts of what is accepted, shared by several cases; they must match the reader's wording
// exactly.
const QString kMotores =
    QStringLiteral("Sólo admite sqlite (una base de datos en este equipo) o postgresql (el servidor de la oficina).");
const QString kSecciones = QStringLiteral("Las secciones son [BaseDeDatos], [Carpetas] y [Web].");
const QString kClavesBD = QStringLiteral(
    "Las claves de esa sección son Motor, ArchivoSQLite, Servidor, Puerto, Nombre, Usuario, Contrasenia y Esquema.");

// A user's session: its own home and settings file, and a program folder whose defaults file is the shipped one.
class AjustesDelEquipo : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        ASSERT_TRUE(casa_.valida());
        // Points the reader at this test's own file; set after the base SetUp and only once the
        // private home is valid.
        qputenv("TRAMIQ_CONFIG", archivo().toUtf8());
    }
    void TearDown() override
    {
        // Restores the build-time program folder, since one test replaces it with a temporary
        // directory deleted when that test ends.
        ajustes::fijaCarpetaPrograma(QStringLiteral(TRAMIQ_PROGRAM_DIR));
        PruebaTramiq::TearDown();
    }
    QString archivo() const { return casa_.archivo(QStringLiteral("Tramiq.conf")); }
    static void escribe(const QString& ruta, const QByteArray& contenido)
    {
        QFile f(ruta);
        // Truncate makes each write replace the previous case's content instead of appending to
        // it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }

    CasaPropia casa_;
};

TEST_F(AjustesDelEquipo, CadaLineaQueNoSeEntiendeSeNombraConLoQueSeAdmite)
{
    const struct {
        QByteArray contenido;
        int linea;
        QString queDice;
        QString queSeAdmite;
    } casos[] = {
        {"[BaseDeDatos]\nMotor=postgresq\nServidor=10.0.0.5\n", 2,
         QStringLiteral("«Motor=postgresq»: la clave Motor no admite ese valor."), kMotores},
        {"[BaseDeDatos]\nMotor=\n", 2, QStringLiteral("«Motor=»: la clave Motor no admite ese valor."), kMotores},
        {"[BaseDeDato]\nMotor=postgresql\nServidor=10.0.0.5\n", 1,
         QStringLiteral("«[BaseDeDato]» no es una sección que Tramiq conozca."), kSecciones},
        {"; copiado del servidor\n[basededatos]\nMotor=postgresql\n", 2,
         QStringLiteral("«[basededatos]» no es una sección que Tramiq conozca."), kSecciones},
        {"[BaseDeDatos]\nMotor=postgresql\nServidro=10.0.0.5\n", 3,
         QStringLiteral("«Servidro» no es una clave de la sección [BaseDeDatos]."), kClavesBD},
        {"[BaseDeDatos]\nMotor=postgresql\n[Carpetas]\nServidor=10.0.0.5\n", 4,
         QStringLiteral("«Servidor» no es una clave de la sección [Carpetas]."),
         QStringLiteral("Las claves de esa sección son ArchivosEscaneados y DocumentosGenerados.")},
        {"[BaseDeDatos]\nMotor=postgresql\nServidor=10.0.0.5\nPuerto=55471x\n", 4,
         QStringLiteral("«Puerto=55471x»: la clave Puerto no admite ese valor."),
         QStringLiteral(
             "Sólo admite el número del puerto del servidor, de 1 a 65535 (el que imprimió el guion de preparación del servidor; por lo común 5432).")},
        {"[BaseDeDatos]\nMotor=postgresql\nPuerto=70000\n", 3,
         QStringLiteral("«Puerto=70000»: la clave Puerto no admite ese valor."),
         QStringLiteral(
             "Sólo admite el número del puerto del servidor, de 1 a 65535 (el que imprimió el guion de preparación del servidor; por lo común 5432).")},
        {"Motor=postgresql\n[BaseDeDatos]\nServidor=10.0.0.5\n", 1,
         QStringLiteral("La clave «Motor» está fuera de toda sección."),
         QStringLiteral(
             "Cada clave va debajo del nombre de su sección; las secciones son [BaseDeDatos], [Carpetas] y [Web].")},
        {"[BaseDeDatos]\nMotor postgresql\n", 2,
         QStringLiteral("«Motor postgresql» no es una línea que Tramiq entienda."),
         QStringLiteral(
             "Cada línea es el nombre de una sección entre corchetes ([BaseDeDatos]), una clave con su valor (Motor=postgresql) o un comentario, que empieza con punto y coma (;).")},
        // The engine left to the defaults file, which says sqlite, under a server's lines.
        {"[BaseDeDatos]\nServidor=10.0.0.5\nUsuario=tramiq\n", 2,
         QStringLiteral(
             "La sección [BaseDeDatos] da la clave Servidor del servidor de la oficina pero no dice Motor=postgresql: Tramiq abriría una base de datos de este equipo que nadie más ve."),
         QStringLiteral(
             "Escriba Motor=postgresql en esa sección para trabajar en el servidor, o quite de ella las claves del servidor para trabajar en este equipo.")},
    };
    // Every case rewrites the same file, so revisa sees only that case's content.
    for (const auto& caso : casos) {
        escribe(archivo(), caso.contenido);
        const auto e = ajustes::revisa();
        // ASSERT stops at the first file that is wrongly accepted, since its fields can't be read.
        ASSERT_TRUE(e.has_value()) << caso.contenido.toStdString();
        EXPECT_EQ(e->archivo, archivo());
        EXPECT_EQ(e->linea, caso.linea) << caso.contenido.toStdString();
        EXPECT_EQ(e->queDice, caso.queDice);
        EXPECT_EQ(e->queSeAdmite, caso.queSeAdmite);
    }
}

TEST_F(AjustesDelEquipo, LosAjustesBienEscritosPasan)
{
    for (
        const QByteArray& bien : {
            // Together these files show what the reader tolerates: an empty file, ';' and '#'
            // comments, blank lines, spaces around keys and values, the engine in any case, quoted
            // values, empty values and CRLF line ends.
            QByteArray(),
            QByteArray(
                "; el servidor de la oficina\n# también un comentario\n\n[BaseDeDatos]\n  Motor = PostgreSQL  \nServidor=10.0.0.5\nPuerto=5433\nNombre=tramiq\nUsuario=tramiq\nContrasenia=\"a;b\\\\c\"\nEsquema=\nArchivoSQLite=\n\n[Carpetas]\nArchivosEscaneados=/srv/escaneados\nDocumentosGenerados=\n[Web]\nPagina=\"https://www.gob.mx/\"\n"),
            QByteArray("[BaseDeDatos]\r\nMotor=sqlite\r\nArchivoSQLite=/datos/tramiq.db\r\n"),
            // A server's keys under an explicit local engine are the clerk's choice.
            QByteArray("[BaseDeDatos]\nMotor=sqlite\nServidor=10.0.0.5\n"),
        }) {
        escribe(archivo(), bien);
        const auto e = ajustes::revisa();
        EXPECT_FALSE(e.has_value()) << bien.toStdString() << " -> " << (e ? e->queDice.toStdString() : "");
    }
    // The shipped defaults file holds no password: a file without one leaves it to the PostgreSQL client.
    escribe(archivo(), "[BaseDeDatos]\nMotor=postgresql\nServidor=10.0.0.5\nUsuario=tramiq\n");
    EXPECT_FALSE(ajustes::revisa().has_value());
    // With no Contrasenia key the connection settings carry an empty password.
    EXPECT_EQ(ajustes::conexion().password, QString());
}

TEST_F(AjustesDelEquipo, UnValorMaloDelArchivoDeValoresPorOmisionLoNombraAEl)
{
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    escribe(programa.filePath(QStringLiteral("Tramiq.conf")), "; valores por omisión\n[BaseDeDatos]\nMotor=postgres\n");
    ajustes::fijaCarpetaPrograma(programa.path());
    // The workstation file gives no [BaseDeDatos] section, so the engine is read from the defaults
    // file.
    escribe(archivo(), "[Carpetas]\nArchivosEscaneados=/srv/escaneados\n");
    const auto e = ajustes::revisa();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->archivo, programa.filePath(QStringLiteral("Tramiq.conf")));
    // The error names the defaults file, not the workstation's, with its own line count.
    EXPECT_EQ(e->linea, 3);
    EXPECT_EQ(e->queDice, QStringLiteral("«Motor=postgres»: la clave Motor no admite ese valor."));
    // The workstation's own value is the one read, and the one checked.
    escribe(archivo(), "[BaseDeDatos]\nMotor=sqlite\n");
    EXPECT_FALSE(ajustes::revisa().has_value());
}

TEST_F(AjustesDelEquipo, ElProgramaNoArrancaNiCreaUnaBaseConUnMotorUnaSeccionOUnaClaveMalEscritos)
{
    const struct {
        QByteArray contenido;
        QString error;
    } casos[] = {
        {"[BaseDeDatos]\nMotor=postgresq\nServidor=10.0.0.5\nPuerto=5432\nNombre=tramiq\nUsuario=tramiq\n",
         QStringLiteral(
             "la línea 2 del archivo de configuración %1 tiene un error.\r\r«Motor=postgresq»: la clave Motor no admite ese valor.\r") +
             kMotores},
        {"[BaseDeDato]\nMotor=postgresql\nServidor=10.0.0.5\nPuerto=5432\nNombre=tramiq\nUsuario=tramiq\n",
         QStringLiteral(
             "la línea 1 del archivo de configuración %1 tiene un error.\r\r«[BaseDeDato]» no es una sección que Tramiq conozca.\r") +
             kSecciones},
        {"[BaseDeDatos]\nMotor=postgresql\nServidor=10.0.0.5\nPuerto=5432\nNombre=tramiq\nUsuaro=tramiq\n",
         QStringLiteral(
             "la línea 6 del archivo de configuración %1 tiene un error.\r\r«Usuaro» no es una clave de la sección [BaseDeDatos].\r") +
             kClavesBD},
    };
    // The data folder start-up would create inside the private home; its absence proves nothing
    // was made.
    const QString datos = casa_.archivo(QStringLiteral(".local/share/Tramiq"));
    for (const auto& caso : casos) {
        escribe(archivo(), caso.contenido);
        // One answer for the single error box start-up is expected to show.
        dialogos->responde(dialogos::Respuesta::Aceptar);
        // Main returns 1 when start-up refuses to go on.
        EXPECT_EQ(Main(), 1);
        ASSERT_EQ(dialogos->mensajes.size(), 1u) << caso.contenido.toStdString();
        // The message wraps the reader's error with the file path put into %1 and a closing notice
        // for the administrator.
        EXPECT_EQ(dialogos->mensajes[0].texto,
                  QStringLiteral("Tramiq no se abrirá: ") + caso.error.arg(archivo()) +
                      QStringLiteral("\r\rAvise al administrador del sistema para que lo corrija."));
        EXPECT_EQ(dialogos->mensajes[0].titulo, QStringLiteral("Tramiq"));
        EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
        // Cleared so the next case's count starts from zero.
        dialogos->mensajes.clear();
        // Nothing made: no database, not even its folder.
        EXPECT_FALSE(QFileInfo::exists(datos)) << QDir(datos).entryList().join(QLatin1Char(' ')).toStdString();
    }
}

}  // namespace
