/*
 * Calls the read-only stored procedures through db::Command against a fixed set of matters. SetUp
 * inserts 00001 and a routed 00002 (both queried under 2024), plus a 00002 of 2023. llama passes
 * its inputs as VarChar parameters named @p1, @p2 and so on, and stores the procedure's return
 * value in retorno. The cases check what each area may see, attachment counts per folio and year,
 * the folio lookup, and catalog lookups.
 */
#include "platform/db/Command.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

namespace {

class ProcedimientosDeLectura : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        AsuntoDePrueba(QStringLiteral("00001")).inserta(conexion());
        // Only this matter is routed, which the visibility cases below rely on.
        AsuntoDePrueba(QStringLiteral("00002"))
            .turnadoA(QStringLiteral("002"), QStringLiteral("002"))
            .inserta(conexion());
        // The same folio in another year, so lookups must match on both folio and year.
        AsuntoDePrueba(QStringLiteral("00002"), QStringLiteral("2023")).inserta(conexion());
    }

    // The return value is appended before the inputs, and the inputs are numbered in the order
    // given. retorno is overwritten on each call and stays -1 until the first call.
    db::Recordset llama(const QString& procedimiento, const QVariantList& entradas)
    {
        db::Command cmd(conexion());
        cmd.setProcedure(procedimiento);
        cmd.appendReturnValue();
        int n = 0;
        for (const QVariant& v : entradas)
            cmd.appendVarChar(QStringLiteral("@p%1").arg(++n), 10, v);
        db::Recordset rs = cmd.execute();
        // Read after execute, under the name ValorDeRetorno.
        retorno = cmd.valor(QStringLiteral("ValorDeRetorno")).toInt();
        return rs;
    }

    int retorno = -1;
};

TEST_P(ProcedimientosDeLectura, ElAreaPrivilegiadaVeTodoYLasDemasSoloLoTurnadoAEllas)
{
    // Area 012 sees both matters. Area 002 sees only 00002, which is routed to it, and area 003
    // sees neither. Folio 00009 does not exist for any area.
    const struct {
        const char* folio;
        const char* area;
        int filas;
    } casos[] = {
        {"00001", "012", 1}, {"00002", "012", 1}, {"00001", "002", 0},
        {"00002", "002", 1}, {"00002", "003", 0}, {"00009", "012", 0},
    };
    for (const auto& c : casos) {
        const db::Recordset rs =
            llama(QStringLiteral("TMQSDatosCapturaInicial"),
                  {QString::fromLatin1(c.folio), QStringLiteral("2024"), QString::fromLatin1(c.area)});
        EXPECT_EQ(rs.cuenta(), c.filas) << c.folio << " " << c.area;
    }
    // The row for 00001 also carries descriptions taken from its catalog rows.
    const db::Recordset rs = llama(QStringLiteral("TMQSDatosCapturaInicial"),
                                   {QStringLiteral("00001"), QStringLiteral("2024"), QStringLiteral("012")});
    EXPECT_EQ(rs.texto(QStringLiteral("descripcatasunto")), QStringLiteral("Solicitudes ciudadanas"));
    EXPECT_EQ(rs.texto(QStringLiteral("GeneroDocto")), QStringLiteral("el"));
    EXPECT_EQ(rs.texto(QStringLiteral("NombreEstadoRep")), QStringLiteral("Ostania"));
    EXPECT_EQ(rs.texto(QStringLiteral("descripgenero")), QStringLiteral("Hombre"));
}

TEST_P(ProcedimientosDeLectura, LosArchivosSeCuentanPorFolioYAnio)
{
    conexion().ejecuta(
        QStringLiteral("INSERT INTO ArchivosAdjuntos (Folio, Anio, NombreArchivo) VALUES "
                       "('00002', '2024', 'a.jpg'), ('00002', '2024', 'b.jpg'), ('00002', '2023', 'c.jpg')"));
    // 00002 of 2024 has a.jpg and b.jpg, which gives 2; 2023 has c.jpg, which gives 1; 2022 has
    // none, which gives 0.
    const struct {
        const char* anio;
        int total;
    } casos[] = {{"2024", 2}, {"2023", 1}, {"2022", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(
            llama(QStringLiteral("TMQSTotalArchivosAdjuntos"), {QStringLiteral("00002"), QString::fromLatin1(c.anio)})
                .campo(QStringLiteral("TotalArchivos"))
                .toInt(),
            c.total)
            << c.anio;
}

TEST_P(ProcedimientosDeLectura, BuscaFolioDiceSiExisteElFolioDelAnio)
{
    // Found, the procedure returns one row and return value 1. 00001 was never inserted for 2023,
    // so it gives no rows and 0.
    EXPECT_EQ(llama(QStringLiteral("TMQSBuscaFolio"), {QStringLiteral("00002"), QStringLiteral("2023")}).cuenta(), 1);
    EXPECT_EQ(retorno, 1);
    EXPECT_EQ(llama(QStringLiteral("TMQSBuscaFolio"), {QStringLiteral("00001"), QStringLiteral("2023")}).cuenta(), 0);
    EXPECT_EQ(retorno, 0);
}

TEST_P(ProcedimientosDeLectura, MunicipiosLocalidadesAcuerdoYFuncionario)
{
    // Inserted as an older matter, with no interested party's municipality and a sender locality
    // of 0009.
    AsuntoDePrueba(QStringLiteral("00003"))
        .con(QStringLiteral("CveMuniInteresado"), QVariant())
        .con(QStringLiteral("CveLocaSuscriptor"), QStringLiteral("0009"))
        .insertaComoAntiguo(conexion());
    db::Recordset s =
        llama(QStringLiteral("TMQSMuniLocaSuscriptor"), {QStringLiteral("00003"), QStringLiteral("2024")});
    EXPECT_EQ(s.texto(QStringLiteral("nombremunisuscriptor")), QStringLiteral("VILLA DE ARCOS"));
    // The municipality name still resolves while the locality name comes back Null, so the row is
    // kept.
    EXPECT_TRUE(s.campo(QStringLiteral("nombrelocasuscriptor")).isNull());
    // With no municipality, the interested party's lookup returns no row at all.
    EXPECT_TRUE(
        llama(QStringLiteral("TMQSMuniLocaInteresado"), {QStringLiteral("00003"), QStringLiteral("2024")}).vacio());
    db::Recordset i =
        llama(QStringLiteral("TMQSMuniLocaInteresado"), {QStringLiteral("00001"), QStringLiteral("2024")});
    EXPECT_EQ(i.texto(QStringLiteral("NombreMuniInteresado")), QStringLiteral("SANTA ELVIRA DEL MONTE"));
    EXPECT_EQ(i.texto(QStringLiteral("NombreLocaInteresado")), QStringLiteral("EL ENCINAL"));

    db::Recordset a = llama(QStringLiteral("TMQSDatosAcuerdo"), {QStringLiteral("00002"), QStringLiteral("2024")});
    EXPECT_EQ(a.texto(QStringLiteral("CveFuncionario")), QStringLiteral("002"));
    EXPECT_EQ(a.texto(QStringLiteral("DescripInstruccion")), QStringLiteral("Para su atención y/o resolución"));
    EXPECT_EQ(a.texto(QStringLiteral("DescripPrioridad")), QStringLiteral("Normal"));

    // The official's row gathers their area, position and dependency. An unknown key such as 999
    // returns nothing.
    db::Recordset f = llama(QStringLiteral("TMQSDatosFuncionario"), {QStringLiteral("001")});
    EXPECT_EQ(f.texto(QStringLiteral("NombreFuncionario")), QStringLiteral("Lic. Andrés Villarreal Ochoa"));
    EXPECT_EQ(f.texto(QStringLiteral("TipoArea")), QStringLiteral("SP"));
    EXPECT_EQ(f.texto(QStringLiteral("DescripCargo")), QStringLiteral("Secretario Particular"));
    EXPECT_EQ(f.texto(QStringLiteral("NombreDependencia")), QStringLiteral("Oficina del Titular del Ejecutivo"));
    EXPECT_TRUE(llama(QStringLiteral("TMQSDatosFuncionario"), {QStringLiteral("999")}).vacio());
}

INSTANCIA_EN_MOTORES(ProcedimientosDeLectura);

}  // namespace
