/*
 * Installs delete guards on the classification catalogs. Each entry goes to protegeReferencia,
 * which builds the triggers for the connection's engine.
 */
#include "server/Esquema.h"
#include "server/ReferenciasEnUso.h"

namespace servidor {

// The classification keys that the matter record names without a foreign key
// (it may hold keys no catalog has, such as a year not yet in its catalog).
void referenciasDeClasificacion(db::Connection& c)
{
    const QString asunto = QStringLiteral("DetalleDelAsunto");
    const QString asuntos = QStringLiteral("por existir asuntos registrados con esta clave");
    // Each entry holds the trigger name, the catalog, its key columns, the referring table, the
    // matching matter columns in the same order, and the refusal text. TipoAsuntos pairs two
    // columns, so a type counts as used only when a matter holds both its category and its type
    // key: deleting category 01, type 02 is refused only when some matter holds 01 and 02
    // together.
    const ReferenciaEnUso referencias[] = {
        {"tmq_asunto_tipodocto",
         "TipoDocto",
         {"CveTipoDocto"},
         asunto,
         {"CveTipoDocto"},
         "Imposible eliminar tipo de documento " + asuntos},
        {"tmq_asunto_origen",
         "OrigenDocto",
         {"CveOrigenDocto"},
         asunto,
         {"CveOrigenDocto"},
         "Imposible eliminar Origen por existir Doctos registrados con esta clave"},
        {"tmq_asunto_prioridad",
         "PrioridadAsunto",
         {"CvePrioridadAsunto"},
         asunto,
         {"CvePrioridadAsunto"},
         "Imposible eliminar prioridad " + asuntos},
        {"tmq_asunto_instruccion",
         "InstruccionAsunto",
         {"CveInstruccionAsunto"},
         asunto,
         {"CveInstruccionAsunto"},
         "Imposible eliminar Instruccion " + asuntos},
        {"tmq_asunto_categoria",
         "CategoriaAsuntos",
         {"CveCatAsunto"},
         asunto,
         {"CveCatAsunto"},
         "Imposible eliminar Categoría " + asuntos},
        {"tmq_asunto_tipoasunto",
         "TipoAsuntos",
         {"CveCatAsunto", "CveTipoAsunto"},
         asunto,
         {"CveCatAsunto", "CveTipoAsunto"},
         "Imposible eliminar Tipo " + asuntos},
        {"tmq_asunto_estatus",
         "EstatusAsunto",
         {"CveEstatusAsunto"},
         asunto,
         {"CveEstatusAsunto"},
         "Imposible eliminar Estatus " + asuntos},
        {"tmq_asunto_anio", "Anio", {"Anio"}, asunto, {"Anio"}, "Imposible eliminar Año " + asuntos},
    };
    // Names must differ between entries, because each one becomes a trigger and, on PostgreSQL,
    // functions named after it.
    for (const ReferenciaEnUso& r : referencias)
        protegeReferencia(c, r);
}

}  // namespace servidor
