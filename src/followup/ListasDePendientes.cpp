/*
 * Holds the fixed tables behind the pending-matter lists. Each list's caption, filling procedure
 * and report file is found by option index, and the grid's column captions are paired with the
 * fields they show. All tables are function-local statics, built on first use and returned by
 * reference, so callers never copy or rebuild them.
 */
#include "followup/ListasDePendientes.h"

#include <array>

namespace pendientes {

const Lista& lista(int indice)
{
    static const std::array<Lista, NumListas> listas{{
        {QStringLiteral("Todos"), QStringLiteral("TMQSAsuntosPdtesTodos"),
         QStringLiteral("\\TMQSRepAsuntosPdtesTodos.rpt")},
        {QStringLiteral("Para conocimiento"), QStringLiteral("TMQSAsuntosPdtesConocimiento"),
         QStringLiteral("\\TMQSRepAsuntosPdtesConocimiento.rpt")},
        {QStringLiteral("En espera de ser aceptados o rechazados"), QStringLiteral("TMQSAsuntosPdtesAcepRechaza"),
         QStringLiteral("\\TMQSRepAsuntosPdtesAcepRechaza.rpt")},
        {QStringLiteral("En espera de su respuesta"), QStringLiteral("TMQSAsuntosPdtesEnEsperaDeResp"),
         QStringLiteral("\\TMQSRepAsuntosPdtesEnEsperaDeResp.rpt")},
        {QStringLiteral("En espera de su nueva intervención"), QStringLiteral("TMQSAsuntosPdtesEnEsperaNvaInterv"),
         QStringLiteral("\\TMQSRepAsuntosPdtesEnEsperaDeNvaInterv.rpt")},
        {QStringLiteral("En espera de ser concluídos"), QStringLiteral("TMQSAsuntosPdtesEnEsperaDeConcluir"),
         QStringLiteral("\\TMQSRepAsuntosPdtesEnEsperaDeConcluir.rpt")},
    }};
    // at() throws std::out_of_range for any index outside 0 to 5. A negative index converts to a
    // huge size_t, so it throws as well.
    return listas.at(std::size_t(indice));
}

const QStringList& titulosColumnas()
{
    // Matches camposColumnas by position: caption i heads the column that shows field i. For
    // example, "Año" shows "Anio" and "Area" shows "Nombre", so both lists must keep nine entries
    // in the same order.
    static const QStringList t{
        QStringLiteral("Folio"),      QStringLiteral("Año"),       QStringLiteral("Referencia"),
        QStringLiteral("Interesado"), QStringLiteral("Recepcion"), QStringLiteral("Respuesta"),
        QStringLiteral("Asunto"),     QStringLiteral("Area"),      QStringLiteral("Descripcion")};
    return t;
}

const QStringList& camposColumnas()
{
    static const QStringList c{QStringLiteral("Folio"),
                               QStringLiteral("Anio"),
                               QStringLiteral("ReferenciaAsunto"),
                               QStringLiteral("NombreInteresado"),
                               QStringLiteral("FechaRecepcion"),
                               QStringLiteral("ResumenRespuesta"),
                               QStringLiteral("ResumenAsunto"),
                               QStringLiteral("Nombre"),
                               QStringLiteral("Descripcion")};
    return c;
}

}  // namespace pendientes
