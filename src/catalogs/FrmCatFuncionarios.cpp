/*
 * Defines the officials catalog and a screen that refuses to save while listaSinElegir reports a
 * list left unchosen. Besides name, mail and an active flag, a row holds four keys picked from
 * lists filled by queries on areas, dependencies, positions and genders. validaAntesDeGuardar
 * gathers the chosen values in the order listasDelFuncionario gives them, asks listaSinElegir for
 * a notice, and stops the save when one comes back; the shared checks run only after that passes.
 */
#include "catalogs/CatalogosDeOrganizacion.h"
#include "catalogs/RegistroCatalogo.h"
#include "catalogs/ReglasDeOrganizacion.h"
#include "platform/db/Dialect.h"
#include "platform/dialogs/Dialogos.h"

namespace catalogos {

namespace {

// Up to the frame's right edge, so that the key at the end of most entries shows.
constexpr int kAnchoLista = 3900;

// A list of keys and descriptions, in Spanish order of the descriptions.
Campo lista(const char* columna, const char* etiqueta, int indice, const char* consulta, const char* tituloClave,
            const char* tituloDescripcion)
{
    // Control and label names come from indice, with the label number running two ahead: indice 0
    // gives Combo1_0 and lblLabels_2, indice 3 gives Combo1_3 and lblLabels_5, which is why Correo
    // and Activo go on with lblLabels_6 and lblLabels_7. The dialect's text is appended to the
    // very end of each query, after the ORDER BY clause that every query passed here ends with.
    return {.columna = QString::fromUtf8(columna),
            .etiqueta = QString::fromUtf8(etiqueta),
            .control = QStringLiteral("Combo1_%1").arg(indice),
            .nombreEtiqueta = QStringLiteral("lblLabels_%1").arg(indice + 2),
            .tipo = TipoCampo::ListaClave,
            .consultaLista = QString::fromUtf8(consulta) + db::dialect::enEspanol(),
            .ancho = kAnchoLista,
            .tituloRejilla = QString::fromUtf8(tituloClave),
            .anchoRejilla = 500,
            .tituloDescripcionRejilla = QString::fromUtf8(tituloDescripcion),
            .anchoDescripcionRejilla = 1500};
}

}  // namespace

DefinicionCatalogo definicionFuncionarios()
{
    DefinicionCatalogo d;
    d.nombre = QStringLiteral("FrmCatFuncionarios");
    d.titulo = QStringLiteral("Actualización al catálogo de Funcionarios");
    d.marco = QStringLiteral("Funcionario");
    d.tabla = QStringLiteral("Funcionarios");
    d.clave = {.columna = QStringLiteral("CveFuncionario"),
               .mascara = QStringLiteral("999"),
               .largo = 3,
               .normalizacion = Normalizacion::Ceros};
    // Activo uses Combo1_4, the index right after the four key lists, and offers only SI and NO.
    d.campos = {
        {.columna = QStringLiteral("Nombre"),
         .etiqueta = QStringLiteral("Nombre"),
         .control = QStringLiteral("txtFields_1"),
         .nombreEtiqueta = QStringLiteral("lblLabels_1"),
         .largo = 60,
         .tituloRejilla = QStringLiteral("Nombre"),
         .anchoRejilla = 2100},
        lista("CveArea", "Área", 0, "SELECT CveArea, Nombre FROM Areas ORDER BY Nombre", "Clave_Área", "Área"),
        lista("CveDependencia", "Dependencia", 1, "SELECT CveDependencia, Nombre FROM Dependencias ORDER BY Nombre",
              "Clave_Dep", "Dependencia"),
        lista("CveCargo", "Cargo", 2, "SELECT CveCargo, Descripcion FROM Cargos ORDER BY Descripcion", "Clave_Cargo",
              "Cargo"),
        lista("CveGenero", "Género", 3, "SELECT CveGenero, Descripcion FROM Genero ORDER BY Descripcion",
              "Clave_Género", "Género"),
        {.columna = QStringLiteral("Correo"),
         .etiqueta = QStringLiteral("Correo"),
         .control = QStringLiteral("txtFields_2"),
         .nombreEtiqueta = QStringLiteral("lblLabels_6"),
         .largo = 40,
         .tituloRejilla = QStringLiteral("Correo"),
         .anchoRejilla = 2100},
        {.columna = QStringLiteral("Activo"),
         .etiqueta = QStringLiteral("Activo"),
         .control = QStringLiteral("Combo1_4"),
         .nombreEtiqueta = QStringLiteral("lblLabels_7"),
         .tipo = TipoCampo::Lista,
         .entradas = {QStringLiteral("SI"), QStringLiteral("NO")},
         .ancho = 1095,
         .tituloRejilla = QStringLiteral("Activo"),
         .anchoRejilla = 550},
    };
    d.indicacionBusqueda = QStringLiteral("Introduzca la clave del funcionario:");
    d.tituloRejilla = QStringLiteral("Catálogo de Funcionarios");
    d.anchoClaveRejilla = 500;
    const QString enUso = QStringLiteral(
        "Imposible eliminar Funcionario por existir registros almacenados con esta clave en otras tablas");
    // Deletion is refused while CopiaFuncionario or DetalleDelAsunto hold the official's key.
    d.enUso = {{QStringLiteral("CopiaFuncionario"), {QStringLiteral("CveFuncionario")}, enUso},
               {QStringLiteral("DetalleDelAsunto"), {QStringLiteral("CveFuncionario")}, enUso}};
    d.reporte = QStringLiteral("TMQSRepCatFuncionarios.rpt");
    d.textoGuardar = QStringLiteral("&Guargar");
    d.tamano = {7815, 4725};
    return d;
}

FrmCatFuncionarios::FrmCatFuncionarios(QWidget* padre) : PantallaCatalogo(definicionFuncionarios(), padre) {}

bool FrmCatFuncionarios::validaAntesDeGuardar(const QString& clave, bool agregando)
{
    QStringList elegidos;
    for (const ListaObligatoria& l : listasDelFuncionario())
        elegidos << valor(l.columna);
    // An empty notice means every list passed; any other text is shown as it is and also picks
    // which list gets focus.
    const QString aviso = listaSinElegir(elegidos);
    if (!aviso.isEmpty()) {
        dialogos::mensaje(
            {aviso, QStringLiteral("Tramiq"), dialogos::Icono::Informacion, dialogos::Botones::Aceptar, {}});
        // Every list whose notice equals the one shown gets focus in turn, so if two lists shared
        // a notice the later one would keep it.
        for (const ListaObligatoria& l : listasDelFuncionario())
            if (l.aviso == aviso)
                control(l.columna)->setFocus();
        return false;
    }
    return PantallaCatalogo::validaAntesDeGuardar(clave, agregando);
}

namespace {
// Registered with the screen class rather than the shared screen, so every save goes through the
// list check above.
const bool registrada =
    registra(QStringLiteral("MnuFuncionarios"), [](QWidget* padre) { return new FrmCatFuncionarios(padre); });
}  // namespace

}  // namespace catalogos
