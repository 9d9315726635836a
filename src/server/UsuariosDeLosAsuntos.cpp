#include "server/Esquema.h"
#include "server/LlavesForaneas.h"

namespace servidor {

// A matter names the user who captured it and the user of its last change:
// both must stay in Usuarios, so a user with matters cannot be deleted.
void usuariosDeLosAsuntos(db::Connection& c)
{
    agregaLlavesForaneas(
        c, QStringLiteral("DetalleDelAsunto"),
        {QStringLiteral("FK_Asunto_Usuario FOREIGN KEY (CveUsuario) REFERENCES Usuarios (CveUsuario)"),
         QStringLiteral("FK_Asunto_UsuarioCaptura FOREIGN KEY (UsuarioCaptura) REFERENCES Usuarios (CveUsuario)")});
    // The delete check of a user looks the matters up by both columns.
    c.ejecuta(QStringLiteral("CREATE INDEX IX_Asunto_Usuario ON DetalleDelAsunto (CveUsuario)"));
    c.ejecuta(QStringLiteral("CREATE INDEX IX_Asunto_UsuarioCaptura ON DetalleDelAsunto (UsuarioCaptura)"));
}

}  // namespace servidor
