/*
 * Lays out two captioned CmbClaveDescrip boxes in a grid and ties them together. Choosing or
 * leaving the first asks ListaDependiente to refill the second with the definition's query on the
 * first's key. Choosing or leaving the second works out again whether both boxes hold a text. Keys
 * are cut to each level's width, from the right when descriptions come first, and the second's key
 * is held back while its items belong to another first key.
 */
#include "controls/ListaDeDosNiveles.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/ValidacionDeFoco.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

ListaDeDosNiveles::ListaDeDosNiveles(Definicion d, QWidget* padre)
    : QWidget(padre), d_(std::move(d)), primera_(new CmbClaveDescrip(this)), segunda_(new CmbClaveDescrip(this))
{
    etiquetaPrimera_ = new QLabel(d_.primera.etiqueta, this);
    etiquetaPrimera_->setObjectName(d_.primera.nombreEtiqueta);
    etiquetaSegunda_ = new QLabel(d_.segunda.etiqueta, this);
    etiquetaSegunda_->setObjectName(d_.segunda.nombreEtiqueta);
    primera_->setObjectName(d_.primera.nombre);
    segunda_->setObjectName(d_.segunda.nombre);
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->addWidget(etiquetaPrimera_, 0, 0);
    rejilla->addWidget(primera_, 0, 1);
    rejilla->addWidget(etiquetaSegunda_, 1, 0);
    rejilla->addWidget(segunda_, 1, 1);
    setMinimumWidth(d_.anchoMinimo);

    connect(primera_, &CmbClaveDescrip::Click, this, [this] { llenaSegunda(false); });
    // Typing in the first box clears the remembered failed read, so leaving it after a change
    // tries again.
    connect(primera_->combo()->lineEdit(), &QLineEdit::textEdited, this, [this] { segundaDe_.tecleado(); });
    connect(segunda_, &CmbClaveDescrip::Click, this, &ListaDeDosNiveles::actualizaSeleccion);
    // Leaving an empty first box is refused unless the host's rule allows it; once it may go, the
    // second list is refilled as a leave, which skips a key whose read has just failed.
    new ValidacionDeFoco(
        primera_, [this] { return !primera_->Text().isEmpty() || (siQuedaVacio_ && siQuedaVacio_()); },
        [this] { llenaSegunda(true); });
    // The second box always lets the focus go, updating the selection as it leaves.
    new ValidacionDeFoco(
        segunda_, [] { return true; }, [this] { actualizaSeleccion(); });
}

void ListaDeDosNiveles::PonEtiquetas(const QString& primera, const QString& segunda)
{
    etiquetaPrimera_->setText(primera);
    etiquetaSegunda_->setText(segunda);
}

void ListaDeDosNiveles::llenaPrimera(const QString& sentencia, const QVariantList& valores)
{
    if (d_.descripcionPrimero)
        primera_->LLenaCmbDescripClave(sentencia, valores);
    else
        primera_->LLenaCmbClaveDescrip(sentencia, valores);
}

void ListaDeDosNiveles::llenaSegunda(bool alSalir)
{
    // The key is read once and captured by reference, so the query and the key that
    // ListaDependiente remembers are the same one.
    const QString de = clavePrimera();
    segundaDe_.rellena(
        de, alSalir,
        [&] {
            if (d_.descripcionPrimero)
                segunda_->RellenaCmbDescripClave(d_.sentenciaDeLaSegunda, {de});
            else
                segunda_->RellenaCmbClaveDescrip(d_.sentenciaDeLaSegunda, {de});
        },
        d_.siNoSeLee);
}

void ListaDeDosNiveles::actualizaSeleccion()
{
    seleccion_ = !primera_->Text().isEmpty() && !segunda_->Text().isEmpty();
}

QString ListaDeDosNiveles::clave(const CmbClaveDescrip& lista, const Nivel& nivel) const
{
    return d_.descripcionPrimero ? lista.ClaveDerecha(nivel.anchoClave) : lista.Clave(nivel.anchoClave);
}

QString ListaDeDosNiveles::clavePrimera() const
{
    return clave(*primera_, d_.primera);
}

// A list left from another first item (its refill failed) names none of the
// one shown: the pair would be another.
QString ListaDeDosNiveles::claveSegunda() const
{
    return segundaDe_.esDe(clavePrimera()) ? clave(*segunda_, d_.segunda) : QString();
}

QString ListaDeDosNiveles::segundaDelTexto() const
{
    return segundaDe_.esDe(clavePrimera()) ? segunda_->ClaveDelTexto() : QString();
}

bool ListaDeDosNiveles::segundaDeOtra() const
{
    return segundaDe_.muestraAjeno(clavePrimera(), segunda_->ClaveDelTexto());
}

void ListaDeDosNiveles::LimpiaControles()
{
    primera_->setListIndex(-1);
    segunda_->setListIndex(-1);
}
