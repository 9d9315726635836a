#include "platform/db/Dates.h"
#include "platform/reportengine/Compositor.h"
#include "platform/reportengine/Plantilla.h"
#include "platform/settings/Ajustes.h"
#include "support/Fuentes.h"
#include "support/TextoDePdf.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace reportes;

namespace {

// One row for a template, every field it names filled: the summary as long as
// the column holds, the document type "Oficio", and short texts elsewhere.
db::Recordset filaPara(const Plantilla& p, const QString& resumen)
{
    QStringList campos;
    for (const Columna& c : p.columnas)
        campos << c.campo;
    static const QRegularExpression clave(QStringLiteral("\\{(\\w+)\\}"));
    for (const QString& texto : {p.grupo.encabezado, p.grupo.pie})
        for (const QRegularExpressionMatch& m : clave.globalMatch(texto))
            campos << m.captured(1);
    if (p.hayGrupo)
        campos << p.grupo.campo;
    campos.removeDuplicates();
    QVariantList fila;
    for (const QString& campo : campos) {
        const Columna* columna = nullptr;
        for (const Columna& c : p.columnas)
            if (c.campo == campo)
                columna = &c;
        if (campo == QLatin1String("ResumenAsunto"))
            fila << resumen;
        else if (campo == QLatin1String("TipoDocumento"))
            fila << QStringLiteral("Oficio");
        else if (columna && columna->tipo == TipoValor::Fecha)
            fila << db::aBD(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        else if (columna && columna->tipo == TipoValor::Numero)
            fila << 1;
        else
            fila << QStringLiteral("Dato");
    }
    return db::Recordset(campos, {fila});
}

QVariantList parametrosDe(const Plantilla& p)
{
    QVariantList valores;
    for (const ParametroPlantilla& par : p.parametros)
        valores << (par.tipo == TipoValor::Fecha ? QVariant(QDate(2026, 3, 5)) : QVariant(QStringLiteral("012")));
    return valores;
}

}  // namespace

// Every report whose rows show a matter's summary prints the longest one
// the column holds whole, over as many pages as it takes, and a PDF reader
// finds every character of it as typed.
TEST(ResumenesEnLosReportes, CadaReporteConElAsuntoLoImprimeEntero)
{
    ASSERT_TRUE(fuentesDePrueba::hayLaDeLosReportes());
    const QString resumen = resumenMasLargo();
    ASSERT_EQ(resumen.size(), 1500);
    int reportes = 0;
    const QDir programa(ajustes::carpetaPrograma());
    for (const QString& archivo : programa.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        const Plantilla p = cargaPlantilla(programa.filePath(archivo));
        QString titulo;
        for (const Columna& c : p.columnas)
            if (c.campo == QLatin1String("ResumenAsunto"))
                titulo = c.titulo;
        if (titulo.isEmpty())
            continue;
        SCOPED_TRACE(archivo.toStdString());
        ++reportes;
        const Documento d = compone(p, filaPara(p, resumen), {parametrosDe(p), std::nullopt, {}},
                                    QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        const QStringList lineas = lineasDeColumna(d, titulo);
        EXPECT_EQ(lineas.join(QLatin1Char(' ')), resumen);
        const QString pdf = textoDeDocumento(d, {QStringLiteral("-layout")});
        for (const QString& linea : lineas)
            EXPECT_TRUE(pdf.contains(linea)) << linea.toStdString();
        EXPECT_FALSE(pdf.contains(QChar(0xFB01)));
    }
    EXPECT_EQ(reportes, 15);
}
