/*
 * Tests that the single configuration record is read through sp_ZUNConfiguracion and written
 * through sp_WUNConfiguracion, on each engine given by INSTANCIA_EN_MOTORES. The fixture's lee and
 * guarda wrap the two procedures, so each test writes with guarda and then checks what lee
 * returns. The cases cover the record a new database starts with, round trips of inputs in several
 * forms, refused values that must leave the record untouched, a deleted record, and a write that
 * lacks a parameter.
 */
#include "platform/db/Command.h"
#include "platform/db/Error.h"
#include "support/BaseDePrueba.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

class ConfiguracionTest : public PruebaConBase {
protected:
    // Callers expect exactly one row back. When the record has been deleted, the procedure throws
    // a db::Error numbered ErrorEsquema instead of returning an empty set.
    db::Recordset lee()
    {
        db::Command cmd(conexion());
        cmd.setProcedure(QStringLiteral("sp_ZUNConfiguracion"));
        return cmd.execute();
    }
    // The three values in the order the configuration panel sends them.
    void guarda(const QVariant& fecha, const QVariant& criticidad, const QVariant& acceso)
    {
        db::Command cmd(conexion());
        cmd.setProcedure(QStringLiteral("sp_WUNConfiguracion"));
        cmd.appendDate(QStringLiteral("@FechaUltimaVersion"), fecha);
        // The values are passed through without conversion, so the procedure must parse texts
        // itself. For example, " 2 " must read back as 2 and "True", "true", "FALSE" or "1" must
        // read back as booleans.
        cmd.appendVarChar(QStringLiteral("@Criticidad"), 10, criticidad);
        cmd.appendVarChar(QStringLiteral("@Acceso"), 5, acceso);
        cmd.execute();
    }
};

TEST_P(ConfiguracionTest, UnaBaseNuevaDejaEntrarSinDetenerANadie)
{
    db::Recordset rs = lee();
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_TRUE(rs.campo(QStringLiteral("Acceso")).toBool());
    EXPECT_EQ(rs.fecha(QStringLiteral("FechaUltimaVersion")), QDateTime(QDate(2009, 3, 18), QTime(0, 0)));
    EXPECT_EQ(rs.campo(QStringLiteral("Criticidad")).toInt(), 3);
}

// The first four fields are what is sent and the rest are what must be read back. A nullopt or an
// invalid QDateTime means the column must come back null.
struct Caso {
    const char* nombre;
    QVariant fecha, criticidad, acceso;
    std::optional<bool> accesoLeido;
    QDateTime fechaLeida;
    std::optional<int> criticidadLeida;
};

TEST_P(ConfiguracionTest, LoQueSeGuardaSeLeeIgual)
{
    const QDateTime abril(QDate(2010, 4, 5), QTime(0, 0));
    // The "fecha como texto del panel" case expects "04/05/2010 00:00:00.000" to read back as 5
    // April 2010, so the text is taken month first. The out-of-range criticidad 7 is stored as is,
    // and an empty one becomes null.
    const Caso casos[] = {
        {"como lo envía el panel", abril, "2", "False", false, abril, 2},
        {"acceso abierto", QDate(2011, 1, 31), "1", "True", true, QDateTime(QDate(2011, 1, 31), QTime(0, 0)), 1},
        {"acceso sin valor", abril, "3", QVariant(), std::nullopt, abril, 3},
        {"criticidad fuera de la lista", abril, "7", "true", true, abril, 7},
        {"criticidad vacía", abril, "", "FALSE", false, abril, std::nullopt},
        {"sin fecha", QVariant(), " 2 ", true, true, QDateTime(), 2},
        {"fecha como texto del panel", "04/05/2010 00:00:00.000", "2", "True", true, abril, 2},
        {"con hora", QDateTime(QDate(2009, 3, 18), QTime(17, 45, 12)), "1", "1", true,
         QDateTime(QDate(2009, 3, 18), QTime(17, 45, 12)), 1},
    };
    // All cases write over the same record in turn, so each expectation rests only on the write
    // just made.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        guarda(caso.fecha, caso.criticidad, caso.acceso);
        db::Recordset rs = lee();
        ASSERT_EQ(rs.cuenta(), 1);
        const QVariant acceso = rs.campo(QStringLiteral("Acceso"));
        // Nullness is checked before the value, because a null QVariant would also give false from
        // toBool.
        EXPECT_EQ(acceso.isNull(), !caso.accesoLeido.has_value());
        if (caso.accesoLeido) {
            EXPECT_EQ(acceso.toBool(), *caso.accesoLeido);
        }
        EXPECT_EQ(rs.fecha(QStringLiteral("FechaUltimaVersion")), caso.fechaLeida);
        // Both the converted date and the raw field are checked, so a null column cannot pass as
        // some default date.
        EXPECT_EQ(rs.campo(QStringLiteral("FechaUltimaVersion")).isNull(), !caso.fechaLeida.isValid());
        const QVariant criticidad = rs.campo(QStringLiteral("Criticidad"));
        EXPECT_EQ(criticidad.isNull(), !caso.criticidadLeida.has_value());
        if (caso.criticidadLeida) {
            EXPECT_EQ(criticidad.toInt(), *caso.criticidadLeida);
        }
        // Every write must update the one record and never add a second row.
        EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM Configuracion")).campo(0).toInt(), 1);
    }
}

// A value the record cannot hold is refused with a clear message and the
// record stays as it was.
TEST_P(ConfiguracionTest, UnValorInvalidoNoCambiaNada)
{
    // The three inputs are a criticidad that is not a number, an access text that is not a
    // boolean, and 31 February.
    const struct {
        QVariant fecha, criticidad, acceso;
    } casos[] = {
        {QDate(2012, 6, 1), "alta", "True"},
        {QDate(2012, 6, 1), "2", "Quizá"},
        {"31/02/2012", "2", "True"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.criticidad.toString().toStdString() + " " + caso.acceso.toString().toStdString());
        try {
            guarda(caso.fecha, caso.criticidad, caso.acceso);
            ADD_FAILURE() << "se aceptó un valor inválido";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorDatoInvalido);
            EXPECT_FALSE(e.description().isEmpty());
        }
        // The record is compared with the values a new database starts with. This proves a refused
        // write changed no column, not even one checked before the bad value.
        db::Recordset rs = lee();
        EXPECT_TRUE(rs.campo(QStringLiteral("Acceso")).toBool());
        EXPECT_EQ(rs.fecha(QStringLiteral("FechaUltimaVersion")), QDateTime(QDate(2009, 3, 18), QTime(0, 0)));
        EXPECT_EQ(rs.campo(QStringLiteral("Criticidad")).toInt(), 3);
    }
}

TEST_P(ConfiguracionTest, SinRegistroLaLecturaLoDiceYLaEscrituraLoRehace)
{
    // With the record gone, lee must fail with a message that names the configuration. guarda must
    // then create the record again, since the values read back afterwards are the ones it sent.
    conexion().ejecuta(QStringLiteral("DELETE FROM Configuracion"));
    try {
        lee();
        ADD_FAILURE() << "la lectura no avisó que falta el registro";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrorEsquema);
        EXPECT_TRUE(e.description().contains(QStringLiteral("configuración")));
    }
    guarda(QDate(2013, 2, 3), "2", "False");
    db::Recordset rs = lee();
    EXPECT_FALSE(rs.campo(QStringLiteral("Acceso")).toBool());
    EXPECT_EQ(rs.campo(QStringLiteral("Criticidad")).toInt(), 2);
}

TEST_P(ConfiguracionTest, LaEscrituraExigeSusTresValores)
{
    db::Command cmd(conexion());
    cmd.setProcedure(QStringLiteral("sp_WUNConfiguracion"));
    cmd.appendDate(QStringLiteral("@FechaUltimaVersion"), QDate(2014, 1, 1));
    cmd.appendVarChar(QStringLiteral("@Criticidad"), 10, "1");
    // Leaving out @Acceso must throw, and Criticidad must stay at its initial 3, so nothing is
    // written partly.
    EXPECT_THROW(cmd.execute(), db::Error);
    EXPECT_EQ(lee().campo(QStringLiteral("Criticidad")).toInt(), 3);
}

}  // namespace

INSTANCIA_EN_MOTORES(ConfiguracionTest);
