#include "platform/db/Dates.h"
#include "platform/reportengine/Compositor.h"
#include "platform/reportengine/Plantilla.h"
#include "platform/settings/Ajustes.h"
#include "support/Fuentes.h"
#include "support/TextoDePdf.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace reportes;

namespace {

// One row for a template, every field it names filled: the values given by
// field name, the document type "Oficio", and short texts elsewhere.
db::Recordset filaPara(const Plantilla& p, const QHash<QString, QVariant>& valores)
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
        if (valores.contains(campo))
            fila << valores.value(campo);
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
        const Documento d = compone(p, filaPara(p, {{QStringLiteral("ResumenAsunto"), resumen}}),
                                    {parametrosDe(p), std::nullopt, {}}, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        const QStringList lineas = lineasDeColumna(d, titulo);
        EXPECT_EQ(lineas.join(QLatin1Char(' ')), resumen);
        const QString pdf = textoDeDocumento(d, {QStringLiteral("-layout")});
        for (const QString& linea : lineas)
            EXPECT_TRUE(pdf.contains(linea)) << linea.toStdString();
        EXPECT_FALSE(pdf.contains(QChar(0xFB01)));
    }
    EXPECT_EQ(reportes, 15);
}

// A row whose long texts take more than a page (9 000 characters in every
// column that wraps, the widest included) names itself at the top of every
// page it shows on, in every report: each template names its row's key, and
// every such page shows it level with its first line, the first key cell
// followed by "(continúa)" after the first page.
TEST(ResumenesEnLosReportes, CadaPaginaDeUnRenglonLargoNombraSuClave)
{
    ASSERT_TRUE(fuentesDePrueba::hayLaDeLosReportes());
    const QString largo = QStringList(6, resumenMasLargo()).join(QLatin1Char(' '));
    const QHash<QString, QString> claves{{QStringLiteral("FolioCompleto"), QStringLiteral("00007/2026/VOQ")},
                                         {QStringLiteral("FolioAnio"), QStringLiteral("00007/2026")},
                                         {QStringLiteral("Folio"), QStringLiteral("00007")},
                                         {QStringLiteral("Anio"), QStringLiteral("2026")}};
    int reportes = 0;
    const QDir programa(ajustes::carpetaPrograma());
    for (const QString& archivo : programa.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        const Plantilla p = cargaPlantilla(programa.filePath(archivo));
        QHash<QString, QVariant> valores;
        QVector<const Columna*> deLaClave;
        for (const Columna& c : p.columnas) {
            if (c.ajuste)
                valores.insert(c.campo, largo);
            if (c.clave)
                deLaClave << &c;
        }
        // Rows without a long text never go on to another page.
        if (valores.isEmpty())
            continue;
        SCOPED_TRACE(archivo.toStdString());
        ++reportes;
        ASSERT_FALSE(deLaClave.isEmpty()) << "la plantilla no dice cuál es la clave del renglón";
        for (const Columna* c : deLaClave)
            valores.insert(c->campo, claves.value(c->campo, QStringLiteral("07")));
        const Documento d = compone(p, filaPara(p, valores), {parametrosDe(p), std::nullopt, {}},
                                    QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        const QMap<int, QString> primeras = primeraLineaDeColumna(d, deLaClave.first()->titulo);
        ASSERT_GE(primeras.size(), 2);
        for (const Columna* c : deLaClave)
            for (const QString& primera : primeraLineaDeColumna(d, c->titulo))
                EXPECT_TRUE(primera.startsWith(valores.value(c->campo).toString()))
                    << c->campo.toStdString() << ": " << primera.toStdString();
        // Whole, after the key or under it, on every page with rows but the first.
        const QStringList lineas = lineasDeColumna(d, deLaClave.first()->titulo);
        EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(),
                                [](const QString& l) { return l.endsWith(QStringLiteral("(continúa)")); }),
                  primeras.size() - 1);
        const QStringList paginas = textoDeDocumento(d).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(paginas.size(), d.paginas.size());
        for (const int i : primeras.keys())
            EXPECT_TRUE(paginas[i].contains(valores.value(deLaClave.first()->campo).toString()))
                << paginas[i].toStdString();
    }
    EXPECT_EQ(reportes, 26);
}
