/*
 * Builds the interested party's group box: four line edits and a key-and-description list of
 * states in a form layout, where each edit, including the list's own edit box, selects its text
 * when it gets focus. PreparaControl fills the list of states and puts the default state in it,
 * and LimpiaControles goes back to that default. MuestraDatos shows a stored party, and the
 * getters read back what is on screen. IncluyeTrasColonia adds a host control to the rows of the
 * form made in the constructor.
 */
#include "controls/DatosInteresado.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/PrimeraPosicionLibre.h"
#include "nucleo/Generales.h"
#include "platform/db/Dialect.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimer>

// The default state goes in by its text, through setText, in both PreparaControl and
// LimpiaControles, not by its key.
const QString DatosInteresado::kEstadoPorOmision = QStringLiteral("QN Ostania");

namespace {
// In Qt mask syntax each '0' is an optional digit, and the character after ';' is the blank shown
// in positions not typed.
const QString kMascaraCP = QStringLiteral("00000; ");

// Each box is parented to the group box and gets its object name and its length limit here.
QLineEdit* caja(QWidget* padre, const char* nombre, int limite)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(limite);
    return c;
}
}  // namespace

DatosInteresado::DatosInteresado(QWidget* padre)
    : QGroupBox(QStringLiteral("Datos del Interesado"), padre), nombre_(caja(this, "TxtNombre", 60)),
      calleYNumero_(caja(this, "TxtCalleyNumero", 80)), colonia_(caja(this, "TxtColonia", 30)),
      estado_(new CmbClaveDescrip(this)), codigoPostal_(caja(this, "MskCodigoPostal", 5))
{
    setStyleSheet(QStringLiteral("QGroupBox { color: rgb(128, 0, 0); }"));
    estado_->setObjectName(QStringLiteral("CmbEstado"));
    codigoPostal_->setInputMask(kMascaraCP);
    cursorEnPrimeraPosicionLibre(codigoPostal_);
    auto* forma = new QFormLayout(this);
    forma->addRow(QStringLiteral("Nombre:"), nombre_);
    forma->addRow(QStringLiteral("Domicilio:"), calleYNumero_);
    forma->addRow(QStringLiteral("Colonia:"), colonia_);
    forma->addRow(QStringLiteral("Estado:"), estado_);
    forma->addRow(QStringLiteral("CP.:"), codigoPostal_);
    // The state list's own edit box gets the same filter, so it also selects its text when it gets
    // focus.
    for (QLineEdit* c : {nombre_, calleYNumero_, colonia_, codigoPostal_, estado_->combo()->lineEdit()})
        c->installEventFilter(this);
}

bool DatosInteresado::eventFilter(QObject* objeto, QEvent* evento)
{
    // The selection is deferred with a zero timer so it runs after the focus event, and any click
    // that placed the cursor, has been handled. With the box as context object, the call is
    // dropped if the box is destroyed first.
    if (evento->type() == QEvent::FocusIn)
        if (auto* c = qobject_cast<QLineEdit*>(objeto))
            QTimer::singleShot(0, c, [c] { Generales::SeleccionaTexto(c); });
    // The event is never consumed; the box still gets it.
    return QGroupBox::eventFilter(objeto, evento);
}

void DatosInteresado::IncluyeTrasColonia(QWidget* control)
{
    // The rows are 0 name, 1 address, 2 colony and 3 state, so index 3 puts the control between
    // colony and state. A second call also inserts at 3, which puts it above the first one. The
    // cast relies on the layout still being the QFormLayout from the constructor.
    static_cast<QFormLayout*>(layout())->insertRow(3, control);
}

void DatosInteresado::PreparaControl()
{
    estado_->LLenaCmbClaveDescrip(
        QStringLiteral("SELECT CveEstadoRepublica, Nombre FROM EstadosRepublica ORDER BY Nombre") +
        db::dialect::enEspanol());
    estado_->setText(kEstadoPorOmision);
}

QString DatosInteresado::Nombre() const
{
    return nombre_->text();
}

QString DatosInteresado::CalleyNumero() const
{
    return calleYNumero_->text();
}

QString DatosInteresado::Colonia() const
{
    return colonia_->text();
}

QString DatosInteresado::CodigoPostal() const
{
    return codigoPostal_->displayText();
}

QString DatosInteresado::CveEstadoRep() const
{
    return estado_->Clave(2);
}

void DatosInteresado::LimpiaControles()
{
    nombre_->clear();
    calleYNumero_->clear();
    colonia_->clear();
    // The choice is dropped first, so the default text is not tied to any earlier item.
    estado_->setListIndex(-1);
    estado_->setText(kEstadoPorOmision);
    // The mask is removed around clear() and then set again, so the box ends up empty with the
    // mask's blanks showing.
    codigoPostal_->setInputMask(QString());
    codigoPostal_->clear();
    codigoPostal_->setInputMask(kMascaraCP);
}

void DatosInteresado::MuestraDatos(const QString& nombre, const QString& calleYNumero, const QString& colonia,
                                   const QString& cveEstado, const QString& codigoPostal)
{
    nombre_->setText(nombre);
    calleYNumero_->setText(calleYNumero);
    colonia_->setText(colonia);
    // The old choice goes first, so a key that matches no item leaves nothing chosen instead of
    // the previous state.
    estado_->QuitaSeleccion();
    estado_->EstableceElemento(cveEstado, 2);
    codigoPostal_->setText(codigoPostal);
}
