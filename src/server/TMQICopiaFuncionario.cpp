/*
 * Registers a procedure that checks the folio and year against DetalleDelAsunto and the official's
 * key against Funcionarios, then adds a CopiaFuncionario row. A check that fails throws before
 * anything is written.
 */
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

namespace {

// Records that an official receives a copy of a matter. A copy is kept once
// per official and matter: asking again for the same one changes nothing.
db::Recordset TMQICopiaFuncionario(db::Connection& c, db::Llamada& llamada)
{
    if (llamada.numEntradas() != 3)
        throw db::Error(
            db::ErrorDatoInvalido,
            QStringLiteral("TMQICopiaFuncionario espera 3 parámetros y recibió %1.").arg(llamada.numEntradas()));
    const QString folio = llamada.texto(0).trimmed();
    const QString anio = llamada.texto(1).trimmed();
    // All three inputs are trimmed, including the official's key.
    const QString funcionario = llamada.texto(2).trimmed();
    if (c.consulta(QStringLiteral("SELECT 1 FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"), {folio, anio})
            .vacio())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("El asunto %1/%2 no existe.").arg(folio, anio));
    if (c.consulta(QStringLiteral("SELECT 1 FROM Funcionarios WHERE CveFuncionario = ?"), {funcionario}).vacio())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("El funcionario '%1' no existe.").arg(funcionario));
    // The insert happens only when no row exists yet for this matter and official.
    if (c.consulta(QStringLiteral("SELECT 1 FROM CopiaFuncionario WHERE Folio = ? AND Anio = ? AND CveFuncionario = ?"),
                   {folio, anio, funcionario})
            .vacio())
        c.ejecuta(QStringLiteral("INSERT INTO CopiaFuncionario (Folio, Anio, CveFuncionario) VALUES (?, ?, ?)"),
                  {folio, anio, funcionario});
    // It returns 1 whether the row was inserted now or already existed.
    llamada.retorno(1);
    return {};
}

// Registered with no access argument, like the other write procedures here.
const bool registrado = db::registraProcedimiento(QStringLiteral("TMQICopiaFuncionario"), &TMQICopiaFuncionario);

}  // namespace
