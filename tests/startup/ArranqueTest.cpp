#include "platform/db/Error.h"
#include "platform/passwords/Contrasenias.h"
#include "server/Esquema.h"
#include "startup/Arranque.h"
#include "startup/PrimerAdministrador.h"
#include "support/BaseDePrueba.h"

#include <QTemporaryDir>
#include <optional>
#include <thread>
#include <gtest/gtest.h>

namespace {

using dialogos::Respuesta;

class ConexionInicialTest : public PruebaTramiq {
protected:
    QTemporaryDir carpeta;
    db::ConnectionSettings sqlite(const QString& archivo)
    {
        db::ConnectionSettings a;
        a.sqliteFile = carpeta.filePath(archivo);
        return a;
    }
};

TEST_F(ConexionInicialTest, UnArchivoNuevoRecibeEsquemaYDatosIniciales)
{
    auto c = arranque::ConectaBaseDeDatos(sqlite(QStringLiteral("nueva/sub/tramiq.db")));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(servidor::versionBD(*c), servidor::versionPrograma());
    EXPECT_FALSE(c->consulta(QStringLiteral("SELECT Id FROM Configuracion")).vacio());
    EXPECT_TRUE(c->consulta(QStringLiteral("SELECT CveUsuario FROM Usuarios")).vacio());
}

TEST_F(ConexionInicialTest, UnaBaseMasNuevaSeRechazaConSuMensaje)
{
    {
        auto c = arranque::ConectaBaseDeDatos(sqlite(QStringLiteral("t.db")));
        ASSERT_NE(c, nullptr);
        c->ejecuta(QStringLiteral("INSERT INTO VersionEsquema (Version, Descripcion, FechaAplicacion) "
                                  "VALUES (?, ?, ?)"),
                   {servidor::versionPrograma() + 1, QStringLiteral("futura"), QStringLiteral("2030-01-01")});
    }
    dialogos->responde(Respuesta::Aceptar);
    EXPECT_EQ(arranque::ConectaBaseDeDatos(sqlite(QStringLiteral("t.db"))), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.contains(QStringLiteral("más reciente")));
    EXPECT_EQ(dialogos->mensajes[0].titulo, QStringLiteral("TramiqNV"));
}

TEST_F(ConexionInicialTest, UnServidorInalcanzableMuestraElErrorDeConexion)
{
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    a.host = carpeta.filePath(QStringLiteral("sin-servidor"));
    a.database = QStringLiteral("tramiq");
    a.user = QStringLiteral("nadie");
    dialogos->responde(Respuesta::Aceptar);
    EXPECT_EQ(arranque::ConectaBaseDeDatos(a), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    const auto& m = dialogos->mensajes[0];
    EXPECT_TRUE(m.texto.startsWith(
        QStringLiteral("Error en la conexión a la Base de datos, la aplicación se cerrará.\r\r"
                       "El servidor de la base de datos («%1», puerto 5432) no respondió.\r")
            .arg(a.host)))
        << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains(QStringLiteral("\r\rDetalle para el administrador: ")));
    EXPECT_FALSE(m.texto.contains(QStringLiteral("Vuelva a intentar")));
    EXPECT_EQ(m.titulo, QStringLiteral("TramiqNV"));
    EXPECT_EQ(m.icono, dialogos::Icono::Ninguno);
}

class PrimerAdministradorTest : public PruebaConBase {};

TEST_P(PrimerAdministradorTest, PideLaContraseniaDosVecesHastaQueCoincida)
{
    dialogos->respondeEntrada(QStringLiteral("con espacio"));
    dialogos->responde(Respuesta::Aceptar);
    dialogos->respondeEntrada(QStringLiteral("Admin2026"));
    dialogos->respondeEntrada(QStringLiteral("Admin2025"));
    dialogos->responde(Respuesta::Aceptar);
    dialogos->respondeEntrada(QStringLiteral("Admin2026"));
    dialogos->respondeEntrada(QStringLiteral("Admin2026"));
    dialogos->responde(Respuesta::Aceptar);
    EXPECT_TRUE(primerAdministrador::Asegura(conexion()));
    db::Recordset rs = conexion().consulta(
        QStringLiteral("SELECT CveUsuario, CveArea, Clave, ClaveRol FROM Usuarios"));
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.texto(QStringLiteral("CveUsuario")), QStringLiteral("admin"));
    EXPECT_EQ(rs.texto(QStringLiteral("CveArea")), QStringLiteral("012"));
    EXPECT_EQ(rs.texto(QStringLiteral("ClaveRol")), QStringLiteral("rol01"));
    EXPECT_TRUE(contrasenias::verifica(rs.texto(QStringLiteral("Clave")), QStringLiteral("Admin2026")));
    // With a user there, nothing is asked.
    EXPECT_TRUE(primerAdministrador::Asegura(conexion()));
}

TEST_P(PrimerAdministradorTest, CancelarNoCreaNada)
{
    dialogos->respondeEntrada(std::nullopt);
    EXPECT_FALSE(primerAdministrador::Asegura(conexion()));
    EXPECT_TRUE(conexion().consulta(QStringLiteral("SELECT CveUsuario FROM Usuarios")).vacio());
}

TEST_P(PrimerAdministradorTest, DosEquiposALaVezCreanUnSoloAdministradorSinFallar)
{
    // The first workstation's insert is not yet committed when the second's runs:
    // the second waits for it and then finds the administrator there.
    conexion().begin();
    EXPECT_TRUE(primerAdministrador::Crea(conexion(), contrasenias::hash(QStringLiteral("Primero1"))));
    std::optional<bool> creoElSegundo;
    QString fallaDelSegundo;
    const quint64 esperasAntes = db::esperasPorBloqueo();
    std::thread segundo([&] {
        try {
            db::Connection otra(ajustesBD());
            otra.open();
            creoElSegundo = primerAdministrador::Crea(otra, contrasenias::hash(QStringLiteral("Segundo2")));
        } catch (const db::Error& e) {
            fallaDelSegundo = e.description();
        }
    });
    EXPECT_TRUE(esperaQueOtraEspere(esperasAntes));
    conexion().commit();
    segundo.join();
    EXPECT_EQ(fallaDelSegundo, QString());
    EXPECT_EQ(creoElSegundo, std::optional<bool>(false));
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT Clave FROM Usuarios"));
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_TRUE(contrasenias::verifica(rs.texto(QStringLiteral("Clave")), QStringLiteral("Primero1")));
}

// Creates the administrator from another workstation while this one's person
// is typing the password.
class OtroEquipoCreaAlAdministrador : public DialogosDePrueba {
public:
    std::function<void()> alPedirLaSegunda;
    std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& inicial,
                                   bool oculta) override
    {
        if (alPedirLaSegunda && texto.startsWith(QStringLiteral("Vuelva a escribir"))) {
            alPedirLaSegunda();
            alPedirLaSegunda = nullptr;
        }
        return DialogosDePrueba::entrada(texto, titulo, inicial, oculta);
    }
};

TEST_P(PrimerAdministradorTest, SiOtroEquipoLoCreoMientrasSeEscribiaSigueAlAccesoConUnAviso)
{
    auto propios = std::make_shared<OtroEquipoCreaAlAdministrador>();
    propios->alPedirLaSegunda = [&] {
        auto otra = otraConexion();
        ASSERT_TRUE(primerAdministrador::Crea(*otra, contrasenias::hash(QStringLiteral("DelOtro1"))));
    };
    dialogos::instala(propios);
    propios->respondeEntrada(QStringLiteral("Propia22"));
    propios->respondeEntrada(QStringLiteral("Propia22"));
    propios->responde(Respuesta::Aceptar);
    EXPECT_TRUE(primerAdministrador::Asegura(conexion()));
    dialogos::instala(dialogos);
    EXPECT_EQ(propios->pendientes(), 0);
    ASSERT_EQ(propios->mensajes.size(), 1u);
    EXPECT_EQ(propios->mensajes[0].texto,
              QStringLiteral("Mientras usted escribía, otro equipo dio de alta al administrador de Tramiq. Entre con "
                             "la clave de usuario \"admin\" y la contraseña que se eligió en ese equipo."));
    EXPECT_EQ(propios->mensajes[0].icono, dialogos::Icono::Informacion);
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT Clave FROM Usuarios"));
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_TRUE(contrasenias::verifica(rs.texto(QStringLiteral("Clave")), QStringLiteral("DelOtro1")));
}

INSTANCIA_EN_MOTORES(PrimerAdministradorTest);

}  // namespace
