/*
 * Checks that names come out in dictionary order in two places: the Combo1_0 list of the
 * FrmCatFuncionarios screen, and the text of the TMQSRepCatEdosRep.rpt report. Names are inserted
 * out of order, and the test reads back the order in which they appear.
 */
#include "catalogs/CatalogoDePrueba.h"
#include "catalogs/CatalogosDeOrganizacion.h"
#include "platform/reportengine/Reporte.h"
#include "support/TextoDePdf.h"

#include <QComboBox>

namespace {

// Names as a Spanish dictionary lists them, whatever the engine and the
// server's locale: accents do not move a name, ñ comes after n, case does not count.
const QStringList kEnOrden = {QStringLiteral("abad"), QStringLiteral("Ávila"), QStringLiteral("Ñuñez"),
                              QStringLiteral("Zeta")};

class OrdenDeNombres : public PruebaDeCatalogo {
protected:
    // The names of kEnOrden in the order they come in `textos`.
    static QStringList enSuOrden(const QStringList& textos)
    {
        // Each text adds the name it equals, or begins with followed by a space, so "abad 903"
        // yields "abad". Texts that match no name are skipped, and no name in kEnOrden is a prefix
        // of another, so each text adds at most one name.
        QStringList vistos;
        for (const QString& t : textos)
            for (const QString& n : kEnOrden)
                if (t.startsWith(n + QLatin1Char(' ')) || t == n)
                    vistos << n;
        return vistos;
    }
};

TEST_P(OrdenDeNombres, LaListaDeAreasDeLosFuncionariosVaEnOrdenDeDiccionario)
{
    // Keys run 901 to 904, incremented before use; the names go in as Zeta, Ávila, abad, Ñuñez, so
    // neither insertion order nor key order matches kEnOrden.
    int clave = 900;
    // Stored in the order a byte comparison would not give.
    for (const QString& nombre : {kEnOrden[3], kEnOrden[1], kEnOrden[0], kEnOrden[2]})
        conexion().ejecuta(
            QStringLiteral(
                "INSERT INTO Areas (CveArea, Nombre, Domicilio, Telefono, TipoArea) VALUES (?, ?, '', '', ?)"),
            {QString::number(++clave), nombre, QStringLiteral("NORMAL")});
    auto p = carga(std::make_unique<catalogos::FrmCatFuncionarios>());
    auto* areas = p->findChild<QComboBox*>(QStringLiteral("Combo1_0"));
    ASSERT_NE(areas, nullptr);
    QStringList entradas;
    for (int i = 0; i < areas->count(); ++i)
        entradas << areas->itemText(i);
    EXPECT_EQ(enSuOrden(entradas), kEnOrden) << entradas.join(QLatin1Char('|')).toStdString();
}

TEST_P(OrdenDeNombres, ElReporteDeEstadosVaEnOrdenDeDiccionario)
{
    const QStringList claves = {QStringLiteral("W1"), QStringLiteral("W2"), QStringLiteral("W3"), QStringLiteral("W4")};
    // Keys W1 to W4 carry Ñuñez, Zeta, abad and Ávila, so sorting by key would not give dictionary
    // order.
    const QStringList nombres = {kEnOrden[2], kEnOrden[3], kEnOrden[0], kEnOrden[1]};
    for (int i = 0; i < claves.size(); ++i)
        conexion().ejecuta(QStringLiteral("INSERT INTO EstadosRepublica (CveEstadoRepublica, Nombre) VALUES (?, ?)"),
                           {claves[i], nombres[i]});
    const reportes::Documento d =
        reportes::generaReporte(conexion(), QStringLiteral(TRAMIQ_PROGRAM_DIR "/TMQSRepCatEdosRep.rpt"));
    const QString texto = textoDeDocumento(d, {QStringLiteral("-layout")});
    QStringList palabras;
    // Splitting on spaces makes each word its own text, so a name is found wherever the layout
    // puts the other columns on its line.
    for (const QString& linea : texto.split(QLatin1Char('\n')))
        for (const QString& p : linea.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            palabras << p;
    EXPECT_EQ(enSuOrden(palabras), kEnOrden) << texto.toStdString();
}

INSTANCIA_EN_MOTORES(OrdenDeNombres);

}  // namespace
