#include "server/EscrituraDelAsunto.h"
#include "platform/db/Error.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <memory>
#include <sqlite3.h>

namespace {

// A call as a procedure receives it: folio, year and the version the screen read.
struct Llamada {
    explicit Llamada(const QVariant& version, const QString& folio = QStringLiteral("00001"))
        : parametros{{QStringLiteral("@Folio_1"), db::ParamType::Char, db::Direction::Input, 5, folio},
                     {QStringLiteral("@Anio_2"), db::ParamType::Char, db::Direction::Input, 4, QStringLiteral("2026")},
                     {QStringLiteral("@Version"), db::ParamType::Integer, db::Direction::InputOutput, 0, version}}
    {
    }
    std::vector<db::Parameter> parametros;
    db::Llamada llamada{parametros};
};

class EscrituraDelAsunto : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        AsuntoDePrueba("00001", "2026").turnadoA("002", "002").inserta(conexion());
    }
    qint64 version() { return prueba::version(conexion(), QStringLiteral("00001"), QStringLiteral("2026")); }
    QString resumen() { return prueba::columna(conexion(), {"00001", "2026"}, QStringLiteral("ResumenAsunto")); }
    // The write a procedure makes: the summary, while the matter is routed to an area.
    servidor::EscrituraDelAsunto escritura(const QString& texto)
    {
        servidor::EscrituraDelAsunto e;
        e.valores = {{QStringLiteral("ResumenAsunto"), texto}};
        e.condicion = QStringLiteral("CveEstatusSegui = ?");
        e.valoresCondicion = {QStringLiteral("TURNADOA")};
        return e;
    }
    // The refusal's text, or "escrito" when it was written.
    QString escribe(const QVariant& version, const QString& texto)
    {
        Llamada l(version);
        try {
            servidor::escribeAsunto(conexion(), l.llamada, escritura(texto));
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), version.toLongLong() > 0 ? db::ErrorSinCambio : db::ErrorDatoInvalido);
            return e.description();
        }
        EXPECT_EQ(l.parametros[2].value.toLongLong(), this->version());
        return QStringLiteral("escrito");
    }
};

// Two screens load the matter; the first one's write goes in and hands back
// the row's new version; the second one, still naming the version it read,
// changes nothing and says another user changed the matter.
TEST_P(EscrituraDelAsunto, SoloEscribeSobreLaVersionQueLaPantallaLeyo)
{
    const qint64 leida = version();
    EXPECT_EQ(escribe(leida, QStringLiteral("Primero")), QStringLiteral("escrito"));
    EXPECT_EQ(version(), leida + 1);
    EXPECT_EQ(escribe(leida, QStringLiteral("Segundo")),
              QStringLiteral("Otro usuario cambió el asunto mientras usted lo corregía; vuelva a cargarlo."));
    EXPECT_EQ(resumen(), QStringLiteral("Primero"));
    EXPECT_EQ(version(), leida + 1);
    // A write made meanwhile by any statement moves the version on too.
    otraConexion()->ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET MensajeSegui = 'x' WHERE Folio = '00001'"));
    EXPECT_NE(escribe(leida + 1, QStringLiteral("Tercero")), QStringLiteral("escrito"));
    EXPECT_EQ(escribe(leida + 2, QStringLiteral("Tercero")), QStringLiteral("escrito"));
    EXPECT_EQ(resumen(), QStringLiteral("Tercero"));
}

// Why a write was refused: no version named, no such matter, a state the
// action does not start from.
TEST_P(EscrituraDelAsunto, CadaRechazoDiceSuCausa)
{
    EXPECT_EQ(escribe(QVariant(), QStringLiteral("x")),
              QStringLiteral("Falta la versión del asunto que se cargó (@Version)."));
    EXPECT_EQ(escribe(0, QStringLiteral("x")), QStringLiteral("Falta la versión del asunto que se cargó (@Version)."));
    conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET CveEstatusSegui = 'ACEPTADO'"));
    EXPECT_EQ(escribe(version(), QStringLiteral("x")),
              QStringLiteral("El asunto 00001/2026 no está en un estado que permita corregirlo."));
    conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET Folio = '00002'"));
    EXPECT_EQ(escribe(1, QStringLiteral("x")), QStringLiteral("El asunto 00001/2026 no existe."));
}

// A matter's version counts on past a 32-bit integer, and at the last value
// both engines count it refuses the write with a sentence, leaving the matter
// as it was (it no longer overflows into an error of the engine's, nor into a
// number no screen can name again).
TEST_P(EscrituraDelAsunto, LaVersionNoSeDesborda)
{
    const struct {
        const char* folio;
        qint64 version;
        const char* desenlace;
    } casos[] = {
        {"00002", 2147483647LL, "2147483648"},
        {"00003", 9223372036854775806LL, "9223372036854775807"},
        {"00004", 9223372036854775807LL,
         "El asunto 00004/2026 llegó a la última versión que la base de datos puede contar (9223372036854775807): ya no admite cambios."},
    };
    for (const auto& caso : casos) {
        const QString folio = QString::fromLatin1(caso.folio);
        AsuntoDePrueba(folio, "2026").turnadoA("002", "002").enVersion(caso.version).inserta(conexion());
        Llamada l(caso.version, folio);
        QString desenlace;
        try {
            servidor::escribeAsunto(conexion(), l.llamada, escritura(QStringLiteral("Escrito")));
            desenlace = l.parametros[2].value.toString();
        } catch (const db::Error& e) {
            desenlace = e.description();
        }
        EXPECT_EQ(desenlace, QString::fromUtf8(caso.desenlace)) << caso.folio;
        const db::Recordset fila = conexion().consulta(
            QStringLiteral("SELECT Version, ResumenAsunto FROM DetalleDelAsunto WHERE Folio = ?"), {folio});
        const bool escrito = desenlace.front().isDigit();
        EXPECT_EQ(fila.campo(QStringLiteral("Version")).typeId(), QMetaType::LongLong) << caso.folio;
        EXPECT_EQ(fila.campo(QStringLiteral("Version")).toLongLong(), escrito ? desenlace.toLongLong() : caso.version)
            << caso.folio;
        EXPECT_EQ(fila.texto(QStringLiteral("ResumenAsunto")) == QLatin1String("Escrito"), escrito) << caso.folio;
    }
}

// SQLite's version trigger writes its row once more: a trigger that fired
// itself would never end. The connection turns that off itself, whatever the
// library's default (here, a library that turns it on for every connection).
// PostgreSQL's triggers always fire themselves: its version trigger moves the
// version in the write itself, so the row is written once and nothing fires again.
int disparaRecursivamente(sqlite3* bd, const char**, const sqlite3_api_routines*)
{
    return sqlite3_exec(bd, "PRAGMA recursive_triggers = ON", nullptr, nullptr, nullptr);
}

TEST_P(EscrituraDelAsunto, LaVersionAvanzaUnoAunqueLosDisparadoresSeDisparenASiMismos)
{
    const auto entrada = reinterpret_cast<void (*)()>(&disparaRecursivamente);
    ASSERT_EQ(sqlite3_auto_extension(entrada), SQLITE_OK);
    struct Quita {
        void (*entrada)();
        ~Quita() { sqlite3_cancel_auto_extension(entrada); }
    } quita{entrada};
    const std::unique_ptr<db::Connection> otra = otraConexion();
    // The rows of matters this transaction wrote, as the server counts them.
    const auto escrituras = [&] {
        return otra
            ->consulta(QStringLiteral("SELECT n_tup_upd FROM pg_stat_xact_user_tables "
                                      "WHERE schemaname = current_schema() AND relname = 'detalledelasunto'"))
            .campo(0)
            .toLongLong();
    };
    const qint64 leida = version();
    Llamada l(leida);
    db::Transaction t(*otra);
    const qint64 antes = motor() == db::Engine::PostgreSQL ? escrituras() : 0;
    servidor::escribeAsunto(*otra, l.llamada, escritura(QStringLiteral("Recursivo")));
    if (motor() == db::Engine::PostgreSQL) {
        EXPECT_EQ(escrituras() - antes, 1);
    }
    t.commit();
    EXPECT_EQ(l.parametros[2].value.toLongLong(), leida + 1);
    EXPECT_EQ(version(), leida + 1);
    EXPECT_EQ(resumen(), QStringLiteral("Recursivo"));
}

INSTANCIA_EN_MOTORES(EscrituraDelAsunto);

// How a source text rewrites rows of a table without the guarded write: an
// update, an upsert (INSERT ... ON CONFLICT ... DO UPDATE, MERGE) or a replace
// (REPLACE INTO, INSERT OR REPLACE: the row deleted and added anew, its version
// back at 1). Empty when it does none of these.
QStringList reescribe(const QString& texto, const QString& tabla)
{
    // Its name as SQL spells it: with a schema before it, in quotes (escaped in C++).
    const QString nombre = QStringLiteral(R"((?:\w+\.)?\\?["`]?%1\\?["`]?\b)").arg(tabla);
    const struct {
        const char* forma;
        QString patron;
    } formas[] = {
        {"UPDATE", QStringLiteral(R"(\bUPDATE\s+(?:OR\s+\w+\s+)?(?:ONLY\s+)?)") + nombre},
        {"REPLACE", QStringLiteral(R"(\bREPLACE\s+INTO\s+)") + nombre},
        {"ON CONFLICT DO UPDATE", QStringLiteral(R"(\bINSERT\s+(?:OR\s+\w+\s+)?INTO\s+)") + nombre +
                                      QStringLiteral(R"([^;]*?\bON\s+CONFLICT\b[^;]*?\bDO\s+UPDATE\b)")},
        {"MERGE", QStringLiteral(R"(\bMERGE\s+INTO\s+)") + nombre},
    };
    QStringList halladas;
    for (const auto& f : formas)
        if (QRegularExpression(f.patron, QRegularExpression::CaseInsensitiveOption).match(texto).hasMatch())
            halladas << QString::fromLatin1(f.forma);
    return halladas;
}

TEST(EscriturasDelAsunto, CadaFormaDeReescribirUnaFilaSeReconoce)
{
    const struct {
        const char* texto;
        const char* forma;
    } casos[] = {
        {R"~(c.ejecuta("UPDATE DetalleDelAsunto SET Folio = ?");)~", "UPDATE"},
        {R"~("update  detalledelasunto set x = 1")~", "UPDATE"},
        {R"~("UPDATE OR REPLACE DetalleDelAsunto SET x = 1")~", "UPDATE"},
        {R"~("UPDATE ONLY public.\"DetalleDelAsunto\" SET x = 1")~", "UPDATE"},
        {R"~("REPLACE INTO DetalleDelAsunto (Folio) VALUES (?)")~", "REPLACE"},
        {R"~("INSERT OR REPLACE INTO main.DetalleDelAsunto (Folio) VALUES (?)")~", "REPLACE"},
        {"QStringLiteral(\"INSERT INTO DetalleDelAsunto (Folio, Anio) \"\n               \"VALUES (?, ?) ON CONFLICT (Folio, Anio) DO UPDATE SET Anio = excluded.Anio\");",
         "ON CONFLICT DO UPDATE"},
        {R"~("MERGE INTO DetalleDelAsunto d USING x ON d.Folio = x.Folio WHEN MATCHED THEN UPDATE SET Anio = 1")~",
         "MERGE"},
        // Adding a row, or one only when none is there, rewrites nothing.
        {R"~("INSERT INTO DetalleDelAsunto (Folio) VALUES (?)")~", ""},
        {R"~("INSERT INTO DetalleDelAsunto (Folio) VALUES (?) ON CONFLICT DO NOTHING")~", ""},
        // The upsert of another table beside an insert of this one.
        {"c.ejecuta(\"INSERT INTO DetalleDelAsunto (Folio) VALUES (?)\");\nc.ejecuta(\"INSERT INTO ContadorFolios (Anio) VALUES (?) ON CONFLICT (Anio) DO UPDATE SET n = 1\");",
         ""},
        {R"~("UPDATE DetalleDelAsuntoViejo SET x = 1")~", ""},
        {R"~("SELECT Folio FROM DetalleDelAsunto")~", ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(reescribe(QString::fromUtf8(caso.texto), QStringLiteral("DetalleDelAsunto")).join(u','),
                  QString::fromLatin1(caso.forma))
            << caso.texto;
}

// No write of a matter can leave the version out: outside the one write and
// the schema's upgrades, no source file updates DetalleDelAsunto itself, and
// none at all upserts or replaces its rows; and a matter's copies and attached
// files are only added and deleted, never rewritten, so none is overwritten
// from a stale screen.
TEST(EscriturasDelAsunto, SoloLaEscrituraGuardadaActualizaUnAsunto)
{
    const QStringList permitidos = {
        QStringLiteral("server/EscrituraDelAsunto.cpp"), QStringLiteral("server/VersionDelAsunto.cpp"),
        QStringLiteral("server/ClavesRecortadas.cpp"), QStringLiteral("server/TextosVaciosDelAsunto.cpp")};
    const QString raiz = QStringLiteral(TRAMIQ_SOURCE_DIR "/src/");
    QStringList encontrados;
    int leidos = 0;
    for (QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString ruta = it.next();
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        ++leidos;
        const QString relativa = ruta.mid(raiz.size());
        const QString texto = QString::fromUtf8(f.readAll());
        for (const char* tabla : {"DetalleDelAsunto", "CopiaFuncionario", "ArchivosAdjuntos"}) {
            QStringList formas = reescribe(texto, QString::fromLatin1(tabla));
            if (qstrcmp(tabla, "DetalleDelAsunto") == 0 && permitidos.contains(relativa))
                formas.removeAll(QStringLiteral("UPDATE"));
            for (const QString& forma : formas)
                encontrados << QStringLiteral("%1 (%2 %3)").arg(relativa, forma, QString::fromLatin1(tabla));
        }
    }
    EXPECT_GT(leidos, 100);
    EXPECT_TRUE(encontrados.isEmpty()) << encontrados.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
