/*
 * Fixed description of the main menu bar and lookups over it: each menu holds items with an
 * internal name, a caption whose & marks the access key, an optional Ctrl shortcut and a status
 * line. menus() builds the table once, and textoDe and menuDe scan it by item name. LeeDerechos
 * reads a user's role from Usuarios, then either grants everything for the all-access role or
 * collects the role's granted names from Rol_Opcion.
 */
#include "nucleo/MenuPrincipal.h"

namespace menuPrincipal {

namespace {
QKeySequence ctrl(Qt::Key k)
{
    // Qt maps CTRL to Command on macOS. The nine shortcuts used below are all different letters.
    return QKeySequence(Qt::CTRL | k);
}
}  // namespace

const std::vector<Menu>& menus()
{
    // Function-local static, built on first call. Menus and items keep this order. A few items
    // give a fifth field, true, which is passed on as written.
    static const std::vector<Menu> lista = {
        {"MnuCatalogos",
         QStringLiteral("&Catálogos"),
         {
             {"MnuDependencias", QStringLiteral("&Dependencias"), {}, QStringLiteral("Catálogo de dependencias.")},
             {"MnuAreas", QStringLiteral("&Areas"), {}, QStringLiteral("Catálogo de áreas.")},
             {"MnuCargosFun",
              QStringLiteral("&Cargos de Funcionarios"),
              {},
              QStringLiteral("Catálogo de cargos de los funcionarios.")},
             {"MnuFuncionarios", QStringLiteral("&Funcionarios"), {}, QStringLiteral("Catálogo de funcionarios.")},
             {"MnuCatTipoAsuntos",
              QStringLiteral("Ca&tegorias y Tipos de asuntos"),
              {},
              QStringLiteral("Catálogo de categorías y tipos de asunto.")},
             {"MnuTipoDoctos",
              QStringLiteral("Tipo de &Documentos"),
              {},
              QStringLiteral("Catálogo de tipos de documento.")},
             {"MnuOrigenDoctos",
              QStringLiteral("&Origen de Documentos"),
              {},
              QStringLiteral("Catálogo de orígenes de documento.")},
             {"MnuMuniLoca",
              QStringLiteral("&Municipios y Localidades"),
              {},
              QStringLiteral("Catálogo de municipios y sus localidades.")},
             {"MnuEstadosRep",
              QStringLiteral("&Estados de la República"),
              {},
              QStringLiteral("Catálogo de estados de la república.")},
             {"MnuInstrucciones",
              QStringLiteral("&Instrucciones"),
              {},
              QStringLiteral("Catálogo de instrucciones del asunto.")},
             {"MnuPrioridades",
              QStringLiteral("&Prioridades"),
              {},
              QStringLiteral("Catálogo de prioridades del asunto.")},
             {"MnuPreferencias", QStringLiteral("&Preferencias"), {}, QStringLiteral("Preferencias del sistema.")},
         }},
        {"MnuProcesos",
         QStringLiteral("&Procesos"),
         {
             {"MnuCapturaAsunto", QStringLiteral("&Capturar Asunto"), ctrl(Qt::Key_C),
              QStringLiteral("Captura de un asunto nuevo.")},
             {"MnuGuion1", QStringLiteral("-"), {}, {}},
             {"MnuModificaDatosAsunto", QStringLiteral("&Modificar Datos del Asunto"), ctrl(Qt::Key_M),
              QStringLiteral("Modificación de los datos capturados de un asunto.")},
             {"MnuAdjuntarArchivo",
              QStringLiteral("&Adjuntar Archivo"),
              {},
              QStringLiteral("Adjuntar archivos escaneados a un asunto.")},
             {"MnuGuion2", QStringLiteral("-"), {}, {}},
             {"MnuSuscriptorFrecuente",
              QStringLiteral("&Suscriptores Frecuentes"),
              {},
              QStringLiteral("Catálogo de suscriptores frecuentes.")},
         }},
        {"MnuSeguimiento",
         QStringLiteral("&Seguimiento"),
         {
             {"MnuTurnarAsunto", QStringLiteral("&Turnar Asunto"), ctrl(Qt::Key_T),
              QStringLiteral("Turnar un asunto a un funcionario.")},
             {"MnuSeguimientoAsunto", QStringLiteral("&Seguimiento del Asunto"), ctrl(Qt::Key_S),
              QStringLiteral("Seguimiento de un asunto turnado.")},
             {"MnuFechaEntregaFisica", QStringLiteral("&Fecha de Entrega Física"), ctrl(Qt::Key_E),
              QStringLiteral("Fecha de entrega física del documento.")},
             {"MnuGuion3", QStringLiteral("-"), {}, {}},
             {"MnuClonarSeguimiento",
              QStringLiteral("&Clonar Seguimiento"),
              {},
              QStringLiteral("Clonar el seguimiento de un asunto concluido.")},
             {"MnuReestablecerAsunto",
              QStringLiteral("&Reestablecer el Asunto"),
              {},
              QStringLiteral("Regresar un asunto al punto inicial del seguimiento.")},
             {"MnuRecordarFolios",
              QStringLiteral("Recor&datorio de Folios"),
              {},
              QStringLiteral("Asuntos que tienen recordatorio el día de hoy.")},
         }},
        {"MnuConsultas",
         QStringLiteral("&Consultas"),
         {
             {"MnuSeguimientoConsulta", QStringLiteral("Segu&imiento"), ctrl(Qt::Key_I),
              QStringLiteral("Consulta del seguimiento de un asunto.")},
         }},
        {"MnuReportes",
         QStringLiteral("&Reportes"),
         {
             {"MnuReportesFrecuentes", QStringLiteral("&Reportes Frecuentes"), ctrl(Qt::Key_R),
              QStringLiteral("Reportes frecuentes de asuntos.")},
             {"MnuRepPorFolios", QStringLiteral("Reporte Por &Folios"), ctrl(Qt::Key_F),
              QStringLiteral("Reporte de asuntos por folios.")},
             {"MnuRepSec",
              QStringLiteral("Reporte Asuntos del &Secretario"),
              {},
              QStringLiteral("Plantilla en Word de los asuntos del secretario.")},
             {"MnuPlantillaAcuerdo",
              QStringLiteral("&Plantilla de Acuerdo por Folio"),
              {},
              QStringLiteral("Reporte por folio con la plantilla de acuerdo.")},
             {"MnuRespuestaInteresado",
              QStringLiteral("Reporte Respuesta &Interesado"),
              {},
              QStringLiteral("Reporte de folios con instrucción y respuesta.")},
             {"mnuRepDelegaciones",
              QStringLiteral("Reporte por &Delegaciones"),
              {},
              QStringLiteral("Reporte de solicitudes por delegación.")},
         }},
        {"MnuAdministrar",
         QStringLiteral("&Administrar"),
         {
             {"MnuModulos", QStringLiteral("&Modulos"), {}, QStringLiteral("Catálogo de opciones del menú.")},
             {"MnuUsuarioRol", QStringLiteral("&Usuarios"), {}, QStringLiteral("Catálogo de usuarios.")},
             {"MnuRolOpcion",
              QStringLiteral("&Roles y Opciones"),
              {},
              QStringLiteral("Catálogo de roles y sus opciones.")},
             {"MnuUsuarioOpcion", QStringLiteral("Usuario y &Opciones"), {}, {}},
             {"MnuPanelDeConfig",
              QStringLiteral("Configuración"),
              {},
              QStringLiteral("Acceso y versión vigente del sistema.")},
         }},
        {"MnuUtilerias",
         QStringLiteral("Uti&lerías"),
         {
             {"MnuCambiarContrasenia",
              QStringLiteral("&Cambiar Contraseña de Acceso"),
              {},
              QStringLiteral("Cambiar su contraseña de acceso.")},
             {"MnuGenerarInterYSuscrip", QStringLiteral("&Generar Regs. Unicos de Inter. y Suscrip."), {}, {}, true},
             {"MnuEmailCCPC", QStringLiteral("Redactar &EMail con cliente de correo de PC"), {}, {}, true},
             {"MnuRavext",
              QStringLiteral("Ir a la página de la &KOR"),
              {},
              QStringLiteral("Abrir la página de internet de la institución.")},
             {"MnuHotmail", QStringLiteral("Ir a Hot&mail"), {}, {}, true},
             {"MnuYahoo", QStringLiteral("Ir a &Yahoo"), {}, {}, true},
             {"MnuTips", QStringLiteral("&Tips"), ctrl(Qt::Key_P),
              QStringLiteral("Tips para el manejo eficiente del sistema.")},
         }},
        {"MnuInterrogacion",
         QStringLiteral("?"),
         {
             {"MnuAcercaDe", QStringLiteral("Acerca de..."), {}, QStringLiteral("Créditos del sistema.")},
             {"MnuComentario",
              QStringLiteral("&Enviar Comentario "),
              {},
              QStringLiteral("Enviar un comentario o sugerencia acerca del sistema.")},
         }},
    };
    // Callers get a reference to the one table; it is never rebuilt.
    return lista;
}

const QStringList& itemsDeBotones()
{
    // Each name must match an item's internal name in menus(). One that does not is shown by
    // textoDe as the name itself.
    static const QStringList lista = {QStringLiteral("MnuCapturaAsunto"), QStringLiteral("MnuTurnarAsunto"),
                                      QStringLiteral("MnuSeguimientoAsunto"), QStringLiteral("MnuReportesFrecuentes"),
                                      QStringLiteral("MnuSeguimientoConsulta")};
    return lista;
}

QString textoDe(const QString& item)
{
    // Stops at the first match across all menus, so item names must stay unique for both lookups
    // to agree.
    for (const Menu& m : menus())
        for (const Item& i : m.items)
            if (item == QLatin1String(i.nombre))
                return QString(i.texto).remove(QLatin1Char('&')).trimmed();
    // An unknown name comes back unchanged rather than empty.
    return item;
}

QString menuDe(const QString& item)
{
    // Gives the menu's internal name: "MnuTurnarAsunto" yields "MnuSeguimiento".
    for (const Menu& m : menus())
        for (const Item& i : m.items)
            if (item == QLatin1String(i.nombre))
                return QString::fromLatin1(m.nombre);
    // Empty when no menu holds the item.
    return {};
}

Derechos LeeDerechos(db::Connection& c, const QString& cveUsuario)
{
    Derechos d;
    db::Recordset usuario =
        c.consulta(QStringLiteral("SELECT ClaveRol FROM Usuarios WHERE CveUsuario = ?"), {cveUsuario});
    // An unknown user gets the default rights, with no error.
    if (usuario.eof())
        return d;
    const QString rol = usuario.texto(QStringLiteral("ClaveRol"));
    if (rol == kRolTodo) {
        d.todos = true;
        return d;
    }
    // Grants are read per role, not per user; each row adds its Menu value to the set.
    db::Recordset grants = c.consulta(QStringLiteral("SELECT Menu FROM Rol_Opcion WHERE ClaveRol = ?"), {rol});
    for (; !grants.eof(); grants.moveNext())
        d.menus.insert(grants.texto(QStringLiteral("Menu")));
    return d;
}

}  // namespace menuPrincipal
