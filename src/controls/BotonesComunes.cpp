/*
 * Gives each shared button its fixed Diseno: object name, caption with its '&' access key, tooltip
 * and one of the style's standard icons. The fields after the icon are listed only when they
 * differ from the defaults, and in declaration order: own font, validation on focus, width and
 * icon size. BotonImagen does all the sizing and painting.
 */
#include "controls/BotonesComunes.h"

CmdAceptar::CmdAceptar(QWidget* padre)
    : BotonImagen(
          {"CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("Confirmar acción"), QStyle::SP_DialogApplyButton},
          padre)
{
    // BotonImagen's constructor turns auto-default off; here it is turned back on, and setDefault
    // makes Enter anywhere in the dialog press this button.
    setAutoDefault(true);
    setDefault(true);
}

// The sixth field, causaValidacion, is false: clicking Cerrar takes the focus without waiting for
// the field it leaves to validate.
CmdCerrar::CmdCerrar(QWidget* padre)
    : BotonImagen({"CmdCerrar", QStringLiteral("&Cerrar"), QStringLiteral("Cerrar el formulario"),
                   QStyle::SP_DialogCloseButton, true, false},
                  padre)
{
}

CmdCancelar::CmdCancelar(QWidget* padre)
    : BotonImagen({"CmdCancelar", QStringLiteral("Cance&lar"), QStringLiteral("Limpiar Controles"),
                   QStyle::SP_DialogCancelButton},
                  padre)
{
}

CmdEliminar::CmdEliminar(QWidget* padre)
    : BotonImagen(
          {"CmdEliminar", QStringLiteral("&Eliminar"), QStringLiteral("Eliminar registro"), QStyle::SP_TrashIcon},
          padre)
{
}

CmdGuardar::CmdGuardar(QWidget* padre)
    : BotonImagen({"CmdGuardar", QStringLiteral("&Guardar"), QStringLiteral("Almacenar los datos"),
                   QStyle::SP_DialogSaveButton},
                  padre)
{
}

// Width 54, one pixel more than the default 53; the caption may still widen it in ajustaAncho.
CmdImprimir::CmdImprimir(QWidget* padre)
    : BotonImagen({"CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("Enviar reporte a pantalla o impresora"),
                   QStyle::SP_FileDialogDetailedView, true, true, 54},
                  padre)
{
}

// Like Cerrar, Limpiar does not cause the field it leaves to validate, so clearing is never held
// back by an invalid entry.
CmdLimpiar::CmdLimpiar(QWidget* padre)
    : BotonImagen({"CmdLimpiar", QStringLiteral("&Limpiar"), QStringLiteral("Reestablecer campos"),
                   QStyle::SP_DialogResetButton, true, false},
                  padre)
{
}

// Same default width, but a 30-pixel icon instead of 24, which leaves less height for the icon
// area above the caption.
CmdSeleccionar::CmdSeleccionar(QWidget* padre)
    : BotonImagen({"CmdSeleccionar", QStringLiteral("&Sel. Reg."), QStringLiteral("Seleccionar y Cerrar"),
                   QStyle::SP_DialogYesButton, true, true, 53, 30},
                  padre)
{
}

// fuentePropia is false, so this button keeps the system font; validation stays at its default,
// true.
CmdCambiaRegistro::CmdCambiaRegistro(QWidget* padre)
    : BotonImagen({"CmdCambiaRegistro", QStringLiteral("&Otro Reg"), QStringLiteral("Consultar otro registro"),
                   QStyle::SP_BrowserReload, false},
                  padre)
{
}

// Also on the system font; being wider, its caption may make ajustaAncho widen the button beyond
// 53.
CmdConsultaVarios::CmdConsultaVarios(QWidget* padre)
    : BotonImagen({"CmdConsultaVarios", QStringLiteral("&Consultar"), QStringLiteral("Realizar Consulta"),
                   QStyle::SP_FileDialogContentsView, false},
                  padre)
{
}
