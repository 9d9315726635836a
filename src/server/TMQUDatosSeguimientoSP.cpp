/*
 * Checks that the correction was loaded on a CONCLUIDOS matter, that the response type and the
 * operation code are allowed values, and that the user's area may touch the matter. It then
 * rewrites the secretary's document reference, the answer summary and the response type with the
 * user's stamp.
 */
#include "server/AreaDelUsuario.h"
#include "server/EscrituraDelAsunto.h"

namespace {

// Corrects the conclusion of a matter the secretary level concluded, on the
// matter as the correction loaded it.
db::Recordset TMQUDatosSeguimientoSP(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 10, QStringLiteral("TMQUDatosSeguimientoSP"));
    servidor::exigeValor(l.texto(8), {QStringLiteral("CONCLUIDOS")}, QStringLiteral("@CveEstatusSeguiCargado"));
    servidor::exigeValor(l.texto(4), {QStringLiteral("Favorable"), QStringLiteral("No Favorable")},
                         QStringLiteral("@TipoDeRespuesta_6"));
    servidor::exigeValor(l.texto(6), {QStringLiteral("CC")}, QStringLiteral("@TipoOperacion_17"));
    const servidor::CondicionDeArea area = servidor::condicionDeArea(c, l.texto(5));
    servidor::exigeAreaDelAsunto(c, l.texto(0), l.texto(1), area, QStringLiteral("corregir su conclusión"));
    servidor::EscrituraDelAsunto e;
    e.valores = {{QStringLiteral("ReferDoctoSecretaria"), l.texto(2).left(50)},
                 {QStringLiteral("ResumenRespuesta"), l.texto(3).left(500)},
                 {QStringLiteral("TipoDeRespuesta"), l.texto(4)}};
    e.valores << servidor::sello(l, 5);
    // The input check proves only what the screen sent; repeating the loaded status here makes the
    // write fail if the row left CONCLUIDOS in between.
    e.condicion = QStringLiteral("CveEstatusSegui = ? AND ") + area.sql;
    e.valoresCondicion = QVariantList{l.texto(8)} + area.valores;
    e.accion = QStringLiteral("corregir su conclusión");
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosSeguimientoSP"), &TMQUDatosSeguimientoSP);

}  // namespace
