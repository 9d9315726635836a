#include "server/AreaDelUsuario.h"
#include "server/EscrituraDelAsunto.h"

namespace {

// Corrects the answer an area gave, and for a matter the receiving unit
// already concluded also the conclusion and the type of response, on the
// matter as the correction loaded it: the status it was loaded in decides
// which columns are written (an answer loaded while awaiting evaluation keeps
// the conclusion and type someone may record later).
db::Recordset TMQUDatosSeguimientoArea(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 11, QStringLiteral("TMQUDatosSeguimientoArea"));
    servidor::exigeValor(l.texto(5), {QStringLiteral("Favorable"), QStringLiteral("No Favorable")},
                         QStringLiteral("@TipoDeRespuesta_6"));
    servidor::exigeValor(l.texto(7), {QStringLiteral("CC")}, QStringLiteral("@TipoOperacion_17"));
    const QString cargado = l.texto(9);
    servidor::exigeValor(cargado, {QStringLiteral("CONRESPUESTA"), QStringLiteral("CONCLUIDOA")},
                         QStringLiteral("@CveEstatusSeguiCargado"));
    servidor::EscrituraDelAsunto e;
    e.valores = {{QStringLiteral("ReferDoctoRespuesta"), l.texto(3).left(50)},
                 {QStringLiteral("ResumenRespuesta"), l.texto(4).left(500)}};
    e.valores << servidor::sello(l, 6);
    if (cargado == QLatin1String("CONCLUIDOA"))
        e.valores << servidor::ValorColumna{QStringLiteral("ComenActEdoAsunto"), l.texto(2).left(300)}
                  << servidor::ValorColumna{QStringLiteral("TipoDeRespuesta"), l.texto(5)};
    const servidor::CondicionDeArea area = servidor::condicionDeArea(c, l.texto(6));
    servidor::exigeAreaDelAsunto(c, l.texto(0), l.texto(1), area, QStringLiteral("corregir su respuesta"));
    e.condicion = QStringLiteral("CveEstatusSegui = ? AND ") + area.sql;
    e.valoresCondicion = QVariantList{cargado} + area.valores;
    e.accion = QStringLiteral("corregir su respuesta");
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQUDatosSeguimientoArea"), &TMQUDatosSeguimientoArea);

}  // namespace
