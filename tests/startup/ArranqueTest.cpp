#include "platform/passwords/Contrasenias.h"
#include "server/Esquema.h"
#include "startup/Arranque.h"
#include "startup/PrimerAdministrador.h"
#include "support/BaseDePrueba.h"

#include <QTemporaryDir>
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
    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("Sucedió el error: ")));
    EXPECT_TRUE(m.texto.endsWith(QStringLiteral(
        "\r\rError en la conexión a la Base de datos, la aplicación se cerrará.\r"
        "Vuelva a intentar y si persiste en error, apúntelo y comuníquelo a la Tarvosia.")));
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

INSTANCIA_EN_MOTORES(PrimerAdministradorTest);

}  // namespace
