/*
 * Checks the report formatting helpers. formatea turns a value of a given kind into text, with an
 * optional pattern. comoFecha reads the date strings that screens send. sustituye fills {key}
 * placeholders from a lookup that may know no value for a key.
 */
#include "platform/reportengine/Formato.h"
#include "platform/db/Dates.h"

#include <gtest/gtest.h>

using namespace reportes;

// Dates may come as QDateTime, QDate, text or through db::aBD. An empty pattern gives dd/MM/yyyy,
// and null dates give empty text. Numbers use a comma for thousands and a dot for decimals, and
// text that is not a number is kept as it came.
TEST(FormatoReporte, FormateaFechasYNumeros)
{
    // One fixed instant, 9 March 2026 at 14:05, is checked both as it is and after db::aBD, so
    // both forms must format alike.
    const QDateTime momento(QDate(2026, 3, 9), QTime(14, 5));
    const struct {
        QVariant valor;
        TipoValor tipo;
        const char* formato;
        const char* esperado;
    } casos[] = {
        {momento, TipoValor::Fecha, "", "09/03/2026"},
        {db::aBD(momento), TipoValor::Fecha, "dd/MM/yyyy HH:mm", "09/03/2026 14:05"},
        {db::aBD(db::FechaNula()), TipoValor::Fecha, "", ""},
        {db::aBD(QDateTime(QDate(987, 12, 31), QTime(7, 8, 9))), TipoValor::Fecha, "dd-MM-yyyy HH.mm.ss",
         "31-12-0987 07.08.09"},
        {momento, TipoValor::Fecha, "HH:mm", "14:05"},
        {db::aBD(momento), TipoValor::Fecha, "d/M/yy h:mm", "9/3/26 14:05"},
        {momento, TipoValor::Fecha, "dd 'de' MM", "09 de 03"},
        {QDate(2026, 3, 9), TipoValor::Fecha, "dd/MM/yyyy HH:mm", "09/03/2026 00:00"},
        {db::FechaNula(), TipoValor::Fecha, "", ""},
        {QStringLiteral("03/09/2026 14:05:00"), TipoValor::Fecha, "dd/MM/yyyy HH:mm", "09/03/2026 14:05"},
        {QVariant(QMetaType(QMetaType::QString)), TipoValor::Fecha, "", ""},
        {1234567.5, TipoValor::Numero, "#,##0.00", "1,234,567.50"},
        {-1234, TipoValor::Numero, "#,##0", "-1,234"},
        {-0.001, TipoValor::Numero, "0.00", "0.00"},
        {999, TipoValor::Numero, "#,##0.00", "999.00"},
        {QStringLiteral("12.5"), TipoValor::Numero, "", "12.5"},
        {QStringLiteral("n/a"), TipoValor::Numero, "0.00", "n/a"},
        {QStringLiteral("O'Higgins"), TipoValor::Texto, "", "O'Higgins"},
    };
    // Streaming the expected text names the failing case, because every case shares this one loop.
    for (const auto& c : casos)
        EXPECT_EQ(formatea(c.valor, c.tipo, QString::fromLatin1(c.formato)), QString::fromUtf8(c.esperado))
            << c.esperado;
}

TEST(FormatoReporte, LeeLasFechasQueMandanLasPantallas)
{
    // Screen strings are month/day/year, and milliseconds may follow a colon here or a dot below.
    // So "03/09/2026" is 9 March.
    EXPECT_EQ(comoFecha(QStringLiteral("12/31/2026 23:59:59:999")),
              QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)));
    EXPECT_EQ(comoFecha(QStringLiteral("03/09/2026 00:00:00.000")), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    EXPECT_EQ(comoFecha(QDate(2026, 3, 9)), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    // Text that is not a date gives an invalid QDateTime instead of throwing.
    EXPECT_FALSE(comoFecha(QStringLiteral("mañana")).isValid());
}

TEST(FormatoReporte, SustituyeSoloLasClavesConocidas)
{
    // The lookup answers only "Area". Returning nullopt for any other key tells sustituye to leave
    // that placeholder alone.
    const auto valor = [](const QString& clave) -> std::optional<QString> {
        if (clave == QLatin1String("Area"))
            return QStringLiteral("Centro");
        return std::nullopt;
    };
    // The unknown {Otro} and the unclosed "{" at the end come out unchanged. Only {Area} is
    // replaced.
    EXPECT_EQ(sustituye(QStringLiteral("Área: {Area} {Otro} {"), valor), QStringLiteral("Área: Centro {Otro} {"));
}
