#include "platform/db/Command.h"
#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "support/BaseDePrueba.h"

namespace {

class Conexion : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        conexion().ejecuta(QStringLiteral("CREATE TABLE Prueba (Id INTEGER PRIMARY KEY, Texto VARCHAR(60), "
                                          "Largo TEXT, Numero INTEGER, Momento TIMESTAMP)"));
    }
};

TEST_P(Conexion, LasFechasVuelvenIgualesConZonasDistintas)
{
    // The client's zone (America/Mexico_City) differs from the server's (Asia/Tokyo on the test cluster).
    const QList<QDateTime> fechas = {
        QDateTime(QDate(2009, 3, 18), QTime(0, 0)),
        QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2024, 2, 29), QTime(12, 30, 15, 7)),
        QDateTime(QDate(2026, 4, 5), QTime(2, 30)),  // a local time near a zone change
        db::FechaNula(),
        db::FechaAceptada(),
    };
    int id = 0;
    for (const QDateTime& f : fechas)
        conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id, Momento) VALUES (?, ?)"), {++id, f});
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT Momento FROM Prueba ORDER BY Id"));
    for (const QDateTime& f : fechas) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.fecha(QStringLiteral("momento")), f) << f.toString().toStdString();
        rs.moveNext();
    }
    // Bound dates compare as dates on the server.
    db::Recordset antes = conexion().consulta(
        QStringLiteral("SELECT COUNT(*) FROM Prueba WHERE Momento < ?"), {QDateTime(QDate(8888, 1, 1), QTime(0, 0))});
    EXPECT_EQ(antes.campo(0).toInt(), 4);
}

TEST_P(Conexion, LosNulosYLosTextosConservanSuForma)
{
    const QString acentos = QStringLiteral("Petición de la Secretaría: ¿año? Ñandú d'Órbita");
    conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id, Texto, Largo, Numero, Momento) VALUES (?, ?, ?, ?, ?)"),
                       {1, acentos, QStringLiteral("  "), 42, QVariant()});
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT Texto, Largo, Numero, Momento FROM Prueba"));
    EXPECT_EQ(rs.texto(QStringLiteral("TEXTO")), acentos);
    EXPECT_EQ(rs.texto(QStringLiteral("Largo")), QStringLiteral("  "));
    EXPECT_EQ(rs.campo(QStringLiteral("Numero")).toInt(), 42);
    EXPECT_TRUE(rs.campo(QStringLiteral("Momento")).isNull());
    EXPECT_FALSE(rs.fecha(QStringLiteral("Momento")).isValid());
    EXPECT_THROW(rs.campo(QStringLiteral("NoExiste")), db::Error);

    // Found again with its apostrophe bound, exactly and ignoring case and accents.
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT Id FROM Prueba WHERE Texto = ?"), {acentos}).cuenta(), 1);
    const struct { const char* patron; int filas; } busquedas[] = {
        {"secretaria", 1}, {"ÑANDÚ D'ORBITA", 1}, {"nandu", 0}, {"100%", 0}, {"_", 0},
    };
    for (const auto& b : busquedas) {
        const QString patron = QStringLiteral("%") + db::escapaLike(QString::fromUtf8(b.patron)) + QStringLiteral("%");
        db::Recordset r = conexion().consulta(
            QStringLiteral("SELECT Id FROM Prueba WHERE tmq_normaliza(Texto) LIKE tmq_normaliza(?) ESCAPE '\\'"), {patron});
        EXPECT_EQ(r.cuenta(), b.filas) << b.patron;
    }
}

TEST_P(Conexion, ElCursorSeMueveYEncuentra)
{
    for (int i = 1; i <= 3; ++i)
        conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id, Texto) VALUES (?, ?)"), {i, QStringLiteral("t%1").arg(i)});
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT Id, Texto FROM Prueba ORDER BY Id"));
    EXPECT_EQ(rs.cuenta(), 3);
    EXPECT_TRUE(rs.find(QStringLiteral("texto"), QStringLiteral("t2")));
    EXPECT_EQ(rs.campo(QStringLiteral("Id")).toInt(), 2);
    EXPECT_FALSE(rs.find(QStringLiteral("Texto"), QStringLiteral("t1")));  // searches forward only
    EXPECT_TRUE(rs.eof());
    rs.moveLast();
    EXPECT_EQ(rs.campo(0).toInt(), 3);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    db::Recordset vacio = conexion().consulta(QStringLiteral("SELECT Id FROM Prueba WHERE Id = ?"), {99});
    EXPECT_TRUE(vacio.eof() && vacio.bof());
}

TEST_P(Conexion, LasTransaccionesAnidadasDeshacenSoloLoSuyo)
{
    db::Transaction exterior(conexion());
    conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id) VALUES (1)"));
    {
        db::Transaction interior(conexion());
        conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id) VALUES (2)"));
    }  // rolled back: not committed
    exterior.commit();
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT Id FROM Prueba")).cuenta(), 1);
    EXPECT_EQ(conexion().transactionDepth(), 0);
}

TEST_P(Conexion, UnErrorDeSqlLlegaConSuDescripcion)
{
    try {
        conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id) VALUES (1)"));
        conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id) VALUES (1)"));
        FAIL() << "una clave repetida debe fallar";
    } catch (const db::Error& e) {
        EXPECT_FALSE(e.description().isEmpty());
        // PostgreSQL names the cause by its SQLSTATE; SQLite has none.
        EXPECT_EQ(e.estadoSql(), motor() == db::Engine::PostgreSQL ? QStringLiteral("23505") : QString());
    }
}

TEST_P(Conexion, ElRelojDelServidorEsElDeSuZona)
{
    const QDateTime servidor = conexion().GetDate();
    ASSERT_TRUE(servidor.isValid());
    if (motor() == db::Engine::SQLite) {
        EXPECT_LT(qAbs(servidor.secsTo(QDateTime::currentDateTime())), 60);
    } else {
        // The test cluster runs on Tokyo's clock, the client on Mexico City's.
        const QDateTime tokio = QDateTime::currentDateTimeUtc().addSecs(9 * 3600);
        EXPECT_LT(qAbs(servidor.secsTo(QDateTime(tokio.date(), tokio.time()))), 60);
    }
}

// A procedure of the tests: echoes its inputs through an output and the return value.
db::Recordset eco(db::Connection&, db::Llamada& ll)
{
    ll.salida(QStringLiteral("@Salida"), ll.texto(0) + QLatin1Char('|') + ll.fecha(1).toString(QStringLiteral("yyyy-MM-dd")));
    ll.retorno(ll.entrada(2).toInt() * 2);
    return db::Recordset({QStringLiteral("Campo")}, {{ll.texto(0)}});
}
const bool ecoRegistrado = db::registraProcedimiento(QStringLiteral("TMQSEcoDePrueba"), &eco);

TEST_P(Conexion, UnProcedimientoRecibePorPosicionYDevuelvePorNombre)
{
    db::Command cmd(conexion());
    cmd.setProcedure(QStringLiteral("TMQSEcoDePrueba"));
    cmd.appendReturnValue();
    cmd.appendVarChar(QStringLiteral("@Texto_1"), 20, QStringLiteral("d'Ávila"));
    cmd.appendDate(QStringLiteral("@Fecha_2"), QDateTime(QDate(2009, 3, 18), QTime(0, 0)));
    cmd.appendInt(QStringLiteral("@Numero_7"), 21);
    cmd.append(QStringLiteral("@Salida"), db::ParamType::VarChar, db::Direction::Output, 40);
    db::Recordset rs = cmd.execute();
    EXPECT_EQ(cmd.valor(QStringLiteral("ValorDeRetorno")).toInt(), 42);
    EXPECT_EQ(cmd.valor(QStringLiteral("salida")).toString(), QStringLiteral("d'Ávila|2009-03-18"));
    EXPECT_EQ(rs.texto(QStringLiteral("campo")), QStringLiteral("d'Ávila"));

    db::Command largo(conexion());
    largo.setProcedure(QStringLiteral("TMQSEcoDePrueba"));
    largo.appendVarChar(QStringLiteral("@Texto_1"), 3, QStringLiteral("demasiado"));
    EXPECT_THROW(largo.execute(), db::Error);

    db::Command desconocido(conexion());
    desconocido.setProcedure(QStringLiteral("TMQSNoExiste"));
    EXPECT_THROW(desconocido.execute(), db::Error);
}

INSTANCIA_EN_MOTORES(Conexion);

}  // namespace
