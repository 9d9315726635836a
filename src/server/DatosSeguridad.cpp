/*
 * Builds the initial rows of the security tables: six roles, one menu option per control in
 * kOpciones, a grant of every option to the administrator, and a single preferences row.
 * datosDeSeguridad returns one FilasIniciales entry per table, each naming the table, its columns
 * and its rows. kOpciones supplies both the Opciones rows and the source of the Rol_Opcion rows,
 * so an option added to that list is granted to the administrator as well. Each grant's Menu value
 * must equal an option's first element for the two tables to agree.
 */
#include "server/DatosIniciales.h"

namespace servidor {

namespace {

// The same key is used for the administrator's row in Roles and for every grant row, so changing
// it here keeps both tables consistent.
const QString kRolAdministrador = QStringLiteral("rol01");

// One option per menu control of the main window, top menus included, in
// menu order; the description is the item's caption.
const QList<QVariantList> kOpciones = {
    {"MnuCatalogos", "Catálogos"},
    {"MnuDependencias", "Dependencias"},
    {"MnuAreas", "Areas"},
    {"MnuCargosFun", "Cargos de Funcionarios"},
    {"MnuFuncionarios", "Funcionarios"},
    {"MnuCatTipoAsuntos", "Categorias y Tipos de asuntos"},
    {"MnuTipoDoctos", "Tipo de Documentos"},
    {"MnuOrigenDoctos", "Origen de Documentos"},
    {"MnuMuniLoca", "Municipios y Localidades"},
    {"MnuEstadosRep", "Estados de la República"},
    {"MnuInstrucciones", "Instrucciones"},
    {"MnuPrioridades", "Prioridades"},
    {"MnuPreferencias", "Preferencias"},
    {"MnuProcesos", "Procesos"},
    {"MnuCapturaAsunto", "Capturar Asunto"},
    {"MnuModificaDatosAsunto", "Modificar Datos del Asunto"},
    {"MnuAdjuntarArchivo", "Adjuntar Archivo"},
    {"MnuSuscriptorFrecuente", "Suscriptores Frecuentes"},
    {"MnuSeguimiento", "Seguimiento"},
    {"MnuTurnarAsunto", "Turnar Asunto"},
    {"MnuSeguimientoAsunto", "Seguimiento del Asunto"},
    {"MnuFechaEntregaFisica", "Fecha de Entrega Física"},
    {"MnuClonarSeguimiento", "Clonar Seguimiento"},
    {"MnuReestablecerAsunto", "Reestablecer el Asunto"},
    {"MnuRecordarFolios", "Recordatorio de Folios"},
    {"MnuConsultas", "Consultas"},
    {"MnuSeguimientoConsulta", "Consulta del Seguimiento"},
    {"MnuReportes", "Reportes"},
    {"MnuReportesFrecuentes", "Reportes Frecuentes"},
    {"MnuRepPorFolios", "Reporte Por Folios"},
    {"MnuRepSec", "Reporte Asuntos del Secretario"},
    {"MnuPlantillaAcuerdo", "Plantilla de Acuerdo por Folio"},
    {"MnuRespuestaInteresado", "Reporte Respuesta Interesado"},
    {"mnuRepDelegaciones", "Reporte por Delegaciones"},
    {"MnuAdministrar", "Administrar"},
    {"MnuModulos", "Modulos"},
    {"MnuUsuarioRol", "Usuarios"},
    {"MnuRolOpcion", "Roles y Opciones"},
    {"MnuUsuarioOpcion", "Usuario y Opciones"},
    {"MnuPanelDeConfig", "Configuración"},
    {"MnuUtilerias", "Utilerías"},
    {"MnuCambiarContrasenia", "Cambiar Contraseña de Acceso"},
    {"MnuGenerarInterYSuscrip", "Generar Regs. Unicos de Inter. y Suscrip."},
    {"MnuEmailCCPC", "Redactar EMail con cliente de correo de PC"},
    {"MnuRavext", "Ir a la página de la KOR"},
    {"MnuHotmail", "Ir a Hotmail"},
    {"MnuYahoo", "Ir a Yahoo"},
    {"MnuTips", "Tips"},
    {"MnuInterrogacion", "Ayuda (?)"},
    {"MnuAcercaDe", "Acerca de..."},
    {"MnuComentario", "Enviar Comentario"},
};

// Turns each option into a grant by keeping only its menu control name. For example,
// {"MnuCatalogos", "Catálogos"} becomes {"rol01", "MnuCatalogos"}.
QList<QVariantList> permisosDelAdministrador()
{
    QList<QVariantList> filas;
    // first() relies on each option having at least one element. Every entry in kOpciones has two,
    // and the caption is dropped here.
    for (const QVariantList& opcion : kOpciones)
        filas.append({kRolAdministrador, opcion.first()});
    return filas;
}

}  // namespace

// "rol01" is the administrator; "rol02" and "rol06" are the roles that are
// shown the day's reminders at login. Grants of the other roles are for the
// administrator to give.
QList<FilasIniciales> datosDeSeguridad()
{
    // Rol_Opcion is listed after Roles and Opciones, and its rows name keys from both of them.
    return {
        {"Roles",
         {"ClaveRol", "Descripcion"},
         {
             {kRolAdministrador, "Administrador del sistema"},
             {"rol02", "Operador de la Unidad Receptora"},
             {"rol03", "Capturista"},
             {"rol04", "Enlace de área"},
             {"rol05", "Consulta"},
             {"rol06", "Coordinador de la Unidad Receptora"},
         }},
        {"Opciones", {"Menu", "Descripcion"}, kOpciones},
        {"Rol_Opcion", {"ClaveRol", "Menu"}, permisosDelAdministrador()},
        {"Preferencias",
         {"NombreEntidad", "NombreArea", "NombreTitularEnt", "NombreSecretarioTit", "RegsARecuperar"},
         {
             {"GOBIERNO DEL ESTADO DE OSTANIA", "Unidad Receptora de Correspondencia", "Lic. Eduardo Serna Villalobos",
              "Lic. Andrés Villarreal Ochoa", 100},
         }},
    };
}

}  // namespace servidor
