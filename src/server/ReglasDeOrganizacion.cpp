#include "server/Esquema.h"
#include "server/ReferenciasEnUso.h"

namespace servidor {

namespace {

const QString kTipoInvalido = QStringLiteral("El tipo de área debe ser \"SP\" o \"NORMAL\".");

// Routing takes an area for the private office only when its type reads
// exactly "SP"; any other text it treats as an ordinary area, so mapping it to
// "NORMAL" keeps every area on the path it already took.
void tipoDeArea(db::Connection& c)
{
    c.ejecuta(QStringLiteral(
        "UPDATE Areas SET TipoArea = 'NORMAL' WHERE TipoArea IS NULL OR TipoArea NOT IN ('SP', 'NORMAL')"));
    if (c.engine() == db::Engine::PostgreSQL) {
        c.ejecuta(QStringLiteral("ALTER TABLE Areas ALTER COLUMN TipoArea SET NOT NULL"));
        c.ejecuta(
            QStringLiteral("ALTER TABLE Areas ADD CONSTRAINT TipoAreaValido CHECK (TipoArea IN ('SP', 'NORMAL'))"));
        return;
    }
    // SQLite adds a constraint only by rebuilding the table, which the tables
    // that refer to Areas forbid inside the upgrade's transaction.
    for (const char* suceso : {"INSERT ON Areas", "UPDATE OF TipoArea ON Areas"})
        c.ejecuta(QStringLiteral("CREATE TRIGGER TipoAreaValido_%1 BEFORE %2 "
                                 "WHEN NEW.TipoArea IS NULL OR NEW.TipoArea NOT IN ('SP', 'NORMAL') "
                                 "BEGIN SELECT RAISE(ABORT, '%3'); END")
                      .arg(QString::fromLatin1(suceso).section(QLatin1Char(' '), 0, 0), QString::fromLatin1(suceso),
                           kTipoInvalido));
}

}  // namespace

void reglasDeOrganizacion(db::Connection& c)
{
    tipoDeArea(c);
    const QString asunto = QStringLiteral("DetalleDelAsunto");
    const QString otrasTablas = QStringLiteral("por existir registros almacenados con esta clave en otras tablas");
    const QString asuntos = QStringLiteral("por existir asuntos registrados con esta clave");
    const ReferenciaEnUso referencias[] = {
        {"tmq_asunto_area", "Areas", {"CveArea"}, asunto, {"CveArea"}, "Imposible eliminar Area " + otrasTablas},
        {"tmq_asunto_cargo", "Cargos", {"CveCargo"}, asunto, {"CveCargo"}, "Imposible eliminar Cargo " + otrasTablas},
        {"tmq_asunto_dependencia",
         "Dependencias",
         {"CveDependencia"},
         asunto,
         {"CveDependencia"},
         "Imposible eliminar Dependencia " + otrasTablas},
        {"tmq_asunto_estado",
         "EstadosRepublica",
         {"CveEstadoRepublica"},
         asunto,
         {"CveEstadoRepublica"},
         "Imposible eliminar Estado " + asuntos},
        {"tmq_asunto_funcionario",
         "Funcionarios",
         {"CveFuncionario"},
         asunto,
         {"CveFuncionario"},
         "Imposible eliminar Funcionario " + otrasTablas},
        {"tmq_asunto_muni_interesado",
         "Municipios",
         {"CveMunicipio"},
         asunto,
         {"CveMuniInteresado"},
         "Imposible eliminar Municipio " + asuntos},
        {"tmq_asunto_muni_suscriptor",
         "Municipios",
         {"CveMunicipio"},
         asunto,
         {"CveMuniSuscriptor"},
         "Imposible eliminar Municipio " + asuntos},
        {"tmq_asunto_loca_interesado",
         "Localidades",
         {"CveMunicipio", "CveLocalidad"},
         asunto,
         {"CveMuniInteresado", "CveLocaInteresado"},
         "Imposible eliminar Localidad " + asuntos},
        {"tmq_asunto_loca_suscriptor",
         "Localidades",
         {"CveMunicipio", "CveLocalidad"},
         asunto,
         {"CveMuniSuscriptor", "CveLocaSuscriptor"},
         "Imposible eliminar Localidad " + asuntos},
    };
    for (const ReferenciaEnUso& r : referencias)
        protegeReferencia(c, r);
    // The signer's place is looked up as often as the interested party's.
    c.ejecuta(QStringLiteral(
        "CREATE INDEX IX_Asunto_MuniLocaSuscriptor ON DetalleDelAsunto (CveMuniSuscriptor, CveLocaSuscriptor)"));
}

}  // namespace servidor
