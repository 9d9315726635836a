/*
 * Edits the single Preferencias record on a fixed-layout dialog with three states: no row (Vacio),
 * row shown (Consulta) and editing (Edicion). leidos_ holds the row as last known to be stored.
 * Guardar uses it as the expected value so that a change made by another workstation is detected,
 * and it also compares it with values from an earlier store whose answer was lost (enviados_).
 * previos_ and antes_ save the fields and the state at Corregir so that Cancelar can restore them.
 * carga must run before the screen is used, and the registration below calls it.
 */
#include "security/FrmCatPreferencias.h"

#include "catalogs/PantallaCatalogo.h"
#include "controls/BotonImagen.h"
#include "controls/MayusculasAlTeclear.h"
#include "llamadas/GuardadoIncierto.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Error.h"
#include "security/ReglasPreferencias.h"
#include "startup/Sesion.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Rounds to the nearest pixel at 15 units a pixel: px(975) = 982 / 15 = 65, and px(22) = 1 while
// px(23) = 2.
constexpr int px(int unidades)
{
    return (unidades + 7) / 15;
}

// One field of the record: its column, its label, and its maximum length.
struct Linea {
    const char* columna;
    const char* etiqueta;
    int largo;  // 0: no limit
};

// The order is shared: index i is txtFields_[i], the i-th entry of valores(), and the i-th column
// written.
const Linea kLineas[5] = {
    {"NombreEntidad", "Entidad", 60},
    {"NombreArea", "Área", 60},
    {"NombreTitularEnt", "Titular de la entidad", 50},
    {"NombreSecretarioTit", "Secretario del titular", 50},
    {"RegsARecuperar", "Registros a recuperar", 0},
};
// Index of the one numeric field; it is checked as a number and compared as text.
constexpr int kRegistros = 4;

// The record's values as the row holds them, for a store whose answer may be
// lost: the number compared as the text the screen reads.
llamadas::Columnas columnas(const QStringList& valores)
{
    llamadas::Columnas c;
    // A missing value becomes empty text through value(i); only the numeric column is given as a
    // cast expression instead of a bare name.
    for (int i = 0; i < 5; ++i)
        c.append({i == kRegistros ? QStringLiteral("CAST(RegsARecuperar AS VARCHAR(10))")
                                  : QString::fromLatin1(kLineas[i].columna),
                  valores.value(i)});
    return c;
}

// A store of the one record: a correction of what was read, or its first row.
llamadas::Guardado guardado(const std::optional<QStringList>& leidos, const QStringList& escritos)
{
    // The read row gives the earlier columns and the typed values give the later ones. With no row
    // read, the earlier list is empty and the last field is true.
    return {QStringLiteral("Preferencias"),
            {},
            leidos ? columnas(*leidos) : llamadas::Columnas{},
            columnas(escritos),
            !leidos};
}

// The row is read before the screen is handed back, so it opens already filled in.
const bool registrada = pantallas::registra(QStringLiteral("MnuPreferencias"), [](QWidget* padre) {
    auto* p = new FrmCatPreferencias(padre);
    p->carga();
    return p;
});

}  // namespace

FrmCatPreferencias::FrmCatPreferencias(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmCatPreferencias"));
    setWindowTitle(QStringLiteral("Actualización al Catálogo de Preferencias"));

    auto* marco = new QGroupBox(QStringLiteral("Preferencias"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setGeometry(px(975), px(1095), px(6000), px(2535));
    // Tops of the five rows inside the frame, in the same units as px.
    const int arriba[5] = {240, 615, 975, 1335, 1710};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QString::fromUtf8(kLineas[i].etiqueta), marco);
        l->setObjectName(QStringLiteral("lblLabels_%1").arg(i));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(px(0), px(arriba[i]), px(2040), px(285));
        auto* t = new QLineEdit(marco);
        t->setObjectName(QStringLiteral("txtFields_%1").arg(i));
        t->setGeometry(px(2100), px(arriba[i]), px(3780), px(285));
        // A length of 0 leaves the line edit's default limit.
        if (kLineas[i].largo > 0)
            t->setMaxLength(kLineas[i].largo);
        t->setReadOnly(true);
        txtFields_[i] = t;
    }
    // The entity's name is kept in capitals, as typed.
    mayusculasAlTeclear(txtFields_[0]);
    // Lets eventFilter check the number when the focus leaves it.
    txtFields_[kRegistros]->installEventFilter(this);

    using catalogos::botonDeCatalogo;
    CmdImprimir =
        botonDeCatalogo(this, "CmdImprimir", {}, QStringLiteral("Imprime catálogo"), QStyle::SP_FileDialogDetailedView);
    CmdGuardar = botonDeCatalogo(this, "CmdGuardar", QStringLiteral("&Guargar"), QStringLiteral("Guardar datos"),
                                 QStyle::SP_DialogSaveButton);
    CmdCancelar = botonDeCatalogo(this, "CmdCancelar", QStringLiteral("Ca&ncelar"),
                                  QStringLiteral("Cancelar la operación"), QStyle::SP_DialogCancelButton);
    CmdCorregir = botonDeCatalogo(this, "CmdCorregir", QStringLiteral("Corre&gir"),
                                  QStringLiteral("Corregir datos del registro"), QStyle::SP_FileDialogDetailedView);
    CmdCerrar = botonDeCatalogo(this, "CmdCerrar", QStringLiteral("&Cerrar"), QStringLiteral("Cerrar esta panatalla"),
                                QStyle::SP_DialogCloseButton);
    CmdImprimir->move(0, 0);
    // Buttons start at px(4200) = 280 and are spaced by at least px(900) = 60, or by their width
    // plus px(45) = 3 when wider. The window is at least px(7785) = 519 wide and grows if the
    // buttons run past that.
    int x = px(4200);
    for (BotonImagen* b : {CmdGuardar, CmdCancelar, CmdCorregir, CmdCerrar}) {
        b->move(x, px(3780));
        x += std::max(px(900), b->width() + px(45));
    }
    setFixedSize(std::max(px(7785), x), px(4605));

    connect(CmdImprimir, &BotonImagen::Click, this, &FrmCatPreferencias::CmdImprimir_Click);
    connect(CmdGuardar, &BotonImagen::Click, this, &FrmCatPreferencias::CmdGuardar_Click);
    connect(CmdCancelar, &BotonImagen::Click, this, &FrmCatPreferencias::CmdCancelar_Click);
    connect(CmdCorregir, &BotonImagen::Click, this, &FrmCatPreferencias::CmdCorregir_Click);
    connect(CmdCerrar, &BotonImagen::Click, this, &FrmCatPreferencias::CmdCerrar_Click);
    // Stays empty until carga reads the row.
    ponEstado(Estado::Vacio);
}

std::optional<QStringList> FrmCatPreferencias::lee()
{
    return sesion::LeeFilaDePreferencias(Generales::conexion());
}

// Centring comes first, so the window is placed even when no row exists.
void FrmCatPreferencias::carga()
{
    Generales::CentraFormulario(this);
    // This is the baseline that Guardar expects to find stored.
    leidos_ = lee();
    if (!leidos_) {
        ponEstado(Estado::Vacio);
        return;
    }
    ponValores(*leidos_);
    ponEstado(Estado::Consulta);
}

void FrmCatPreferencias::ponEstado(Estado e)
{
    estado_ = e;
    const bool edicion = e == Estado::Edicion;
    // Printing needs a row on screen. Guardar and Cancelar exist only while editing, and the
    // fields can be written only then.
    CmdImprimir->setEnabled(e == Estado::Consulta);
    // A missing row is created by its first correction.
    CmdCorregir->setEnabled(!edicion);
    CmdCerrar->setEnabled(!edicion);
    CmdGuardar->setVisible(edicion);
    CmdCancelar->setVisible(edicion);
    for (QLineEdit* t : txtFields_)
        t->setReadOnly(!edicion);
}

QStringList FrmCatPreferencias::valores() const
{
    QStringList v;
    for (QLineEdit* t : txtFields_)
        v << t->text();
    return v;
}

void FrmCatPreferencias::ponValores(const QStringList& v)
{
    for (int i = 0; i < 5; ++i) {
        txtFields_[i]->setText(v.value(i));
        // Moving the cursor to the start shows the beginning of a long value.
        txtFields_[i]->setCursorPosition(0);
    }
}

void FrmCatPreferencias::CmdCorregir_Click()
{
    if (estado_ == Estado::Edicion)
        return;
    // Kept for Cancelar, which restores both the fields and the earlier state, so a cancel from
    // Vacio goes back to Vacio.
    previos_ = valores();
    antes_ = estado_;
    ponEstado(Estado::Edicion);
    txtFields_[0]->setFocus();
}

void FrmCatPreferencias::CmdGuardar_Click()
{
    if (estado_ != Estado::Edicion)
        return;
    // Every field is required, and a field holding only spaces counts as empty.
    for (QLineEdit* t : txtFields_)
        if (t->text().trimmed().isEmpty()) {
            Generales::MensajeInformativo(QStringLiteral("Falta especificar valor"));
            return;
        }
    // What RegsARecuperar accepts is its own rule; no value means the text is rejected.
    const std::optional<int> registros = reglasPreferencias::RegsARecuperar(txtFields_[kRegistros]->text());
    if (!registros) {
        Generales::MensajeInformativo(QStringLiteral("Dato no válido"));
        txtFields_[kRegistros]->setFocus();
        return;
    }
    // The number is sent as an integer, and its text form in escritos is the parsed value's, which
    // is also what the field shows after a successful store.
    const QVariantList datos{txtFields_[0]->text(), txtFields_[1]->text(), txtFields_[2]->text(), txtFields_[3]->text(),
                             *registros};
    QStringList escritos;
    for (const QVariant& v : datos)
        escritos << v.toString();
    // Built before the try block so that the catch can record this store if its answer is lost.
    llamadas::Guardado g = guardado(leidos_, escritos);
    try {
        db::Connection& c = Generales::conexion();
        // An earlier store whose answer was lost, and which landed: this one goes over the record it left, and
        // writes nothing when nothing else was typed since.
        bool yaGuardado = false;
        // When an earlier store turns out to have landed, the stored row is what it sent, or a
        // fresh read when that is not known. If the typed values equal that row, nothing more is
        // written.
        if (llamadas::averigua(c, g) == llamadas::Desenlace::SeGuardo) {
            leidos_ = enviados_ ? enviados_ : lee();
            yaGuardado = leidos_ == escritos;
            g = guardado(leidos_, escritos);
        }
        // Cleared whichever way the check went: from here on, only this store can be the pending
        // one.
        enviados_.reset();
        // leidos_ is passed as the row expected to be stored; false means the row no longer
        // matches it.
        if (!yaGuardado && !sesion::ReescribePreferencias(Generales::conexion(), leidos_, datos)) {
            // Another workstation changed the record: shown as it is now, with what was typed over it.
            const QStringList tecleados = valores();
            const QStringList antes = leidos_.value_or(QStringList(tecleados.size(), QString()));
            leidos_ = lee();
            QStringList v = leidos_.value_or(QStringList(tecleados.size(), QString()));
            // A field typed differently from the old baseline wins, and an untouched field takes
            // the other workstation's value. For example, if Área was "A" here, another
            // workstation stored "B" and the user left it alone, it shows "B"; an entity changed
            // here from "X" to "Y" stays "Y".
            for (int i = 0; i < v.size() && i < tecleados.size(); ++i)
                if (tecleados[i] != antes.value(i))
                    v[i] = tecleados[i];
            // Cancelar now returns to the row as it stands, or to Vacio if no row remains. The
            // screen stays in editing.
            previos_ = leidos_.value_or(previos_);
            antes_ = leidos_ ? Estado::Consulta : Estado::Vacio;
            ponValores(v);
            Generales::MensajeInformativo(QStringLiteral(
                "Otro usuario cambió las preferencias mientras usted las corregía: se muestran como quedaron, con lo que usted tecleó encima. Revíselas y vuelva a guardar."));
            return;
        }
        // The record as this store left it, in every row of the table.
        leidos_ = escritos;
    } catch (const db::Error& e) {
        // The typed values stay for another try, which finds out first what became of this one.
        llamadas::anotaSiFueIncierto(e, g);
        if (e.desenlaceIncierto())
            enviados_ = escritos;
        Generales::MensajeError(Generales::sesion().Saludo +
                                Generales::TextoErrorAlmacenarAveriguado(
                                    e, QStringLiteral("las preferencias se guardaron"), QStringLiteral("Guardar")));
        return;
    }
    Generales::MensajeInformativo(QStringLiteral("Registro actualizado"));
    // The session takes the new count at once, without reading the row again.
    Generales::sesion().PrefRegsARecuperar = qint16(*registros);
    // Shows the number in the same text form that was stored.
    txtFields_[kRegistros]->setText(QString::number(*registros));
    ponEstado(Estado::Consulta);
}

void FrmCatPreferencias::CmdCancelar_Click()
{
    if (estado_ != Estado::Edicion)
        return;
    ponValores(previos_);
    ponEstado(antes_);
}

void FrmCatPreferencias::CmdImprimir_Click()
{
    // Only a shown row leads to the print question and notice.
    if (estado_ == Estado::Consulta)
        catalogos::avisoDeImpresionSinReporte();
}

void FrmCatPreferencias::CmdCerrar_Click()
{
    // While editing, Cerrar does nothing; this also covers Esc, which reaches here even though the
    // button is disabled.
    if (estado_ != Estado::Edicion)
        reject();
}

void FrmCatPreferencias::keyPressEvent(QKeyEvent* evento)
{
    // Esc is Cerrar, when Cerrar can be used; Enter never closes the window.
    if (evento->key() == Qt::Key_Escape) {
        CmdCerrar_Click();
        evento->accept();
        return;
    }
    // When EnterComoTab takes the key, the dialog's default handling, which could close the
    // window, is skipped.
    if (Generales::EnterComoTab(evento))
        return;
    QDialog::keyPressEvent(evento);
}

bool FrmCatPreferencias::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the number with a value out of range holds the focus there,
    // unless the way out is Cancelar.
    if (objeto == txtFields_[kRegistros] && evento->type() == QEvent::FocusOut && estado_ == Estado::Edicion &&
        QApplication::focusWidget() != CmdCancelar) {
        const QString texto = txtFields_[kRegistros]->text();
        // An empty number is let through here because Guardar reports it as a missing value.
        // Passing the event on afterwards keeps the normal focus handling.
        if (!texto.trimmed().isEmpty() && !reglasPreferencias::RegsARecuperar(texto)) {
            Generales::MensajeInformativo(QStringLiteral("Dato no válido"));
            txtFields_[kRegistros]->setFocus();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
