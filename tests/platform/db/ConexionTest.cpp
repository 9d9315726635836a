#include "platform/db/Ayudante.h"
#include "platform/db/Causa.h"
#include "platform/db/Command.h"
#include "platform/db/Dates.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "support/BaseDePrueba.h"

#include <QThread>
#include <atomic>
#include <functional>

namespace {

class Conexion : public PruebaConBase {
protected:
    void SetUp() override
    {
        // Tests of the connection itself, on tables of their own.
        comoDuenio = true;
        PruebaConBase::SetUp();
        conexion().ejecuta(QStringLiteral("CREATE TABLE Prueba (Id INTEGER PRIMARY KEY, Texto VARCHAR(60), "
                                          "Largo TEXT, Numero INTEGER, Momento TIMESTAMP)"));
    }
};

TEST_P(Conexion, LasFechasVuelvenIgualesConZonasDistintas)
{
    // The client's zone (America/Mexico_City) differs from the server's (Asia/Tokyo on the test cluster) and from
    // its database's and login's.
    const QList<QDateTime> fechas = {
        QDateTime(QDate(2009, 3, 18), QTime(0, 0)),
        QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2024, 2, 29), QTime(12, 30, 15, 7)),
        QDateTime(QDate(2009, 4, 5), QTime(2, 30)),  // skipped by the client's zone, which went from 02:00 to 03:00
        db::FechaNula(),
        db::FechaAceptada(),
    };
    int id = 0;
    for (const QDateTime& f : fechas)
        conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id, Momento) VALUES (?, ?)"), {++id, f});
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT Momento FROM Prueba ORDER BY Id"));
    for (const QDateTime& f : fechas) {
        ASSERT_FALSE(rs.eof());
        // The wall clock written, as a moment Qt holds.
        const QDateTime leida = rs.fecha(QStringLiteral("momento"));
        EXPECT_TRUE(leida.isValid()) << f.toString().toStdString();
        EXPECT_EQ(leida.date(), f.date()) << f.toString().toStdString();
        EXPECT_EQ(leida.time(), f.time()) << f.toString().toStdString();
        rs.moveNext();
    }
    // Bound dates compare as dates on the server.
    db::Recordset antes = conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM Prueba WHERE Momento < ?"),
                                              {QDateTime(QDate(8888, 1, 1), QTime(0, 0))});
    EXPECT_EQ(antes.campo(0).toInt(), 4);
}

TEST_P(Conexion, LasFechasEscritasEnSqlSeLeenConSuReloj)
{
    // Written by other clients or by hand: any number of fraction digits, or none.
    const struct {
        const char* texto;
        QDateTime fecha;
    } casos[] = {
        {"2009-03-18 13:05:09.120456", QDateTime(QDate(2009, 3, 18), QTime(13, 5, 9, 120))},
        {"2009-03-18 13:05:09.5", QDateTime(QDate(2009, 3, 18), QTime(13, 5, 9, 500))},
        {"2009-04-05 02:30:00", QDateTime(QDate(2009, 4, 5), QTime(2, 30))},
        {"9999-01-01 00:00:00", db::FechaNula()},
    };
    int id = 0;
    for (const auto& c : casos)
        conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id, Momento) VALUES (%1, '%2')")
                               .arg(++id)
                               .arg(QString::fromLatin1(c.texto)));
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT Momento FROM Prueba ORDER BY Id"));
    for (const auto& c : casos) {
        ASSERT_FALSE(rs.eof());
        const QDateTime leida = rs.fecha(QStringLiteral("Momento"));
        EXPECT_TRUE(leida.isValid()) << c.texto;
        EXPECT_EQ(leida.date(), c.fecha.date()) << c.texto;
        EXPECT_EQ(leida.time(), c.fecha.time()) << c.texto;
        rs.moveNext();
    }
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
    const struct {
        const char* patron;
        int filas;
    } busquedas[] = {
        {"secretaria", 1}, {"ÑANDÚ D'ORBITA", 1}, {"nandu", 0}, {"100%", 0}, {"_", 0},
    };
    for (const auto& b : busquedas) {
        const QString patron = QStringLiteral("%") + db::escapaLike(QString::fromUtf8(b.patron)) + QStringLiteral("%");
        db::Recordset r = conexion().consulta(
            QStringLiteral("SELECT Id FROM Prueba WHERE tmq_normaliza(Texto) LIKE tmq_normaliza(?) ESCAPE '\\'"),
            {patron});
        EXPECT_EQ(r.cuenta(), b.filas) << b.patron;
    }
}

TEST_P(Conexion, ElCursorSeMueveYEncuentra)
{
    for (int i = 1; i <= 3; ++i)
        conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id, Texto) VALUES (?, ?)"),
                           {i, QStringLiteral("t%1").arg(i)});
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
        // Both engines name a rule of the tables that refused it by its SQLSTATE.
        EXPECT_EQ(e.estadoSql(), QStringLiteral("23505"));
    }
}

// Statements sent together run in order, each a transaction of its own, up
// to the first failure: what ran before it stays, it is undone, nothing after
// it runs, and the connection goes on as before.
TEST_P(Conexion, LasSentenciasQueVanJuntasParanEnLaPrimeraFalla)
{
    const QString inserta = QStringLiteral("INSERT INTO Prueba (Id, Texto) VALUES (?, ?)");
    const std::vector<db::Respuesta> r = conexion().consultasEnUnaIda({
        {inserta, {1, QStringLiteral("uno")}},
        {QStringLiteral("SELECT Id, Texto FROM Prueba ORDER BY Id"), {}},
        {inserta, {1, QStringLiteral("repetida")}},
        {inserta, {2, QStringLiteral("dos")}},
    });
    ASSERT_EQ(r.size(), 4u);
    EXPECT_FALSE(r[0].error);
    EXPECT_FALSE(r[1].error);
    EXPECT_EQ(r[1].filas.cuenta(), 1);
    EXPECT_EQ(r[1].filas.texto(QStringLiteral("Texto")), QStringLiteral("uno"));
    ASSERT_TRUE(r[2].error);
    EXPECT_EQ(r[2].error->estadoSql(), QStringLiteral("23505"));
    ASSERT_TRUE(r[3].error);
    EXPECT_EQ(r[3].error->description(),
              QStringLiteral("La sentencia no se ejecutó: falló otra de las que se enviaron antes con ella."));
    auto otra = otraConexion();
    EXPECT_EQ(otra->consulta(QStringLiteral("SELECT Id FROM Prueba")).campo(0).toInt(), 1);
    EXPECT_EQ(otra->consulta(QStringLiteral("SELECT COUNT(*) FROM Prueba")).campo(0).toInt(), 1);
    EXPECT_FALSE(conexion().consultasEnUnaIda({{inserta, {2, QStringLiteral("dos")}}})[0].error);
    EXPECT_EQ(otra->consulta(QStringLiteral("SELECT COUNT(*) FROM Prueba")).campo(0).toInt(), 2);
    // Inside a transaction they could not commit on their own.
    db::Transaction t(conexion());
    EXPECT_THROW(conexion().consultasEnUnaIda({{QStringLiteral("SELECT 1"), {}}}), db::Error);
}

TEST_P(Conexion, ElRelojDeLaOficinaEsElMomentoDelServidorEnLaZonaDelEquipo)
{
    // The test cluster runs in Asia/Tokyo, its database and login in zones of their own, the client in
    // America/Mexico_City. The server writes its own moment as the workstation's wall clock reads it: on
    // PostgreSQL the transaction's moment, the one GetDate reads; SQLite reads its moment at each
    // statement, so GetDate's falls between the two around it, to the millisecond.
    const bool postgres = motor() == db::Engine::PostgreSQL;
    const QString enLaZona =
        postgres ? QStringLiteral("SELECT to_char(now() AT TIME ZONE ?, 'YYYY-MM-DD\"T\"HH24:MI:SS.MS')")
                 : QStringLiteral("SELECT strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime')");
    const QVariantList zona = postgres ? QVariantList{QStringLiteral("America/Mexico_City")} : QVariantList{};
    const auto delServidor = [&] {
        return QDateTime::fromString(conexion().consulta(enLaZona, zona).campo(0).toString(), Qt::ISODateWithMs);
    };
    db::Transaction t(conexion());
    const QDateTime antes = delServidor();
    const QDateTime servidor = conexion().GetDate();
    const QDateTime despues = delServidor();
    ASSERT_TRUE(antes.isValid());
    ASSERT_TRUE(servidor.isValid());
    if (postgres) {
        EXPECT_EQ(servidor, antes) << servidor.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(despues, antes);
    } else {
        EXPECT_LE(antes, servidor) << antes.toString(Qt::ISODateWithMs).toStdString() << " "
                                   << servidor.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_LE(servidor, despues) << servidor.toString(Qt::ISODateWithMs).toStdString() << " "
                                     << despues.toString(Qt::ISODateWithMs).toStdString();
    }
}

// A procedure of the tests: echoes its inputs through an output and the return value.
db::Recordset eco(db::Connection&, db::Llamada& ll)
{
    ll.salida(QStringLiteral("@Salida"),
              ll.texto(0) + QLatin1Char('|') + ll.fecha(1).toString(QStringLiteral("yyyy-MM-dd")));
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

TEST_P(Conexion, UnCaracterDeControlSeRechazaYLosSaltosDeLineaNo)
{
    const QString permitido = QStringLiteral("uno\tdos\r\ntres\ncuatro");
    conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id, Texto) VALUES (?, ?)"), {1, permitido});
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT Texto FROM Prueba")).texto(QStringLiteral("Texto")),
              permitido);
    for (const QString& malo :
         {QString::fromUtf8("con\0nulo", 8), QStringLiteral("campana\a"), QStringLiteral("\x1b[0m")}) {
        try {
            conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id, Texto) VALUES (?, ?)"), {2, malo});
            FAIL() << "un carácter de control no se guarda";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorDatoInvalido);
        }
        db::Command cmd(conexion());
        cmd.setProcedure(QStringLiteral("TMQSEcoDePrueba"));
        cmd.appendVarChar(QStringLiteral("@Texto_1"), 20, malo);
        EXPECT_THROW(cmd.execute(), db::Error);
    }
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM Prueba")).campo(0).toInt(), 1);
}

TEST_P(Conexion, UnaConsultaQueExcedeElLimiteSeCancelaYLaConexionSigue)
{
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 1;
    db::Connection c(ajustes);
    c.open();
    try {
        c.consulta(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                                  "SELECT COUNT(*) FROM n"));
        FAIL() << "una consulta sin fin debe cancelarse";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrorTiempoAgotado) << e.description().toStdString();
    }
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) FROM Prueba WHERE Id > ?"), {0}).campo(0).toInt(), 0);
}

TEST_P(Conexion, UnaEscrituraQueEsperaOtraFallaConSuCausa)
{
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 1;
    conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id, Texto) VALUES (?, ?)"), {1, QStringLiteral("a")});
    db::Transaction otra(conexion());
    conexion().ejecuta(QStringLiteral("UPDATE Prueba SET Texto = ? WHERE Id = ?"), {QStringLiteral("b"), 1});
    db::Connection c(ajustes);
    c.open();
    try {
        c.ejecuta(QStringLiteral("UPDATE Prueba SET Texto = ? WHERE Id = ?"), {QStringLiteral("c"), 1});
        FAIL() << "la fila está bloqueada por otra transacción";
    } catch (const db::Error& e) {
        EXPECT_EQ(int(db::causaDe(e)),
                  int(motor() == db::Engine::SQLite ? db::Causa::BaseOcupada : db::Causa::TiempoAgotado))
            << e.description().toStdString();
        // The engine said it gave the statement up: nothing of it was stored.
        EXPECT_FALSE(e.desenlaceIncierto());
    }
    // A reading procedure takes no write lock: it answers while the other writes.
    db::Command cmd(c);
    cmd.setProcedure(QStringLiteral("TMQSBuscaFolio"));
    cmd.appendChar(QStringLiteral("@Folio"), 5, QStringLiteral("00001"));
    cmd.appendChar(QStringLiteral("@Anio"), 4, QStringLiteral("2024"));
    EXPECT_TRUE(cmd.execute().vacio());
}

// A statement is prepared once, whether it comes back as the same text (a
// statement the program keeps) or as the same text made anew; one whose plan's
// columns changed under it is prepared again, and found again both ways.
TEST_P(Conexion, UnaSentenciaSePreparaUnaVezPorConexion)
{
    const QString inserta = QStringLiteral("INSERT INTO Prueba (Id, Texto) VALUES (?, ?)");
    for (int i = 1; i <= 3; ++i)
        conexion().ejecuta(inserta, {i, QStringLiteral("t%1").arg(i)});
    conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id, Texto) VALUES (?, %1)").arg(QLatin1Char('?')),
                       {4, QStringLiteral("t4")});
    // Columns added under a kept statement: it is prepared again, not broken.
    const QString todo = QStringLiteral("SELECT * FROM Prueba WHERE Id = ?");
    EXPECT_EQ(conexion().consulta(todo, {2}).texto(QStringLiteral("Texto")), QStringLiteral("t2"));
    conexion().ejecuta(QStringLiteral("ALTER TABLE Prueba ADD COLUMN Extra VARCHAR(5)"));
    for (const QString& sql :
         {todo, QStringLiteral("SELECT * FROM Prueba WHERE Id = %1").arg(QLatin1Char('?')), todo}) {
        const db::Recordset rs = conexion().consulta(sql, {3});
        EXPECT_EQ(rs.texto(QStringLiteral("Texto")), QStringLiteral("t3"));
        EXPECT_TRUE(rs.tieneCampo(QStringLiteral("Extra")));
    }
    // As the engine itself lists them.
    const db::Recordset guardadas = conexion().consulta(
        motor() == db::Engine::PostgreSQL ? QStringLiteral("SELECT statement FROM pg_prepared_statements")
                                          : QStringLiteral("SELECT sql FROM sqlite_stmt"));
    QStringList textos;
    for (const QVariantList& fila : guardadas.filas())
        textos << fila.value(0).toString();
    EXPECT_EQ(textos.filter(QStringLiteral("INSERT INTO Prueba (Id, Texto)")).size(), 1)
        << textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(textos.filter(QStringLiteral("SELECT * FROM Prueba WHERE Id")).size(), 1)
        << textos.join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Conexion, UnTextoDeVariasSentenciasPreparadoSeRechazaSinCorrerNinguna)
{
    conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id, Texto) VALUES (1, 'queda')"));
    const struct {
        const char* sql;
        QVariantList valores;
    } casos[] = {
        {"SELECT Id FROM Prueba; DELETE FROM Prueba", {}},
        {"UPDATE Prueba SET Texto = ? WHERE Id = 1; DELETE FROM Prueba", {QStringLiteral("cambia")}},
        {"DELETE FROM Prueba WHERE Id = ?;\n-- y algo mas\nDELETE FROM Prueba", {2}},
    };
    for (const auto& caso : casos) {
        // Twice: a refused text is never kept to run later.
        for (int vez = 0; vez < 2; ++vez)
            EXPECT_THROW(conexion().ejecuta(QString::fromLatin1(caso.sql), caso.valores), db::Error) << caso.sql;
        EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT Texto FROM Prueba WHERE Id = 1")).campo(0).toString(),
                  QStringLiteral("queda"))
            << caso.sql;
    }
    // A statement followed by a blank, a semicolon or a comment is one statement.
    EXPECT_EQ(conexion()
                  .consulta(QStringLiteral("SELECT Texto FROM Prueba WHERE Id = ?; -- fin\n "), {1})
                  .campo(0)
                  .toString(),
              QStringLiteral("queda"));
    // Without values a text of schema statements still runs them all, on both engines.
    conexion().ejecuta(QStringLiteral("CREATE TABLE Uno (Id INTEGER); CREATE TABLE Dos (Id INTEGER)"));
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM Dos")).campo(0).toInt(), 0);
}

// Counts how often a connection tells that it waits.
class CuentaAvisos final : public db::ObservadorDeEspera {
public:
    bool sigueEsperando(qint64) override
    {
        ++avisos_;
        return true;
    }
    void terminoLaEspera() override {}
    int avisos_ = 0;
};

TEST_P(Conexion, MuchasLlamadasCortasSeAvisanComoUnaLarga)
{
    CuentaAvisos espera;
    conexion().observaEsperas(&espera);
    // Each call far shorter than the twentieth of a second between notices; enough
    // of them add up to many (a work table filled by hundreds of inserts).
    const QString corta = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT count(*) FROM n");
    int llamadas = 0;
    for (; llamadas < 20000 && espera.avisos_ == 0; ++llamadas)
        ASSERT_EQ(conexion().consulta(corta, {3000}).campo(0).toInt(), 3000);
    conexion().observaEsperas(nullptr);
    EXPECT_GT(espera.avisos_, 0) << llamadas << " llamadas sin un aviso";
}

// A long result comes whole and in its order, each value in its row, an odd
// count of rows included. PostgreSQL converts such a result in two halves at
// once, the second on the helper's thread: a split that never ran fails here.
TEST_P(Conexion, UnResultadoLargoLlegaEnteroYEnOrden)
{
    const QDateTime momento(QDate(2026, 12, 17), QTime(9, 30));
    conexion().ejecuta(
        QStringLiteral("INSERT INTO Prueba (Id, Texto, Numero, Momento) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                       "SELECT i + 1 FROM n WHERE i < 3001) SELECT i, CASE WHEN i % 7 = 0 THEN NULL ELSE 'fila ' || "
                       "CAST(i AS VARCHAR(10)) END, 2 * i, ? FROM n"),
        {momento});
    std::atomic<int> partes{0};
    std::atomic<bool> enOtroHilo{true};
    const Qt::HANDLE esteHilo = QThread::currentThreadId();
    db::ayudante::observaPartes([&] {
        ++partes;
        enOtroHilo = enOtroHilo && QThread::currentThreadId() != esteHilo;
    });
    const db::Recordset rs =
        conexion().consulta(QStringLiteral("SELECT Id, Texto, Numero, Momento FROM Prueba ORDER BY Id"));
    db::ayudante::observaPartes({});
    EXPECT_EQ(partes, motor() == db::Engine::PostgreSQL ? 1 : 0);
    EXPECT_TRUE(enOtroHilo);
    ASSERT_EQ(rs.cuenta(), 3001);
    int id = 0;
    for (const QVariantList& fila : rs.filas()) {
        ++id;
        ASSERT_EQ(fila.size(), 4) << id;
        EXPECT_EQ(fila[0].toInt(), id);
        EXPECT_EQ(fila[1].isNull(), id % 7 == 0) << id;
        if (id % 7 != 0) {
            EXPECT_EQ(fila[1].toString(), QStringLiteral("fila %1").arg(id));
        }
        EXPECT_EQ(fila[2].toInt(), 2 * id);
        EXPECT_EQ(fila[3].toDateTime(), momento) << id;
    }
}

// A NULL reads alike on both engines, whatever its column: a value without a
// type, empty as a text and no date, in every way rows come back.
TEST_P(Conexion, UnNuloSeLeeIgualEnAmbosMotores)
{
    conexion().ejecuta(QStringLiteral("INSERT INTO Prueba (Id) VALUES (?)"), {1});
    const QString sql = QStringLiteral("SELECT Texto, Largo, Numero, Momento, NULL AS Nada FROM Prueba");
    const std::vector<db::Respuesta> juntas = conexion().consultasEnUnaIda({{sql, {}}});
    ASSERT_FALSE(juntas[0].error);
    for (const db::Recordset& rs : {conexion().consulta(sql), juntas[0].filas}) {
        ASSERT_EQ(rs.numCampos(), 5);
        for (int i = 0; i < rs.numCampos(); ++i) {
            const QVariant v = rs.campo(i);
            EXPECT_TRUE(v.isNull()) << rs.nombreCampo(i).toStdString();
            EXPECT_FALSE(v.isValid()) << rs.nombreCampo(i).toStdString() << " trae el tipo " << v.typeName();
        }
        EXPECT_EQ(rs.texto(QStringLiteral("Texto")), QString());
        EXPECT_EQ(rs.campo(QStringLiteral("Numero")).toInt(), 0);
        EXPECT_FALSE(rs.fecha(QStringLiteral("Momento")).isValid());
    }
}

// A moment kept with its zone reads as the wall clock it was written with, as
// one without a zone does: never moved to the client's zone.
TEST_P(Conexion, UnMomentoConZonaSeLeeConElRelojConQueSeEscribio)
{
    conexion().ejecuta(QStringLiteral("CREATE TABLE Marcas (Id INTEGER PRIMARY KEY, ConZona TIMESTAMP WITH TIME ZONE, "
                                      "SinZona TIMESTAMP)"));
    const QList<QDateTime> fechas = {
        QDateTime(QDate(2009, 3, 18), QTime(0, 0)),
        QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2024, 2, 29), QTime(12, 30, 15, 7)),
    };
    int id = 0;
    for (const QDateTime& f : fechas)
        conexion().ejecuta(QStringLiteral("INSERT INTO Marcas (Id, ConZona, SinZona) VALUES (?, ?, ?)"), {++id, f, f});
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT ConZona, SinZona FROM Marcas ORDER BY Id"));
    for (const QDateTime& f : fechas) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.fecha(QStringLiteral("ConZona")), f) << f.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(rs.fecha(QStringLiteral("SinZona")), f) << f.toString(Qt::ISODateWithMs).toStdString();
        rs.moveNext();
    }
}

// A connection keeps only so many statements prepared: past its limit the one
// used longest ago is closed, and prepared again when it comes back.
TEST_P(Conexion, LasSentenciasGuardadasTienenLimiteYSaleLaMenosUsada)
{
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.statementCacheSize = 4;
    db::Connection c(ajustes);
    c.open();
    const QString usada = QStringLiteral("SELECT COUNT(*) FROM Prueba WHERE Id > ?");
    const auto suma = [](int n) { return QStringLiteral("SELECT %1 + ? AS n").arg(n); };
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(c.consulta(usada, {0}).campo(0).toInt(), 0);
        EXPECT_EQ(c.consulta(suma(n), {1}).campo(0).toInt(), n + 1);
    }
    // As the engine itself lists them (this listing is one of them).
    const db::Recordset guardadas =
        c.consulta(motor() == db::Engine::PostgreSQL ? QStringLiteral("SELECT statement FROM pg_prepared_statements")
                                                     : QStringLiteral("SELECT sql FROM sqlite_stmt"));
    QStringList textos;
    for (const QVariantList& fila : guardadas.filas())
        textos << fila.value(0).toString();
    EXPECT_EQ(textos.size(), 4) << textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(textos.filter(QStringLiteral("FROM Prueba WHERE Id >")).size(), 1)
        << textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(textos.filter(QStringLiteral("SELECT 1 +")).isEmpty())
        << textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(c.consulta(suma(1), {1}).campo(0).toInt(), 2);
}

// Statements sent together stay prepared until their trip ends, however
// small the cache: the first is not closed to make room for the last.
TEST_P(Conexion, LasSentenciasJuntasNoSeEchanUnasAOtrasDeLasGuardadas)
{
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.statementCacheSize = 2;
    db::Connection c(ajustes);
    c.open();
    const std::vector<db::Respuesta> r = c.consultasEnUnaIda({
        {QStringLiteral("INSERT INTO Prueba (Id, Texto) VALUES (?, ?)"), {1, QStringLiteral("uno")}},
        {QStringLiteral("UPDATE Prueba SET Numero = ? WHERE Id = ?"), {10, 1}},
        {QStringLiteral("SELECT Texto, Numero FROM Prueba WHERE Id = ?"), {1}},
    });
    ASSERT_EQ(r.size(), 3u);
    for (const db::Respuesta& respuesta : r)
        EXPECT_FALSE(respuesta.error) << respuesta.error->description().toStdString();
    EXPECT_EQ(r[2].filas.texto(QStringLiteral("Texto")), QStringLiteral("uno"));
    EXPECT_EQ(r[2].filas.campo(QStringLiteral("Numero")).toInt(), 10);
    // Past the trip the cache keeps its limit again (the listing is one of them).
    const db::Recordset guardadas =
        c.consulta(motor() == db::Engine::PostgreSQL ? QStringLiteral("SELECT statement FROM pg_prepared_statements")
                                                     : QStringLiteral("SELECT sql FROM sqlite_stmt"));
    EXPECT_EQ(guardadas.cuenta(), 2);
}

// A commit the engine refuses leaves no transaction behind on either engine:
// its work is undone, the write lock is free and the next transaction starts
// afresh.
TEST_P(Conexion, UnCommitRechazadoNoDejaLaTransaccionAbierta)
{
    conexion().ejecuta(QStringLiteral("CREATE TABLE Padre (Id INTEGER PRIMARY KEY)"));
    conexion().ejecuta(QStringLiteral("CREATE TABLE Hijo (Id INTEGER PRIMARY KEY, IdPadre INTEGER "
                                      "REFERENCES Padre (Id) DEFERRABLE INITIALLY DEFERRED)"));
    const QString hijo = QStringLiteral("INSERT INTO Hijo (Id, IdPadre) VALUES (?, ?)");
    const QString hijos = QStringLiteral("SELECT COUNT(*) FROM Hijo");
    {
        db::Transaction t(conexion());
        conexion().ejecuta(hijo, {1, 99});
        // The missing parent is found only at the commit.
        EXPECT_THROW(t.commit(), db::Error);
        EXPECT_EQ(conexion().transactionDepth(), 0);
    }
    EXPECT_EQ(conexion().transactionDepth(), 0);
    EXPECT_EQ(conexion().consulta(hijos).campo(0).toInt(), 0);
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 2;
    db::Connection otra(ajustes);
    otra.open();
    EXPECT_EQ(otra.ejecuta(QStringLiteral("INSERT INTO Padre (Id) VALUES (?)"), {1}), 1);
    db::Transaction t(conexion());
    conexion().ejecuta(hijo, {2, 1});
    t.commit();
    EXPECT_EQ(conexion().transactionDepth(), 0);
    EXPECT_EQ(otra.consulta(hijos).campo(0).toInt(), 1);
}

// A procedure that catches the failure of one of its statements and carries on.
db::Recordset tragaUnaFalla(db::Connection& c, db::Llamada&)
{
    c.ejecuta(QStringLiteral("INSERT INTO Prueba (Id) VALUES (7)"));
    try {
        c.ejecuta(QStringLiteral("INSERT INTO Prueba (Id) VALUES (7)"));
    } catch (const db::Error&) {
        // Told to nobody.
    }
    return {};
}

const bool tragaRegistrado = db::registraProcedimiento(QStringLiteral("TMQUTragaUnaFallaDePrueba"), &tragaUnaFalla);

// A transaction in which a statement failed is never committed, whatever its
// caller made of the failure: the commit is refused and nothing of it stays,
// alike on both engines (PostgreSQL alone would answer ROLLBACK, SQLite alone
// would keep what ran before the failure). A savepoint undone with its failure
// leaves the rest of its transaction free to commit.
TEST_P(Conexion, UnaTransaccionEnLaQueAlgoFallaNoSeConfirma)
{
    const QString inserta = QStringLiteral("INSERT INTO Prueba (Id) VALUES (?)");
    const auto ids = [this] {
        QStringList r;
        for (const QVariantList& f : conexion().consulta(QStringLiteral("SELECT Id FROM Prueba ORDER BY Id")).filas())
            r << f.value(0).toString();
        return r.join(QLatin1Char(','));
    };
    const auto rehusada = [](const std::function<void()>& confirma) {
        try {
            confirma();
        } catch (const db::Error& e) {
            return e.description();
        }
        return QStringLiteral("confirmada");
    };
    {
        db::Transaction t(conexion());
        conexion().ejecuta(inserta, {1});
        EXPECT_THROW(conexion().ejecuta(inserta, {1}), db::Error);
        EXPECT_TRUE(
            rehusada([&] { t.commit(); })
                .startsWith(QStringLiteral(
                    "La operación no se guardó: una de sus sentencias falló y se deshizo lo que había hecho.")));
        EXPECT_EQ(conexion().transactionDepth(), 0);
    }
    EXPECT_EQ(ids(), QString());

    db::Command cmd(conexion());
    cmd.setProcedure(QStringLiteral("TMQUTragaUnaFallaDePrueba"));
    EXPECT_NE(rehusada([&] { cmd.execute(); }), QStringLiteral("confirmada"));
    EXPECT_EQ(ids(), QString());

    {
        db::Transaction t(conexion());
        conexion().ejecuta(inserta, {3});
        {
            db::Transaction interior(conexion());
            conexion().ejecuta(inserta, {4});
            EXPECT_THROW(conexion().ejecuta(inserta, {4}), db::Error);
            EXPECT_NE(rehusada([&] { interior.commit(); }), QStringLiteral("confirmada"));
            EXPECT_EQ(conexion().transactionDepth(), 1);
        }
        {
            db::Transaction interior(conexion());
            EXPECT_THROW(conexion().ejecuta(inserta, {3}), db::Error);
        }
        conexion().ejecuta(inserta, {5});
        EXPECT_EQ(rehusada([&] { t.commit(); }), QStringLiteral("confirmada"));
    }
    EXPECT_EQ(ids(), QStringLiteral("3,5"));
    EXPECT_EQ(otraConexion()->consulta(QStringLiteral("SELECT COUNT(*) FROM Prueba")).campo(0).toInt(), 2);
}

// Statements sent together end together at the command limit, on both
// engines: the call fails whichever of them met it, and its outcome is
// unknown only when one of them may have stored something.
TEST_P(Conexion, LasSentenciasJuntasQueTopanConElLimiteFallanJuntas)
{
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 1;
    db::Connection c(ajustes);
    c.open();
    const QString sinFin =
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT COUNT(*) FROM n");
    const QString inserta = QStringLiteral("INSERT INTO Prueba (Id) VALUES (?)");
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM Prueba");
    const struct {
        const char* que;
        std::vector<db::Sentencia> juntas;
        bool incierto;
        int filas;
    } casos[] = {
        {"solo lecturas", {{sinFin, {}}, {cuenta, {}}}, false, 0},
        {"tras una escritura", {{inserta, {1}}, {sinFin, {}}, {cuenta, {}}}, true, 1},
    };
    for (const auto& caso : casos) {
        try {
            c.consultasEnUnaIda(caso.juntas);
            ADD_FAILURE() << "una sentencia sin fin no termina: " << caso.que;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorTiempoAgotado) << caso.que << ": " << e.description().toStdString();
            EXPECT_EQ(int(db::causaDe(e)), int(db::Causa::TiempoAgotado)) << caso.que;
            EXPECT_EQ(e.desenlaceIncierto(), caso.incierto) << caso.que;
        }
        // The connection goes on; what ran before the limit stayed.
        EXPECT_EQ(c.consulta(cuenta).campo(0).toInt(), caso.filas) << caso.que;
    }
}

// Statements sent as one transaction: a failure undoes those of its group
// that ran before it and skips the rest of the trip; the groups before it
// stay, on both engines. A group sees its own writes.
TEST_P(Conexion, LasSentenciasDeUnaMismaTransaccionSeDeshacenJuntas)
{
    const QString inserta = QStringLiteral("INSERT INTO Prueba (Id, Texto) VALUES (?, ?)");
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM Prueba");
    std::vector<db::Respuesta> r = conexion().consultasEnUnaIda({
        {inserta, {3, QStringLiteral("tres")}, true},
        {cuenta, {}},
        {inserta, {1, QStringLiteral("uno")}, true},
        {inserta, {1, QStringLiteral("repetida")}, true},
        {inserta, {2, QStringLiteral("dos")}},
        {cuenta, {}},
    });
    ASSERT_EQ(r.size(), 6u);
    EXPECT_FALSE(r[0].error);
    ASSERT_FALSE(r[1].error);
    EXPECT_EQ(r[1].filas.campo(0).toInt(), 1);
    EXPECT_FALSE(r[2].error);
    ASSERT_TRUE(r[3].error);
    EXPECT_EQ(r[3].error->estadoSql(), QStringLiteral("23505"));
    EXPECT_TRUE(r[4].error);
    EXPECT_TRUE(r[5].error);
    EXPECT_EQ(otraConexion()->consulta(cuenta).campo(0).toInt(), 1);
    EXPECT_EQ(conexion().transactionDepth(), 0);
    r = conexion().consultasEnUnaIda({
        {inserta, {4, QStringLiteral("cuatro")}, true},
        {cuenta, {}, true},
        {inserta, {5, QStringLiteral("cinco")}},
        {cuenta, {}},
    });
    ASSERT_EQ(r.size(), 4u);
    for (const db::Respuesta& respuesta : r)
        EXPECT_FALSE(respuesta.error) << respuesta.error->description().toStdString();
    EXPECT_EQ(r[1].filas.campo(0).toInt(), 2);
    EXPECT_EQ(r[3].filas.campo(0).toInt(), 3);
    EXPECT_EQ(otraConexion()->consulta(cuenta).campo(0).toInt(), 3);
    EXPECT_EQ(conexion().transactionDepth(), 0);
    // A failed group left nothing open: the connection's next transaction is its own.
    db::Transaction t(conexion());
    conexion().ejecuta(inserta, {6, QStringLiteral("seis")});
    t.commit();
    EXPECT_EQ(otraConexion()->consulta(cuenta).campo(0).toInt(), 4);
}

INSTANCIA_EN_MOTORES(Conexion);

TEST(Marcadores, CadaSignoFueraDeComillasYComentariosLlevaSuNumero)
{
    EXPECT_EQ(db::dialect::marcadoresNumerados(QStringLiteral(
                  "SELECT '?', \"a?\", x FROM t WHERE a = ? -- ¿y?\n AND b LIKE ? ESCAPE '\\' /* ? */ AND c = ?")),
              QStringLiteral(
                  "SELECT '?', \"a?\", x FROM t WHERE a = $1 -- ¿y?\n AND b LIKE $2 ESCAPE '\\' /* ? */ AND c = $3"));
    EXPECT_EQ(db::dialect::marcadoresNumerados(QStringLiteral("VALUES ('it''s ?', ?)")),
              QStringLiteral("VALUES ('it''s ?', $1)"));
}

}  // namespace
