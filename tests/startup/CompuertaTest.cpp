/*
 * Exercises compuerta::PasaCompuerta, the startup gate that reads the Configuracion row with Id 1
 * and decides whether the program may go on for the build dated kVersion. Each test rewrites that
 * row's Acceso, FechaUltimaVersion and Criticidad through fija and queues the answer the gate's
 * message box will get. It then checks the returned bool and the messages recorded by the dialog
 * fake. In the cases shown, a stored date on the same day as kVersion lets the gate pass without
 * consulting the criticality. A differing date, earlier or later, lets the criticality choose
 * between stopping, asking or passing silently.
 */
#include "startup/Compuerta.h"
#include "platform/db/Dates.h"
#include "support/BaseDePrueba.h"

#include <gtest/gtest.h>

namespace {

using dialogos::Respuesta;

const QDate kVersion(2009, 3, 18);

const QString kAccesoNegado = QStringLiteral(
    "No es posible acceder a Tramiq en estos momentos.\r\rEl sistema o la base de datos esta en matenimiento.\r\rPongase en contacto con la persona responsable del sistema.");
const QString kNuevaVersion = QStringLiteral(
    "Existe una nueva versión de Tramiq y debe instalarla antes de continuar.\r\r1. Siga el procedimiento que se le indicó para instalar la nueva versión.\r2. Una ves que haya instalado la últma versión, consulte y verifique el último asunto o modificación que realizó para continuar normalmente.");
const QString kAdvertencia = QStringLiteral(
    "!Advertencia:! Existe una nueva versión de Tramiq con cambios menores y aunque puede continuar sin problemas se sugiere instalarla lo antes posible.\r\rPara instalarla: \r\r1. Siga el procedimiento que se le indicó.\r2. Una ves que haya instalado la últma versión, consulte y verifique el último asunto o modificación que realizó para continuar normalmente.\r\r¿Desea continuar?");

class CompuertaTest : public PruebaConBase {
protected:
    // Writes the three gate columns of row Id 1 in one statement; a null date is bound as a null
    // string value, any other is converted from its QDateTime with db::aBD.
    void fija(const QVariant& acceso, const QVariant& fecha, const QVariant& criticidad)
    {
        conexion().ejecuta(
            QStringLiteral("UPDATE Configuracion SET Acceso = ?, FechaUltimaVersion = ?, Criticidad = ? WHERE Id = 1"),
            {acceso, fecha.isNull() ? QVariant(QMetaType(QMetaType::QString)) : db::aBD(fecha.toDateTime()),
             criticidad});
    }
    // A null Int value, used to store SQL NULL in Acceso or Criticidad.
    static QVariant nulo() { return QVariant(QMetaType(QMetaType::Int)); }
    // Midnight of the given day unless a time is passed, wrapped as a QVariant so fija can take
    // it.
    static QVariant dia(const QDate& d, const QTime& t = QTime(0, 0)) { return QDateTime(d, t); }
};

TEST_P(CompuertaTest, LosDatosInicialesDejanEntrarSinPreguntar)
{
    EXPECT_TRUE(compuerta::PasaCompuerta(conexion(), kVersion));
    EXPECT_TRUE(dialogos->mensajes.empty());
}

TEST_P(CompuertaTest, AccesoNegadoMuestraElAvisoYTermina)
{
    fija(0, dia(kVersion), 3);
    dialogos->responde(Respuesta::Aceptar);
    EXPECT_FALSE(compuerta::PasaCompuerta(conexion(), kVersion));
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(dialogos->mensajes[0].texto, kAccesoNegado);
    EXPECT_EQ(dialogos->mensajes[0].titulo, QStringLiteral("Tramiq"));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Informacion);
}

TEST_P(CompuertaTest, AccesoSinValorCuentaComoPermitido)
{
    // A NULL Acceso behaves like an allowed value: the gate passes and shows nothing.
    fija(nulo(), dia(kVersion), 3);
    EXPECT_TRUE(compuerta::PasaCompuerta(conexion(), kVersion));
    EXPECT_TRUE(dialogos->mensajes.empty());
}

TEST_P(CompuertaTest, VersionUnDiaAnteriorConCriticidadUnoTermina)
{
    fija(1, dia(kVersion.addDays(-1)), 1);
    dialogos->responde(Respuesta::Aceptar);
    EXPECT_FALSE(compuerta::PasaCompuerta(conexion(), kVersion));
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(dialogos->mensajes[0].texto, kNuevaVersion);
}

TEST_P(CompuertaTest, MismaFechaConHoraNoLeeLaCriticidad)
{
    // Same day as kVersion but at 17:45:10; criticidad 1 stops the program when the date differs,
    // so passing here shows the time of day does not make the date differ.
    fija(1, dia(kVersion, QTime(17, 45, 10)), 1);
    EXPECT_TRUE(compuerta::PasaCompuerta(conexion(), kVersion));
    EXPECT_TRUE(dialogos->mensajes.empty());
}

TEST_P(CompuertaTest, CriticidadDosPreguntaYSigueSoloConSi)
{
    fija(1, dia(kVersion.addDays(30)), 2);
    // Two calls with answers queued as Si then No: the same warning is shown each time, and only
    // Si lets the gate pass.
    dialogos->responde(Respuesta::Si);
    EXPECT_TRUE(compuerta::PasaCompuerta(conexion(), kVersion));
    dialogos->responde(Respuesta::No);
    EXPECT_FALSE(compuerta::PasaCompuerta(conexion(), kVersion));
    ASSERT_EQ(dialogos->mensajes.size(), 2u);
    EXPECT_EQ(dialogos->mensajes[0].texto, kAdvertencia);
    EXPECT_EQ(dialogos->mensajes[0].botones, dialogos::Botones::SiNo);
}

TEST_P(CompuertaTest, OtraCriticidadSigueSinAviso)
{
    // Criticidad 3, 7 and NULL, each with a date a year ahead, all pass silently; the streamed
    // value names the failing case.
    for (const QVariant& c : {QVariant(3), QVariant(7), nulo()}) {
        fija(1, dia(kVersion.addYears(1)), c);
        EXPECT_TRUE(compuerta::PasaCompuerta(conexion(), kVersion)) << c.toString().toStdString();
    }
    EXPECT_TRUE(dialogos->mensajes.empty());
}

TEST_P(CompuertaTest, SinRegistroDeConfiguracionTerminaConMensajeClaro)
{
    // With no configuration row at all the gate stops with an error icon rather than treating the
    // missing values as allowed.
    conexion().ejecuta(QStringLiteral("DELETE FROM Configuracion"));
    dialogos->responde(Respuesta::Aceptar);
    EXPECT_FALSE(compuerta::PasaCompuerta(conexion(), kVersion));
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(
        QStringLiteral("No fue posible leer la configuración de acceso a Tramiq.")));
    EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error);
}

// Instantiates every TEST_P above through the support macro; gtest runs none of them without an
// instantiation.
INSTANCIA_EN_MOTORES(CompuertaTest);

}  // namespace
