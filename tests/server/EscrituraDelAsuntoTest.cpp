#include "server/EscrituraDelAsunto.h"
#include "platform/db/Error.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// A call as a procedure receives it: folio, year and the version the screen read.
struct Llamada {
    explicit Llamada(const QVariant& version)
        : parametros{
              {QStringLiteral("@Folio_1"), db::ParamType::Char, db::Direction::Input, 5, QStringLiteral("00001")},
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

INSTANCIA_EN_MOTORES(EscrituraDelAsunto);

// No write of a matter can leave the version out: outside the one write and
// the schema's upgrades, no source file updates DetalleDelAsunto itself; and
// a matter's copies and attached files are only added and deleted, never
// updated, so none is overwritten from a stale screen.
TEST(EscriturasDelAsunto, SoloLaEscrituraGuardadaActualizaUnAsunto)
{
    const QStringList permitidos = {
        QStringLiteral("server/EscrituraDelAsunto.cpp"), QStringLiteral("server/VersionDelAsunto.cpp"),
        QStringLiteral("server/ClavesRecortadas.cpp"), QStringLiteral("server/TextosVaciosDelAsunto.cpp")};
    const QString raiz = QStringLiteral(TRAMIQ_SOURCE_DIR "/src/");
    static const QRegularExpression actualiza(QStringLiteral("UPDATE\\s+DetalleDelAsunto\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression deUnAsunto(QStringLiteral("UPDATE\\s+(CopiaFuncionario|ArchivosAdjuntos)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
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
        if ((!permitidos.contains(relativa) && actualiza.match(texto).hasMatch()) || deUnAsunto.match(texto).hasMatch())
            encontrados << relativa;
    }
    EXPECT_GT(leidos, 100);
    EXPECT_TRUE(encontrados.isEmpty()) << encontrados.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
