/*
 * Defines the users catalog: a key of up to ten characters, an area and a role chosen from lists,
 * a name, an alias and a password column. Before a save the password, both lists and, on a
 * correction, the effect of the role on administration are checked. Just before the write the
 * password is replaced by its hash. After the save the box is emptied. A delete is refused for the
 * session's own user, for a user tied to any matter, or for the last one able to administer.
 */
#include "catalogs/RegistroCatalogo.h"
#include "nucleo/Generales.h"
#include "platform/db/Dialect.h"
#include "platform/desktop/SegundoPlano.h"
#include "platform/passwords/Contrasenias.h"
#include "security/CatalogosDeSeguridad.h"
#include "security/ReglasSeguridad.h"
#include "startup/ReglasContrasenia.h"

namespace catalogos {

namespace {
// One name for the password column, shared by its field, the focus on correcting, the validation
// and the hashing, so all of them refer to the same column.
const QString kContrasenia = QStringLiteral("Clave");
}  // namespace

DefinicionCatalogo definicionUsuarios()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatUsuarios");
    d.titulo = QStringLiteral("Actualización al catálogo de usuarios");
    d.marco = QStringLiteral("Usuarios");
    d.tabla = QStringLiteral("Usuarios");
    d.clave = {.columna = QStringLiteral("CveUsuario"),
               .mascara = QStringLiteral("AAAAAAAAAA"),
               .largo = 10,
               .normalizacion = Normalizacion::Recortada};
    d.anchoClave = 1575;
    d.campos = {
        {.columna = QStringLiteral("CveArea"),
         .etiqueta = QStringLiteral("Área"),
         .control = QStringLiteral("cboArea"),
         .nombreEtiqueta = QStringLiteral("lblLabels_3"),
         .tipo = TipoCampo::ListaClave,
         .consultaLista =
             QStringLiteral("SELECT CveArea, Nombre FROM Areas ORDER BY Nombre") + db::dialect::enEspanol(),
         .rellenaAlEnfocar = true,
         .ancho = 3375,
         .tituloRejilla = QStringLiteral("Área"),
         .anchoRejilla = 800},
        {.columna = kContrasenia,
         .etiqueta = QStringLiteral("Contraseña"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_2"),
         .largo = reglasContrasenia::kLargoMaximo,
         .soloEscritura = true},
        {.columna = QStringLiteral("Nombre"),
         .etiqueta = QStringLiteral("Nombre"),
         .control = QStringLiteral("txtFields_2"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 50,
         .ancho = 3435,
         .tituloRejilla = QStringLiteral("Nombre"),
         .anchoRejilla = 2500},
        {.columna = QStringLiteral("ClaveRol"),
         .etiqueta = QStringLiteral("Rol"),
         .control = QStringLiteral("cboRol"),
         .nombreEtiqueta = QStringLiteral("lblLabels_4"),
         .tipo = TipoCampo::ListaClave,
         .consultaLista =
             QStringLiteral("SELECT ClaveRol, Descripcion FROM Roles ORDER BY Descripcion") + db::dialect::enEspanol(),
         .rellenaAlEnfocar = true,
         .ancho = 3495,
         .tituloRejilla = QStringLiteral("Rol"),
         .anchoRejilla = 800},
        {.columna = QStringLiteral("Alias"),
         .etiqueta = QStringLiteral("Alias"),
         .control = QStringLiteral("txtFields_3"),
         .nombreEtiqueta = QStringLiteral("lblLabels_5"),
         .largo = 15,
         .ancho = 3435,
         .tituloRejilla = QStringLiteral("Alias"),
         .anchoRejilla = 1000},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del usuario:");
    d.tituloRejilla = QStringLiteral("Catálogo de Usuarios");
    // One entry per column of the same table: a user assigned to a matter, or who captured one,
    // cannot be deleted. ImpideEliminarUsuario makes the same test.
    d.enUso = {
        {QStringLiteral("DetalleDelAsunto"), {QStringLiteral("CveUsuario")}, reglasSeguridad::kUsuarioConAsuntos},
        {QStringLiteral("DetalleDelAsunto"), {QStringLiteral("UsuarioCaptura")}, reglasSeguridad::kUsuarioConAsuntos}};
    d.ventana = Ventana::Redimensionable;
    d.centrada = false;
    d.tamano = {7800, 4650};
    d.agregarLimpiaListas = true;
    d.alDuplicar = AlDuplicar::Todo;
    // A correction starts at the password box.
    d.focoAlCorregir = kContrasenia;
    d.eliminarUltimaVacia = true;
    // Runs inside each write's transaction and repeats the administration check at the commit.
    d.revisaEscritura = reglasSeguridad::RevisaUsuario;
    return d;
}

FrmCatUsuarios::FrmCatUsuarios(QWidget* padre) : PantallaCatalogo(definicionUsuarios(), padre) {}

// Checks run in order and the first failure stops the save. A correction with an empty password
// box skips the password rule. The administration check runs only on corrections, since an added
// user takes no right from anyone. The role is tested even when unchanged, which leaves the result
// as it is today. For example, the only administrator moved to a role without grants is refused.
bool FrmCatUsuarios::validaAntesDeGuardar(const QString& clave, bool agregando)
{
    const QString contrasenia = valor(kContrasenia);
    // A new user needs a password; a correction changes it only when one is typed.
    if ((agregando || !contrasenia.isEmpty()) && !reglasContrasenia::valida(contrasenia)) {
        Generales::MensajeInformativo(reglasContrasenia::kMensajeNoValida);
        return false;
    }
    if (valor(QStringLiteral("CveArea")).isEmpty() || valor(QStringLiteral("ClaveRol")).isEmpty()) {
        Generales::MensajeInformativo(QStringLiteral("Elija el área y el rol del usuario."));
        return false;
    }
    if (!agregando) {
        reglasSeguridad::Supuesto cambio;
        cambio.usuario = clave;
        cambio.nuevoRol = valor(QStringLiteral("ClaveRol"));
        if (!reglasSeguridad::HayAdministrador(Generales::conexion(), cambio)) {
            Generales::MensajeInformativo(reglasSeguridad::kSinAdministrador);
            return false;
        }
    }
    return true;
}

// Every value for the password column is replaced by the result of contrasenias::hash, computed
// through segundoPlano::calcula. The lambda reads the value by reference before it is overwritten.
// Adding and correcting are treated alike.
void FrmCatUsuarios::antesDeEscribir(Valores& v, bool)
{
    for (auto& [columna, valor] : v)
        if (columna == kContrasenia)
            valor = segundoPlano::calcula([&] { return contrasenias::hash(valor.toString()); });
}

void FrmCatUsuarios::despuesDeGuardar(const QString&, bool)
{
    // Typed once, kept nowhere: the box is emptied once the hash is stored.
    ponValor(kContrasenia, QString());
}

// Only the first reason found is shown: the session's own user, then matters, then administration.
bool FrmCatUsuarios::puedeEliminar(const QString& clave)
{
    const std::optional<QString> motivo =
        reglasSeguridad::ImpideEliminarUsuario(Generales::conexion(), clave, Generales::sesion().CveUsuarioSesion);
    if (motivo)
        Generales::MensajeInformativo(*motivo);
    return !motivo;
}

namespace {
const bool registrada =
    registra(QStringLiteral("MnuUsuarioRol"), [](QWidget* padre) { return new FrmCatUsuarios(padre); });
}  // namespace

}  // namespace catalogos
